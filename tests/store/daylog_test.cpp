/*
 * Runs loadDay, saveDay and deleteRecord on real files and compares both the rows in memory and
 * the bytes left on disk. A load yields the selected day and the day before, each with the
 * carried-over codes in row 0 and its records from row 1. In the selected day it removes records
 * that repeat the row before them and saves the shorter file; the day before is taken as stored.
 * The removals against an all-zero row 0 come first, then the earlier days are read, then the
 * carried-over codes are compared. The later tests check this against a slow model that removes
 * one record at a time.
 */
#include "store/daylog.h"

#include "dayfile/dayfileformat.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// The expected messages below name 20261222.dat and 20261220.dat, so they have to change together
// with this date.
const QDate kDay(2026, 12, 22);

class DayLogLoad : public ::testing::Test {
protected:
    // Declared before the store, because members are initialised in order of declaration and the
    // store is made from this directory.
    TempDataDir dir;
    DayStore store = dir.store();

    // Counts days backwards: 0 is the selected day, 1 the day before.
    void put(int daysBack, const std::vector<CodeRow> &records)
    {
        dir.writeRaw(kDay.addDays(-daysBack), dayBytes(records));
    }
    QByteArray fileOf(int daysBack) const { return dir.readRaw(kDay.addDays(-daysBack)); }
    // Row 0 carries codes without a time, so a sample record must lose its minute before it is
    // compared with that row.
    static CodeRow codesOnly(CodeRow row)
    {
        row.setMinute(0);
        return row;
    }
};

} // namespace

TEST_F(DayLogLoad, NoFilesAnywhereCreatesFiveDaysOfZero)
{
    const LoadedDay loaded = loadDay(store, kDay);
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(fileOf(k), QByteArray("0\r\n")) << k;
    // The far edge: files are made for the selected day and four days back, and no further.
    EXPECT_FALSE(dir.exists(kDay.addDays(-5)));
    EXPECT_EQ(loaded.dayCount(), 0);
    EXPECT_EQ(loaded.dayLog.row(0), CodeRow::nil());
    // With no records the spare row is row 1. It can be read although it lies beyond the count.
    EXPECT_EQ(loaded.dayLog.row(1), CodeRow{}); // the spare row
    EXPECT_EQ(loaded.prevCount(), 0);
    EXPECT_EQ(loaded.prevDayLog.row(0), CodeRow::nil());
}

TEST_F(DayLogLoad, CarriedOverRowIsTheNearestEarlierDaysLastRecord)
{
    // The rain is last in its file, so it is the state that day ended with. The search has to pass
    // the days without records in between.
    put(3, {kFog, kRain});
    LoadedDay loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayLog.row(0), codesOnly(kRain));
    EXPECT_EQ(loaded.prevDayLog.row(0), codesOnly(kRain));

    put(1, {kSquall});
    // The selected day now finds the squall one day back, while the day before still starts its
    // own search two days back and reaches the rain.
    loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayLog.row(0), codesOnly(kSquall));
    EXPECT_EQ(loaded.prevDayLog.row(0), codesOnly(kRain)); // never looks at itself
    ASSERT_EQ(loaded.prevCount(), 1);
    EXPECT_EQ(loaded.prevDayLog.row(1), kSquall);
}

// The selected day searches one to four days back and the day before two to four, so both searches
// end at the same date.
TEST_F(DayLogLoad, LookBackLimits)
{
    put(5, {kRain}); // five days back is out of reach of both
    LoadedDay loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayLog.row(0), CodeRow::nil());
    EXPECT_EQ(loaded.prevDayLog.row(0), CodeRow::nil());

    put(4, {kFog}); // four days back: the selected day and the day before both reach it
    loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayLog.row(0), codesOnly(kFog));
    EXPECT_EQ(loaded.prevDayLog.row(0), codesOnly(kFog));
}

