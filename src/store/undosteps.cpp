/*
 * Keeps two stacks of day changes, one to undo and one to redo, with the steps of different dates
 * mixed in the order they came. The queries only compare and return records; a step crosses to the
 * other stack when undone or redone is called. A new change goes on the undo stack and clears that
 * date's redo steps.
 */
#include "store/undosteps.h"

#include <algorithm>

namespace kv {

namespace {

// Steps kept: a long run holds no more than the last ones.
constexpr std::size_t kMaxSteps = 200;

} // namespace

UndoSteps::Steps::const_iterator UndoSteps::lastOf(const Steps &steps, const QDate &date)
{
    const auto found = std::find_if(steps.rbegin(), steps.rend(), [&](const Step &step) { return step.date == date; });
    // base() of a reverse iterator points one past its element, so std::prev is needed to land on
    // the step found.
    return found == steps.rend() ? steps.end() : std::prev(found.base());
}

void UndoSteps::move(Steps &from, Steps &to, const QDate &date)
{
    const auto step = lastOf(from, date);
    if (step == from.end())
        return;
    to.push_back(*step);
    // The copy must come first: erasing destroys the step and invalidates the iterator.
    from.erase(step);
    if (to.size() > kMaxSteps)
        to.erase(to.begin());
}

void UndoSteps::changed(const QDate &date, std::vector<CodeRow> before, std::vector<CodeRow> after)
{
    std::erase_if(m_redo, [&](const Step &step) { return step.date == date; });
    m_undo.push_back({date, std::move(before), std::move(after)});
    // The limit counts all dates together, so a busy day can push out another day's oldest step.
    if (m_undo.size() > kMaxSteps)
        m_undo.erase(m_undo.begin());
}

std::optional<std::vector<CodeRow>> UndoSteps::undoable(const QDate &date, const std::vector<CodeRow> &now) const
{
    const auto step = lastOf(m_undo, date);
    if (step == m_undo.end() || step->after != now)
        return std::nullopt;
    return step->before;
}

std::optional<std::vector<CodeRow>> UndoSteps::redoable(const QDate &date, const std::vector<CodeRow> &now) const
{
    const auto step = lastOf(m_redo, date);
    if (step == m_redo.end() || step->before != now)
        return std::nullopt;
    return step->after;
}

void UndoSteps::forget(const QDate &date)
{
    const auto ofDate = [&](const Step &step) { return step.date == date; };
    std::erase_if(m_undo, ofDate);
    std::erase_if(m_redo, ofDate);
}

void UndoSteps::undone(const QDate &date)
{
    move(m_undo, m_redo, date);
}

void UndoSteps::redone(const QDate &date)
{
    move(m_redo, m_undo, date);
}

} // namespace kv
