/*
 * Replays whole journals and checks three answers drawn from them: which entries reached the day
 * file, whether the journal holds together, and how the day stood at an instant. Journals come
 * from a builder that also keeps the day file they should end in, and the tests then edit, drop or
 * cut lines. The small helpers make a new JournalReader per call, since reading uses it up. Entry
 * numbers in the expectations count from 1, while lines and entries are indexed from 0, so entry 4
 * is lines[3].
 */
#include "journal/journalreplay.h"

#include "journal/appliedentries.h"
#include "dayfile/dayfileformat.h"
#include "dayfile/logerror.h"
#include "support/journalbuilder.h"
#include "support/records.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const CodeRow kRainAt7 = at(kRain, "07:00");

// A day of every kind of change an observer and a load make.
JournalBuilder busyDay()
{
    JournalBuilder day;
    // Seven entries, each given the whole day as it stands after the change. The tests below rely
    // on their places and times: entry 4 is the change at 08:03, entry 6 the undo at 08:05, entry
    // 7 the deletion at 09:06 that leaves fog alone.
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.000Z", {kRain})
        .change(JournalKind::Added, "2026-12-25T08:02:00.000Z", {kRain, kFog})
        .change(JournalKind::Changed, "2026-12-25T08:03:00.000Z", {kSlightRain, kFog})
        .change(JournalKind::Moved, "2026-12-25T08:04:00.000Z", {kFog, at(kSlightRain, "09:00")})
        .change(JournalKind::Undo, "2026-12-25T08:05:00.000Z", {kSlightRain, kFog})
        .change(JournalKind::Deleted, "2026-12-25T09:06:00.000Z", {kFog});
    return day;
}

// No file gives no hash, which is not the same as the hash of an empty file.
std::optional<QByteArray> hashOf(const JournalBuilder &day)
{
    return day.fileMade() ? std::optional<QByteArray>(sha256Hex(day.dayFile())) : std::nullopt;
}

// An empty result means the journal holds.
std::optional<JournalFault> verify(const QByteArray &journal, const std::optional<QByteArray> &dayFileHash)
{
    JournalReader reader(byteSourceOf(journal));
    return verifyJournal(reader, dayFileHash);
}

// One flag for each entry, in journal order. No change time is handed over, so the hashes alone
// must decide.
std::vector<bool> appliedFlags(const QByteArray &journal, const std::optional<QByteArray> &dayFileHash)
{
    JournalReader reader(byteSourceOf(journal));
    AppliedEntries entries(reader, dayFileHash);
    std::vector<bool> flags;
    while (std::optional<HistoryLine> line = entries.next())
        flags.push_back(line->applied);
    return flags;
}

// The file name serves the error message, and the day file is described by its hash without a
// change time.
DayAsOf asOf(const JournalBuilder &day, const char *instant)
{
    JournalReader reader(byteSourceOf(day.journal()));
    return dayAsOf(reader, QStringLiteral("20261225.history"), journalTimeOf(QString::fromLatin1(instant)),
                   DayFileFound{hashOf(day), std::nullopt});
}

// Gives each line its LF, the last one too, so that no line is taken for torn.
QByteArray joined(std::vector<QByteArray> lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + '\n';
    return bytes;
}

} // namespace