TEST_F(DayLogLoad, RepeatsCollapseToTheEarliestAndTheFileIsSaved)
{
    CodeRow a = kRain;
    CodeRow a2 = kRain;
    a2.setMinute(400);
    CodeRow a3 = kRain;
    a3.setMinute(500);
    // The three records differ only in their minute, which the comparison leaves out.
    put(0, {a, a2, a3});
    const LoadedDay loaded = loadDay(store, kDay);
    ASSERT_EQ(loaded.dayCount(), 1);
    EXPECT_EQ(loaded.dayLog.row(1), a);
    // The load itself has rewritten the file; nothing here calls saveDay.
    EXPECT_EQ(fileOf(0), dayBytes({a}));
}

TEST_F(DayLogLoad, OnlyNeighboursAreCompared)
{
    CodeRow a2 = kRain;
    a2.setMinute(600);
    // Rain, fog, rain is a real change and back, so the second rain stays although its codes occur
    // earlier in the day.
    put(0, {kRain, kFog, a2});
    const LoadedDay loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayCount(), 3);
    EXPECT_EQ(fileOf(0), dayBytes({kRain, kFog, a2}));
}

TEST_F(DayLogLoad, FirstRecordRepeatingTheCarriedOverStateIsRemoved)
{
    put(1, {kRain});
    // The rain is the first record of its day, but the day before ended in rain, so it reports no
    // change.
    put(0, {kRain, kFog});
    const LoadedDay loaded = loadDay(store, kDay);
    ASSERT_EQ(loaded.dayCount(), 1);
    EXPECT_EQ(loaded.dayLog.row(1), kFog);
    EXPECT_EQ(fileOf(0), dayBytes({kFog}));
}

TEST_F(DayLogLoad, FirstRecordWithNoCodeSetIsRemoved)
{
    // No earlier day has a record here. The record goes because its codes equal an all-zero row 0.
    put(0, {rec({}, 60), kFog});
    const LoadedDay loaded = loadDay(store, kDay);
    ASSERT_EQ(loaded.dayCount(), 1);
    EXPECT_EQ(loaded.dayLog.row(1), kFog);
    EXPECT_EQ(fileOf(0), dayBytes({kFog}));
}

TEST_F(DayLogLoad, RemovalAgainstTheCarriedOverRowOpensAnotherEmptyRecordToRemoval)
{
    // The first record repeats the carried-over rain and goes; the empty
    // record now first is then removed by the pass against an all-zero row.
    put(1, {kRain});
    // The first pass against zeros finds nothing, since the rain stands in front. The two
    // comparisons therefore have to alternate until neither removes anything; a single round would
    // leave the record at minute 420.
    put(0, {kRain, rec({}, 420), kFog});
    const LoadedDay loaded = loadDay(store, kDay);
    ASSERT_EQ(loaded.dayCount(), 1);
    EXPECT_EQ(loaded.dayLog.row(1), kFog);
    EXPECT_EQ(fileOf(0), dayBytes({kFog}));
}

TEST_F(DayLogLoad, PreviousDayIsTakenAsStored)
{
    // Late enough in the day to be kept for the codes.
    const CodeRow rain = at(kRain, "18:30");
    const CodeRow again = at(kRain, "20:00");
    put(1, {rain, again});
    const LoadedDay loaded = loadDay(store, kDay);
    // Two equal neighbours stay, in memory as in the file, because repeats are removed only from
    // the selected day.
    EXPECT_EQ(loaded.prevCount(), 2);
    EXPECT_EQ(fileOf(1), dayBytes({rain, again}));
}

