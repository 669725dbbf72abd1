/*
 * Builds the journal of one day in memory, as entries, their formatted lines and the day file that
 * goes with each. A step makes an entry from the present state to the new records, appends it, and
 * then, unless the change stays unsaved, takes over the new records and bytes. The order matters,
 * because entryTo reads the state before the change. Each entry holds the hash of the line before
 * it, so the lines form a chain.
 */
#include "support/journalbuilder.h"

#include "dayfile/dayfileformat.h"
#include "support/records.h"

#include <QTimeZone>

namespace kv::test {

// Compares the lists by their longest common subsequence. Positions count from 1, in the old list
// for removed and in the new list for added: going from A, B, C to A, C trims one record at each
// end and reports B removed at 2.
void diffRecords(const std::vector<CodeRow> &before, const std::vector<CodeRow> &after,
                 std::vector<JournalRecord> &removed, std::vector<JournalRecord> &added)
{
    // Equal ends are trimmed first; the middle is small in a test.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    // The head is taken off both lengths so that no record is matched twice. From R to R, R the
    // head is 1 and the tail 0, which leaves one added record at position 2.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;
    // Each cell holds the longest common length of what remains from i and j. It is filled from
    // the end because it needs the cells after it; the extra row and column stay 0.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = before[head + i] == after[head + j] ? common[i + 1][j + 1] + 1
                                                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // On a tie the removal goes first, so A changed into B gives A removed at 1 and then B added
    // at 1.
    while (i < n || j < m) {
        if (i < n && j < m && before[head + i] == after[head + j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            removed.push_back({static_cast<int>(head + i + 1), before[head + i]});
            ++i;
        } else {
            added.push_back({static_cast<int>(head + j + 1), after[head + j]});
            ++j;
        }
    }
}

JournalEntry JournalBuilder::entryTo(JournalKind kind, const char *time, const std::vector<CodeRow> &records) const
{
    JournalEntry entry;
    entry.time = journalTimeOf(QString::fromLatin1(time));
    entry.user = QStringLiteral("observer");
    entry.host = QStringLiteral("station-pc");
    entry.program = QStringLiteral("kestrovane");
    entry.kind = kind;
    diffRecords(m_records, records, entry.removed, entry.added);
    // The hash is of the file's bytes, which may differ from the formatted records after an
    // outside change; it is empty while no file exists.
    entry.before = m_fileMade ? sha256Hex(m_bytes) : QByteArray();
    entry.after = sha256Hex(formatDayFile(records));
    entry.prev = m_lines.empty() ? QByteArray() : sha256Hex(m_lines.back());
    return entry;
}

void JournalBuilder::append(const JournalEntry &entry)
{
    m_entries.push_back(entry);
    m_lines.push_back(formatJournalEntry(entry));
    // Notes the file as it was before this entry, or nullopt when there was none; becomes
    // overwrites it once the change is saved.
    m_files.push_back(m_fileMade ? std::optional<QByteArray>(m_bytes) : std::nullopt);
}

void JournalBuilder::becomes(const std::vector<CodeRow> &records, const QByteArray &bytes)
{
    m_records = records;
    m_bytes = bytes;
    m_fileMade = true;
    // This needs an entry already appended, since it replaces the file noted for the last one.
    m_files.back() = bytes;
}

JournalBuilder &JournalBuilder::created(const char *time)
{
    append(entryTo(JournalKind::Created, time, {}));
    becomes({}, formatDayFile({}));
    return *this;
}

JournalBuilder &JournalBuilder::foundWith(const char *time, const std::vector<CodeRow> &records)
{
    JournalEntry entry = entryTo(JournalKind::Outside, time, records);
    // A file that was found has no known earlier state, so the hash is left empty.
    entry.before.clear();
    append(entry);
    becomes(records, formatDayFile(records));
    return *this;
}

JournalBuilder &JournalBuilder::change(JournalKind kind, const char *time, const std::vector<CodeRow> &records)
{
    append(entryTo(kind, time, records));
    becomes(records, formatDayFile(records));
    return *this;
}

JournalBuilder &JournalBuilder::outside(const char *time, const std::vector<CodeRow> &records, const QByteArray &bytes)
{
    JournalEntry entry = entryTo(JournalKind::Outside, time, records);
    // The given bytes need not be what formatDayFile makes of the records, so the hash must come
    // from them.
    entry.after = sha256Hex(bytes);
    append(entry);
    becomes(records, bytes);
    return *this;
}

JournalBuilder &JournalBuilder::damagedCut(const char *time, const QString &kept)
{
    // The records stay as they are, so nothing is listed as removed or added.
    JournalEntry entry = entryTo(JournalKind::DamagedCut, time, m_records);
    entry.kept = kept;
    append(entry);
    becomes(m_records, formatDayFile(m_records));
    return *this;
}

JournalBuilder &JournalBuilder::unsaved(JournalKind kind, const char *time, const std::vector<CodeRow> &records)
{
    // Without becomes, the next entry starts again from the old records and file, though it chains
    // to this line.
    append(entryTo(kind, time, records));
    return *this;
}

QByteArray JournalBuilder::journal() const
{
    QByteArray bytes;
    for (const QByteArray &line : m_lines)
        bytes += line + '\n';
    return bytes;
}

JournalBuilder rainThenFog()
{
    JournalBuilder day;
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.000Z", {samples::kRain})
        .change(JournalKind::Added, "2026-12-25T08:02:00.000Z", {samples::kRain, samples::kFog});
    return day;
}

JournalBuilder thousandChanges()
{
    JournalBuilder day;
    day.created("2026-12-25T00:00:00.000Z");
    std::vector<CodeRow> records;
    const QDateTime start(QDate(2026, 12, 25), QTime(1, 0), QTimeZone::utc());
    for (int k = 0; k < 1000; ++k) {
        // Every third step deletes, so the 1000 steps make 667 additions and 333 deletions and
        // leave 334 records.
        const bool add = k % 3 != 2 || records.empty();
        if (add) {
            const CodeRow record = at(k % 2 ? samples::kRain : samples::kFog, k);
            // The remainder can equal the size, which inserts at the end. Places follow k and not
            // the minute, so the list is not kept in time order.
            records.insert(records.begin() + (k % static_cast<int>(records.size() + 1)), record);
        } else {
            records.erase(records.begin() + (k % static_cast<int>(records.size())));
        }
        // The steps are one millisecond apart, so the times rise strictly. The text is held in a
        // variable to keep the pointer valid during the call.
        const QByteArray time = journalTimeText(start.addMSecs(k)).toLatin1();
        day.change(add ? JournalKind::Added : JournalKind::Deleted, time.constData(), records);
    }
    return day;
}

} // namespace kv::test
