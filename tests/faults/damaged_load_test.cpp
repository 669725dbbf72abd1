// Day files damaged by an editor, a copy gone wrong or a dying disk, fed
// through the whole load. The load must say which file, which line and what
// is wrong, repair only the selected day's damaged last record, and leave
// every other file as it was. The reader's own messages are checked in
// tests/log; here the question is what the load does with them.

#include "childprocess.h"

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "dayfile/logerror.h"
#include "remarks/daylist.h"
#include "support/records.h"
#include "support/sanitizers.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// The day that every test here loads. Other days are counted back from it, so 0 is this day and 1
// the day before. Some tests spell its file name out as 20261222.dat, so a change of date must
// change those strings too.
const QDate kDay(2026, 12, 22);

// The two characters cut off are the CR LF that ends a formatted record. The builders below add
// line ends themselves, so a line from here can be damaged, joined or ended in another way.
QByteArray lineOf(const CodeRow &row)
{
    return formatRecordLine(row).chopped(2);
}

// Skips the opening quote and takes the kLastCode digits after it, leaving out the closing quote,
// the comma and the minute. Callers put those back themselves, or leave one out to make a damage.
QByteArray digitsOf(const CodeRow &row)
{
    return lineOf(row).mid(1, kLastCode);
}

// A record line damaged in one way; no line at all means the file ends there.
struct Damage {
    // Shown through SCOPED_TRACE, so a failed check inside a loop says which damage it was.
    const char *name;
    // Without its line end. An empty array is a blank line that is present in the file, while
    // nullopt means there is no line; the two give different faults.
    std::optional<QByteArray> line;
    // Only a part of the expected message: the load puts the path and line before it and may add
    // what it did with the file after it.
    const char *fault;
};

// The order matters to one caller, which takes entry 2, the 93 codes, by its index. New damages
// are best added after it. The first fault names record 3 of 3, so it holds only for a file built
// by dayWithDamage with the damage in the last place.
std::vector<Damage> recordDamages()
{
    const QByteArray codes = digitsOf(kFog);
    QByteArray letter = codes;
    // Index 39 is the 40th digit, and the message counts positions from 1, hence "position 40"
    // below. Writing to this copy leaves `codes` as it was for the other entries.
    letter[39] = 'x';
    return {
        {"the file ends before the record", std::nullopt, "the file ends before record 3 of the 3 announced"},
        {"an empty code string", "\"\",480", "the code string has 0 characters, 94 expected"},
        {"93 codes", "\"" + codes.left(93) + "\",480", "the code string has 93 characters, 94 expected"},
        {"a letter among the codes", "\"" + letter + "\",480", "holds \"x\" at position 40, a digit expected"},
        {"no closing quote", "\"" + codes + ",480", "the code string has no closing quote"},
        {"the minute missing", "\"" + codes + "\",", "the minute is missing"},
        {"the minute 99999", "\"" + codes + "\",99999", "the minute \"99999\" is not a number from -32768 to 32767"},
        {"a minute that is not a number", "\"" + codes + "\",8h00", "the minute \"8h00\" is not a number"},
        {"a blank record line", QByteArray(), "the record line is empty"},
    };
}