TEST_F(DayLogLoad, ExtraLinesAreDroppedAtTheNextSave)
{
    // The count line announces one record, so the fog line lies beyond the day and never becomes a
    // row.
    dir.writeRaw(kDay, "1\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog));
    LoadedDay loaded = loadDay(store, kDay);
    ASSERT_EQ(loaded.dayCount(), 1);
    saveDay(store, kDay, loaded.dayLog);
    EXPECT_EQ(fileOf(0), dayBytes({kRain}));
}

TEST_F(DayLogLoad, DelrecRemovesARowAndReloads)
{
    put(0, {kRain, kFog, kSquall});
    LoadedDay loaded = loadDay(store, kDay);
    // The row number counts from 1. The returned day replaces the old one, because the rows after
    // a deleted record move up.
    loaded = deleteRecord(store, loaded, 3);
    EXPECT_EQ(fileOf(0), dayBytes({kRain, kFog}));
    ASSERT_EQ(loaded.dayCount(), 2);
    EXPECT_EQ(loaded.dayLog.row(2), kFog);

    loaded = deleteRecord(store, loaded, 1);
    EXPECT_EQ(fileOf(0), dayBytes({kFog}));
    // Row 1 is the fog now, moved up by the deletion before. Removing the last record leaves a
    // file with count zero, not a missing file.
    loaded = deleteRecord(store, loaded, 1);
    EXPECT_EQ(fileOf(0), QByteArray("0\r\n"));
    EXPECT_EQ(loaded.dayCount(), 0);
}

TEST_F(DayLogLoad, DelrecThatMakesNeighboursEqualCollapsesThem)
{
    CodeRow rainAgain = kRain;
    rainAgain.setMinute(600);
    put(0, {kRain, kFog, rainAgain});
    // Taking out the fog brings the two rains together, and the reload then drops the later one.
    // One deletion thus lowers the count from 3 to 1.
    const LoadedDay loaded = deleteRecord(store, loadDay(store, kDay), 2);
    ASSERT_EQ(loaded.dayCount(), 1);
    EXPECT_EQ(fileOf(0), dayBytes({kRain}));
}

TEST_F(DayLogLoad, DamagedLastRecordOfTheSelectedDayIsCutOffBeforeTheFailure)
{
    dir.writeRaw(kDay, "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog));
    try {
        loadDay(store, kDay);
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("20261222.dat line 4:"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("saved with the 2 records"))) << error.what();
    }
    // The load still fails, but by then the file has been rewritten with a count of 2.
    EXPECT_EQ(fileOf(0), dayBytes({kRain, kFog}));
    EXPECT_NO_THROW(loadDay(store, kDay)); // the next start finds the repaired file
}

TEST_F(DayLogLoad, DamageElsewhereLeavesEveryFileAsItIs)
{
    // The first of two records is one digit short. Cutting the file there would also lose the
    // sound fog record after it, so nothing is rewritten.
    const QByteArray damagedFirst = "2\r\n\"" + QByteArray(93, '0') + "\",1\r\n" + formatRecordLine(kFog);
    dir.writeRaw(kDay, damagedFirst);
    EXPECT_THROW(loadDay(store, kDay), LogError);
    EXPECT_EQ(fileOf(0), damagedFirst);

    // A damaged last record of an earlier day is not repaired either.
    put(0, {kRain});
    const QByteArray damagedEarlier = "1\r\n\"" + QByteArray(94, '0') + "\",x\r\n";
    dir.writeRaw(kDay.addDays(-2), damagedEarlier);
    try {
        loadDay(store, kDay);
        FAIL() << "no error";
    } catch (const LogError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("20261220.dat line 2:"))) << error.what();
    }
    EXPECT_EQ(fileOf(2), damagedEarlier);
}

TEST_F(DayLogLoad, EmptyDayFileLeftByAPowerCutIsADayWithoutRecordsFilledAtTheLoad)
{
    // Where a file system makes a day file in place, a power cut can leave
    // it without a byte. It is no damage: the day had no records yet.
    for (const DiskWrites writes : {DiskWrites::Allowed, DiskWrites::KeptInMemory}) {
        // Tries the selected day, the day before and the far end of the search.
        for (const int emptyDay : {0, 1, kLookBackDays}) {
            SCOPED_TRACE(emptyDay);
            // Every file is written anew for each case, with fog two days back as the only record,
            // so the carried-over state is known.
            for (int k = 0; k <= kLookBackDays; ++k)
                put(k, k == 2 ? std::vector<CodeRow>{kFog} : std::vector<CodeRow>{});
            dir.writeRaw(kDay.addDays(-emptyDay), QByteArray());

            const LoadedDay loaded = loadDay(DayStore(dir.path(), writes), kDay);
            EXPECT_EQ(loaded.dayCount(), 0);
            EXPECT_EQ(loaded.prevCount(), 0);
            EXPECT_EQ(codesOnly(loaded.dayLog.row(0)), codesOnly(kFog));
            // With writes kept in memory the load gives the same day, but the file on disk stays
            // without a byte.
            const QByteArray expected = writes == DiskWrites::Allowed ? QByteArray("0\r\n") : QByteArray();
            EXPECT_EQ(fileOf(emptyDay), expected);
        }
    }
}

