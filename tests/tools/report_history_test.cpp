// The history and verify views, and every view as the days stood at an
// instant (--as-of), on journals as a saving program leaves them.

#include "toolrun.h"

#include "record/clock.h"
#include "dayfile/dayfileformat.h"
#include "journal/journalentry.h"
#include "support/journalbuilder.h"
#include "support/records.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// rangeArgs() and the expected outputs spell out this date and its neighbours, and everyKind()
// stamps its entries on it, so they change together.
const QDate kDay(2026, 12, 25);

// A hand edit that left the day file's last record damaged.
QByteArray damagedByHand()
{
    // The count of 3 takes in the damaged line; the two whole records before it are what the file
    // reads as. A caller of outside() has to pass those same records, {kRain, kFog}, along with
    // these bytes.
    return "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog) + "\"1000\",540\r\n";
}

// A save that never reached its day file is stamped after the test writes
// the files: the file's change time is then older than the entry, as it is
// when a crash stops the save before the file is replaced.
#define AFTER_THE_FILES "2999-12-25T"

// A day that saw every kind of change: the observer's, a load's, the undo
// and redo, a hand edit that damaged the file, its repair, and a save that
// never reached the day file.
JournalBuilder everyKind()
{
    // Tests pick these entries by place: changes.at(3) is the change, at(6) the move, at(11) the
    // removal of repeats, and entry 13 the save that stopped. An entry put in between shifts those
    // places. The times rise throughout, which the as-of instants and the test that expects no
    // clock warning rely on.
    JournalBuilder day;
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.100Z", {kRain})
        .change(JournalKind::Added, "2026-12-25T08:02:00.200Z", {kRain, kFog})
        .change(JournalKind::Changed, "2026-12-25T08:03:00.300Z", {kSlightRain, kFog})
        .change(JournalKind::Undo, "2026-12-25T08:04:00.400Z", {kRain, kFog})
        .change(JournalKind::Redo, "2026-12-25T08:05:00.500Z", {kSlightRain, kFog})
        .change(JournalKind::Moved, "2026-12-25T08:06:00.600Z", {kFog, at(kSlightRain, "09:00")})
        .change(JournalKind::Deleted, "2026-12-25T09:07:00.700Z", {kFog})
        .outside("2026-12-25T10:08:00.800Z", {kRain, kFog}, damagedByHand())
        .damagedCut("2026-12-25T10:08:00.801Z", QStringLiteral("20261225.dat.damaged"))
        .outside("2026-12-25T11:09:00.900Z", {kRain, kRain, at(kRain, "07:00"), kFog},
                 formatDayFile({kRain, kRain, at(kRain, "07:00"), kFog}))
        .change(JournalKind::RepeatRemoved, "2026-12-25T11:09:00.901Z", {kRain, kFog})
        .unsaved(JournalKind::Added, AFTER_THE_FILES "12:10:00.000Z", {kRain, kFog, kSquall});
    return day;
}

// A station whose day the tool made and the program's store then saved,
// rain and fog journaled as the program's, worked on by the tool.
class SavedStation : public TempDataDir {
public:
    // The tool runs first, so that the journal starts with the tool's created entry and the
    // program's save follows as the second. The stamp of that save is not fixed here, so a test
    // that needs it reads it back from the history view. EXPECT is used because gtest's ASSERT
    // macros cannot return from a constructor.
    SavedStation()
    {
        EXPECT_EQ(tool(QStringLiteral("remarks")).exitCode, 0); // makes the day
        SystemClock clock;
        DayStore store(path());
        store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
        store.saveDayFile(kDay, {kRain, kFog}, JournalKind::Added);
    }

    // Each call is a run of its own on the same directory. A run of the remarks view may make the
    // day file, repair it and add to the journal, so the order of calls matters although the
    // method is const.
    ToolRun tool(const QString &view, const QStringList &more = {}) const
    {
        return runTool(dayViewArguments(path(), kDay, view, more));
    }
};

// Lays a built day down as files without running the tool or the store, so a test decides the
// bytes and stamps of the journal. Either file may be overwritten afterwards to break the day in
// one chosen way.
class JournaledStation : public TempDataDir {
public:
    explicit JournaledStation(const JournalBuilder &day = everyKind()) { put(kDay, day); }