// Three records announced: two sound ones and the damaged one in `at` (1..3).
QByteArray dayWithDamage(const Damage &d, int at)
{
    // The sound records are at 06:00 and 08:00, in that order, and are the same wherever the
    // damage goes.
    std::vector<QByteArray> lines = {lineOf(kRain), lineOf(kFog)};
    if (d.line)
        lines.insert(lines.begin() + (at - 1), *d.line);
    else if (at != 3)
        return {}; // a file can only end at its end
    QByteArray bytes = "3\r\n";
    for (const QByteArray &l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// A count line damaged in one way, followed by two sound records.
struct CountDamage {
    const char *name;
    // Without its line end, which the test adds along with the two records.
    QByteArray countLine;
    const char *fault;
};

// 32768 is the first count refused, one past the highest that the messages allow. In "no count
// line at all" a record stands where the count belongs, so the file holds three record lines and
// the first is read as a count.
const CountDamage kCountDamages[] = {
    {"a blank count line", "", "the record count is missing"},
    {"no count line at all", lineOf(kRain), "is not a number from 0 to 32767"},
    {"a negative count", "-1", "the record count \"-1\" is not a number from 0 to 32767"},
    {"a count that is not a number", "two", "the record count \"two\" is not a number from 0 to 32767"},
    {"a huge count", "2000000000", "the record count \"2000000000\" is not a number from 0 to 32767"},
    {"a count past any integer", "000099999999999999999999", "is not a number from 0 to 32767"},
    {"a count one past 16 bits", "32768", "the record count \"32768\" is not a number from 0 to 32767"},
};

// Each test gets a new directory, but the loops inside a test share one. A pass must therefore
// rewrite the files it relies on and remove what an earlier pass left behind, or its comparison of
// files() would see the leftovers.
class DamagedLoad : public ::testing::Test {
protected:
    // Declared before `store`, which is made from it: members are initialised in the order of
    // their declaration.
    TempDataDir dir;
    DayStore store = dir.store();

    // The four days before hold one record each, so the look-back is sound.
    void putEarlierDays()
    {
        // Starts at 1, so the selected day's file is not touched. Tests call this first and then
        // put their damaged earlier day, which it would otherwise overwrite.
        for (int k = 1; k <= kLookBackDays; ++k)
            put(k, dayBytes({kSquall}));
    }
    void put(int daysBack, const QByteArray &bytes) { dir.writeRaw(kDay.addDays(-daysBack), bytes); }
    QByteArray fileOf(int daysBack) const { return dir.readRaw(kDay.addDays(-daysBack)); }
    // Messages show paths with the system's own separators, so the expected text needs them too.
    QString pathOf(int daysBack) const { return QDir::toNativeSeparators(dir.fileOf(kDay.addDays(-daysBack))); }

    // The day files and kept copies (their journals are tested on their own).
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> all;
        const QDir d(dir.path());
        // Takes in hidden entries and directories as well, so comparing two of these maps finds a
        // stray file, a missing one or a changed byte, not only changes to the files a test names.
        for (const QString &name : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            QFile file(d.filePath(name));
            all[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not a file>");
        }
        return withoutJournals(all);
    }

    // Loads, expecting a failure; returns its message.
    QString loadError()
    {
        // Only LogError counts as the expected failure. Another exception leaves this function and
        // fails the test.
        try {
            loadDay(store, kDay);
        } catch (const LogError &error) {
            return error.message();
        }
        // Does not stop the test: the caller goes on with an empty message, and its own checks on
        // the text then fail as well.
        ADD_FAILURE() << "the load did not fail";
        return {};
    }
};

} // namespace

// For each damage the first load must fail and yet leave a repaired file and a copy of the damaged
// one; the second load must then read the repaired file without complaint.
TEST_F(DamagedLoad, DamagedLastRecordOfTheSelectedDayIsCutOffAndTheNextLoadSucceeds)
{
    for (const Damage &d : recordDamages()) {
        SCOPED_TRACE(d.name);
        putEarlierDays();
        put(0, dayWithDamage(d, 3));
        const QByteArray damaged = fileOf(0);
        // Taken before the load, then changed in the two places the repair may touch: the day file
        // shrinks to its two sound records and the copy appears. Any further difference after the
        // load fails the comparison.
        auto expected = files();
        expected[QStringLiteral("20261222.dat")] = dayBytes({kRain, kFog});
        expected[QStringLiteral("20261222.dat.damaged")] = damaged;

        const QString message = loadError();
        EXPECT_TRUE(message.startsWith(pathOf(0) + QStringLiteral(" line 4: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(d.fault))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(". The day file was saved with the 2 records before it. "
                                                    "The file as it was is kept as ") +
                                     pathOf(0) + QStringLiteral(".damaged.")))
            << message.toStdString();
        EXPECT_EQ(files(), expected);
        // Without this the next pass would find the name taken, and its copy would be called
        // .damaged.1, which neither the message nor the map expects.
        QFile::remove(dir.path() + QStringLiteral("/20261222.dat.damaged"));

        const LoadedDay loaded = loadDay(store, kDay);
        EXPECT_EQ(loaded.dayLog.records(), (std::vector<CodeRow>{kRain, kFog}));
        const QStringList list = dayListAsStrings(loaded.dayLog);
        // The list has one line more than there are records, so record 1 is at index 1. Rain's
        // minute 360 shows as 06:00 and fog's 480 as 08:00.
        ASSERT_EQ(list.size(), 3);
        EXPECT_TRUE(list[1].startsWith(QStringLiteral("06:00 "))) << list[1].toStdString();
        EXPECT_TRUE(list[2].startsWith(QStringLiteral("08:00 "))) << list[2].toStdString();
    }
}

TEST_F(DamagedLoad, EveryRepairKeepsItsOwnCopyOfTheDamagedBytes)
{
    // A damaged line may be all that is left of an observation: each repair
    // keeps the file as it was under a new name and says which.
    putEarlierDays();
    std::vector<QByteArray> damagedFiles;
    for (int repair = 0; repair < 3; ++repair) {
        // The broken second record has 50, 51 and then 52 digits, so the three damaged files
        // differ and a copy overwritten by a later repair would show.
        const QByteArray damaged = "2\r\n" + lineOf(kRain) + "\r\n\"" + digitsOf(kFog).left(50 + repair) + "\",480\r\n";
        damagedFiles.push_back(damaged);
        put(0, damaged);
        const QString message = loadError();
        // The first copy has no number; the second repair gives .damaged.1 and the third
        // .damaged.2.
        const QString copy = repair == 0 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.%1").arg(repair);
        EXPECT_TRUE(message.endsWith(QStringLiteral("kept as ") + pathOf(0) + copy + QLatin1Char('.')))
            << message.toStdString();
        EXPECT_EQ(fileOf(0), dayBytes({kRain}));
    }
    // Read after all three repairs, to show that the later ones left the earlier copies alone.
    const auto all = files();
    EXPECT_EQ(all.at(QStringLiteral("20261222.dat.damaged")), damagedFiles[0]);
    EXPECT_EQ(all.at(QStringLiteral("20261222.dat.damaged.1")), damagedFiles[1]);
    EXPECT_EQ(all.at(QStringLiteral("20261222.dat.damaged.2")), damagedFiles[2]);
    EXPECT_NO_THROW(loadDay(store, kDay)); // the copies are not day files
}

// When the only record is cut off, the day file stays in place with a count of 0, and it loads as
// a day whose list has just the one line that is not a record.
TEST_F(DamagedLoad, OnlyRecordDamagedLeavesADayWithoutRecords)
{
    putEarlierDays();
    put(0, "1\r\n\"" + digitsOf(kRain).left(93) + "\",360\r\n");
    const QString message = loadError();
    EXPECT_TRUE(message.contains(QStringLiteral("saved with the 0 records"))) << message.toStdString();
    EXPECT_EQ(fileOf(0), QByteArray("0\r\n"));
    EXPECT_EQ(dayListAsStrings(loadDay(store, kDay).dayLog).size(), 1);
}

TEST_F(DamagedLoad, DamageBeforeTheLastRecordOrInTheDayBeforeChangesNoFile)
{
    for (const Damage &d : recordDamages()) {
        SCOPED_TRACE(d.name);
        // A missing line cannot stand in the middle of a file, and dayWithDamage gives an empty
        // file for it, so that damage is tried only in the day before.
        if (d.line) { // the selected day, damaged in its second of three records
            putEarlierDays();
            put(0, dayWithDamage(d, 2));
            const auto before = files();
            const QString message = loadError();
            EXPECT_TRUE(message.startsWith(pathOf(0) + QStringLiteral(" line 3: "))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(d.fault))) << message.toStdString();
            // The message for a repair says the file "was saved"; here nothing was written, so the
            // word must not appear.
            EXPECT_FALSE(message.contains(QStringLiteral("saved"))) << message.toStdString();
            EXPECT_EQ(files(), before);
        }
        // The day before, damaged in its last record: read, never repaired.
        putEarlierDays();
        // Makes the selected day sound again, so the failure can come only from the day before.
        // The damage there is in the last record, the very place where the selected day would be
        // repaired.
        put(0, dayBytes({kFog}));
        put(1, dayWithDamage(d, 3));
        const auto before = files();
        const QString message = loadError();
        EXPECT_TRUE(message.startsWith(pathOf(1) + QStringLiteral(" line 4: "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(d.fault))) << message.toStdString();
        EXPECT_EQ(files(), before);
    }
}

// With two records in the file, a count of 3 lacks just its last record and is repaired, as the
// first test shows. A count of 4 also fails at record 3, but that is not the last one announced,
// so the file must stay as it is.
TEST_F(DamagedLoad, CountLargerThanTheRecordsIsRepairedOnlyWhenTheLastOneIsMissing)
{
    putEarlierDays();
    const QByteArray twoRecords = lineOf(kRain) + "\r\n" + lineOf(kFog) + "\r\n";
    for (const char *count : {"4", "32767"}) {
        SCOPED_TRACE(count);
        put(0, QByteArray(count) + "\r\n" + twoRecords);
        const auto before = files();
        const QString message = loadError();
        EXPECT_TRUE(message.startsWith(pathOf(0) + QStringLiteral(" line 4: the file ends before record 3")))
            << message.toStdString();
        EXPECT_EQ(files(), before);
    }
}

TEST_F(DamagedLoad, DamagedCountLineFailsTheLoadAndChangesNoFile)
{
    const QByteArray twoRecords = lineOf(kRain) + "\r\n" + lineOf(kFog) + "\r\n";
    for (const CountDamage &d : kCountDamages) {
        SCOPED_TRACE(d.name);
        for (const int daysBack : {0, 1}) {
            putEarlierDays();
            // Written before the damaged file: for 0 days back the next line replaces it, and for
            // 1 day back it leaves the selected day sound.
            put(0, dayBytes({kFog}));
            put(daysBack, d.countLine + "\r\n" + twoRecords);
            const auto before = files();
            const QString message = loadError();
            EXPECT_TRUE(message.startsWith(pathOf(daysBack) + QStringLiteral(" line 1: "))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(d.fault))) << message.toStdString();
            EXPECT_EQ(files(), before);
        }
    }
}