TEST(DayLogRows, CarriedOverAndSpareRowsAreNeverEdited)
{
    // Two records occupy rows 1 and 2, and row 3 is the spare one. Rows 1 to 2 can be removed,
    // while an insert may also name row 3, which appends.
    DayLog log({kRain, kFog});
    EXPECT_THROW(log.remove(0), std::out_of_range);
    EXPECT_THROW(log.remove(3), std::out_of_range);
    EXPECT_THROW(log.insert(0, kSquall), std::out_of_range);
    EXPECT_THROW(log.insert(4, kSquall), std::out_of_range);
    log.insert(3, kSquall); // after the last record
    log.remove(1);
    EXPECT_EQ(log.records(), (std::vector<CodeRow>{kFog, kSquall}));
    EXPECT_EQ(log.row(3), CodeRow{}); // the spare row follows
}

namespace {

// Removing repeats the way a load does it record by record: the first
// record that repeats the row before it, with row 0 all zero and then the
// carried-over state, each removal saved, until nothing repeats.
QByteArray fileAfterOneByOneRemoval(std::vector<CodeRow> records, const CodeRow &carry, int *saves)
{
    DayLog log(std::move(records));
    QByteArray file = dayBytes(log.records());
    for (;;) {
        // Every removal starts over with zeros in row 0, since it may have brought another record
        // to the front.
        log.row(0) = CodeRow{};
        // Zero means that no row repeats. It cannot be mistaken for a record, because records
        // start at row 1.
        int r = log.firstRepeat();
        if (r == 0) {
            log.row(0) = carry;
            r = log.firstRepeat();
        }
        // Neither comparison found a repeat. Each earlier round took one record away, so this
        // point is always reached.
        if (r == 0)
            return file;
        log.remove(r);
        file = dayBytes(log.records());
        // The caller sets the counter to 0 and learns from it whether anything was removed at all.
        ++*saves;
    }
}

} // namespace

TEST_F(DayLogLoad, RepeatsRemovedAtOnceLeaveTheFileThatRemovingThemOneByOneLeaves)
{
    const CodeRow none = rec({}, 0);
    struct Day {
        const char *name;
        std::vector<CodeRow> dayBefore;
        std::vector<CodeRow> records;
    };
    // The fourth case needs the most rounds. With rain carried over, the rain at 8 goes first as a
    // repeat of the one at 7, then the rain at 5 against row 0, the empty record at 6 against
    // zeros, and the rain at 7 against row 0 again. Fog and the rain at 700 remain after four
    // removals.
    const Day days[] = {
        {"repeats at the start", {kSquall}, {kRain, at(kRain, 370), at(kRain, 380), kFog, at(kFog, 500)}},
        {"a first record with no code set", {kSquall}, {at(none, 10), at(none, 20), kRain, at(kRain, 400), kFog}},
        {"a first record repeating the carried-over row", {kRain}, {at(kRain, 5), kFog, at(kFog, 490), kSquall}},
        {"the carried-over row, then nothing set, then the carried-over row again",
         {kRain},
         {at(kRain, 5), at(none, 6), at(kRain, 7), at(kRain, 8), kFog, at(kRain, 700)}},
        {"runs everywhere",
         {kFog},
         {at(kFog, 1), at(kFog, 2), at(kRain, 300), at(kRain, 310), at(kFog, 320), at(kFog, 330), at(kSquall, 900),
          at(kSquall, 901), at(kSquall, 902), at(kRain, 1000), at(kRain, 1439)}},
        {"every record the same as the carried-over row", {kFog}, {at(kFog, 1), at(kFog, 2), at(kFog, 3)}},
        {"nothing to remove", {kFog}, {kRain, kFog, kRain}},
    };
    for (const Day &d : days) {
        SCOPED_TRACE(d.name);
        put(1, d.dayBefore);
        put(0, d.records);
        CodeRow carry;
        // Takes the codes and not the minute, as row 0 does. Every case needs at least one record
        // in the day before, since back() has no meaning on an empty vector.
        carry.copyCodesFrom(d.dayBefore.back());
        int saves = 0;
        const QByteArray expected = fileAfterOneByOneRemoval(d.records, carry, &saves);

        const LoadedDay loaded = loadDay(store, kDay);
        EXPECT_EQ(fileOf(0), expected);
        // Memory and disk have to agree, so a load that saved the file but returned the old rows
        // would fail here.
        EXPECT_EQ(dayBytes(loaded.dayLog.records()), expected);
        EXPECT_EQ(loaded.dayLog.row(0), carry);
        if (saves == 0) {
            EXPECT_EQ(fileOf(0), dayBytes(d.records)); // not rewritten
        }
    }
}