    void put(const QDate &date, const JournalBuilder &day) const
    {
        // A builder whose file is not made leaves no day file, only its journal. A day file
        // without bytes is another case, which a test has to write itself.
        if (day.fileMade())
            writeRaw(date, day.dayFile());
        writeJournal(date, day.journal());
    }
    void writeJournal(const QDate &date, const QByteArray &bytes) const
    {
        // Truncating replaces the whole journal, so a test can lay a damaged one over that of the
        // constructor. A failed ASSERT leaves only this method; the test goes on with the failure
        // recorded.
        QFile file(journalPathOf(fileOf(date)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The day before to the day after.
    QStringList rangeArgs(const QString &view) const
    {
        // Relies on the date standing right after --date: "--date 2026-12-25" becomes "--from
        // 2026-12-24 --to 2026-12-26" in the same place, and the view stays last.
        QStringList arguments = args(view);
        const qsizetype date = arguments.indexOf(QStringLiteral("--date"));
        arguments.replace(date, QStringLiteral("--from"));
        arguments.replace(date + 1, QStringLiteral("2026-12-24"));
        arguments.insert(date + 2, QStringLiteral("--to"));
        arguments.insert(date + 3, QStringLiteral("2026-12-26"));
        return arguments;
    }

    QStringList args(const QString &view, const QStringList &more = {}) const
    {
        return dayViewArguments(path(), kDay, view, more);
    }
};

QJsonObject onlyObject(const ToolRun &run)
{
    // One line end means one object, for one date. Output that does not parse gives an empty
    // object, whose missing fields read as empty values.
    EXPECT_EQ(run.out.count('\n'), 1) << run.out.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

// The records of the journal's line, which lists them in the same form.
QJsonArray recordsOf(const QByteArray &line, const char *key)
{
    // Taking the expected records from the journal line spares the test from knowing how codes are
    // written there. A key the line lacks gives an empty array.
    return QJsonDocument::fromJson(line).object().value(QLatin1String(key)).toArray();
}

const QStringList kJson = {QStringLiteral("--format"), QStringLiteral("json")};

} // namespace

TEST(ReportHistory, JsonShowsEveryKindOfChangeWithItsFields)
{
    const JournalBuilder day = everyKind();
    const JournaledStation station(day);
    const ToolRun run = runTool(station.args(QStringLiteral("history"), kJson));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject object = onlyObject(run);
    EXPECT_EQ(object.value(QStringLiteral("date")).toString(), QStringLiteral("2026-12-25"));
    EXPECT_EQ(object.value(QStringLiteral("view")).toString(), QStringLiteral("history"));
    const QJsonArray changes = object.value(QStringLiteral("changes")).toArray();
    ASSERT_EQ(changes.size(), static_cast<qsizetype>(day.entries().size()));
    QStringList kinds;
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const JournalEntry &entry = day.entries()[static_cast<std::size_t>(i)];
        const QJsonObject change = changes.at(i).toObject();
        SCOPED_TRACE(journalKindWord(entry.kind).toStdString());
        kinds << change.value(QStringLiteral("kind")).toString();
        // Only the last entry is a save that never reached the day file, so `applied` holds for
        // each one before it.
        QJsonObject expected{
            {QStringLiteral("time"), journalTimeText(entry.time)},
            {QStringLiteral("user"), QStringLiteral("observer")},
            {QStringLiteral("host"), QStringLiteral("station-pc")},
            {QStringLiteral("program"), QStringLiteral("kestrovane")},
            {QStringLiteral("kind"), journalKindWord(entry.kind)},
            {QStringLiteral("applied"), i + 1 < changes.size()},
            {QStringLiteral("removed"), recordsOf(day.lines()[static_cast<std::size_t>(i)], "removed")},
            {QStringLiteral("added"), recordsOf(day.lines()[static_cast<std::size_t>(i)], "added")}};
        // Whole objects are compared, so this also checks that `kept` is absent from the entries
        // of other kinds.
        if (entry.kind == JournalKind::DamagedCut)
            expected.insert(QStringLiteral("kept"), QStringLiteral("20261225.dat.damaged"));
        EXPECT_EQ(change, expected);
    }
    EXPECT_EQ(kinds, QStringList({"created", "added", "added", "changed", "undo", "redo", "moved", "deleted", "outside",
                                  "damaged-cut", "outside", "repeat-removed", "added"}));
    // The records as the kinds lay them out: a change at one row, a move at two.
    const QJsonArray changed = changes.at(3).toObject().value(QStringLiteral("added")).toArray();
    // Rows count from 1: slight rain takes the place of rain in the first row.
    EXPECT_EQ(changed.at(0).toObject().value(QStringLiteral("row")).toInt(), 1);
    // Slight rain goes from 06:00, before the fog of 08:00, to 09:00, after it. A removed row
    // counts in the day before the change and an added row in the day after it, hence 1 and 2.
    const QJsonObject moved = changes.at(6).toObject();
    EXPECT_EQ(moved.value(QStringLiteral("removed")).toArray().at(0).toObject().value(QStringLiteral("row")).toInt(),
              1);
    EXPECT_EQ(moved.value(QStringLiteral("added")).toArray().at(0).toObject().value(QStringLiteral("row")).toInt(), 2);
    // Rain stood three times, twice at 06:00 and once at 07:00; one stays and two go.
    EXPECT_EQ(changes.at(11).toObject().value(QStringLiteral("removed")).toArray().size(), 2);
}

TEST(ReportHistory, TextListsEachChangeWithItsRecordsAndWhetherItWasApplied)
{
    JournalBuilder day;
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.100Z", {kRain})
        .outside("2026-12-25T09:00:00.000Z", {kRain, kFog}, damagedByHand())
        .damagedCut("2026-12-25T09:00:00.001Z", QStringLiteral("20261225.dat.damaged"))
        .unsaved(JournalKind::Changed, AFTER_THE_FILES "09:02:00.000Z", {at(kSquall, "06:00"), kFog});
    const JournaledStation station(day);
    const ToolRun run = runTool(station.args(QStringLiteral("history")));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The outside entry lists fog alone, as rain was there already: only the difference is
    // journaled. The cut lists no record, because the records read before the damage are those the
    // outside entry had left. The squall replaces rain in the same row, so it shows as one row
    // removed and one added.
    EXPECT_EQ(run.out.toStdString(),
              "2026-12-25T00:00:01.000Z created by observer on station-pc with kestrovane\n"
              "2026-12-25T06:01:00.100Z added by observer on station-pc with kestrovane\n"
              "  added row 1: 06:00 moderate rain\n"
              "2026-12-25T09:00:00.000Z outside found by observer on station-pc with kestrovane\n"
              "  added row 2: 08:00  fog, vis.decreasing\n"
              "2026-12-25T09:00:00.001Z damaged-cut by observer on station-pc with kestrovane,"
              " kept as 20261225.dat.damaged\n"
              "2999-12-25T09:02:00.000Z changed by observer on station-pc with kestrovane"
              " (not applied: the day file never reached it)\n"
              "  removed row 1: 06:00 moderate rain\n"
              "  added row 1: 06:00 squall\n");
}

TEST(ReportHistory, DaysWithoutJournalsARangeAndADamagedLine)
{
    const JournaledStation station;
    // The day before has a day file but no journal, and the day after has neither; the history
    // view says the same of both.
    station.writeRaw(kDay.addDays(-1), dayBytes({kFog}));
    const QStringList range = station.rangeArgs(QStringLiteral("history"));
    const ToolRun text = runTool(range);
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("# 2026-12-24\nno change recorded\n# 2026-12-25\n2026-12-25T00:00:01.000Z created"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.endsWith("# 2026-12-26\nno change recorded\n"));
    const ToolRun json = runTool(range + kJson);
    // A date without a journal is still an object in JSON, with an empty list, so a range keeps
    // one line per date.
    EXPECT_TRUE(json.out.startsWith("{\"changes\":[],\"date\":\"2026-12-24\",\"view\":\"history\"}\n"));

    std::vector<QByteArray> lines = everyKind().lines();
    lines[2] = "{\"time\":\"yesterday\"}";
    QByteArray damaged;
    for (const QByteArray &line : lines)
        damaged += line + '\n';
    station.writeJournal(kDay, damaged);
    const ToolRun run = runTool(station.args(QStringLiteral("history"), kJson));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(run.out).object().value(QStringLiteral("changes")).toArray().size(),
              static_cast<qsizetype>(lines.size()) - 1);
    EXPECT_TRUE(run.err.contains("20261225.history line 3: \"time\" is not")) << run.err.toStdString();
}

TEST(ReportHistory, VerifyPassesWholeDaysAndNamesTheEntryThatDoesNotHold)
{
    const JournaledStation station(thousandChanges());
    EXPECT_EQ(runTool(station.args(QStringLiteral("verify"))).out, "ok\n");

    const JournaledStation torn;
    // The first 20 bytes of an entry, without a line end, are what a write that stopped halfway
    // leaves. Verify passes over them instead of calling the journal damaged.
    torn.writeJournal(kDay, everyKind().journal() + everyKind().lines()[1].left(20));
    const ToolRun tornRun = runTool(torn.args(QStringLiteral("verify")));
    EXPECT_EQ(tornRun.exitCode, 0);
    EXPECT_EQ(tornRun.out, "ok\n"); // the last entry was not applied either

    const JournalBuilder day = everyKind();
    std::vector<QByteArray> removed = day.lines();
    // Takes out the undo, entry 5. The redo of 08:05 moves up into its place but is still chained
    // to the undo's line, so the break is reported at the new entry 5, against entry 4.
    removed.erase(removed.begin() + 4);
    std::vector<QByteArray> edited = day.lines();
    // The move put slight rain at 09:00, which is minute 540. With 541 the replayed day no longer
    // has the hash the entry records. The edit also breaks the chain from entry 8, but entry 7
    // comes first and is the one named.
    edited[6].replace("\"minute\":540", "\"minute\":541");
    struct Case {
        const char *what;
        std::vector<QByteArray> lines;
        QByteArray dayFile;
        const char *line;
    };
    // The day file of the first case holds neither the day after entry 13 nor {kRain, kFog}, the
    // day before it. The latter would pass, as entry 13 is a save that may have stopped before its
    // day file.
    const std::vector<Case> cases = {
        {"day file edited by hand", day.lines(), dayBytes({kRain, kMist}),
         "2026-12-25: entry 13 (2999-12-25T12:10:00.000Z): the day file does not hold the day as the journal "
         "leaves it: it was changed outside\n"},
        {"an entry removed", removed, day.dayFile(),
         "2026-12-25: entry 5 (2026-12-25T08:05:00.500Z): it is not chained to entry 4 as that line stands: "
         "an entry was changed or removed\n"},
        {"an entry edited", edited, day.dayFile(),
         "2026-12-25: entry 7 (2026-12-25T08:06:00.600Z): replaying it does not give the day file it records\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const JournaledStation broken;
        QByteArray journal;
        for (const QByteArray &line : c.lines)
            journal += line + '\n';
        // The constructor laid down the whole everyKind() day; both its files are replaced, so
        // that a case differs from a sound day only in what it names.
        broken.writeJournal(kDay, journal);
        broken.writeRaw(kDay, c.dayFile);
        const ToolRun run = runTool(broken.args(QStringLiteral("verify")));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, c.line);
        const ToolRun json = runTool(broken.args(QStringLiteral("verify"), kJson));
        EXPECT_EQ(json.exitCode, 1);
        EXPECT_FALSE(onlyObject(json).value(QStringLiteral("ok")).toBool());
    }
}

TEST(ReportHistory, AsOfEachInstantGivesTheViewsOfTheDayAsItThenStood)
{
    const JournalBuilder day = everyKind();
    const JournaledStation station(day);
    // The same file goes into each reference directory below, so that the two directories start
    // out different in kDay alone.
    station.writeRaw(kDay.addDays(-1), dayBytes({kMist}));
    // Before the day file was made, then just after each change.
    std::vector<QDateTime> instants = {journalTimeOf(u"2026-12-25T00:00:00.999Z")};
    // One millisecond after an entry can be the time of the next: the outside change at
    // 10:08:00.800 gives .801, when the damaged cut was made. The damaged file therefore never
    // stands as a state to compare, and neither does the one with repeats at 11:09:00.900.
    for (const JournalEntry &entry : day.entries())
        instants.push_back(entry.time.addMSecs(1));
    // The day file as it stood then: after the last change made by then.
    const auto fileAsOf = [&](const QDateTime &instant) {
        std::optional<QByteArray> file;
        // Entries are in time order here, so the search ends at the first later one, and an entry
        // stamped at the instant itself counts. Before the first entry the result stays empty,
        // meaning no day file.
        for (std::size_t j = 0; j < day.entries().size() && day.entries()[j].time <= instant; ++j)
            file = day.dayFiles()[j];
        return file;
    };
    const auto before = snapshotFiles(station.path());
    for (const QDateTime &instant : instants) {
        const QString asOfText = journalTimeText(instant);
        SCOPED_TRACE(asOfText.toStdString());
        // The reference holds the day file of that moment and no journal. The plain runs below may
        // write to their directory, so each instant gets a new one.
        TempDataDir then;
        then.writeRaw(kDay.addDays(-1), dayBytes({kMist}));
        if (const std::optional<QByteArray> file = fileAsOf(instant))
            then.writeRaw(kDay, *file);
        // A range reaches the day from the day before, with it and from the day after.
        for (const QStringList &listing :
             {station.rangeArgs(QStringLiteral("remarks")), station.rangeArgs(QStringLiteral("summary")),
              station.args(QStringLiteral("codes"))}) {
            // The listings carry no further options, so the view is their last argument; it names
            // the failing listing.
            const QString view = listing.last();
            const ToolRun asOf = runTool(listing + QStringList{QStringLiteral("--as-of"), asOfText});
            QStringList plain = listing;
            // Only the data directory differs between the two commands, apart from --as-of, so a
            // difference in output comes from how the past day was rebuilt.
            plain.replace(plain.indexOf(station.path()), then.path());
            const ToolRun reference = runTool(plain);
            EXPECT_EQ(asOf.exitCode, 0) << asOf.err.toStdString();
            EXPECT_EQ(asOf.out, reference.out) << view.toStdString();
        }
    }
    // Compared once, after the runs for all instants: none of them may have written to the
    // journaled station.
    EXPECT_EQ(snapshotFiles(station.path()), before);
}

TEST(ReportHistory, HistoryVerifyAndAsOfChangeNoByteOfTheDataDirectory)
{
    const JournaledStation station;
    // Fog at 08:00 and again at 09:00 is a repeat, which a load that saves would remove. It gives
    // a run that wrongly writes something to change, so that the snapshot would show it.
    station.writeRaw(kDay.addDays(-2), "2\r\n" + formatRecordLine(kFog) + formatRecordLine(at(kFog, "09:00")));
    const auto before = snapshotFiles(station.path());
    // 08:00 lies between the rain journaled at 06:01 and the fog at 08:02, so the day has to come
    // from the journal: its file already holds both.
    const QStringList asOf = {QStringLiteral("--as-of"), QStringLiteral("2026-12-25T08:00:00Z")};
    const std::vector<QStringList> runs = {
        station.args(QStringLiteral("history")),
        station.args(QStringLiteral("history"), kJson + asOf),
        station.args(QStringLiteral("verify")),
        station.args(QStringLiteral("verify"), asOf),
        station.args(QStringLiteral("summary"), asOf),
        station.args(QStringLiteral("remarks"), asOf + QStringList{QStringLiteral("--read-only")}),
    };
    for (const QStringList &arguments : runs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Compared after each run and not once at the end, so that the trace names the run that
        // wrote.
        EXPECT_EQ(snapshotFiles(station.path()), before);
    }
}

TEST(ReportHistory, AsOfAndThePdfAreCheckedLikeTheOtherOptions)
{
    const JournaledStation station;
    struct Case {
        QStringList more;
        const char *message;
    };
    // Messages are compared as beginnings, so some are given only in part. The instants fail for a
    // missing Z, one digit of fraction where three are needed, a blank in place of the T, and a
    // year below 1000.
    const std::vector<Case> cases = {
        {{"--as-of", "2026-12-25T08:00:00"}, "--as-of takes YYYY-MM-DDTHH:MM:SS[.sss]Z, not \"2026-12-25T08:00:00\""},
        {{"--as-of", "2026-12-25T08:00:00.5Z"}, "--as-of takes YYYY-MM-DDTHH:MM:SS[.sss]Z"},
        {{"--as-of", "2026-12-25 08:00:00Z"}, "--as-of takes YYYY-MM-DDTHH:MM:SS[.sss]Z"},
        {{"--as-of", "0999-12-25T08:00:00Z"}, "--as-of takes a year from 1000 to 9999"},
        {{"--pdf", "out.pdf"}, "the history view has no printed report"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = runTool(station.args(QStringLiteral("history"), c.more));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QByteArray("kestrovane-report: ") + c.message)) << run.err.toStdString();
    }
    // Three digits of fraction are taken, and an entry stamped at the very instant counts: the one
    // of 00:00:01.000 is listed and nothing later.
    const ToolRun withMs = runTool(station.args(
        QStringLiteral("history"), {QStringLiteral("--as-of"), QStringLiteral("2026-12-25T00:00:01.000Z")}));
    EXPECT_EQ(withMs.out, "2026-12-25T00:00:01.000Z created by observer on station-pc with kestrovane\n");
}

