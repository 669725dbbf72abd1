// The report tool's command line: --help and --version, every refusal with
// its message and status, and the clock given in UTC whatever the zone.

#include "toolrun.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kv::test;

namespace {

// One row of the refusal table. The test puts its base arguments in front of the row's own and
// wraps the message between the tool's name and the help hint, so a row holds neither the prefix
// nor a line end.
struct Refusal {
    QStringList arguments; // after --data-dir STATION --now 2026-12-22T12:00:00
    // Must stay ASCII: it is read as Latin-1 while the tool's error output is decoded as UTF-8, so
    // any other character would never compare equal.
    const char *message;
};

} // namespace

// Help is asked for with a view but no date, a command line that is refused with status 2 when it
// stands without the help option. So this also holds that help goes ahead of the check for missing
// arguments.
TEST(ReportOptions, HelpAndVersionGoToStandardOutput)
{
    for (const char *help : {"--help", "-h"}) {
        const ToolRun run = runTool({QLatin1String(help), QStringLiteral("remarks")});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // The synopsis of one date stays as it was; the new options follow.
        EXPECT_TRUE(
            run.out.startsWith("usage: kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] "
                               "[--pdf FILE] --date YYYY-MM-DD VIEW\n"))
            << run.out.toStdString();
        EXPECT_TRUE(
            run.out.contains("  VIEW is one of: remarks, metar, synop, codes, summary, history, verify, digest\n"));
        // The views with a printed report, as --pdf takes them.
        EXPECT_TRUE(run.out.contains("  --pdf       print the view's report to a PDF file (remarks, codes, summary)"));
        // Each option must open a line of the list: the line break and two spaces before it and
        // the space after it keep a mention in the synopsis, or a longer option with the same
        // beginning, from passing for it.
        for (const char *option : {"--data-dir", "--now", "--pdf", "--date", "--from", "--to", "--format",
                                   "--read-only", "--keep-going", "--as-of", "--help", "--version"})
            EXPECT_TRUE(run.out.contains(QByteArray("\n  ") + option + ' ')) << option;
    }
    const ToolRun version = runTool({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.err.isEmpty());
    // Only the form is held, three numbers with dots between them, so a new version number needs
    // no change here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^kestrovane-report \\d+\\.\\d+\\.\\d+\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
}

// The rows share one station and its files are compared once, after the last row. A difference
// there shows that some row wrote, but not which one.
TEST(ReportOptions, EachFaultIsNamedInOneLineAndChangesNothing)
{
    StationCopy station;
    const QMap<QString, QByteArray> before = snapshotFiles(station.path());
    // This clock makes 2026-12-22 today, which the rows about 2026-12-23 rest on. Rows with a
    // --now of their own give it a second time, after this one, and expect the second value to be
    // refused.
    const QStringList base = {QStringLiteral("--data-dir"), station.path(), QStringLiteral("--now"),
                              QStringLiteral("2026-12-22T12:00:00")};
    // Several rows hold more than one fault and so also fix which is named first. "remarks --pdf"
    // has no date either, yet the missing value is named; with 0999-12-28 in both --now and
    // --date, --now is named. Changing the order of the tool's checks can break such rows.
    const QList<Refusal> refusals = {
        // As the tool always said them.
        {{"--date"}, "--date needs a value"},
        {{"remarks", "--pdf"}, "--pdf needs a value"},
        {{"--bogus", "--date", "2026-12-01", "remarks"}, "unknown option --bogus"},
        {{"--date", "2026-1-01", "remarks"}, "--date takes YYYY-MM-DD, not \"2026-1-01\""},
        // Of the right form, but no day of the calendar.
        {{"--date", "2026-13-01", "remarks"}, "--date: 2026-13-01 is not a date"},
        {{"--date", "2026-02-30", "remarks"}, "--date: 2026-02-30 is not a date"},
        {{"--from", "2026-02-29", "--to", "2026-03-01", "remarks"}, "--from: 2026-02-29 is not a date"},
        {{"--now", "2026-02-30T12:00:00", "--date", "2026-02-01", "remarks"}, "--now: 2026-02-30 is not a date"},
        {{"--now", "2026-12-22T12:00:00+01:00", "--date", "2026-12-01", "remarks"},
         "--now takes YYYY-MM-DDTHH:MM:SS, not \"2026-12-22T12:00:00+01:00\""},
        {{"--date", "2026-12-01", "weather"}, "unknown view \"weather\""},
        {{"--date", "2026-12-01", "remarks", "codes"}, "only one view at a time, not \"codes\" as well"},
        {{"remarks"}, "--date is required"},
        {{"--date", "2026-12-01"}, "a view is required"},
        {{"--pdf", "", "--date", "2026-12-01", "remarks"}, "--pdf needs a file name"},
        {{"--now", "noon", "--date", "2026-12-01", "remarks"}, "--now takes YYYY-MM-DDTHH:MM:SS, not \"noon\""},
        {{"--now", "2026-12-22T25:00:00", "--date", "2026-12-01", "remarks"},
         "--now takes YYYY-MM-DDTHH:MM:SS, not \"2026-12-22T25:00:00\""},
        {{"--date", "2026-12-01", "metar", "--pdf", "x.pdf"}, "the metar view has no printed report"},
        {{"--date", "2026-12-23", "remarks"},
         "2026-12-23 is after today (2026-12-22 UTC); no later date can be selected"},
        // Ranges.
        {{"--from", "2026-12-01", "remarks"}, "--from needs --to as well"},
        {{"--to", "2026-12-01", "remarks"}, "--to needs --from as well"},
        {{"--date", "2026-12-01", "--from", "2026-12-01", "--to", "2026-12-02", "remarks"},
         "--date and --from/--to cannot be combined; give one date or a range"},
        {{"--from", "2026-12-21", "--to", "2026-12-20", "remarks"}, "--from 2026-12-21 is after --to 2026-12-20"},
        {{"--from", "2026-12-21", "--to", "2026-12-23", "remarks"},
         "2026-12-23 is after today (2026-12-22 UTC); no later date can be selected"},
        {{"--from", "2026-12-20", "--to", "2026-12-21", "remarks", "--pdf", "x.pdf"},
         "--pdf prints the report of one date: give --date, not --from and --to"},
        // Formats.
        {{"--format", "xml", "--date", "2026-12-01", "remarks"}, "--format takes text, json or csv, not \"xml\""},
        {{"--format", "csv", "--date", "2026-12-01", "remarks", "--pdf", "x.pdf"},
         "--pdf prints a report, not CSV: leave out --format csv"},
        {{"--keep-going=1", "--date", "2026-12-01", "remarks"}, "--keep-going takes no value"},
        {{"--format", "json", "--date", "2026-12-01", "remarks", "--pdf", "x.pdf"},
         "--pdf prints a report, not JSON: leave out --format json"},
        {{"--read-only=yes", "--date", "2026-12-01", "remarks"}, "--read-only takes no value"},
        // Day files are named by four-digit years.
        {{"--date", "0999-12-28", "remarks"}, "--date takes a year from 1000 to 9999, not \"0999-12-28\""},
        {{"--date", "-0001-12-28", "remarks"}, "--date takes a year from 1000 to 9999, not \"-0001-12-28\""},
        {{"--from", "0999-12-28", "--to", "2026-12-01", "remarks"},
         "--from takes a year from 1000 to 9999, not \"0999-12-28\""},
        {{"--from", "2026-12-01", "--to", "0999-12-28", "remarks"},
         "--to takes a year from 1000 to 9999, not \"0999-12-28\""},
        {{"--now", "0999-12-28T12:00:00", "--date", "0999-12-28", "remarks"},
         "--now takes a year from 1000 to 9999, not \"0999-12-28T12:00:00\""},
    };
    for (const Refusal &refusal : refusals) {
        // The row's arguments come last, so a row that ends in --date or --pdf ends the whole
        // command line, and no later argument can be taken for the missing value.
        const QStringList arguments = base + refusal.arguments;
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = runTool(arguments);
        // Status 2 is for a command line that is refused. A data directory that cannot be reached
        // gives 1, as the test of over-long paths expects.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // The whole error output is compared, so a second message or a stray warning fails the row
        // too.
        EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("kestrovane-report: %1\nTry 'kestrovane-report --help'.\n")
                                                  .arg(QLatin1String(refusal.message)));
    }
    EXPECT_EQ(snapshotFiles(station.path()), before);
}

