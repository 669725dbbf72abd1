// Every save of a day leaves its entry in the day's journal, written before
// the day file: who, when, the kind the caller names, the records removed
// and added, chained by hashes, so that the history replays to the file.

#include "journal/appliedentries.h"
#include "store/daylog.h"
#include "journal/journalfiles.h"
#include "store/daystore.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"
#include "files/stationfiles.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);
const QByteArray kEmptyDay("0\r\n");

class DayJournal : public ::testing::Test {
protected:
    DayJournal() { store.setJournalAuthor(clock, QStringLiteral("kestrovane")); }

    QString journalPath(const QDate &date = kDay) const { return journalPathOf(dir.fileOf(date)); }

    QByteArray journalBytes(const QDate &date = kDay) const
    {
        QFile file(journalPath(date));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The entries with whether each reached the day file.
    std::vector<std::pair<JournalEntry, bool>> entries(const QDate &date = kDay) const
    {
        JournalReader reader(byteSourceOf(journalBytes(date)));
        AppliedEntries lines(reader, dayFileFound(*diskFiles(), dir.fileOf(date)));
        std::vector<std::pair<JournalEntry, bool>> all;
        while (std::optional<HistoryLine> line = lines.next()) {
            EXPECT_TRUE(line->line.entry) << line->line.damage.toStdString();
            if (line->line.entry)
                all.emplace_back(*line->line.entry, line->applied);
        }
        EXPECT_EQ(reader.tornLine(), 0);
        return all;
    }

    JournalEntry last(const QDate &date = kDay) const { return entries(date).back().first; }

    // The journal holds together and replays to the day file as it stands.
    void expectVerified(const QDate &date = kDay) const
    {
        JournalReader reader(byteSourceOf(journalBytes(date)));
        const std::optional<JournalFault> fault = verifyJournal(reader, sha256Hex(dir.readRaw(date)));
        EXPECT_FALSE(fault) << "entry " << fault->entry << ": " << fault->reason.toStdString();
    }

    TempDataDir dir;
    FixedClock clock{QDateTime(kDay, QTime(10, 5, 7, 123), Qt::UTC)};
    DayStore store{dir.path()};
};

std::vector<int> rowsOf(const std::vector<JournalRecord> &records)
{
    std::vector<int> rows;
    for (const JournalRecord &r : records)
        rows.push_back(r.row);
    return rows;
}

} // namespace