TEST_F(DamagedLoad, EarlierDayIsReadOnlyAsFarAsTheLookBackNeedsIt)
{
    // Three days back is damaged. While the two nearer days hold records,
    // neither look-back reaches it; once they are empty, the load fails.
    const QByteArray damaged = dayWithDamage(recordDamages()[2], 3);
    putEarlierDays();
    put(0, dayBytes({kFog}));
    // Must come after putEarlierDays, which writes a sound file for this day too.
    put(3, damaged);
    const auto before = files();
    EXPECT_NO_THROW(loadDay(store, kDay));
    EXPECT_EQ(files(), before);

    // A day with a count of 0 is sound but gives the look-back nothing, so it goes on to the day
    // behind. With both nearer days empty it arrives at the damaged one.
    put(1, "0\r\n");
    put(2, "0\r\n");
    const QString message = loadError();
    EXPECT_TRUE(message.startsWith(pathOf(3) + QStringLiteral(" line 4: "))) << message.toStdString();
    EXPECT_EQ(fileOf(3), damaged);
}

TEST_F(DamagedLoad, OddButReadableFilesLoadAsTheyStandAndAreNotRewritten)
{
    // Minute 420 is 07:00, which keeps this record apart from the plain rain record at 06:00 in
    // the same file.
    CodeRow oddDigits = kRain; // digits other than 0 and 1, here and in the reserved positions
    oddDigits[43] = 2;
    oddDigits[50] = 9;
    oddDigits[91] = 7;
    oddDigits.setMinute(420);
    CodeRow rainAt0600Again = kRain;
    rainAt0600Again.setMinute(360);
    // Minutes just outside the day on either side: -1 is listed as 00:-01 and 1440 as 24:00,
    // neither refused nor moved into the day.
    CodeRow rainAtMinus1 = kRain;
    rainAtMinus1.setMinute(-1);
    CodeRow fogAt1440 = kFog;
    fogAt1440.setMinute(1440);
    struct Readable {
        const char *name;
        QByteArray bytes;
        std::vector<CodeRow> records;
        // In the order of the file, not of the clock: with fog stored before rain, 08:00 is
        // expected before 06:00.
        QStringList times;
    };
    const QByteArray crlf = dayBytes({kFog, kRain});
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    const Readable cases[] = {
        {"minutes out of order", dayBytes({kFog, kRain}), {kFog, kRain}, {"08:00", "06:00"}},
        {"LF line ends", lf, {kFog, kRain}, {"08:00", "06:00"}},
        {"CR line ends", cr, {kFog, kRain}, {"08:00", "06:00"}},
        {"a byte-order mark", "\xEF\xBB\xBF" + crlf, {kFog, kRain}, {"08:00", "06:00"}},
        {"no line end after the last record", crlf.chopped(2), {kFog, kRain}, {"08:00", "06:00"}},
        {"digits 2 to 9 among the codes", dayBytes({kRain, oddDigits}), {kRain, oddDigits}, {"06:00", "07:00"}},
        {"leading zeros in the count and the minutes",
         "0002\r\n" + lineOf(kFog).replace(",480", ",000480") + "\r\n" + lineOf(kRain).replace(",360", ",0360") +
             "\r\n",
         {kFog, kRain},
         {"08:00", "06:00"}},
        {"two records at the same minute", dayBytes({kFog, kRain, rainAt0600Again}), {kFog, kRain}, {"08:00", "06:00"}},
        // Forms the field rule reads although the program never writes them.
        {"95 and 10,000 codes: the first 94 count",
         "2\r\n\"" + digitsOf(kFog) + "1\",480\r\n\"" + digitsOf(kRain) + QByteArray(9906, '0') + "\",360\r\n",
         {kFog, kRain},
         {"08:00", "06:00"}},
        {"signs on the count and the minutes",
         "+2\r\n" + lineOf(kFog).replace(",480", ",+480") + "\r\n" + lineOf(kRain).replace(",360", ",+360") + "\r\n",
         {kFog, kRain},
         {"08:00", "06:00"}},
        {"unquoted codes, the minute on the next line, a further field",
         "2\r\n" + digitsOf(kFog) + ",480\r\n\"" + digitsOf(kRain) + "\"\r\n360,\"rain\"\r\n",
         {kFog, kRain},
         {"08:00", "06:00"}},
        {"minutes outside the day",
         "2\r\n" + lineOf(kRain).replace(",360", ",-1") + "\r\n" + lineOf(kFog).replace(",480", ",1440") + "\r\n",
         {rainAtMinus1, fogAt1440},
         {"00:-01", "24:00"}},
    };
    for (const Readable &c : cases) {
        SCOPED_TRACE(c.name);
        putEarlierDays();
        put(0, c.bytes);
        // True for the repeated minute only: the file announces 3 records and 2 are expected, as
        // the two at 06:00 become one. That is the one case here where the load does rewrite the
        // file; elsewhere the count equals the records and the bytes must stay.
        const bool collapses = c.records.size() < static_cast<std::size_t>(parseDayFile(c.bytes).announced);
        auto expected = files();
        if (collapses)
            expected[QStringLiteral("20261222.dat")] = dayBytes(c.records);

        const LoadedDay loaded = loadDay(store, kDay);
        EXPECT_EQ(loaded.dayLog.records(), c.records);
        EXPECT_EQ(files(), expected);
        const QStringList list = dayListAsStrings(loaded.dayLog);
        ASSERT_EQ(list.size(), c.times.size() + 1);
        for (int i = 0; i < c.times.size(); ++i)
            EXPECT_TRUE(list[i + 1].startsWith(c.times[i] + QLatin1Char(' '))) << list[i + 1].toStdString();
    }
    // A code of 2 is not "chosen": the remark is that of the plain record.
    put(0, dayBytes({oddDigits}));
    const LoadedDay loaded = loadDay(store, kDay);
    // Only position 43 is set back to 0, since the 2 there must count as not chosen. The odd
    // digits at 50 and 91 have no counterpart here, so they must not alter the listed line either.
    CodeRow plain = kRain;
    plain[43] = 0;
    plain.setMinute(420);
    EXPECT_EQ(dayListAsStrings(loaded.dayLog).last(), dayListLine(DayLog({plain}), 1));
    // The next save writes the program's own form.
    put(0, lf);
    // Records are numbered from 1, so this deletes rain. The file had LF line ends, and what is
    // left is written with CR LF.
    deleteRecord(store, loadDay(store, kDay), 2);
    EXPECT_EQ(fileOf(0), dayBytes({kFog}));
}

