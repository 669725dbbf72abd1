#pragma once

#include "log/coderow.h"
#include "log/journalentry.h"

#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace kv::test {

// Builds a day's journal and day file as a saving program leaves them:
// each change is an entry with the records it removed and added (a minimal
// diff), chained to the line before, and the day file follows it unless
// the save is said to have stopped before the day file was replaced.
class JournalBuilder {
public:
    // A day whose file is not made yet.
    JournalBuilder() = default;

    // The day file made, holding no record.
    JournalBuilder &created(const char *time);
    // A history begun on a day file that already held these records.
    JournalBuilder &foundWith(const char *time, const std::vector<CodeRow> &records);
    // A change that takes the day to these records.
    JournalBuilder &change(JournalKind kind, const char *time, const std::vector<CodeRow> &records);
    // A change journaled whose day file never reached it.
    JournalBuilder &unsaved(JournalKind kind, const char *time, const std::vector<CodeRow> &records);

    QByteArray journal() const;
    QByteArray dayFile() const;
    bool fileMade() const { return m_fileMade; }
    const std::vector<CodeRow> &records() const { return m_records; }
    const std::vector<JournalEntry> &entries() const { return m_entries; }
    std::vector<QByteArray> lines() const { return m_lines; }

private:
    JournalEntry entryTo(JournalKind kind, const char *time, const std::vector<CodeRow> &records) const;
    void append(const JournalEntry &entry);

    std::vector<CodeRow> m_records;
    bool m_fileMade = false;
    std::vector<JournalEntry> m_entries;
    std::vector<QByteArray> m_lines;
};

// The rows two states differ in: a minimal diff that keeps the longest run
// of records (codes and minute) common to both.
void diffRecords(const std::vector<CodeRow> &before, const std::vector<CodeRow> &after,
                 std::vector<JournalRecord> &removed, std::vector<JournalRecord> &added);

} // namespace kv::test
