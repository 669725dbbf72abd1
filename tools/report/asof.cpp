#include "asof.h"

#include "dayfile/dayfileformat.h"
#include "dayfile/logerror.h"
#include "store/daylog.h"
#include "journal/journalfiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace kv::report {

namespace {

// The earliest day a view's loads read: the summary loads the day before
// the date, and each load looks back over the days before the one it loads.
constexpr int kDaysReadBefore = kLookBackDays + 1;

// The bytes of a day file that was damaged at the instant, from the copy
// its damaged-cut kept; fails by name when that copy is gone or changed.
QByteArray damagedBytes(const DayStore &store, const QString &dayFilePath, const DayAsOf &then)
{
    const QString copy = QFileInfo(dayFilePath).dir().filePath(then.keptCopy);
    const QString said = QStringLiteral(
                             "the day file was damaged at that instant, but the copy its damaged-cut kept, %1,")
                             .arg(QDir::toNativeSeparators(copy));
    const QString journal = journalPathOf(dayFilePath);
    const FileState state = store.files().state(copy);
    if (then.keptCopy.isEmpty() || !state.exists)
        throw LogError::atLine(journal, then.cutLine, said + QStringLiteral(" is gone"));
    QByteArray bytes = store.files().read(copy);
    if (sha256Hex(bytes) != then.keptHash)
        throw LogError::atLine(journal, then.cutLine, said + QStringLiteral(" no longer holds the file as it was"));
    return bytes;
}

} // namespace

DaysAsOf::DaysAsOf(const DayStore &store, QDateTime instant) : m_store(store), m_instant(std::move(instant))
{
}

void DaysAsOf::prepareFor(const QDate &date)
{
    // A day worked out once may since hold a load's writes in memory; it is
    // not worked out again.
    QDate day = date.addDays(-kDaysReadBefore);
    if (m_next)
        day = std::max(day, *m_next);
    for (; day <= date; day = day.addDays(1)) {
        if (day.year() < 1)
            continue; // no day file can be named for it
        const QString path = m_store.dayFilePath(day);
        const DayAsOf then = dayFileAsOf(m_store.files(), path, m_instant);
        // A damaged day is loaded as it was, so the load fails as it then did.
        if (then.source == DayAsOf::Source::Damaged)
            m_store.keepDayFileInMemory(day, damagedBytes(m_store, path, then));
        // A day file not made yet is what a load then makes: a day without records.
        else if (then.source != DayAsOf::Source::FileAsItStands)
            m_store.keepDayFileInMemory(day, formatDayFile(then.records));
    }
    m_next = std::max(m_next.value_or(date), date.addDays(1));
}

} // namespace kv::report