// A file of no bytes is taken as a day without records, not as damage, and is rewritten with a
// count of 0. This holds for the selected day and the four before it; the fifth is out of reach
// and keeps its empty file.
TEST_F(DamagedLoad, EmptyEarlierDayFilesBecomeDaysWithoutRecords)
{
    for (int k = 0; k <= 5; ++k)
        put(k, QByteArray());
    const LoadedDay loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayCount(), 0);
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(fileOf(k), QByteArray("0\r\n")) << k;
    EXPECT_EQ(fileOf(5), QByteArray()); // beyond the look-back: not touched
}

TEST_F(DamagedLoad, DirectoryInPlaceOfADayFileFailsTheLoadWhereverTheLoadLooks)
{
    // The selected day, the nearest and the farthest day of the look-back, and the first day
    // beyond it. Every day looked at holds a record, yet a directory four days back still fails
    // the load, although damaged contents three days back go unnoticed while nearer days have
    // records.
    for (const int daysBack : {0, 1, 4, 5}) {
        SCOPED_TRACE(daysBack);
        // A data directory for each case, as the directory made in place of a day file would
        // otherwise still be there in the next one.
        TempDataDir fresh;
        const DayStore freshStore = fresh.store();
        for (int k = 0; k <= kLookBackDays; ++k)
            fresh.writeRaw(kDay.addDays(-k), dayBytes({kSquall}));
        const QString path = fresh.fileOf(kDay.addDays(-daysBack));
        // The file must go before a directory can take its name. Five days back there is no file,
        // and the failed removal does not matter.
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkdir(path));
        if (daysBack > kLookBackDays) {
            EXPECT_NO_THROW(loadDay(freshStore, kDay));
            continue;
        }
        try {
            loadDay(freshStore, kDay);
            ADD_FAILURE() << "the load did not fail";
        } catch (const LogError &error) {
            EXPECT_EQ(error.message(), QDir::toNativeSeparators(path) +
                                           QStringLiteral(": is not a file, a day file cannot be kept there"));
        }
        EXPECT_TRUE(QFileInfo(path).isDir());
    }
}