TEST_F(DayJournal, LoadMakingTheDaysAndEachChangeOfTheObserverAreJournaled)
{
    loadDay(store, kDay);
    for (int k = 0; k <= kLookBackDays; ++k) {
        const QDate date = kDay.addDays(-k);
        ASSERT_EQ(entries(date).size(), 1u) << k;
        const JournalEntry made = last(date);
        EXPECT_EQ(made.kind, JournalKind::Created);
        EXPECT_TRUE(made.removed.empty() && made.added.empty());
        EXPECT_EQ(made.before, QByteArray());
        EXPECT_EQ(made.prev, QByteArray());
        EXPECT_EQ(made.after, sha256Hex(kEmptyDay));
        EXPECT_EQ(made.time, clock.nowUtc());
        EXPECT_EQ(made.program, QStringLiteral("kestrovane"));
        EXPECT_EQ(made.user, QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        EXPECT_EQ(made.host, QString::fromLocal8Bit(host));
    }

    struct Step {
        JournalKind kind;
        std::vector<CodeRow> after;
        std::vector<int> removedRows;
        std::vector<int> addedRows;
    };
    const CodeRow mistAtEight = at(kMist, "08:00");
    const Step steps[] = {
        {JournalKind::Added, {kRain}, {}, {1}},
        {JournalKind::Added, {kRain, kFog}, {}, {2}},
        {JournalKind::Changed, {kRain, mistAtEight}, {2}, {2}},
        {JournalKind::Moved, {at(mistAtEight, "05:00"), kRain}, {2}, {1}},
        {JournalKind::Undo, {kRain, mistAtEight}, {1}, {2}},
    };
    QByteArray before = kEmptyDay;
    for (const Step &step : steps) {
        clock.set(clock.nowUtc().addMSecs(61'001));
        const QByteArray lastLine = journalBytes().trimmed().split('\n').last();
        saveDay(store, kDay, DayLog(step.after), step.kind);
        const JournalEntry entry = last();
        EXPECT_EQ(entry.kind, step.kind);
        EXPECT_EQ(entry.time, clock.nowUtc());
        EXPECT_EQ(rowsOf(entry.removed), step.removedRows);
        EXPECT_EQ(rowsOf(entry.added), step.addedRows);
        EXPECT_EQ(entry.before, sha256Hex(before));
        EXPECT_EQ(entry.after, sha256Hex(dayBytes(step.after)));
        EXPECT_EQ(entry.prev, sha256Hex(lastLine));
        before = dayBytes(step.after);
        expectVerified();
    }
    const LoadedDay shown = loadDay(store, kDay);
    deleteRecord(store, shown, 1);
    EXPECT_EQ(last().kind, JournalKind::Deleted);
    EXPECT_EQ(last().removed, (std::vector<JournalRecord>{{1, kRain}}));
    // The save without a kind names the one its records show.
    saveDay(store, kDay, DayLog({mistAtEight, kSquall}));
    EXPECT_EQ(last().kind, JournalKind::Added);
    ASSERT_EQ(entries().size(), 8u);
    for (const auto &[entry, applied] : entries())
        EXPECT_TRUE(applied) << journalKindWord(entry.kind).toStdString();
    expectVerified();
}

TEST_F(DayJournal, HistoryOfAnArchivedDayBeginsWithTheFileAsFoundAndTheLoadsRepairsFollow)
{
    // An archive from before the journals, with repeats the load removes.
    for (int k = 1; k <= kLookBackDays; ++k)
        dir.writeRaw(kDay.addDays(-k), dayBytes({kSquall}));
    const std::vector<CodeRow> archived{kRain, at(kRain, 400), kFog, at(kFog, 500), kMist};
    dir.writeRaw(kDay, dayBytes(archived));
    loadDay(store, kDay);

    const auto all = entries();
    ASSERT_EQ(all.size(), 2u);
    const JournalEntry &found = all[0].first;
    EXPECT_EQ(found.kind, JournalKind::Outside);
    EXPECT_EQ(found.before, QByteArray());
    EXPECT_EQ(rowsOf(found.added), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(found.after, sha256Hex(dayBytes(archived)));
    const JournalEntry &repeats = all[1].first;
    EXPECT_EQ(repeats.kind, JournalKind::RepeatRemoved);
    EXPECT_EQ(rowsOf(repeats.removed), (std::vector<int>{2, 4}));
    EXPECT_TRUE(repeats.added.empty());
    expectVerified();
    EXPECT_FALSE(QFile::exists(journalPath(kDay.addDays(-1)))); // the earlier days were not changed

    // A damaged last record cut off: the kept copy named, no record listed.
    const QByteArray damaged = "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog);
    dir.writeRaw(kDay, damaged);
    EXPECT_THROW(loadDay(store, kDay), LogError);
    const auto afterCut = entries();
    ASSERT_EQ(afterCut.size(), 4u);
    EXPECT_EQ(afterCut[2].first.kind, JournalKind::Outside);
    EXPECT_EQ(afterCut[2].first.after, sha256Hex(damaged));
    const JournalEntry &cut = afterCut[3].first;
    EXPECT_EQ(cut.kind, JournalKind::DamagedCut);
    EXPECT_EQ(cut.kept, QStringLiteral("20261222.dat.damaged"));
    EXPECT_TRUE(cut.removed.empty() && cut.added.empty());
    EXPECT_EQ(cut.before, sha256Hex(damaged));
    EXPECT_EQ(cut.after, sha256Hex(dayBytes({kRain, kFog})));
    expectVerified();
}

TEST_F(DayJournal, ChangeMadeOutsideIsJournaledBeforeTheNextChange)
{
    saveDay(store, kDay, DayLog({kRain, kFog}), JournalKind::Added);
    // Edited by hand (a record changed, one added), then by a program
    // that keeps no journal.
    dir.writeRaw(kDay, dayBytes({kRain, kMist, kSquall}));
    // A save over a change it has not seen is refused, nothing written;
    // once the day is loaded again it goes ahead.
    const QByteArray journalBefore = journalBytes();
    EXPECT_THROW(saveDay(store, kDay, DayLog({kRain, kFog, kSquall}), JournalKind::Added), DayChangedOutside);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain, kMist, kSquall}));
    EXPECT_EQ(journalBytes(), journalBefore);
    loadDay(store, kDay);
    saveDay(store, kDay, DayLog({kRain, kMist, kSquall, at(kFog, "10:00")}), JournalKind::Added);
    store.writeDayFile(kDay, {kSquall});
    loadDay(store, kDay); // a load that writes nothing journals nothing
    saveDay(store, kDay, DayLog(), JournalKind::Deleted);

    const auto all = entries();
    ASSERT_EQ(all.size(), 5u);
    const JournalEntry &byHand = all[1].first;
    EXPECT_EQ(byHand.kind, JournalKind::Outside);
    EXPECT_EQ(byHand.before, all[0].first.after);
    EXPECT_EQ(byHand.removed, (std::vector<JournalRecord>{{2, kFog}}));
    EXPECT_EQ(byHand.added, (std::vector<JournalRecord>{{2, kMist}, {3, kSquall}}));
    EXPECT_EQ(all[2].first.before, byHand.after);
    EXPECT_EQ(all[3].first.kind, JournalKind::Outside);
    EXPECT_EQ(rowsOf(all[3].first.removed), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(all[4].first.removed, (std::vector<JournalRecord>{{1, kSquall}}));
    expectVerified();
}

TEST_F(DayJournal, SaveThatNeverReachedTheDayFileIsNoOutsideChangeAndATornLineIsCut)
{
    saveDay(store, kDay, DayLog({kRain}), JournalKind::Added);
    // Journaled, but the save stopped before the day file was replaced: the
    // file's change time is older than the entry.
    const FixedClock afterTheFile(QDateTime::currentDateTimeUtc().addDays(1));
    journalChange(store.files(), dir.fileOf(kDay), {&afterTheFile, QStringLiteral("kestrovane")},
                  {JournalKind::Added, {kRain, kFog}, dayBytes({kRain, kFog}), {}, {}});
    // And a crash while the next line was being appended.
    QFile journal(journalPath());
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.write("{\"added\":[{\"co");
    journal.close();

    saveDay(store, kDay, DayLog({kRain, kSquall}), JournalKind::Added);
    const auto all = entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0].second);
    EXPECT_FALSE(all[1].second); // shown as never applied
    EXPECT_EQ(all[2].first.before, all[0].first.after);
    EXPECT_EQ(all[2].first.added, (std::vector<JournalRecord>{{2, kSquall}}));
    EXPECT_TRUE(all[2].second);
    EXPECT_TRUE(journalBytes().endsWith("}\n"));
    expectVerified();
}

