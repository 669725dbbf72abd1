// Each of the observer's changes is journaled as the kind it is. Ctrl+Z
// undoes the observer's last change of the shown day, Ctrl+Shift+Z and
// Ctrl+Y make it again: each after the question, through the normal save
// (journaled as undo or redo), never over what someone else changed.

#include "entryfixture.h"

#include "journal/appliedentries.h"
#include "journal/journalreplay.h"
#include "support/records.h"

#include <QFile>
#include <QScrollBar>
#include <QtTest/QTest>

using namespace kv;
using namespace kv::test;

namespace {

const CodeRow kFog = samples::kFog;
const CodeRow kSquall = samples::kSquall;

class Undo : public EntryTest {
protected:
    void openWith(const std::vector<CodeRow> &records)
    {
        put(kToday, records);
        open();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(window.get(), key, modifiers);
    }
    // A squall recorded at 11:00 after the last record.
    void recordSquall()
    {
        setTime(at(11, 0));
        click("Option37");
        press("Command1");
        press("Command6");
    }
    std::vector<JournalKind> journalKinds() const
    {
        QFile file(journalPathOf(dir.fileOf(kToday)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        JournalReader reader(byteSourceOf(file.readAll()));
        std::vector<JournalKind> kinds;
        while (const std::optional<JournalLine> line = reader.next())
            kinds.push_back(line->entry->kind);
        return kinds;
    }
    int scrollMaximum() const { return window->findChild<QScrollBar *>(QStringLiteral("HScroll1"))->maximum(); }
};

} // namespace

TEST_F(Undo, UndoAndRedoRestoreTheExactBytesAndLeaveTheWindowAsAnySaveDoes)
{
    openWith({kFog});
    const QByteArray withFog = fileOf(kToday);
    const QStringList fogList = listLines();
    const int fogScroll = scrollMaximum();
    const QString fogRemark = label("Label1");
    recordSquall();
    const QByteArray withSquall = fileOf(kToday);
    const QStringList squallList = listLines();
    ASSERT_NE(withSquall, withFog);

    messages.shown.clear();
    keys(Qt::Key_Z);
    EXPECT_EQ(shownTexts("confirm").join("|").toStdString(),
              "CONFIRM MODIFICATION?\nUndo: delete 11:00  fog, vis.decreasing ; squall");
    EXPECT_EQ(fileOf(kToday), withFog);
    EXPECT_EQ(listLines(), fogList);
    EXPECT_EQ(selectedLine(), static_cast<int>(fogList.size()) - 1);
    EXPECT_EQ(scrollMaximum(), fogScroll);
    EXPECT_EQ(label("Label1"), fogRemark);
    keys(Qt::Key_Z); // nothing more of this run to undo
    EXPECT_EQ(fileOf(kToday), withFog);

    keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fileOf(kToday), withSquall);
    EXPECT_EQ(listLines(), squallList);
    keys(Qt::Key_Z);
    EXPECT_EQ(fileOf(kToday), withFog);
    keys(Qt::Key_Y);
    EXPECT_EQ(fileOf(kToday), withSquall);
    keys(Qt::Key_Y); // nothing left to redo
    EXPECT_EQ(shownTexts("confirm").size(), 4);
    EXPECT_EQ(journalKinds(), (std::vector<JournalKind>{JournalKind::Outside, JournalKind::Added, JournalKind::Undo,
                                                        JournalKind::Redo, JournalKind::Undo, JournalKind::Redo}));
}

TEST_F(Undo, CancelledQuestionChangesNothingAndANewChangeEndsTheRedo)
{
    openWith({kFog});
    recordSquall();
    const QByteArray withSquall = fileOf(kToday);
    messages.answers = {false};
    keys(Qt::Key_Z);
    EXPECT_EQ(fileOf(kToday), withSquall);

    keys(Qt::Key_Z);
    selectLine(1);
    press("Command3"); // the fog deleted: what was undone cannot come back
    const QByteArray withoutFog = fileOf(kToday);
    messages.shown.clear();
    keys(Qt::Key_Y);
    EXPECT_TRUE(shownTexts("confirm").isEmpty());
    EXPECT_EQ(fileOf(kToday), withoutFog);
}

TEST_F(Undo, ChangeMadeBySomeoneElseSinceIsNeverUndone)
{
    openWith({kFog});
    recordSquall();
    // Another program rewrote the day, and the window loaded it again.
    put(kToday, {kSquall});
    press("Command8");
    press("Command9");
    const QByteArray theirs = fileOf(kToday);
    messages.shown.clear();
    keys(Qt::Key_Z);
    EXPECT_TRUE(shownTexts("confirm").isEmpty());
    EXPECT_EQ(fileOf(kToday), theirs);
}

TEST_F(Undo, EachCommandOfTheObserverIsJournaledAsTheKindOfChangeItIs)
{
    openWith({kFog, kSquall});
    selectLine(1);
    setTime(at(8, 30));
    press("Command6"); // the fog unchanged at another time
    selectLine(1);
    click("Option37");
    press("Command1");
    press("Command6"); // other codes at the record's own time
    setTime(at(11, 0));
    clicks({"Option3", "Option9", "Check3"});
    press("Command1");
    press("Command6"); // moderate rain after the last record
    selectLine(1);
    press("Command3");
    const std::vector<JournalKind> kinds = journalKinds();
    EXPECT_EQ(kinds, (std::vector<JournalKind>{JournalKind::Outside, JournalKind::Moved, JournalKind::Changed,
                                               JournalKind::Added, JournalKind::Deleted}));
}

// The question says, below it, what the undo or redo will do, in the words
// of the day list; with nothing to undo or redo a notice says so.
TEST_F(Undo, TheQuestionSaysWhatItUndoes)
{
    openWith({kFog, kSquall});
    selectLine(1);
    setTime(at(8, 30));
    press("Command6"); // the fog moved
    selectLine(1);
    click("Option37");
    press("Command1");
    press("Command6"); // its codes changed
    setTime(at(11, 0));
    clicks({"Option3", "Option9", "Check3"});
    press("Command1");
    press("Command6"); // moderate rain added
    selectLine(1);
    press("Command3"); // the first record deleted
    messages.shown.clear();
    for (int i = 0; i < 5; ++i)
        keys(Qt::Key_Z);
    keys(Qt::Key_Y);
    for (int i = 0; i < 4; ++i)
        keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList texts;
    for (const auto &shown : messages.shown)
        texts << shown.kind + ": " + shown.text;
    EXPECT_EQ(texts, QStringList({
                         "confirm: CONFIRM MODIFICATION?\nUndo: add 08:30  fog, vis.decreasing ; squall",
                         "confirm: CONFIRM MODIFICATION?\nUndo: delete 11:00 moderate rain ; squall",
                         "confirm: CONFIRM MODIFICATION?\nUndo: change 08:30  fog, vis.decreasing ; squall to "
                         "08:30  fog, vis.decreasing",
                         "confirm: CONFIRM MODIFICATION?\nUndo: move 08:30  fog, vis.decreasing to 08:00",
                         "inform: NOTHING TO UNDO.",
                         "confirm: CONFIRM MODIFICATION?\nRedo: move 08:00  fog, vis.decreasing to 08:30",
                         "confirm: CONFIRM MODIFICATION?\nRedo: change 08:30  fog, vis.decreasing to 08:30  fog, "
                         "vis.decreasing ; squall",
                         "confirm: CONFIRM MODIFICATION?\nRedo: add 11:00 moderate rain ; squall",
                         "confirm: CONFIRM MODIFICATION?\nRedo: delete 08:30  fog, vis.decreasing ; squall",
                         "inform: NOTHING TO REDO.",
                     }))
        << texts.join("\n").toStdString();
}