TEST(ReportOptions, NowIsUtcInEveryTimeZone)
{
    StationCopy station;
    struct Case {
        const char *zone;
        const char *now;
        const char *date;
        // The line break in front belongs to the match, as the search below starts at the break
        // before the last line. A clock that is itself on a half hour moves on to the next: 02:30
        // gives 03:00 and 01:00 gives 01:30.
        const char *lastSlot; // today's METAR list ends at the next half hour
    };
    // 02:30 does not exist in Berlin on that night, and 01:00 UTC is already
    // the next day in Kiritimati (UTC+14).
    const Case cases[] = {
        {"Europe/Berlin", "2024-03-31T02:30:00", "2024-03-31", "\n03:00 "},
        {"Pacific/Kiritimati", "2026-12-22T01:00:00", "2026-12-22", "\n01:30 "},
    };
    // A clock read as local time would fail in both zones. In Kiritimati 01:00 local is 11:00 UTC
    // of the day before, so 2026-12-22 would lie after today and be refused; in Berlin 02:30 is
    // skipped that night as the clocks go from 02:00 to 03:00.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        RunSetup setup;
        setup.environment.insert(QStringLiteral("TZ"), QLatin1String(c.zone));
        const ToolRun run = runTool(
            {QStringLiteral("--data-dir"), station.path(), QStringLiteral("--now"), QLatin1String(c.now),
             QStringLiteral("--date"), QLatin1String(c.date), QStringLiteral("metar")},
            setup);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Searching from -2 steps over the line break that ends the output and finds the one
        // before the last line. The part from there on begins with that break, then the time of
        // the last slot.
        const qsizetype lastLine = run.out.lastIndexOf('\n', -2);
        EXPECT_TRUE(run.out.mid(lastLine).startsWith(c.lastSlot)) << run.out.toStdString();
    }
}

