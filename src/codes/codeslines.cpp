/*
 * Lays out the METAR and SYNOP tables as lines of text and picks the slot each list opens on. The
 * two list functions put a heading before one line per slot, while the two slot functions share
 * one search and differ only in which texts count as codes.
 */
#include "codes/codeslines.h"

#include <algorithm>
#include <iterator>

namespace kv {

namespace {

// The recent-weather groups line up in column 31 unless the present
// weather runs longer.
constexpr int kRecentColumn = 30;

// An empty cell adds no blank either, so the groups after it move left.
void appendCell(QString &line, const QString &cell)
{
    line += cell;
    if (!cell.isEmpty())
        line += QLatin1Char(' ');
}

} // namespace

namespace {

// The highest matching index wins, which relies on slots in ascending time. With slots every 30
// minutes from 0, codes last in slot 7 and nowMinute 310, slot 10 (minute 300) is shown. An empty
// table also gives 0, so the result is not proof that a slot exists.
template <typename Slot, typename HoldsCodes>
int slotInView(const std::vector<Slot> &slots, int nowMinute, HoldsCodes holdsCodes)
{
    int shown = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const Slot &slot = slots[static_cast<std::size_t>(i)];
        if (holdsCodes(slot) || (nowMinute >= 0 && slot.minute <= nowMinute))
            shown = i;
    }
    return shown;
}

// Cells padded with blanks count as holding no codes.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

int metarSlotInView(const MetarTable &metar, int nowMinute)
{
    return slotInView(metar, nowMinute, [](const MetarSlot &slot) {
        const QString groups[] = {slot.present.precipitation, slot.present.obscuration, slot.present.other,
                                  slot.recent.precipitation,  slot.recent.storms,       slot.recent.funnelCloud};
        return std::any_of(std::begin(groups), std::end(groups), [](const QString &g) { return !isBlank(g); });
    });
}

int synopSlotInView(const SynopTable &synop, int nowMinute)
{
    return slotInView(synop, nowMinute, [](const SynopSlot &slot) {
        return !isBlank(slot.wwText) || !isBlank(slot.pastWeatherText) || !isBlank(slot.additionalText);
    });
}

QString metarLine(const MetarSlot &slot)
{
    QString line;
    appendCell(line, slot.time);
    appendCell(line, slot.present.precipitation);
    appendCell(line, slot.present.obscuration);
    appendCell(line, slot.present.other);
    // A longer line needs no padding: appendCell has already ended it with a blank, which keeps
    // the recent groups apart.
    if (line.size() < kRecentColumn)
        line = line.leftJustified(kRecentColumn, QLatin1Char(' '));
    appendCell(line, slot.recent.precipitation);
    appendCell(line, slot.recent.storms);
    appendCell(line, slot.recent.funnelCloud);
    return line;
}

QString synopLine(const SynopSlot &slot)
{
    // Nothing is inserted between the texts, so the columns depend on each arriving at full width:
    // 11 + 3 + 5 + 5 = 24.
    return slot.time + slot.wwText + slot.pastWeatherText + slot.additionalText;
}

QStringList metarLines(const CodesTables &tables)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(tables.metar.size()) + 1);
    lines << QStringLiteral("UTC    w'w'                   REw'w'");
    for (const MetarSlot &slot : tables.metar)
        lines << metarLine(slot);
    return lines;
}

QStringList synopLines(const CodesTables &tables)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(tables.synop.size()) + 1);
    lines << QStringLiteral("LST UTC    ww W1W2 960ww");
    for (const SynopSlot &slot : tables.synop)
        lines << synopLine(slot);
    return lines;
}

} // namespace kv
