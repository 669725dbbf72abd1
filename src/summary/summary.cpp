#include "summary/summary.h"

#include "store/daystore.h"
#include "record/stationtime.h"
#include "remarks/remark.h"
#include "remarks/daylist.h"

#include <QTimeZone>

namespace kv {

namespace {

// Minute of the UTC day at which the local day begins (22:00 UTC).
constexpr int kLocalDayStartUtc = 60 * (24 - LstOffset);

QDateTime utcOf(const QDate &date, int minute)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).addSecs(60 * minute);
}

// Adds a line and its row: the line is the time text, a blank and the
// remark ("PREV" takes two blanks, as the opening line always had).
void addLine(Summary &summary, const QString &time, const CodeRow &record, const QDateTime &utc)
{
    const QString remark = remarkOf(record);
    summary.lines << time.leftJustified(5) + QLatin1Char(' ') + remark;
    summary.rows.push_back({time, remark, utc});
}

void addRecord(Summary &summary, int lstHour, const CodeRow &record, const QDate &utcDate)
{
    addLine(summary, hhmm(lstHour * 60 + record.minute() % 60), record, utcOf(utcDate, record.minute()));
}

} // namespace

Summary buildSummary(const DayStore &store, const QDate &date)
{
    Summary summary;

    const LoadedDay before = loadDay(store, date.addDays(-1));
    const DayLog &prev = before.dayLog;

    // The state in force at 00:00 LST: the last row of the day before that
    // began before 22:00 UTC. Row 0 begins at minute 0, so one always does.
    for (int r = prev.count(); r >= 0; --r) {
        if (prev.row(r).minute() < kLocalDayStartUtc) {
            addLine(summary, QStringLiteral("PREV"), prev.row(r), utcOf(date.addDays(-1), kLocalDayStartUtc));
            break;
        }
    }

    // The last two hours of the UTC day before are the first two of the local day.
    for (int r = 1; r <= prev.count(); ++r) {
        const int lstHour = prev.row(r).minute() / 60 + LstOffset - 24;
        if (lstHour >= 0)
            addRecord(summary, lstHour, prev.row(r), date.addDays(-1));
    }

    summary.day = loadDay(store, date);
    const DayLog &day = summary.day.dayLog;
    // Records are in minute order, so the first one from 22:00 UTC on ends
    // the local day: it and every later one belong to the next summary.
    for (int r = 1; r <= day.count(); ++r) {
        const int lstHour = day.row(r).minute() / 60 + LstOffset;
        if (lstHour > 23)
            break;
        addRecord(summary, lstHour, day.row(r), date);
    }
    return summary;
}

QString summaryFilePath(const DayStore &store, const QDate &date)
{
    QString path = store.dayFilePath(date);
    path.chop(3);
    return path + QStringLiteral("txt");
}

QByteArray formatSummaryFile(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += '"' + line.toUtf8() + "\"\r\n";
    return bytes;
}

void writeSummaryFile(const DayStore &store, const QDate &date, const QStringList &lines)
{
    store.writeFile(summaryFilePath(store, date), formatSummaryFile(lines));
}

Summary openSummary(const DayStore &store, const QDate &date)
{
    Summary summary = buildSummary(store, date);
    writeSummaryFile(store, date, summary.lines);
    return summary;
}

} // namespace kv
