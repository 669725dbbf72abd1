// What history, verify and --as-of say after another hand touched a day:
// a hand edit or a restore after the last entry, a save that never reached
// its file, lines of a journal that hold no entry, and the day as it stood
// just before a damaged record was cut. The files are real, so their change
// times are the system's; the entries are stamped before the test writes
// them, unless said otherwise.

#include "toolrun.h"

#include "dayfile/dayfileformat.h"
#include "files/stationfiles.h"
#include "journal/journalentry.h"
#include "support/journalbuilder.h"
#include "support/records.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 25);
const QString kBeforeTheFiles = QStringLiteral("2026-12-25T12:00:00Z"); // after the entries, before the files
const QString kAfterTheFiles = QStringLiteral("2999-12-31T00:00:00Z");

class Station : public TempDataDir {
public:
    explicit Station(const JournalBuilder &day, const std::optional<QByteArray> &dayFile = std::nullopt)
    {
        writeJournal(day.journal());
        if (dayFile || day.fileMade())
            writeRaw(kDay, dayFile.value_or(day.dayFile()));
    }

    void writeJournal(const QByteArray &bytes) const { writeBytes(journalPathOf(fileOf(kDay)), bytes); }

    QStringList args(const QString &view, const QStringList &more = {}) const
    {
        return dayViewArguments(path(), kDay, view, more);
    }
};

QStringList asOf(const QString &instant)
{
    return {QStringLiteral("--as-of"), instant};
}

// The remarks of the day on a station whose day file holds these bytes.
QByteArray remarksOfAFile(const QByteArray &dayFile)
{
    TempDataDir plain;
    plain.writeRaw(kDay, dayFile);
    return runTool({QStringLiteral("--data-dir"), plain.path(), QStringLiteral("--now"),
                    QStringLiteral("2026-12-26T12:00:00"), QStringLiteral("--read-only"), QStringLiteral("--date"),
                    kDay.toString(Qt::ISODate), QStringLiteral("remarks")})
        .out;
}

QJsonArray changesOf(const ToolRun &run)
{
    return QJsonDocument::fromJson(run.out).object().value(QStringLiteral("changes")).toArray();
}

// Whether these files give the change time the tool tells by.
bool changeTimesKept(const Station &station)
{
    return fileChangeTime(station.fileOf(kDay)).has_value();
}

const QStringList kJson = {QStringLiteral("--format"), QStringLiteral("json")};
const QStringList kCsv = {QStringLiteral("--format"), QStringLiteral("csv")};

} // namespace

TEST(OutsideChange, HandEditAfterTheLastEntryLeavesItUnknownAndTheDayBeforeTheEditAsTheEntryLeftIt)
{
    const JournalBuilder day = rainThenFog();
    const QByteArray edited = dayBytes({kRain, kMist});
    const Station station(day, edited);
    if (!changeTimesKept(station))
        GTEST_SKIP() << "these files give no change time";

    const ToolRun text = runTool(station.args(QStringLiteral("history")));
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(
        text.out.contains("2026-12-25T08:02:00.000Z added by observer on station-pc with kestrovane"
                          " (unknown whether applied: nothing left tells)\n"))
        << text.out.toStdString();
    EXPECT_FALSE(text.out.contains("not applied"));
    const QJsonArray changes = changesOf(runTool(station.args(QStringLiteral("history"), kJson)));
    ASSERT_EQ(changes.size(), 3);
    EXPECT_TRUE(changes.at(1).toObject().value(QStringLiteral("applied")).toBool());
    EXPECT_TRUE(changes.at(2).toObject().value(QStringLiteral("applied")).isNull());
    EXPECT_TRUE(runTool(station.args(QStringLiteral("history"), kCsv)).out.contains(",added,unknown,,added,2,"));

    // Before the edit the day was as the last entry left it; after it, as edited.
    const ToolRun before = runTool(station.args(QStringLiteral("remarks"), asOf(kBeforeTheFiles)));
    EXPECT_EQ(before.exitCode, 0) << before.err.toStdString();
    EXPECT_EQ(before.out, remarksOfAFile(day.dayFile()));
    EXPECT_NE(before.out, remarksOfAFile(edited));
    EXPECT_EQ(runTool(station.args(QStringLiteral("remarks"), asOf(kAfterTheFiles))).out, remarksOfAFile(edited));

    // The edit itself is an outside change that verify finds, but not as
    // the day stood before it.
    EXPECT_EQ(runTool(station.args(QStringLiteral("verify"), asOf(kBeforeTheFiles))).out, "ok\n");
    const ToolRun verify = runTool(station.args(QStringLiteral("verify")));
    EXPECT_EQ(verify.exitCode, 1);
    EXPECT_EQ(verify.out,
              "2026-12-25: entry 3 (2026-12-25T08:02:00.000Z): the day file does not hold the day as the "
              "journal leaves it: it was changed outside\n");
}

