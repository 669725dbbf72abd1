/*
 * Makes the entry window fail while reading or writing its data and looks at what follows. Each
 * test expects exactly one failure message, naming the file or directory concerned, and one call
 * of the callback that ends the program, counted in `ended`. Where a save fails, the day file must
 * also keep its bytes.
 */
#include "entryfixture.h"

#include "support/records.h"

#include <QFile>

using namespace kv;
using namespace kv::test;

namespace {

class Failure : public EntryTest {
protected:
    QStringList failures() const { return shownTexts("fail"); }
};

} // namespace

TEST_F(Failure, DamagedDayFileIsReportedAndEndsTheProgram)
{
    dir.writeRaw(kToday.addDays(-1), "2\r\n\"123\",60\r\n");
    open();
    ASSERT_EQ(failures().size(), 1);
    EXPECT_TRUE(failures()[0].contains(dir.fileOf(kToday.addDays(-1)))) << failures()[0].toStdString();
    EXPECT_EQ(ended, 1);
}

TEST_F(Failure, MissingDataDirectoryIsNamed)
{
    const QString missing = dir.path() + "/no-such-dir";
    // Built here because open would use the fixture's own directory. The window is not shown, so
    // the failure has to come from its construction.
    window = std::make_unique<EntryWindow>(clock, DayStore(missing), messages, [this] { ++ended; });
    ASSERT_EQ(failures().size(), 1);
    EXPECT_TRUE(failures()[0].contains("no-such-dir"));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(QFile::exists(missing)) << "the program never creates it";
}

// A save that fails keeps what was recorded before it.
TEST_F(Failure, FailedSaveLeavesTheDayFileAsItWas)
{
    const CodeRow squall = rec({1, 12, 15, 37}, "09:00");
    put(kToday, {squall});
    open();
    // Read-only from here on, after the window has loaded, so that the save is what fails.
    ASSERT_TRUE(QFile::setPermissions(dir.fileOf(kToday), QFile::ReadOwner));
    click("Option16");
    press("Command1");
    setTime(at(10, 0));
    press("Command6");
    ASSERT_EQ(failures().size(), 1);
    EXPECT_TRUE(failures()[0].contains(dir.fileOf(kToday)));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fileOf(kToday), dayBytes({squall}));
    EXPECT_EQ(window->loadedDay().dayCount(), 1);
}

// "Delete" writes the day file before it resets the panel for the reload:
// a save that fails is reported over the panel as it stood.
TEST_F(Failure, FailedDeleteIsReportedOverThePanelAsItStood)
{
    const CodeRow mist = rec({1, 12, 16, 34}, "08:00");
    const CodeRow squall = rec({1, 12, 15, 37}, "09:00");
    put(kToday, {mist, squall});
    open();
    // Row 0 is the line carried over from before, so row 1 is the mist record.
    selectLine(1);
    ASSERT_TRUE(checked("Option16"));
    ASSERT_TRUE(QFile::setPermissions(dir.fileOf(kToday), QFile::ReadOwner));
    bool mistShown = false;
    QString remarkShown;
    // The panel has to be read while the message is up; after the press returns, the order of
    // writing and resetting can no longer be told.
    messages.whileFailing = [&] {
        mistShown = checked("Option16") && !checked("Option15");
        remarkShown = label("Label1");
    };
    press("Command3");
    ASSERT_EQ(failures().size(), 1);
    EXPECT_TRUE(failures()[0].contains(dir.fileOf(kToday)));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(mistShown) << "the panel was reset before the file was written";
    EXPECT_EQ(remarkShown, "mist");
    EXPECT_EQ(fileOf(kToday), dayBytes({mist, squall}));
}