TEST(ReportHistory, CsvHasOneRowPerRecordOfAChangeAndOneVerdictPerDate)
{
    JournalBuilder day;
    // These three entries give four rows. The created one touches no record and still has a row,
    // with its record fields empty; the first change only adds and has one; the second replaces
    // rain and has two, the removed record first.
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Changed, "2026-12-25T06:01:00.100Z", {kRain})
        .change(JournalKind::Changed, "2026-12-25T06:02:00.000Z", {kSlightRain});
    const JournaledStation station(day);
    const QStringList csv = {QStringLiteral("--format"), QStringLiteral("csv")};
    const ToolRun history = runTool(station.rangeArgs(QStringLiteral("history")) + csv);
    ASSERT_EQ(history.exitCode, 0) << history.err.toStdString();
    // The code digits come from the records themselves, so the expected text holds only what the
    // view adds: row 1 and minute 360, which is 06:00.
    const QByteArray rain = codeDigitsOf(kRain).toLatin1();
    const QByteArray slight = codeDigitsOf(kSlightRain).toLatin1();
    EXPECT_EQ(history.out,
              "date,time,user,host,program,kind,applied,kept,record,row,minute,codes\r\n"
              "2026-12-25,2026-12-25T00:00:01.000Z,observer,station-pc,kestrovane,created,true,,,,,\r\n"
              "2026-12-25,2026-12-25T06:01:00.100Z,observer,station-pc,kestrovane,changed,true,,added,1,360," +
                  rain +
                  "\r\n"
                  "2026-12-25,2026-12-25T06:02:00.000Z,observer,station-pc,kestrovane,changed,true,,removed,1,"
                  "360," +
                  rain +
                  "\r\n"
                  "2026-12-25,2026-12-25T06:02:00.000Z,observer,station-pc,kestrovane,changed,true,,added,1,"
                  "360," +
                  slight + "\r\n");

    // Fog alone is neither the slight rain entry 3 leaves nor the rain entry 2 left, so the file
    // cannot pass as one whose last save stopped.
    station.writeRaw(kDay, dayBytes({kFog}));
    const ToolRun verify = runTool(station.rangeArgs(QStringLiteral("verify")) + csv);
    // One failing date gives the whole range status 1, while the dates around it still get their
    // own rows.
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out,
              "date,ok,entry,time,reason,line,digest\r\n"
              "2026-12-24,true,,,,,\r\n"
              "2026-12-25,false,3,2026-12-25T06:02:00.000Z,the day file does not hold the day as the journal "
              "leaves it: it was changed outside,,\r\n"
              "2026-12-26,true,,,,,\r\n");
}