TEST_F(DayLogLoad, RemovalsBeforeADamagedEarlierDayAreSavedBeforeTheFailure)
{
    // The removals against an all-zero row come before the earlier days are
    // read; they stay saved when the day before turns out damaged.
    const CodeRow none = rec({}, 10);
    // The empty record equals an all-zero row 0 and the rain at 400 repeats the rain before it.
    // Both can go without knowing the carried-over state.
    put(0, {none, kRain, at(kRain, 400), kFog});
    // The code string has 2 characters instead of 94, so reading the day before fails.
    dir.writeRaw(kDay.addDays(-1), "1\r\n\"12\",5\r\n");
    EXPECT_THROW(loadDay(store, kDay), LogError);
    EXPECT_EQ(fileOf(0), dayBytes({kRain, kFog}));
}

TEST_F(DayLogLoad, RepairNamesTheRecordsLeftInTheRightNumber)
{
    // Pairs the sound records with the words the message must use for them; only a count of one
    // takes the singular.
    const struct {
        std::vector<CodeRow> sound;
        const char *left;
    } cases[] = {
        {{}, "the 0 records before it"},
        {{kRain}, "the 1 record before it"},
        {{kRain, kFog}, "the 2 records before it"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        // Announces one record more than follows, so the damage always falls on the last record,
        // the one place where a load repairs the file.
        QByteArray bytes = QByteArray::number(static_cast<int>(c.sound.size()) + 1) + "\r\n";
        for (const CodeRow &row : c.sound)
            bytes += formatRecordLine(row);
        // Writes the damaged bytes again on each call, because a load that may write to disk
        // replaces them with the repaired day.
        const auto messageOf = [&](const DayStore &where) {
            dir.writeRaw(kDay, bytes);
            try {
                loadDay(where, kDay);
            } catch (const LogError &error) {
                return error.message();
            }
            // Reached when the load does not throw; the checks on the message text then fail.
            return QString();
        };
        // Without disk writes the message speaks of the day as read, and with them of the file as
        // saved. Both must name the same number of records.
        const QString inMemory = messageOf(DayStore(dir.path(), DiskWrites::KeptInMemory));
        EXPECT_TRUE(inMemory.contains(QStringLiteral("Read without it, the day has %1; ").arg(QLatin1String(c.left))))
            << inMemory.toStdString();
        const QString onDisk = messageOf(store);
        EXPECT_TRUE(onDisk.contains(QStringLiteral("saved with %1. ").arg(QLatin1String(c.left))))
            << onDisk.toStdString();
        // Clears the .damaged file beside the day file, so that the next case starts without it.
        QFile::remove(dir.fileOf(kDay) + QStringLiteral(".damaged"));
    }
}
