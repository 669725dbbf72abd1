#include "derive_views.h"

#include "codes/codeslines.h"
#include "record/clock.h"
#include "dayfile/dayfileformat.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"
#include "remarks/daylist.h"
#include "summary/summary.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kv::fuzz {

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

QDateTime utc(const QDate &date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

// The codes window's two lists: a heading, then one line per half hour of
// the slots the clock allows, in their fixed widths.
void checkCodes(const LoadedDay &loaded, const Clock &clock, int slots)
{
    const CodesTables tables = makeCodes(loaded, clock);
    const QStringList metar = metarLines(tables);
    const QStringList synop = synopLines(tables);
    require(metar.size() == slots + 1 && synop.size() == slots + 1);
    for (qsizetype i = 1; i < metar.size(); ++i) {
        require(metar[i].size() >= 30);
        require(synop[i].size() == 24);
    }
}

// Whether `part` is `whole` with some records left out, in its order.
bool isSubsequence(const std::vector<CodeRow> &part, const std::vector<CodeRow> &whole)
{
    auto next = whole.begin();
    for (const CodeRow &row : part) {
        next = std::find(next, whole.end(), row);
        if (next == whole.end())
            return false;
        ++next;
    }
    return true;
}

} // namespace

void deriveViews(const DayStore &store, const LoadedDay &loaded)
{
    // The entry window's list: one line per row, row 0 first.
    const QStringList today = dayListAsStrings(loaded.dayLog);
    require(today.size() == loaded.dayCount() + 1 && today.first().startsWith(QStringLiteral("PREV ")));
    const QStringList dayBefore = dayListAsStrings(loaded.prevDayLog);
    require(dayBefore.size() == loaded.prevCount() + 1);

    // The codes of a past day (00:00 to 24:00) and of today at 10:15 (up to 10:30).
    checkCodes(loaded, FixedClock(utc(loaded.date.addDays(1), 12, 0)), 49);
    checkCodes(loaded, FixedClock(utc(loaded.date, 10, 15)), 22);

    // The summary loads the day before and the date again; the day before
    // may then turn out damaged further back than the first load looked.
    // Its load of the day before may collapse that day's records, which
    // changes the state carried into the date, so that the date's first
    // record can turn out a repeat: the second load then holds what the
    // files now hold, the first load's records less any removed.
    try {
        const Summary summary = openSummary(store, loaded.date);
        require(!summary.lines.isEmpty() && summary.lines.first().startsWith(QStringLiteral("PREV  ")));
        require(summary.lines.size() <= summary.day.prevCount() + summary.day.dayCount() + 1);
        const std::vector<CodeRow> now = summary.day.dayLog.records();
        const ParsedDayFile onDisk = parseDayFile(store.readDayFile(loaded.date));
        require(!onDisk.damage && onDisk.records == now);
        const std::vector<CodeRow> before = loaded.dayLog.records();
        require(isSubsequence(now, before));
    } catch (const LogError &error) {
        require(!error.message().isEmpty());
    }
}

} // namespace kv::fuzz