// A trailing Z and a fraction of a second are accepted and change nothing in the output; half a
// second past 10:30 still ends the list at 11:00. An offset such as +01:00 is refused, as the
// table of refusals holds.
TEST(ReportOptions, NowTakesTheUtcFormsOtherProgramsWrite)
{
    StationCopy station;
    // The runs share one station, so their outputs can be compared byte for byte. The status is
    // checked with EXPECT because ASSERT returns without a value and cannot stand in a lambda that
    // returns one.
    const auto codesAt = [&](const char *now) {
        const ToolRun run = runTool({QStringLiteral("--data-dir"), station.path(), QStringLiteral("--now"),
                                     QLatin1String(now), QStringLiteral("--date"), QStringLiteral("2026-12-22"),
                                     QStringLiteral("metar")});
        EXPECT_EQ(run.exitCode, 0) << now << ": " << run.err.toStdString();
        return run.out;
    };
    // The plain form is checked against a known slot first; otherwise the comparisons below would
    // also pass if every form gave the same wrong list.
    const QByteArray plain = codesAt("2026-12-22T10:30:00");
    // Today's list ends at the next half hour after the clock.
    EXPECT_TRUE(plain.mid(plain.lastIndexOf('\n', -2)).startsWith("\n11:00 ")) << plain.toStdString();
    for (const char *now : {"2026-12-22T10:30:00Z", "2026-12-22T10:30:00.000Z", "2026-12-22T10:30:00.5"})
        EXPECT_EQ(codesAt(now), plain) << now;
}