TEST(OutsideChange, FileRestoredAfterItsEntryIsNoCrashBeforeTheRename)
{
    // The day file holds the last entry's before-state in both; only its
    // change time tells whether it was put back after the entry.
    const JournalBuilder day = rainThenFog();
    const QByteArray beforeLast = dayBytes({kRain});
    const Station restored(day, beforeLast);
    JournalBuilder crashed;
    crashed.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.000Z", {kRain})
        .unsaved(JournalKind::Added, "2999-12-25T08:02:00.000Z", {kRain, kFog});
    const Station crash(crashed, beforeLast);
    if (!changeTimesKept(restored))
        GTEST_SKIP() << "these files give no change time";

    const QJsonArray restoredChanges = changesOf(runTool(restored.args(QStringLiteral("history"), kJson)));
    ASSERT_EQ(restoredChanges.size(), 3);
    EXPECT_EQ(restoredChanges.at(2).toObject().value(QStringLiteral("applied")), QJsonValue(true));
    const ToolRun restoredVerify = runTool(restored.args(QStringLiteral("verify")));
    EXPECT_EQ(restoredVerify.exitCode, 1);
    EXPECT_TRUE(restoredVerify.out.endsWith("it was changed outside\n")) << restoredVerify.out.toStdString();
    // Between the entry and the restore the day held the entry's change.
    EXPECT_EQ(runTool(restored.args(QStringLiteral("remarks"), asOf(kBeforeTheFiles))).out,
              remarksOfAFile(day.dayFile()));

    const ToolRun crashText = runTool(crash.args(QStringLiteral("history")));
    EXPECT_TRUE(crashText.out.contains(" (not applied: the day file never reached it)\n"))
        << crashText.out.toStdString();
    const QJsonArray crashChanges = changesOf(runTool(crash.args(QStringLiteral("history"), kJson)));
    ASSERT_EQ(crashChanges.size(), 3);
    EXPECT_EQ(crashChanges.at(2).toObject().value(QStringLiteral("applied")), QJsonValue(false));
    const ToolRun crashVerify = runTool(crash.args(QStringLiteral("verify")));
    EXPECT_EQ(crashVerify.exitCode, 0);
    EXPECT_EQ(crashVerify.out, "ok\n");
    EXPECT_EQ(runTool(crash.args(QStringLiteral("remarks"), asOf(kAfterTheFiles))).out, remarksOfAFile(beforeLast));
}

