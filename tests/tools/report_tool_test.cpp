// Runs the built kestrovane-report on a copy of a stored station directory.

#include "toolrun.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv::test;

TEST(ReportTool, RemarksOfAStoredDayMatchTheExpectedList)
{
    // The run works on a temporary copy because it rewrites the day file; the stored fixture must
    // stay as it is for the other tests.
    StationCopy station;
    const ToolRun run = runTool(station.args(QStringLiteral("2026-12-21"), QStringLiteral("remarks")));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, fixture(QStringLiteral("remarks-20261221.txt")));
    // The repeated record of that day was collapsed and the day file saved.
    EXPECT_EQ(station.readRaw(QDate(2026, 12, 21)), fixture(QStringLiteral("20261221-collapsed.dat")));
}

TEST(ReportTool, EmptyAndMissingDaysListTheCarriedOverState)
{
    StationCopy station;
    const ToolRun run = runTool(station.args(QStringLiteral("2026-12-22"), QStringLiteral("remarks")));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The 22nd has no records of its own, so the listing is the PREV line alone: the rain and mist
    // still in force at the end of the 21st.
    EXPECT_EQ(run.out, QByteArray("PREV  slight rain ; mist, vis.<=5km\n"));
    // A day without records is stored as its record count alone, 0, ended by CR LF.
    EXPECT_EQ(station.readRaw(QDate(2026, 12, 22)), QByteArray("0\r\n"));
}

TEST(ReportTool, DamagedFileFailsWithOneLineNamingFileAndFault)
{
    StationCopy station;
    station.writeRaw(QDate(2026, 12, 15), "x\r\n");
    const ToolRun run = runTool(station.args(QStringLiteral("2026-12-15"), QStringLiteral("remarks")));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("20261215.dat line 1: the record count \"x\" is not a number"))
        << run.err.toStdString();
}

TEST(ReportTool, MissingDataDirectoryFails)
{
    TempDataDir dir;
    // The path lies below a fresh temporary directory and is never created here, so it is sure to
    // be missing.
    const ToolRun run = runTool({QStringLiteral("--data-dir"), dir.path() + QStringLiteral("/none"),
                                 QStringLiteral("--date"), QStringLiteral("2026-12-01"), QStringLiteral("remarks")});
    EXPECT_EQ(run.exitCode, 1);
    // A reader is pointed at the option, not asked to create the directory.
    EXPECT_EQ(run.err,
              QStringLiteral("kestrovane-report: the data directory %1/none does not exist; check --data-dir\n")
                  .arg(dir.path())
                  .toUtf8());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/none")));
}

TEST(ReportTool, BadArgumentsPointToTheHelp)
{
    StationCopy station;
    // In order: no arguments, no view, month 13, an unknown view, an unknown option, a --now that
    // is not a time, and a date one day after the --now that args gives.
    const QList<QStringList> bad = {
        {},
        {QStringLiteral("--date"), QStringLiteral("2026-12-01")},
        {QStringLiteral("--date"), QStringLiteral("2026-13-01"), QStringLiteral("remarks")},
        {QStringLiteral("--date"), QStringLiteral("2026-12-01"), QStringLiteral("weather")},
        {QStringLiteral("--bogus"), QStringLiteral("remarks")},
        {QStringLiteral("--now"), QStringLiteral("noon"), QStringLiteral("--date"), QStringLiteral("2026-12-01"),
         QStringLiteral("remarks")},
        station.args(QStringLiteral("2026-12-23"), QStringLiteral("remarks")), // after today
    };
    for (const QStringList &arguments : bad) {
        const ToolRun run = runTool(arguments);
        // Status 2 stands for a bad command line, as against 1 for data that is missing or
        // damaged.
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        // One line naming the fault, then where the usage is; not the usage.
        EXPECT_EQ(run.err.count('\n'), 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("kestrovane-report: ")) << run.err.toStdString();
        // The leading line break shows that the hint has a line of its own; with two line breaks
        // in all, the fault fills exactly the first line.
        EXPECT_TRUE(run.err.endsWith("\nTry 'kestrovane-report --help'.\n")) << run.err.toStdString();
    }
    // A refused date must not leave a day file behind.
    EXPECT_FALSE(station.exists(QDate(2026, 12, 23)));
}

TEST(ReportTool, CodesOfAStoredDayMatchTheExpectedLists)
{
    StationCopy station;
    const ToolRun metar = runTool(station.args(QStringLiteral("2026-12-21"), QStringLiteral("metar")));
    EXPECT_EQ(metar.exitCode, 0) << metar.err.toStdString();
    EXPECT_EQ(metar.out, fixture(QStringLiteral("metar-20261221.txt")));
    // The thunder carried over from the 20th ended when slight rain began
    // at 06:00.
    EXPECT_TRUE(metar.out.contains("\n06:00  -RA                    RETS \n"));

    // The second run uses the same directory, so it reads the 21st as the metar run left it.
    const ToolRun synop = runTool(station.args(QStringLiteral("2026-12-21"), QStringLiteral("synop")));
    EXPECT_EQ(synop.exitCode, 0) << synop.err.toStdString();
    EXPECT_EQ(synop.out, fixture(QStringLiteral("synop-20261221.txt")));
    // Rain after thunder within the hour (91), thunder throughout the six
    // hours before (99), and the thunder that is over as 960ww (29).
    EXPECT_TRUE(synop.out.contains("\n08  06:00  91 99   29   \n"));
}

TEST(ReportTool, CodesOfTodayEndAtTheNextHalfHour)
{
    StationCopy station;
    QStringList arguments = station.args(QStringLiteral("2026-12-22"), QStringLiteral("metar"));
    // Index 3 is the value after --now in the list that args builds, so this moves the present
    // from noon to 06:10.
    arguments[3] = QStringLiteral("2026-12-22T06:10:00");
    const ToolRun metar = runTool(arguments);
    EXPECT_EQ(metar.exitCode, 0) << metar.err.toStdString();
    // 06:10 goes up to 06:30, which is 13 half hours after 00:00; counting both ends gives 14
    // rows.
    EXPECT_EQ(metar.out.count('\n'), 1 + 14); // heading, 00:00..06:30
    EXPECT_TRUE(metar.out.endsWith("\n06:30  -RA BR                 \n"));

    // The view is the last element, so the date and the 06:10 instant carry over to this run.
    arguments.last() = QStringLiteral("synop");
    const ToolRun synop = runTool(arguments);
    EXPECT_EQ(synop.exitCode, 0) << synop.err.toStdString();
    EXPECT_TRUE(synop.out.startsWith("LST UTC    ww W1W2 960ww\n02  00:00  61 66   10   \n"));
    // The closing row between full hours has only its ww; the other columns are blank, but their
    // padding still counts in the comparison.
    EXPECT_TRUE(synop.out.endsWith("\n    06:30  61           \n"));
}