TEST_F(DayJournal, FilePutBackFromABackupAfterItsEntryIsAnOutsideChange)
{
    // The entries are stamped before the files were last changed, as a file
    // restored after its last entry stands.
    saveDay(store, kDay, DayLog({kRain}), JournalKind::Added);
    if (!fileChangeTime(dir.fileOf(kDay)))
        GTEST_SKIP() << "these files give no change time to tell a restore by";
    const QByteArray backup = dir.readRaw(kDay);
    saveDay(store, kDay, DayLog({kRain, kFog}), JournalKind::Added);
    dir.writeRaw(kDay, backup);
    EXPECT_TRUE(entries().back().second); // the second save did reach the file
    loadDay(store, kDay);                 // the day as it now stands, as a save needs it

    saveDay(store, kDay, DayLog({kRain, kSquall}), JournalKind::Added);
    const auto all = entries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2].first.kind, JournalKind::Outside);
    EXPECT_EQ(all[2].first.before, all[1].first.after);
    EXPECT_EQ(all[2].first.removed, (std::vector<JournalRecord>{{2, kFog}}));
    for (const auto &[entry, applied] : all)
        EXPECT_TRUE(applied) << journalKindWord(entry.kind).toStdString();
    expectVerified();
}

TEST_F(DayJournal, WholeLastLineThatHoldsNoEntryIsDamageTheSaveRefusesToCut)
{
    saveDay(store, kDay, DayLog({kRain}), JournalKind::Added);
    const QByteArray first = journalBytes();
    QByteArray bitRot = first;
    bitRot[bitRot.indexOf("\"added\"") + 1] = 'b'; // "bdded": one bit of a key flipped
    // Each a whole line, its line end present, after the first entry.
    for (const QByteArray &last : {QByteArray("garbage\n"), QByteArray("\n"), QByteArray("\r\n"), bitRot}) {
        SCOPED_TRACE(last.toStdString());
        QFile journal(journalPath());
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write(first + last);
        journal.close();
        const QByteArray dayFile = dir.readRaw(kDay);
        try {
            saveDay(store, kDay, DayLog({kRain, kFog}), JournalKind::Added);
            ADD_FAILURE() << "the save went ahead";
        } catch (const LogError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("line 2"))) << error.message().toStdString();
        }
        EXPECT_EQ(journalBytes(), first + last);
        EXPECT_EQ(dir.readRaw(kDay), dayFile);
    }
}

TEST_F(DayJournal, StoreThatKeepsItsWritesInMemoryBuildsNoJournal)
{
    DayStore inMemory(dir.path(), DiskWrites::KeptInMemory);
    inMemory.setJournalAuthor(clock, QStringLiteral("kestrovane-report"));
    loadDay(inMemory, kDay);
    saveDay(inMemory, kDay, DayLog({kRain}), JournalKind::Added);
    EXPECT_TRUE(dir.snapshot().empty());
    EXPECT_EQ(inMemory.readDayFile(kDay), dayBytes({kRain}));
    // What never reaches the disk has no history, on disk or in memory.
    EXPECT_FALSE(inMemory.files().state(journalPath()).exists);
}

TEST_F(DayJournal, OddButReadableRecordsAreJournaledAsTheyStand)
{
    // A minute outside the day and a code digit other than 0 and 1, in a
    // file with a line after its records.
    CodeRow odd = at(kRain, -5);
    odd[90] = 7;
    const std::vector<CodeRow> records{odd, at(kFog, 2000)};
    dir.writeRaw(kDay, dayBytes(records) + "extra\r\n");
    saveDay(store, kDay, DayLog({odd, at(kFog, 2000), kSquall}), JournalKind::Added);
    const auto all = entries();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first.added, (std::vector<JournalRecord>{{1, odd}, {2, at(kFog, 2000)}}));
    EXPECT_EQ(all[1].first.added, (std::vector<JournalRecord>{{3, kSquall}}));
    expectVerified();
}
