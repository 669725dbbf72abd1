#include "entry/undotext.h"

#include "record/stationtime.h"
#include "remarks/daylist.h"

#include <algorithm>

namespace kv {

namespace {

// A record as the day list shows it.
QString lineOf(const DayLog &log, std::size_t index)
{
    return dayListLine(log, static_cast<int>(index) + 1).trimmed();
}

} // namespace

QString changeInListWords(const DayLog &shown, const std::vector<CodeRow> &then)
{
    const std::vector<CodeRow> now = shown.records();
    // The day as the step leaves it, after the same carried-over row.
    DayLog after(then);
    after.row(0) = shown.row(0);
    // The records both share at the start and at the end stand as they are;
    // what lies between is the change.
    std::size_t first = 0;
    while (first < now.size() && first < then.size() && now[first] == then[first])
        ++first;
    std::size_t nowEnd = now.size();
    std::size_t thenEnd = then.size();
    while (nowEnd > first && thenEnd > first && now[nowEnd - 1] == then[thenEnd - 1]) {
        --nowEnd;
        --thenEnd;
    }
    const std::size_t removed = nowEnd - first;
    const std::size_t added = thenEnd - first;
    if (removed == 1 && added == 0)
        return QStringLiteral("delete %1").arg(lineOf(shown, first));
    if (removed == 0 && added == 1)
        return QStringLiteral("add %1").arg(lineOf(after, first));
    if (removed == 1 && added == 1) {
        if (now[first].sameCodes(then[first]))
            return QStringLiteral("move %1 to %2").arg(lineOf(shown, first), hhmm(then[first].minute()));
        return QStringLiteral("change %1 to %2").arg(lineOf(shown, first), lineOf(after, first));
    }
    return QStringLiteral("change %1 records").arg(std::max(removed, added));
}

QString undoQuestion(bool undoing, const DayLog &shown, const std::vector<CodeRow> &then)
{
    return QStringLiteral("CONFIRM MODIFICATION?\n%1: %2")
        .arg(undoing ? QStringLiteral("Undo") : QStringLiteral("Redo"), changeInListWords(shown, then));
}

QString nothingToUndo(bool undoing)
{
    return undoing ? QStringLiteral("NOTHING TO UNDO.") : QStringLiteral("NOTHING TO REDO.");
}

} // namespace kv