// The journals the day store writes, as the program's saves and the tool's
// loads leave them, read back by the tool.
TEST(ReportHistory, JournalsOfTheStoresSavesAndTheToolsLoadsAreListedAndVerified)
{
    const SavedStation station;
    const ToolRun asSaved = station.tool(QStringLiteral("remarks"));
    // Edited by hand with a repeat, which the next load removes.
    station.writeRaw(kDay, dayBytes({kRain, at(kRain, "07:00"), kFog}));
    // The load drops the rain of 07:00 as a repeat of that of 06:00, which brings back the list of
    // the saved day.
    EXPECT_EQ(station.tool(QStringLiteral("remarks")).out, asSaved.out);
    // Then damaged in its last record, which the next load cuts.
    station.writeRaw(kDay, dayBytes({kRain, kFog}).replace("2\r\n", "3\r\n") + "\"10\",540\r\n");
    // The count was raised from 2 to 3 to take in the damaged line. Status 1 reports the cut,
    // although the two whole records are kept.
    EXPECT_EQ(station.tool(QStringLiteral("remarks")).exitCode, 1);

    const ToolRun history = station.tool(QStringLiteral("history"), kJson);
    ASSERT_EQ(history.exitCode, 0) << history.err.toStdString();
    const QJsonArray changes = onlyObject(history).value(QStringLiteral("changes")).toArray();
    QStringList kinds;
    QStringList programs;
    for (const QJsonValue &change : changes) {
        const QJsonObject object = change.toObject();
        kinds << object.value(QStringLiteral("kind")).toString();
        programs << object.value(QStringLiteral("program")).toString();
        EXPECT_TRUE(object.value(QStringLiteral("applied")).toBool());
        EXPECT_FALSE(object.value(QStringLiteral("user")).toString().isEmpty());
    }
    // Each repairing load leaves two entries: the file as found, marked outside, and then the
    // repair. Without the first, the repair would start from a state that no entry before it had
    // left.
    EXPECT_EQ(kinds, QStringList({"created", "added", "outside", "repeat-removed", "outside", "damaged-cut"}));
    // Only the second entry is the program's save. The first made the day, and the last four
    // belong to the tool's two repairing loads.
    EXPECT_EQ(programs, QStringList({"kestrovane-report", "kestrovane", "kestrovane-report", "kestrovane-report",
                                     "kestrovane-report", "kestrovane-report"}));
    const QString kept = changes.last().toObject().value(QStringLiteral("kept")).toString();
    // `kept` is a bare file name, to be looked up in the data directory.
    EXPECT_TRUE(QFile::exists(QDir(station.path()).filePath(kept))) << kept.toStdString();
    EXPECT_EQ(station.tool(QStringLiteral("verify")).out, "ok\n");

    // As the day stood when the observer's save was made, and just before.
    const QString saved = changes.at(1).toObject().value(QStringLiteral("time")).toString();
    // The instant of the save itself already includes it, and the later hand edits and repairs do
    // not show.
    EXPECT_EQ(station.tool(QStringLiteral("remarks"), {QStringLiteral("--as-of"), saved}).out, asSaved.out);
    const QString before = journalTimeText(journalTimeOf(saved).addMSecs(-1));
    // One millisecond earlier the day was made but held no record, which leaves a single line.
    EXPECT_EQ(station.tool(QStringLiteral("remarks"), {QStringLiteral("--as-of"), before}).out.count('\n'), 1);
}

