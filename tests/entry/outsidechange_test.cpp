// A day file changed by something else while the window shows it: no
// command writes over that change. Record, Delete, undo and redo write
// nothing, the day is loaded again as it now stands, the observer is told
// in one box, and the steps made before the change can no longer be undone.
// The next change journals the outside one first, so the history names
// every change.

#include "entryfixture.h"

#include "journal/journalreplay.h"
#include "remarks/daylist.h"
#include "store/daylog.h"
#include "support/records.h"

#include <QFile>
#include <QtTest/QTest>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QString kChangedOutside = QStringLiteral(
    "THE DAY FILE WAS CHANGED OUTSIDE KESTROVANE. IT HAS BEEN LOADED AGAIN; RECORD AGAIN IF NEEDED.");

enum class Command { Record, Delete, Undo, Redo };
enum class Outside { Add, Change, Delete };

// What the other hand does to the records the window last saved, and how
// the journal's outside entry must name it.
struct OutsideChange {
    std::vector<CodeRow> records;
    std::vector<JournalRecord> removed;
    std::vector<JournalRecord> added;
};

OutsideChange changedOutside(Outside how, std::vector<CodeRow> records)
{
    const CodeRow first = records.front();
    switch (how) {
    case Outside::Add:
        records.insert(records.begin(), kRain); // 06:00, before the fog
        return {records, {}, {{1, kRain}}};
    case Outside::Change:
        records.front() = at(kMist, "08:00");
        return {records, {{1, first}}, {{1, at(kMist, "08:00")}}};
    case Outside::Delete:
        records.erase(records.begin());
        return {records, {{1, first}}, {}};
    }
    return {};
}

class ChangedOutside : public EntryTest, public ::testing::WithParamInterface<std::tuple<Command, Outside>> {
protected:
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }
    // Moderate rain added to the last record's state, recorded after it at
    // the minute.
    void recordRainAt(int minute)
    {
        setTime(minute);
        clicks({"Option3", "Option9", "Check3"});
        press("Command1");
        press("Command6");
    }
    void run(Command command)
    {
        switch (command) {
        case Command::Record:
            recordRainAt(at(11, 30));
            break;
        case Command::Delete:
            selectLine(1);
            press("Command3");
            break;
        case Command::Undo:
            keys(Qt::Key_Z);
            break;
        case Command::Redo:
            keys(Qt::Key_Y);
            break;
        }
    }
    std::vector<JournalEntry> journal() const
    {
        QFile file(journalPathOf(dir.fileOf(kToday)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        JournalReader reader(byteSourceOf(file.readAll()));
        std::vector<JournalEntry> entries;
        while (const std::optional<JournalLine> line = reader.next())
            entries.push_back(*line->entry);
        return entries;
    }
};

} // namespace

TEST_P(ChangedOutside, NothingIsWrittenOverItTheDayIsShownAsItStandsAndTheHistoryNamesIt)
{
    const auto [command, how] = GetParam();
    put(kToday, {kFog});
    open();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    // The observer's own change of this run, undone where redo is tried.
    setTime(at(11, 0));
    click("Option37");
    press("Command1");
    press("Command6");
    if (command == Command::Redo)
        keys(Qt::Key_Z);
    const OutsideChange outside = changedOutside(how, recordsOf(kToday));
    put(kToday, outside.records);
    const QByteArray theirs = fileOf(kToday);
    const std::size_t entriesBefore = journal().size();
    messages.shown.clear();

    run(command);
    EXPECT_EQ(fileOf(kToday), theirs);
    EXPECT_EQ(journal().size(), entriesBefore) << "a load that writes nothing journals nothing";
    EXPECT_EQ(shownTexts("warn"), QStringList{kChangedOutside});
    EXPECT_TRUE(shownTexts("fail").isEmpty());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(listLines(), dayListAsStrings(loadDay(dir.store(), kToday).dayLog));

    // What was done before the change cannot be undone or redone: each key
    // only says there is nothing to undo or redo, and asks nothing.
    messages.shown.clear();
    keys(Qt::Key_Z);
    keys(Qt::Key_Y);
    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownTexts("inform"), (QStringList{QStringLiteral("NOTHING TO UNDO."), QStringLiteral("NOTHING TO REDO."),
                                                 QStringLiteral("NOTHING TO REDO.")}));
    EXPECT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(fileOf(kToday), theirs);

    // Recorded again, the change goes in beside theirs, and the journal
    // first names what the other hand did.
    recordRainAt(at(11, 45));
    std::vector<CodeRow> now = recordsOf(kToday);
    ASSERT_EQ(now.size(), outside.records.size() + 1);
    EXPECT_EQ(now.back().minute(), at(11, 45));
    now.pop_back();
    EXPECT_EQ(now, outside.records) << "their records stay as they wrote them";
    const std::vector<JournalEntry> entries = journal();
    ASSERT_EQ(entries.size(), entriesBefore + 2);
    const JournalEntry &byThem = entries[entries.size() - 2];
    EXPECT_EQ(byThem.kind, JournalKind::Outside);
    EXPECT_EQ(byThem.removed, outside.removed);
    EXPECT_EQ(byThem.added, outside.added);
    EXPECT_EQ(entries.back().kind, JournalKind::Added);
    EXPECT_TRUE(entries.back().removed.empty());
    QFile file(journalPathOf(dir.fileOf(kToday)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    JournalReader reader(byteSourceOf(file.readAll()));
    const std::optional<JournalFault> fault = verifyJournal(reader, sha256Hex(fileOf(kToday)));
    EXPECT_FALSE(fault) << fault->reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryCommandAndChange, ChangedOutside,
                         ::testing::Combine(::testing::Values(Command::Record, Command::Delete, Command::Undo,
                                                              Command::Redo),
                                            ::testing::Values(Outside::Add, Outside::Change, Outside::Delete)));