TEST(OutsideChange, WholeLineThatHoldsNoEntryIsNamedByItsLineNumber)
{
    const JournalBuilder day = rainThenFog();
    const std::vector<QByteArray> lines = day.lines();
    const auto joined = [](const std::vector<QByteArray> &all) {
        QByteArray bytes;
        for (const QByteArray &line : all)
            bytes += line + '\n';
        return bytes;
    };
    QByteArray rotten = lines[2];
    rotten[rotten.indexOf("\"kind\"") + 1] = 'k' ^ 0x20; // one bit flipped in a key
    struct Case {
        const char *what;
        QByteArray journal;
        int line;
    };
    const std::vector<Case> cases = {
        {"garbage after the last entry", day.journal() + "garbage\n", 4},
        {"an empty line after the last entry", day.journal() + "\n", 4},
        {"an empty line between two entries", joined({lines[0], lines[1], {}, lines[2]}), 3},
        {"bit rot in the last entry", joined({lines[0], lines[1], rotten}), 3},
        {"a hand edit of the first line", joined({"{\"kind\": \"created\"}", lines[1], lines[2]}), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Station station(day);
        station.writeJournal(c.journal);
        const ToolRun verify = runTool(station.args(QStringLiteral("verify")));
        EXPECT_EQ(verify.exitCode, 1);
        const QByteArray named = "2026-12-25: line " + QByteArray::number(c.line) + ": the line holds no entry: ";
        EXPECT_TRUE(verify.out.startsWith(named)) << verify.out.toStdString();
        const ToolRun history = runTool(station.args(QStringLiteral("history")));
        EXPECT_EQ(history.exitCode, 1);
        EXPECT_TRUE(history.err.contains("20261225.history line " + QByteArray::number(c.line) + ": "))
            << history.err.toStdString();
    }
    Station garbage(day);
    garbage.writeJournal(day.journal() + "garbage\n");
    const QJsonObject json = QJsonDocument::fromJson(runTool(garbage.args(QStringLiteral("verify"), kJson)).out)
                                 .object();
    EXPECT_EQ(json.value(QStringLiteral("line")).toInt(), 4);
    EXPECT_FALSE(json.contains(QStringLiteral("entry")));
    EXPECT_TRUE(json.value(QStringLiteral("time")).isNull());
    EXPECT_TRUE(runTool(garbage.args(QStringLiteral("verify"), kCsv)).out.contains(",4,\r\n"));
    // Only a last line without its line end is a tear.
    garbage.writeJournal(day.journal() + "garbage");
    EXPECT_EQ(runTool(garbage.args(QStringLiteral("verify"))).out, "ok\n");
}

TEST(OutsideChange, AsOfJustBeforeADamagedCutFailsAsTheLoadThenDid)
{
    const QByteArray damaged = "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog) + "\"1000\",540\r\n";
    JournalBuilder day;
    day.created("2026-12-25T00:00:01.000Z")
        .change(JournalKind::Added, "2026-12-25T06:01:00.000Z", {kRain})
        .outside("2026-12-25T10:08:00.800Z", {kRain, kFog}, damaged)
        .damagedCut("2026-12-25T10:08:00.900Z", QStringLiteral("20261225.dat.damaged"));
    const Station station(day);
    const QString kept = QDir(station.path()).filePath(QStringLiteral("20261225.dat.damaged"));
    writeBytes(kept, damaged);
    const QString justBefore = QStringLiteral("2026-12-25T10:08:00.850Z");

    // A load of the damaged file itself, as the day then stood.
    TempDataDir then;
    then.writeRaw(kDay, damaged);
    const ToolRun load = runTool({QStringLiteral("--data-dir"), then.path(), QStringLiteral("--now"),
                                  QStringLiteral("2026-12-26T12:00:00"), QStringLiteral("--read-only"),
                                  QStringLiteral("--date"), kDay.toString(Qt::ISODate), QStringLiteral("remarks")});
    ASSERT_EQ(load.exitCode, 1);
    const auto firstSentence = [](QByteArray err, const QString &dir) {
        err.replace(QDir::toNativeSeparators(dir).toUtf8(), "DIR");
        return err.left(err.indexOf(". "));
    };
    for (const QString &view : {QStringLiteral("remarks"), QStringLiteral("codes"), QStringLiteral("summary")}) {
        SCOPED_TRACE(view.toStdString());
        const ToolRun run = runTool(station.args(view, asOf(justBefore)));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(firstSentence(run.err, station.path()), firstSentence(load.err, then.path()))
            << run.err.toStdString();
    }
    // Before the damage was found and after the cut the day loads.
    EXPECT_EQ(
        runTool(station.args(QStringLiteral("remarks"), asOf(QStringLiteral("2026-12-25T10:08:00.700Z")))).exitCode, 0);
    EXPECT_EQ(
        runTool(station.args(QStringLiteral("remarks"), asOf(QStringLiteral("2026-12-25T10:08:00.900Z")))).exitCode, 0);
    EXPECT_TRUE(QFile::exists(kept)); // as-of writes nothing

    // Without the kept copy, or with another in its place, it says so.
    writeBytes(kept, dayBytes({kRain}));
    const ToolRun changed = runTool(station.args(QStringLiteral("remarks"), asOf(justBefore)));
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(
        changed.err.contains("20261225.history line 4: the day file was damaged at that instant, but the "
                             "copy its damaged-cut kept, "))
        << changed.err.toStdString();
    EXPECT_TRUE(changed.err.contains("20261225.dat.damaged, no longer holds the file as it was"));
    ASSERT_TRUE(QFile::remove(kept));
    const ToolRun gone = runTool(station.args(QStringLiteral("remarks"), asOf(justBefore)));
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.contains("20261225.dat.damaged, is gone")) << gone.err.toStdString();
}