// A Qt program with windows aborts when it finds no display to connect to, so both options have to
// be answered before the application object is made. QT_QPA_PLATFORM is removed as well, since a
// value such as offscreen would let Qt start without a display and the test would prove nothing.
TEST(ProgramOptions, HelpAndVersionNeedNoDisplay)
{
    RunSetup setup;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        setup.environment.remove(QLatin1String(variable));
    const ToolRun help = runProgram(programPath(), {QStringLiteral("--help")}, setup);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("usage: kestrovane [--help | --version]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const ToolRun version = runProgram(programPath(), {QStringLiteral("--version")}, setup);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^kestrovane \\d+\\.\\d+\\.\\d+\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
}

TEST(ProgramOptions, AnythingButQtsOwnOptionsIsRefusedBeforeAWindowOpens)
{
    // The home has no data directory: a program that went on would show its
    // message box and wait.
    TempDataDir home;
    RunSetup setup;
    setup.environment.insert(QStringLiteral("HOME"), home.path());
    const ToolRun help = runProgram(programPath(), {QStringLiteral("--help")});
    // The first row shows that -platform takes its value with it: offscreen is not refused as an
    // unexpected argument, and the option behind it is the one named.
    const struct {
        QStringList arguments;
        const char *message;
    } refusals[] = {
        {{"-platform", "offscreen", "--bogus"}, "kestrovane: unknown option --bogus\n"},
        {{"-x"}, "kestrovane: unknown option -x\n"},
        {{"today"}, "kestrovane: unexpected argument \"today\"; the program takes no arguments\n"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        const ToolRun run = runProgram(programPath(), refusal.arguments, setup);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // Only the end is compared, so lines that Qt may write ahead of the message do not matter.
        // The help text follows the message in full, where the report tool gives just a hint.
        EXPECT_TRUE(run.err.endsWith(QByteArray(refusal.message) + help.out)) << run.err.toStdString();
    }
}

// The limit counts the three dots: 197 characters of the argument are kept and "..." makes 200.
TEST(ReportOptions, LongArgumentIsEchoedCutTo200Characters)
{
    // 100001 characters, below the 128 KiB that Linux allows for one argument with 4 KiB pages, so
    // the process can still be started. The leading letter keeps it from being read as an option
    // where it stands alone.
    const QString pasted = QStringLiteral("a") + QString(100000, QLatin1Char('x'));
    const QString cut = pasted.left(197) + QStringLiteral("...");
    StationCopy station;
    const QMap<QString, QByteArray> before = snapshotFiles(station.path());
    // No --now is given, so these runs use the real clock. Whether 2026-12-01 lies before or after
    // today, the fault in the long argument must be the one named. In the last row the two dashes
    // count towards the 197, which leaves 195 characters of the pasted text.
    const struct {
        QStringList arguments;
        QString firstLine;
    } refusals[] = {
        {{"--format", pasted, "--date", "2026-12-01", "remarks"},
         QStringLiteral("--format takes text, json or csv, not \"%1\"").arg(cut)},
        {{"--date", pasted, "remarks"}, QStringLiteral("--date takes YYYY-MM-DD, not \"%1\"").arg(cut)},
        {{"--date", "2026-12-01", pasted}, QStringLiteral("unknown view \"%1\"").arg(cut)},
        {{"--date", "2026-12-01", "remarks", pasted},
         QStringLiteral("only one view at a time, not \"%1\" as well").arg(cut)},
        {{"--" + pasted, "--date", "2026-12-01", "remarks"},
         QStringLiteral("unknown option %1").arg((QStringLiteral("--") + pasted).left(197) + QStringLiteral("..."))},
    };
    for (const auto &refusal : refusals) {
        // The trace is cut as well, and the left(400) below does the same for the program's
        // output, to keep a failure readable.
        SCOPED_TRACE(refusal.firstLine.left(40).toStdString());
        const ToolRun run = runTool(QStringList{QStringLiteral("--data-dir"), station.path()} + refusal.arguments);
        EXPECT_EQ(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        EXPECT_EQ(err.section(QLatin1Char('\n'), 0, 0), QStringLiteral("kestrovane-report: ") + refusal.firstLine);
    }
    EXPECT_EQ(snapshotFiles(station.path()), before);

    // The program with windows has to cut its echo in the same way. The offscreen platform lets it
    // run without a display, and the message is searched for anywhere because the help text
    // follows it.
    TempDataDir home;
    RunSetup setup;
    setup.environment.insert(QStringLiteral("HOME"), home.path());
    const ToolRun program = runProgram(programPath(),
                                       {QStringLiteral("-platform"), QStringLiteral("offscreen"), pasted}, setup);
    EXPECT_EQ(program.exitCode, 2);
    EXPECT_TRUE(program.err.contains(
        QStringLiteral("kestrovane: unexpected argument \"%1\"; the program takes no arguments\n").arg(cut).toUtf8()))
        << program.err.left(400).toStdString();
}

// For both paths the system's answer is that a name is too long, not that nothing is there, and
// the message has to keep the two apart. The parent directory exists, so only the added part is at
// fault.
TEST(ReportOptions, DataDirectoryPathLongerThanTheSystemAllowsIsNotCalledMissing)
{
    TempDataDir parent;
    // A name longer than a directory entry may be, and a path longer than a path may be.
    const QString longName = parent.path() + QLatin1Char('/') + QString(300, QLatin1Char('d'));
    // Repeated slashes count as one separator but still add to the length: 3000 of them and 4000
    // letters pass Linux's limit of 4096 bytes for a path.
    const QString longPath = parent.path() + QString(3000, QLatin1Char('/')) + QString(4000, QLatin1Char('p'));
    for (const QString &dataDir : {longName, longPath}) {
        SCOPED_TRACE(dataDir.size());
        const ToolRun run = runTool({QStringLiteral("--data-dir"), dataDir, QStringLiteral("--now"),
                                     QStringLiteral("2026-12-22T12:00:00"), QStringLiteral("--date"),
                                     QStringLiteral("2026-12-22"), QStringLiteral("remarks")});
        // The command line itself is in order, so this is status 1 and no help hint follows the
        // message.
        EXPECT_EQ(run.exitCode, 1);
        // The cut is made from the path as it was given, so for the second path the echo holds the
        // parent's path and then slashes up to the 197th character.
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("kestrovane-report: The data directory %1 cannot be reached: its path is longer "
                                 "than the system allows.\n")
                      .arg(dataDir.left(197) + QStringLiteral("...")));
    }
}

// The same removal of the display settings as for help and version, now with faulty arguments: the
// refusal also has to come before Qt looks for a display.
TEST(ProgramOptions, WithoutADisplayABadOptionIsRefusedNotAborted)
{
    RunSetup setup;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        setup.environment.remove(QLatin1String(variable));
    const ToolRun help = runProgram(programPath(), {QStringLiteral("--help")}, setup);
    // In the third row fusion belongs to -style and must be passed over with it, or it would be
    // named as an unexpected argument instead of -x.
    const struct {
        QStringList arguments;
        const char *message;
    } refusals[] = {
        {{"-v"}, "kestrovane: unknown option -v\n"},
        {{"--bogus"}, "kestrovane: unknown option --bogus\n"},
        {{"-style", "fusion", "-x"}, "kestrovane: unknown option -x\n"}, // Qt's own option is passed over
        {{"today"}, "kestrovane: unexpected argument \"today\"; the program takes no arguments\n"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.arguments.join(' ').toStdString());
        const ToolRun run = runProgram(programPath(), refusal.arguments, setup);
        // An abort by Qt ends the process by a signal, so this tells that ending apart from a
        // refusal with a wrong status.
        EXPECT_FALSE(run.killedBySignal);
        EXPECT_EQ(run.exitCode, 2);
        // Compared in full, unlike the test with a platform: a line from Qt about a missing
        // display would show that the refusal came too late.
        EXPECT_EQ(run.err, QByteArray(refusal.message) + help.out);
    }
}
