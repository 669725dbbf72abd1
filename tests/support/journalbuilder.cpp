/*
 * Plays a program that saves a day, keeping its records, journal entries and formatted lines in
 * memory. entryTo compares the current records with the new ones, append stores the entry, and
 * only then do the records move on, because the diff and the hashes need the old state. Each entry
 * also carries the hash of the line before it, so calls must follow the order of the history.
 */
#include "support/journalbuilder.h"

#include "log/dayfileformat.h"

namespace kv::test {

void diffRecords(const std::vector<CodeRow> &before, const std::vector<CodeRow> &after,
                 std::vector<JournalRecord> &removed, std::vector<JournalRecord> &added)
{
    // Equal ends are trimmed first; the middle is small in a test.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    // The tail may use only what the head left over. With one record before and the same record
    // twice after, the head takes one and the tail must take none, or the unsigned size of the
    // middle would wrap below zero.
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::size_t n = before.size() - head - tail;
    const std::size_t m = after.size() - head - tail;
    // common[i][j] is how many records can be kept from the middles starting at i and j. The extra
    // row and column stay 0 for a used-up side, so the table is filled from the end.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            common[i][j] = before[head + i] == after[head + j] ? common[i + 1][j + 1] + 1
                                                                 : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[head + i] == after[head + j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            // Numbers count from 1, in the old list for a removal and in the new one for an
            // addition. Mist, rain, squall turned into mist, fog, squall gives rain removed at 2,
            // then fog added at 2, as a tie goes to the removal.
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
    entry.before = m_fileMade ? sha256Hex(formatDayFile(m_records)) : QByteArray();
    entry.after = sha256Hex(formatDayFile(records));
    // Hashed without the newline that journal() puts after each line.
    entry.prev = m_lines.empty() ? QByteArray() : sha256Hex(m_lines.back());
    return entry;
}

void JournalBuilder::append(const JournalEntry &entry)
{
    m_entries.push_back(entry);
    m_lines.push_back(formatJournalEntry(entry));
}

JournalBuilder &JournalBuilder::created(const char *time)
{
    append(entryTo(JournalKind::Created, time, {}));
    m_fileMade = true;
    return *this;
}

JournalBuilder &JournalBuilder::foundWith(const char *time, const std::vector<CodeRow> &records)
{
    JournalEntry entry = entryTo(JournalKind::Outside, time, records);
    entry.before.clear();
    append(entry);
    m_records = records;
    m_fileMade = true;
    return *this;
}

JournalBuilder &JournalBuilder::change(JournalKind kind, const char *time, const std::vector<CodeRow> &records)
{
    append(entryTo(kind, time, records));
    m_records = records;
    m_fileMade = true;
    return *this;
}

JournalBuilder &JournalBuilder::unsaved(JournalKind kind, const char *time, const std::vector<CodeRow> &records)
{
    // The records stay as they were, so dayFile() still gives the old file and the next entry is
    // compared with it, though its prev is the hash of this line.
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

QByteArray JournalBuilder::dayFile() const
{
    return formatDayFile(m_records);
}

} // namespace kv::test