// Rows in removed count in the day before the change, rows in added in the day after it. In "moved
// to the end", taking row 1 out of rain, fog, squall leaves two records, and the rain put in at
// row 3 comes last. In "added past the end" one record goes and one comes, so the day would hold 3
// and row 4 does not fit.
TEST(JournalReplay, ChangesApplyByTheirRowsBeforeAndAfterOrLeaveTheRecordsAlone)
{
    const std::vector<CodeRow> day = {kRain, kFog, kSquall};
    struct Case {
        const char *what;
        std::vector<JournalRecord> removed, added;
        std::vector<CodeRow> expected; // the day as it was when the change does not fit
        // Null marks a change that fits.
        const char *why = nullptr;
    };
    const std::vector<Case> cases = {
        {"added in the middle", {}, {{2, kRainAt7}}, {kRain, kRainAt7, kFog, kSquall}},
        {"added at the end", {}, {{4, kStorm}}, {kRain, kFog, kSquall, kStorm}},
        {"changed at its row", {{2, kFog}}, {{2, at(kMist, "08:00")}}, {kRain, at(kMist, "08:00"), kSquall}},
        {"moved to the end", {{1, kRain}}, {{3, at(kRain, "10:00")}}, {kFog, kSquall, at(kRain, "10:00")}},
        {"several removed, listed in any order", {{3, kSquall}, {1, kRain}}, {}, {kFog}},
        {"other codes at the row", {{2, kRain}}, {}, day, "that row holds another record"},
        {"another minute at the row", {{2, at(kFog, "08:01")}}, {}, day, "that row holds another record"},
        {"a row past the end", {{4, kFog}}, {}, day, "the day holds 3 records"},
        {"a row removed twice", {{1, kRain}, {1, kRain}}, {}, day, "removes row 1 twice"},
        {"added past the end", {{1, kRain}}, {{4, kRain}}, day, "the day then holds 3 records"},
        {"a row added twice", {}, {{2, kMist}, {2, kMist}}, day, "adds row 2 twice"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        JournalEntry entry;
        entry.removed = c.removed;
        entry.added = c.added;
        std::vector<CodeRow> records = day;
        const std::optional<QString> why = applyChange(records, entry);
        EXPECT_EQ(why.has_value(), c.why != nullptr);
        if (why && c.why) {
            EXPECT_TRUE(why->contains(QLatin1String(c.why))) << why->toStdString();
        }
        // Checked for refused changes as well: a removal that fits must not stay done when the
        // addition after it is refused.
        EXPECT_EQ(records, c.expected);
    }
}

TEST(JournalReplay, EntryIsAppliedOnlyWhenTheDayFileReachedIt)
{
    JournalBuilder day;
    day.created("2026-12-25T00:00:01.000Z")
        .unsaved(JournalKind::Added, "2026-12-25T06:01:00.000Z", {kRain})
        .change(JournalKind::Added, "2026-12-25T06:02:00.000Z", {kFog})
        .unsaved(JournalKind::Deleted, "2026-12-25T06:03:00.000Z", {});
    // The entry at 06:02 starts from the empty day, not from the rain of 06:01, so the rain was
    // never applied. The last entry has no follower to tell; the file still has the hash of the
    // fog day, so the deletion counts as not applied.
    EXPECT_EQ(appliedFlags(day.journal(), hashOf(day)), (std::vector<bool>{true, false, true, false}));
    // A save that stopped before the day file is no fault in the journal.
    EXPECT_FALSE(verify(day.journal(), hashOf(day)));
    // The journal written, the day file never made.
    JournalBuilder unmade;
    unmade.unsaved(JournalKind::Created, "2026-12-25T00:00:01.000Z", {});
    EXPECT_EQ(appliedFlags(unmade.journal(), std::nullopt), std::vector<bool>{false});
    EXPECT_FALSE(verify(unmade.journal(), std::nullopt));
}

TEST(JournalReplay, VerifyPassesAWholeDayATornLineAndAHistoryBegunOnAnExistingFile)
{
    const JournalBuilder day = busyDay();
    EXPECT_FALSE(verify(day.journal(), hashOf(day)));
    // The first 30 bytes of a line without an LF are a torn end, and the seven whole entries still
    // verify.
    EXPECT_FALSE(verify(day.journal() + day.lines()[1].left(30), hashOf(day)));
    // A journal without entries claims nothing about the file, so whatever file is there passes.
    EXPECT_FALSE(verify({}, sha256Hex("any file")));

    // The history starts from a file already there, so its first entry must bring in the records
    // that the second then removes from.
    JournalBuilder found;
    found.foundWith("2026-12-25T07:00:00.000Z", {kRain, kFog})
        .change(JournalKind::RepeatRemoved, "2026-12-25T07:00:00.001Z", {kRain});
    EXPECT_FALSE(verify(found.journal(), hashOf(found)));

    const JournalBuilder thousand = thousandChanges();
    const std::optional<JournalFault> thousandFault = verify(thousand.journal(), hashOf(thousand));
    // gtest evaluates the streamed message only when the check fails, so the empty fault is not
    // read on success.
    EXPECT_FALSE(thousandFault) << thousandFault->entry << ": " << thousandFault->reason.toStdString();
}

TEST(JournalReplay, VerifyNamesTheFirstEntryThatDoesNotHold)
{
    const JournalBuilder day = busyDay();
    const std::vector<QByteArray> lines = day.lines();
    std::vector<QByteArray> edited = lines;
    // Puts other codes into the record that entry 4 adds. Replaying it then gives a day whose hash
    // differs from the entry's own after, so the fault is found at entry 4 itself.
    edited[3].replace(formatRecordLine(kSlightRain).mid(1, 94), formatRecordLine(kMist).mid(1, 94));
    std::vector<QByteArray> retimed = lines;
    // Entry 3 still replays with its new time, but its line now has another hash. The fault
    // therefore appears at entry 4, whose prev was made from the old line.
    retimed[2].replace("08:02:00.000Z", "08:02:30.000Z");
    std::vector<QByteArray> removedMiddle = lines;
    // The former entry 4 moves up to place 3 and still points to the line taken out.
    removedMiddle.erase(removedMiddle.begin() + 2);
    std::vector<QByteArray> removedLast = lines;
    // The six entries left are chained without a gap; only the day file, one deletion further on,
    // shows that one is gone.
    removedLast.pop_back();
    std::vector<QByteArray> damaged = lines;
    damaged[4] = "{\"kind\":";

    struct Case {
        const char *what;
        QByteArray journal;
        std::optional<QByteArray> dayFileHash;
        int entry;
        const char *why;
    };
    const std::vector<Case> cases = {
        {"day file edited by hand", day.journal(), sha256Hex(formatDayFile({kFog, kMist})), 7, "changed outside"},
        {"day file missing", day.journal(), std::nullopt, 7, "missing"},
        {"an entry's record edited", joined(edited), hashOf(day), 4, "does not give the day file"},
        {"an entry's time edited", joined(retimed), hashOf(day), 4, "not chained to entry 3"},
        {"an entry removed", joined(removedMiddle), hashOf(day), 3, "not chained to entry 2"},
        {"the last entry removed", joined(removedLast), hashOf(day), 6, "changed outside"},
        {"a damaged line", joined(damaged), hashOf(day), 5, "holds no entry"},
        {"the first line removed", joined({lines.begin() + 1, lines.end()}), hashOf(day), 1,
         "chained to an entry before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<JournalFault> fault = verify(c.journal, c.dayFileHash);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->entry, c.entry);
        EXPECT_TRUE(fault->reason.contains(QLatin1String(c.why))) << fault->reason.toStdString();
    }
    const std::optional<JournalFault> fault = verify(joined(edited), hashOf(day));
    // The edit touched the codes only, so the fault carries the time the entry was built with.
    EXPECT_EQ(fault->time, day.entries()[3].time);
}

TEST(JournalReplay, DayAsOfEachInstantIsTheDayAsItThenStood)
{
    const JournalBuilder day = busyDay();
    // One millisecond before the created entry there is no day file, which differs from a day with
    // no records.
    EXPECT_EQ(asOf(day, "2026-12-25T00:00:00.999Z").source, DayAsOf::Source::NoFile);
    // An entry counts from its own millisecond on: at 06:00:59.999 the day is still empty, at
    // 06:01:00.000 it holds the rain.
    const std::vector<std::pair<const char *, std::vector<CodeRow>>> states = {
        {"2026-12-25T00:00:01.000Z", {}},
        {"2026-12-25T06:00:59.999Z", {}},
        {"2026-12-25T06:01:00.000Z", {kRain}},
        {"2026-12-25T08:02:59.999Z", {kRain, kFog}},
        {"2026-12-25T08:03:00.000Z", {kSlightRain, kFog}},
        {"2026-12-25T08:04:30.000Z", {kFog, at(kSlightRain, "09:00")}},
        {"2026-12-25T09:05:00.000Z", {kSlightRain, kFog}},
    };
    for (const auto &[instant, records] : states) {
        SCOPED_TRACE(instant);
        const DayAsOf then = asOf(day, instant);
        EXPECT_EQ(then.source, DayAsOf::Source::Replayed);
        EXPECT_EQ(then.records, records);
    }
    // From the last entry on nothing is replayed; the answer is the day file itself.
    EXPECT_EQ(asOf(day, "2026-12-25T09:06:00.000Z").source, DayAsOf::Source::FileAsItStands);
}

TEST(JournalReplay, DayAsOfSkipsUnsavedChangesAndHoldsAFoundFileFromTheBeginning)
{
    JournalBuilder day;
    day.foundWith("2026-12-25T07:00:00.000Z", {kRain, kFog})
        .unsaved(JournalKind::Deleted, "2026-12-25T07:30:00.000Z", {kRain})
        .change(JournalKind::Added, "2026-12-25T08:00:00.000Z", {kRain, kFog, kSquall});
    // A day that begins with a found file is taken to have held those records at earlier instants
    // too, where a created day gives NoFile.
    EXPECT_EQ(asOf(day, "2026-12-24T12:00:00.000Z").records, (std::vector<CodeRow>{kRain, kFog}));
    // The deletion of 07:30 never reached the file, so the fog is still there a quarter of an hour
    // later.
    EXPECT_EQ(asOf(day, "2026-12-25T07:45:00.000Z").records, (std::vector<CodeRow>{kRain, kFog}));
    EXPECT_EQ(asOf(day, "2026-12-25T08:00:00.000Z").source, DayAsOf::Source::FileAsItStands);

    const QByteArray damaged = day.lines()[0] + "\nnot an entry\n" + day.lines()[2] + '\n';
    JournalReader reader(byteSourceOf(damaged));
    try {
        dayAsOf(reader, QStringLiteral("20261225.history"), journalTimeOf(u"2026-12-25T07:45:00.000Z"),
                DayFileFound{hashOf(day), std::nullopt});
        FAIL() << "a damaged journal gave a state";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().startsWith(QLatin1String("20261225.history line 2: ")))
            << error.message().toStdString();
    }
}

TEST(JournalReplay, VerifyAsOfAnInstantChecksTheJournalAsItThenStood)
{
    const JournalBuilder day = busyDay();
    const QByteArray handEdited = sha256Hex(formatDayFile({kFog, kMist}));
    std::vector<QByteArray> edited = day.lines();
    // The changed word is a kind too, so the line still reads, and its records still give its
    // after hash.
    edited[5].replace("\"undo\"", "\"redo\"");
    // The instant ends the check: entries made later are not looked at.
    const auto verifyAsOf = [](const QByteArray &journal, const QByteArray &fileHash, const char *instant) {
        JournalReader reader(byteSourceOf(journal));
        return verifyJournal(reader, fileHash, journalTimeOf(QString::fromLatin1(instant)));
    };
    // The hand-edited day file shows once the journal reaches its last entry.
    EXPECT_FALSE(verifyAsOf(day.journal(), handEdited, "2026-12-25T09:05:59.999Z"));
    const std::optional<JournalFault> fileFault = verifyAsOf(day.journal(), handEdited, "2026-12-25T09:06:00.000Z");
    ASSERT_TRUE(fileFault);
    EXPECT_EQ(fileFault->entry, 7);
    // An edited entry shows only through the entry chained to it, made at 09:06.
    EXPECT_FALSE(verifyAsOf(joined(edited), *hashOf(day), "2026-12-25T08:05:00.000Z"));
    EXPECT_FALSE(verifyAsOf(joined(edited), *hashOf(day), "2026-12-25T09:05:59.999Z"));
    const std::optional<JournalFault> chainFault = verifyAsOf(joined(edited), *hashOf(day), "2026-12-25T09:06:00.000Z");
    ASSERT_TRUE(chainFault);
    EXPECT_EQ(chainFault->entry, 7);
}

// The entry is written before the day file, so a file last changed before the entry's time cannot
// have been written by that save. A file with the after hash was reached whatever its time. The
// before hash with a later time means the file was replaced and then put back; at the same
// millisecond, or without a time, the order cannot be told.
TEST(JournalReplay, LastEntryReachedTheDayFileAsItsHashAndChangeTimeTell)
{
    JournalEntry entry;
    entry.time = journalTimeOf(u"2026-12-25T08:00:00.000Z");
    entry.before = sha256Hex("before");
    entry.after = sha256Hex("after");
    // One millisecond is the smallest step a journal time can show.
    const std::optional<QDateTime> older = entry.time.addMSecs(-1);
    const std::optional<QDateTime> same = entry.time;
    const std::optional<QDateTime> later = entry.time.addSecs(3600);
    // The hash of neither state. With a later change time it stays open whether the save came
    // through before the edit.
    const std::optional<QByteArray> other = sha256Hex("edited");
    struct Case {
        const char *what;
        DayFileFound file;
        Reached reached;
    };
    const std::vector<Case> cases = {
        {"the after-state, whenever changed", {entry.after, older}, Reached::Yes},
        {"the after-state without a change time", {entry.after, std::nullopt}, Reached::Yes},
        {"the before-state untouched since before the entry: a crash", {entry.before, older}, Reached::No},
        {"the before-state put back after the entry: a restore", {entry.before, later}, Reached::Yes},
        {"the before-state changed within the entry's millisecond", {entry.before, same}, Reached::Unknown},
        {"the before-state without a change time", {entry.before, std::nullopt}, Reached::Unknown},
        {"other bytes untouched since before the entry", {other, older}, Reached::No},
        {"other bytes changed after the entry: a hand edit", {other, later}, Reached::Unknown},
        {"no day file", {std::nullopt, std::nullopt}, Reached::Unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lastEntryReached(entry, c.file), c.reached);
    }
    JournalEntry removal = entry;
    // With an empty after, a missing file is the very state the entry leaves, so the answer turns
    // from Unknown to Yes.
    removal.after.clear(); // an entry that leaves no day file
    EXPECT_EQ(lastEntryReached(removal, {std::nullopt, std::nullopt}), Reached::Yes);
}
