// A range of dates in one run lists exactly what one run per date lists,
// with the same effects on the data directory.

#include "toolrun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv::test;

namespace {

// Runs the report tool over a span of dates in one call and holds its output, exit code and error
// text against what the dates give one at a time. Runs write into the data directory, so a later
// run on the same StationCopy starts from the files an earlier one left, and the order of calls
// inside a test matters. These dates must stay consecutive and ascending, because the tests pass
// only the first and last of them as a range and expect one listing per entry.
const QStringList kDates = {QStringLiteral("2026-12-19"), QStringLiteral("2026-12-20"), QStringLiteral("2026-12-21"),
                            QStringLiteral("2026-12-22")};

// Turns a one-date command line into a range: "--date 2026-12-19" becomes "--from 2026-12-19" in
// place, and "--to" with the end date is appended. The replacement needs a valid index, so args()
// has to supply "--date".
QStringList rangeArgs(const StationCopy &station, const QString &from, const QString &to, const QString &view)
{
    QStringList arguments = station.args(from, view);
    arguments.replace(arguments.indexOf(QStringLiteral("--date")), QStringLiteral("--from"));
    return arguments << QStringLiteral("--to") << to;
}

} // namespace

TEST(ReportRange, EachDateIsListedAsItsOwnRunListsItAfterAHeading)
{
    for (const QString &view : {QStringLiteral("remarks"), QStringLiteral("metar"), QStringLiteral("synop"),
                                QStringLiteral("codes"), QStringLiteral("summary")}) {
        SCOPED_TRACE(view.toStdString());
        // One copy serves all four dates of a view, so files made for one date are there for the
        // next, as within a range run. A new copy for each view keeps the views apart.
        StationCopy oneByOne;
        QByteArray expected;
        for (const QString &date : kDates) {
            const ToolRun run = runTool(oneByOne.args(date, view));
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_FALSE(run.out.contains("# ")); // one date has no heading
            expected += "# " + date.toUtf8() + '\n' + run.out;
        }
        StationCopy inOneRun;
        const ToolRun range = runTool(rangeArgs(inOneRun, kDates.first(), kDates.last(), view));
        EXPECT_EQ(range.exitCode, 0) << range.err.toStdString();
        EXPECT_TRUE(range.err.isEmpty());
        EXPECT_EQ(range.out, expected);
        // The same day files created, the same repeat collapsed, the same
        // summary files (the journals differ in the times of their entries).
        EXPECT_EQ(withoutJournals(snapshotFiles(inOneRun.path())), withoutJournals(snapshotFiles(oneByOne.path())));
    }
}

TEST(ReportRange, JsonHasOneCompactLinePerDateInOrder)
{
    StationCopy station;
    const ToolRun range = runTool(rangeArgs(station, kDates.first(), kDates.last(), QStringLiteral("summary"))
                                  << QStringLiteral("--format") << QStringLiteral("json"));
    EXPECT_EQ(range.exitCode, 0) << range.err.toStdString();
    QList<QByteArray> lines = range.out.split('\n');
    // Output ending in a newline splits into a last empty piece, which is checked and dropped
    // here. Empty output would pass this line too, but then fails the size check below, which also
    // guards the indexing in the loop.
    EXPECT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), kDates.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject object = QJsonDocument::fromJson(lines[i]).object();
        EXPECT_EQ(object.value(QStringLiteral("date")).toString(), kDates[i]);
        // Compact: written as QJsonDocument writes it without any blank between fields.
        EXPECT_EQ(lines[i], QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
}

TEST(ReportRange, OneDateRangeIsHeadedAndAFailingDateEndsTheRunAfterTheDatesBefore)
{
    StationCopy station;
    const ToolRun single = runTool(rangeArgs(station, kDates[2], kDates[2], QStringLiteral("remarks")));
    EXPECT_EQ(single.exitCode, 0) << single.err.toStdString();
    EXPECT_EQ(single.out, "# 2026-12-21\n" + fixture(QStringLiteral("remarks-20261221.txt")));

    // Damages the third of the four dates only after it has been listed intact above. The exact
    // output expected below therefore ends with the 20th, without even a heading for the 21st.
    station.writeRaw(QDate(2026, 12, 21), "x\r\n");
    const ToolRun failing = runTool(rangeArgs(station, kDates[0], kDates[3], QStringLiteral("remarks")));
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_EQ(failing.out, QByteArray("# 2026-12-19\nPREV  nil\n"
                                      "# 2026-12-20\nPREV  nil\n23:00 thunderstorm to N\n"));
    EXPECT_EQ(failing.err.count('\n'), 1) << failing.err.toStdString();
    EXPECT_TRUE(failing.err.contains("20261221.dat line 1: the record count \"x\" is not a number"))
        << failing.err.toStdString();
}

TEST(ReportRange, KeepGoingNamesEveryDateItLeavesOutAndListsTheDatesAfterThem)
{
    StationCopy station;
    station.writeRaw(QDate(2026, 12, 10), "x\r\n");
    QStringList dates;
    for (QDate date(2026, 12, 9); date <= QDate(2026, 12, 21); date = date.addDays(1))
        dates << date.toString(Qt::ISODate);
    const ToolRun run = runTool(rangeArgs(station, dates.first(), dates.last(), QStringLiteral("remarks"))
                                << QStringLiteral("--keep-going"));
    EXPECT_EQ(run.exitCode, 1);
    const QByteArray fault = station.fileOf(QDate(2026, 12, 10)).toUtf8() +
                             " line 1: the record count \"x\" is not a number from 0 to 32767";
    // Each date is listed as its own run lists it, or left out where its
    // own run fails on the damaged day (which the days after it read), and
    // named then in a line of its own: the damaged day by its fault, each
    // date after it as one that was not listed.
    QByteArray expectedErr;
    int listed = 0;
    for (const QString &date : dates) {
        SCOPED_TRACE(date.toStdString());
        const ToolRun alone = runTool(station.args(date, QStringLiteral("remarks")));
        if (alone.exitCode == 0) {
            EXPECT_TRUE(run.out.contains("# " + date.toUtf8() + '\n' + alone.out));
            ++listed;
            continue;
        }
        EXPECT_FALSE(run.out.contains("# " + date.toUtf8()));
        EXPECT_TRUE(alone.err.contains(fault)) << alone.err.toStdString();
        expectedErr += "kestrovane-report: " +
                       (date == QStringLiteral("2026-12-10") ? QByteArray() : date.toUtf8() + " was not listed: ") +
                       fault + '\n';
    }
    EXPECT_EQ(run.err, expectedErr);
    EXPECT_GE(expectedErr.count('\n'), 3) << "the days after the damaged one are left out too";
    EXPECT_EQ(run.out.count("# "), listed);
    EXPECT_TRUE(run.out.endsWith(fixture(QStringLiteral("remarks-20261221.txt"))));
}
