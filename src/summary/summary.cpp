#include "summary/summary.h"

#include "log/daystore.h"
#include "log/stationtime.h"
#include "remarks/remark.h"
#include "remarks/daylist.h"

namespace kv {

namespace {

// Minute of the UTC day at which the local day begins (22:00 UTC).
constexpr int kLocalDayStartUtc = 60 * (24 - LstOffset);

QString summaryLine(int lstHour, const CodeRow &record)
{
    return hhmm(lstHour * 60 + record.minute() % 60) + QLatin1Char(' ') + remarkOf(record);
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
            summary.lines << QStringLiteral("PREV  ") + remarkOf(prev.row(r));
            break;
        }
    }

    // The last two hours of the UTC day before are the first two of the local day.
    for (int r = 1; r <= prev.count(); ++r) {
        const int lstHour = prev.row(r).minute() / 60 + LstOffset - 24;
        if (lstHour >= 0)
            summary.lines << summaryLine(lstHour, prev.row(r));
    }

    summary.day = loadDay(store, date);
    const DayLog &day = summary.day.dayLog;
    // Records are in minute order, so the first one from 22:00 UTC on ends
    // the local day: it and every later one belong to the next summary.
    for (int r = 1; r <= day.count(); ++r) {
        const int lstHour = day.row(r).minute() / 60 + LstOffset;
        if (lstHour > 23)
            break;
        summary.lines << summaryLine(lstHour, day.row(r));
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
