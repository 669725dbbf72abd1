#include "remarks/daylist.h"

#include "remarks/remark.h"
#include "remarks/remarktext.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <vector>

namespace kv {

namespace {

// The "hh:mm" of a minute of the day, made the first time it is needed and
// kept: a busy day's list needs thousands of them on every load, a short
// report only a few. The lists are made on one thread only.
const QString &minuteText(int minute)
{
    static std::vector<QString> texts(kMinutesPerDay);
    QString &text = texts[std::size_t(minute)];
    if (text.isNull())
        text = hhmm(minute);
    return text;
}

} // namespace

QString timeText(const DayLog &log, int r)
{
    if (r == 0)
        return QStringLiteral("PREV ");
    const int minute = log.row(r).minute();
    return minute >= 0 && minute < kMinutesPerDay ? minuteText(minute) : hhmm(minute);
}

QString dayListLine(const DayLog &log, int r)
{
    return timeText(log, r) + QLatin1Char(' ') + remarkOf(log.row(r));
}

namespace {

// Where a day list's lines go: a packed list, as the window keeps it...
struct PackedSink {
    PackedLines &lines;

    qsizetype size() const { return lines.size(); }
    // Adds head + remark; returns where the remark begins in the line.
    qsizetype append(QStringView head, QLatin1StringView remark) { return lines.append(head, remark); }
    // Adds head + the end of an earlier line from `remarkAt` on; returns
    // where the remark begins in the new line.
    qsizetype appendEndOf(QStringView head, qsizetype line, qsizetype remarkAt)
    {
        return lines.appendEndOf(head, line, remarkAt);
    }
};

// ... or a string apiece, for a list that takes strings.
struct StringSink {
    QStringList &lines;

    qsizetype size() const { return lines.size(); }
    qsizetype append(QStringView head, QLatin1StringView remark)
    {
        QString line;
        line.reserve(head.size() + remark.size());
        line.append(head).append(remark);
        lines << line;
        return head.size();
    }
    qsizetype appendEndOf(QStringView head, qsizetype line, qsizetype remarkAt)
    {
        const QStringView known = QStringView(lines.at(line)).mid(remarkAt);
        QString text;
        text.reserve(head.size() + known.size());
        text.append(head).append(known);
        lines << text;
        return head.size();
    }
};

// Appends the lines of rows [from, to), and with `ends` where each remark
// begins and the first line that ends in it.
template <typename Sink> void appendLines(const DayLog &log, int from, int to, Sink lines, DayListLines *ends = nullptr)
{
    // A busy day comes back to the same few states again and again, and a
    // remark depends on the codes alone: each is built once, and later
    // lines of that state take it from the end of the first line that has
    // it. The keys point into the day's rows, which outlive the table.
    struct FirstLine {
        qsizetype line;
        qsizetype remarkAt;
    };
    QHash<QByteArrayView, FirstLine> seen;
    seen.reserve(to - from);
    RemarkText remark;
    QString head;
    for (int r = from; r < to; ++r) {
        const CodeRow &row = log.row(r);
        const QByteArrayView codes(reinterpret_cast<const char *>(&row.pos[kFirstCode]),
                                   (kLastCode - kFirstCode + 1) * qsizetype(sizeof(qint16)));
        // One buffer for every line's time and blank.
        head.resize(0);
        head.append(timeText(log, r)).append(QLatin1Char(' '));
        const auto first = seen.constFind(codes);
        const qsizetype line = lines.size();
        qsizetype remarkAt = 0;
        if (first != seen.cend()) {
            remarkAt = lines.appendEndOf(head, first->line, first->remarkAt);
        } else {
            remark.truncate(0);
            appendRemark(row, remark);
            remarkAt = lines.append(head, remark.view());
            seen.insert(codes, {line, remarkAt});
        }
        if (ends) {
            ends->sameRemarkAs.push_back(int(first != seen.cend() ? first->line : line));
            ends->remarkAt.push_back(int(remarkAt));
        }
    }
}

} // namespace

PackedLines dayList(const DayLog &log)
{
    PackedLines lines;
    lines.reserve(log.count() + 1);
    appendLines(log, 0, log.count() + 1, PackedSink{lines});
    return lines;
}

DayListLines dayListLines(const DayLog &log)
{
    DayListLines list;
    const int rows = log.count() + 1;
    list.lines.reserve(rows);
    list.sameRemarkAs.reserve(std::size_t(rows));
    list.remarkAt.reserve(std::size_t(rows));
    appendLines(log, 0, rows, PackedSink{list.lines}, &list);
    return list;
}

QStringList dayListAsStrings(const DayLog &log)
{
    QStringList lines;
    lines.reserve(log.count() + 1);
    appendLines(log, 0, log.count() + 1, StringSink{lines});
    return lines;
}

PackedLines dayListAfter(const DayLog &log, const DayLog &before, const PackedLines &beforeLines)
{
    const int rows = log.count() + 1;
    const int beforeRows = before.count() + 1;
    if (beforeLines.size() != beforeRows)
        return dayList(log);
    // A line depends on its row's codes and minute, and on whether it is
    // row 0: the end rows kept are all records.
    const int common = std::min(rows, beforeRows);
    int kept = 0;
    while (kept < common && log.row(kept) == before.row(kept))
        ++kept;
    // The same day again: the very lines shown before.
    if (kept == rows && rows == beforeRows)
        return beforeLines;
    int keptAtEnd = 0;
    while (keptAtEnd < common - std::max(kept, 1) &&
           log.row(rows - 1 - keptAtEnd) == before.row(beforeRows - 1 - keptAtEnd))
        ++keptAtEnd;

    PackedLines lines;
    lines.reserve(rows);
    lines.appendLines(beforeLines, 0, kept);
    appendLines(log, kept, rows - keptAtEnd, PackedSink{lines});
    lines.appendLines(beforeLines, beforeRows - keptAtEnd, keptAtEnd);
    return lines;
}

} // namespace kv