TEST_F(DamagedLoad, FileOfLineEndsLoadsInMemoryBoundedByTheRecords)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves address space beyond any limit";
    // 16 MB of nothing but line ends, once as the whole file and once after
    // a sound record: the load may take 32 MB more than it had, a fraction of
    // what holding the file and a view of each of its lines would need.
    putEarlierDays();
    // Built before the child starts, so it is part of what the process already had and does not
    // count against the 32 MB.
    const QByteArray lineEnds(16 * 1024 * 1024, '\n');
    for (const QByteArray &head : {QByteArray(), "1\r\n" + lineOf(kRain) + "\r\n"}) {
        put(0, head + lineEnds);
        ChildLimits limits;
        limits.moreMemoryBytes = 32L * 1024 * 1024;
        // The child turns either outcome into text, so a LogError comes back as a message to
        // compare and not as a child that failed to run.
        const ChildResult result = runInChild(limits, [&] {
            try {
                const LoadedDay loaded = loadDay(store, kDay);
                return QStringLiteral("loaded %1 records").arg(loaded.dayCount());
            } catch (const LogError &error) {
                return error.message();
            }
        });
        // A setup error that begins with "cannot" skips the test; a child that did not run for
        // another reason fails it.
        if (!result.ran && result.setupError.startsWith(QStringLiteral("cannot")))
            GTEST_SKIP() << result.setupError.toStdString();
        ASSERT_TRUE(result.ran) << result.setupError.toStdString();
        if (head.isEmpty())
            EXPECT_EQ(result.message, pathOf(0) + QStringLiteral(" line 1: the record count is missing"));
        else
            EXPECT_EQ(result.message, QStringLiteral("loaded 1 records"));
    }
}