TEST(ReportHistory, VerifyTakesAnEmptyDayFileAsADayWithoutRecords)
{
    JournalBuilder made;
    made.created("2026-12-25T00:00:01.000Z");
    // `made` is copied before it is extended, since the builder's methods change the object they
    // are called on. The stopped save started from a day without records, so an empty file still
    // fits the state before it.
    JournalBuilder firstRecordUnsaved = made;
    firstRecordUnsaved.unsaved(JournalKind::Added, "2026-12-25T06:01:00.100Z", {kRain});
    JournalBuilder withRecords = made;
    // Entry 2 leaves rain, and entry 3 stopped before its day file, so only a file with rain, or
    // with rain and fog, would fit. An empty file is neither and fails, named at the last entry.
    withRecords.change(JournalKind::Added, "2026-12-25T06:01:00.100Z", {kRain})
        .unsaved(JournalKind::Added, "2026-12-25T08:02:00.200Z", {kRain, kFog});
    struct Case {
        const char *what;
        std::optional<JournalBuilder> day; // none: no journal
        const char *out;
    };
    const Case cases[] = {
        // What a kill on exFAT leaves: the entry written, the file made but not filled.
        {"the day file made empty after its entry", made, "ok\n"},
        {"the first record's save stopped as well", firstRecordUnsaved, "ok\n"},
        {"no journal", std::nullopt, "ok\n"},
        {"a journal that leaves records", withRecords,
         "2026-12-25: entry 3 (2026-12-25T08:02:00.200Z): the day file does not hold the day as the journal "
         "leaves it: it was changed outside\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An unused builder makes no day file, and the journal the constructor wrote is removed as
        // well, so that the case without a journal really has none.
        const JournaledStation station(JournalBuilder{});
        QFile::remove(journalPathOf(station.fileOf(kDay)));
        if (c.day)
            station.writeJournal(kDay, c.day->journal());
        // No bytes at all, not even the count line "0\r\n" that a day cut down to no records has.
        station.writeRaw(kDay, QByteArray());
        const ToolRun run = runTool(station.args(QStringLiteral("verify")));
        EXPECT_EQ(run.out, QByteArray(c.out));
        EXPECT_EQ(run.exitCode, QByteArray(c.out) == "ok\n" ? 0 : 1) << run.err.toStdString();
    }
}

TEST(ReportHistory, ClockGoingBackBetweenEntriesIsAWarningNotAFailure)
{
    JournalBuilder day;
    // Entry 2 goes back an hour from entry 1. Entry 3, at 09:30, is also earlier than entry 1 but
    // later than entry 2 just before it. Each entry is held against its neighbour, so one warning
    // is due, not two.
    day.created("2026-12-25T10:00:00.000Z")
        .change(JournalKind::Added, "2026-12-25T09:00:00.000Z", {kRain})
        .change(JournalKind::Added, "2026-12-25T09:30:00.000Z", {kRain, kFog});
    const JournaledStation station(day);
    const QByteArray warning =
        "kestrovane-report: warning: 2026-12-25: entry 2 (2026-12-25T09:00:00.000Z) is earlier "
        "than entry 1 before it (2026-12-25T10:00:00.000Z): the clock went back between them\n";
    const ToolRun verify = runTool(station.args(QStringLiteral("verify")));
    EXPECT_EQ(verify.exitCode, 0);
    EXPECT_EQ(verify.out, "ok\n");
    // The warning goes to the error output and leaves the verdict on the standard output as it is.
    // Comparing the whole text also shows that it is given just once.
    EXPECT_EQ(verify.err, warning);
    for (const QStringList &format : {QStringList(), kJson}) {
        const ToolRun history = runTool(station.args(QStringLiteral("history"), format));
        EXPECT_EQ(history.exitCode, 0);
        EXPECT_TRUE(history.out.contains("2026-12-25T09:00:00.000Z")) << "every entry is listed";
        EXPECT_EQ(history.err, warning);
    }
    // A clock that only goes forward says nothing.
    const JournaledStation forward;
    EXPECT_EQ(runTool(forward.args(QStringLiteral("verify"))).err, QByteArray());
    EXPECT_EQ(runTool(forward.args(QStringLiteral("history"))).err, QByteArray());
}

TEST(ReportHistory, DayFileRemovedOutsideIsJournaledAsSuchAndTheHistoryGoesOnFromItsNewCreated)
{
    const SavedStation station;
    // Only the day file goes; the journal stays and still leaves the day with rain and fog.
    ASSERT_TRUE(QFile::remove(station.fileOf(kDay)));
    EXPECT_EQ(station.tool(QStringLiteral("remarks")).exitCode, 0); // makes the day again

    const ToolRun history = station.tool(QStringLiteral("history"), kJson);
    ASSERT_EQ(history.exitCode, 0) << history.err.toStdString();
    const QJsonArray changes = onlyObject(history).value(QStringLiteral("changes")).toArray();
    QStringList kinds;
    for (const QJsonValue &change : changes)
        kinds << change.toObject().value(QStringLiteral("kind")).toString();
    // The loss is journaled before the file is made again, so the second created entry starts from
    // a day the journal already knows to be gone.
    EXPECT_EQ(kinds, QStringList({"created", "added", "outside", "created"}));
    const QJsonObject removal = changes.at(2).toObject();
    // Both records the journal last had, rain and fog, are listed as removed, so they can still be
    // read from the history.
    EXPECT_EQ(removal.value(QStringLiteral("removed")).toArray().size(), 2);
    EXPECT_TRUE(removal.value(QStringLiteral("added")).toArray().isEmpty());
    EXPECT_TRUE(removal.value(QStringLiteral("applied")).toBool());
    const ToolRun text = station.tool(QStringLiteral("history"));
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    // Neither the missing file nor a second created entry in the same journal draws a warning.
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    const ToolRun verified = station.tool(QStringLiteral("verify"));
    EXPECT_EQ(verified.exitCode, 0);
    EXPECT_EQ(verified.out, "ok\n");
}

TEST(ReportHistory, HistoryOfADayWhoseOnlyRecordIsDamagedStartsFromTheFileAsFound)
{
    const TempDataDir station;
    // The count of 1 covers just the damaged line, so no record reads. There is no journal either,
    // so the cut becomes its first entry.
    const QByteArray damaged = "1\r\n\"10\",540\r\n";
    station.writeRaw(kDay, damaged);
    const QStringList day{QStringLiteral("--data-dir"),          station.path(),           QStringLiteral("--now"),
                          QStringLiteral("2026-12-26T12:00:00"), QStringLiteral("--date"), kDay.toString(Qt::ISODate)};
    EXPECT_EQ(runTool(day + QStringList{QStringLiteral("remarks")}).exitCode, 1); // the record cut

    QFile journal(journalPathOf(station.fileOf(kDay)));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = journal.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2); // one entry and its line end
    const std::optional<JournalEntry> cut = parseJournalEntry(lines.front()).entry;
    ASSERT_TRUE(cut);
    // Without an earlier journal there is no state the file could differ from, so no outside entry
    // comes before the cut.
    EXPECT_EQ(cut->kind, JournalKind::DamagedCut);
    EXPECT_EQ(cut->before, sha256Hex(damaged)) << "a file was there: the cut starts from it";
    // A day of no records is written as the count line alone. Verify then finds the day file with
    // this hash and passes.
    EXPECT_EQ(cut->after, sha256Hex(QByteArray("0\r\n")));
    EXPECT_EQ(runTool(day + QStringList{QStringLiteral("verify")}).out, "ok\n");
}
