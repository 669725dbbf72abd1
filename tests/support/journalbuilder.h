#pragma once

#include "record/coderow.h"
#include "journal/journalentry.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>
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
    // The day file found changed by something else, holding these bytes,
    // which read as these records.
    JournalBuilder &outside(const char *time, const std::vector<CodeRow> &records, const QByteArray &bytes);
    // A damaged last record cut: the day file written again with the
    // records read before the damage, the damaged file kept as `kept`.
    JournalBuilder &damagedCut(const char *time, const QString &kept);

    QByteArray journal() const;
    QByteArray dayFile() const { return m_bytes; }
    bool fileMade() const { return m_fileMade; }
    const std::vector<CodeRow> &records() const { return m_records; }
    const std::vector<JournalEntry> &entries() const { return m_entries; }
    std::vector<QByteArray> lines() const { return m_lines; }
    // The day file after each entry, nothing while it was not made.
    const std::vector<std::optional<QByteArray>> &dayFiles() const { return m_files; }

private:
    JournalEntry entryTo(JournalKind kind, const char *time, const std::vector<CodeRow> &records) const;
    void append(const JournalEntry &entry);
    void becomes(const std::vector<CodeRow> &records, const QByteArray &bytes);

    std::vector<CodeRow> m_records;
    QByteArray m_bytes; // the day file as it stands
    bool m_fileMade = false;
    std::vector<JournalEntry> m_entries;
    std::vector<QByteArray> m_lines;
    std::vector<std::optional<QByteArray>> m_files;
};

// A day of 2026-12-25 made just after midnight, rain added at 06:01 and
// fog beside it at 08:02: three entries, each applied.
JournalBuilder rainThenFog();

// A day of a thousand changes from 01:00 UTC on 2026-12-25, a millisecond
// apart: records added at rows all over the day and deleted again.
JournalBuilder thousandChanges();

// The rows two states differ in: a minimal diff that keeps the longest run
// of records (codes and minute) common to both.
void diffRecords(const std::vector<CodeRow> &before, const std::vector<CodeRow> &after,
                 std::vector<JournalRecord> &removed, std::vector<JournalRecord> &added);

} // namespace kv::test
