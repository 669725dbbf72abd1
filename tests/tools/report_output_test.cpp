// The tool's own output: a listing or a PDF that does not reach its file is
// a failure, and a PDF is never written over a file of the station's log.

#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

using namespace kv::test;

namespace {

const QString kDate = QStringLiteral("2026-12-21");

RunSetup withoutDisplay()
{
    RunSetup setup;
    setup.environment.remove(QStringLiteral("DISPLAY"));
    setup.environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return setup;
}

// A file-size limit below any listing of codes or PDF: a write past it fails
// with EFBIG once the tool ignores SIGXFSZ, which would else end it.
constexpr rlim_t kFileSizeLimit = 1024;

void limitFileSize()
{
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

TEST(ReportOutput, ListingThatCannotBeWrittenFails)
{
    StationCopy station;
    QTemporaryDir outputs;
    struct Case {
        QStringList arguments;
        QString standardOutput;
        std::function<void()> inChild;
        const char *message;
    };
    const QList<Case> cases = {
        {station.args(kDate, QStringLiteral("remarks")),
         QStringLiteral("/dev/full"),
         {},
         "kestrovane-report: standard output cannot be written: No space left on device\n"},
        {station.args(kDate, QStringLiteral("codes")) << QStringLiteral("--format") << QStringLiteral("json"),
         QStringLiteral("/dev/full"),
         {},
         "kestrovane-report: standard output cannot be written: No space left on device\n"},
        {{QStringLiteral("--help")},
         QStringLiteral("/dev/full"),
         {},
         "kestrovane-report: standard output cannot be written: No space left on device\n"},
        {station.args(kDate, QStringLiteral("codes")), outputs.filePath(QStringLiteral("codes.txt")),
         limitFileSize, "kestrovane-report: standard output cannot be written: File too large\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        RunSetup setup;
        setup.standardOutputFile = c.standardOutput;
        setup.inChild = c.inChild;
        const ToolRun run = runTool(c.arguments, setup);
        EXPECT_FALSE(run.killedBySignal);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, QByteArray(c.message));
    }
}

TEST(ReportOutput, PdfThatCannotBeWrittenFails)
{
    StationCopy station;
    QTemporaryDir outputs;
    const QString limited = outputs.filePath(QStringLiteral("limited.pdf"));
    struct Case {
        QString pdf;
        std::function<void()> inChild;
        QString message;
    };
    const QList<Case> cases = {
        {QStringLiteral("/dev/full"),
         {},
         QStringLiteral(
             "kestrovane-report: The PDF file /dev/full cannot be written: No space left on device\n")},
        {limited, limitFileSize,
         QStringLiteral("kestrovane-report: The PDF file %1 cannot be written: ").arg(limited)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        RunSetup setup = withoutDisplay();
        setup.inChild = c.inChild;
        const ToolRun run =
            runTool(station.args(kDate, QStringLiteral("codes")) << QStringLiteral("--pdf") << c.pdf, setup);
        EXPECT_FALSE(run.killedBySignal);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message.toUtf8())) << run.err.toStdString();
    }
    // Without a limit the same report is written whole.
    const ToolRun written = runTool(
        station.args(kDate, QStringLiteral("codes")) << QStringLiteral("--pdf") << limited, withoutDisplay());
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile pdf(limited);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
}

TEST(ReportOutput, PdfIsNeverWrittenOverAFileOfTheStationsLog)
{
    StationCopy station;
    QTemporaryDir elsewhere;
    const QDir data(station.path());
    const QDir other(elsewhere.path());
    ASSERT_TRUE(other.mkdir(QStringLiteral("archive")));
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("20261221.dat")),
                            other.filePath(QStringLiteral("day.pdf"))));
    // A dangling link to a day file that the next load would create.
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("20261222.dat")),
                            other.filePath(QStringLiteral("next.pdf"))));
    ASSERT_TRUE(QFile::link(data.path(), other.filePath(QStringLiteral("data"))));
    ASSERT_EQ(::link(QFile::encodeName(data.filePath(QStringLiteral("20261220.dat"))).constData(),
                     QFile::encodeName(other.filePath(QStringLiteral("hard.pdf"))).constData()),
              0);
    const QMap<QString, QByteArray> dataBefore = snapshotFiles(data.path());
    const QMap<QString, QByteArray> otherBefore = snapshotFiles(other.path());

    const struct {
        QString dataDir;
        QString pdf;
        const char *name;
    } refusals[] = {
        {data.path(), data.filePath(QStringLiteral("20261221.dat")), "20261221.dat"},
        {data.path(), data.filePath(QStringLiteral("20261221.txt")), "20261221.txt"}, // not written yet
        {data.path(), data.filePath(QStringLiteral("20261221.dat.damaged")), "20261221.dat.damaged"},
        {data.path(), data.filePath(QStringLiteral("kestrovane.lock")), "kestrovane.lock"},
        {data.path(), other.filePath(QStringLiteral("archive/../data/20261220.dat")), "20261220.dat"},
        {data.path(), other.filePath(QStringLiteral("day.pdf")), "20261221.dat"},
        {data.path(), other.filePath(QStringLiteral("next.pdf")), "20261222.dat"},
        {data.path(), other.filePath(QStringLiteral("hard.pdf")), "20261220.dat"},
        {other.filePath(QStringLiteral("data")), data.filePath(QStringLiteral("20261221.dat")),
         "20261221.dat"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.pdf.toStdString());
        QStringList arguments = station.args(kDate, QStringLiteral("remarks"))
                                << QStringLiteral("--pdf") << refusal.pdf;
        arguments[1] = refusal.dataDir;
        const ToolRun run = runTool(arguments, withoutDisplay());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("kestrovane-report: --pdf %1 would write over %2 in the data directory ")
                .arg(refusal.pdf, QLatin1String(refusal.name))
                .toUtf8()))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith("\nTry 'kestrovane-report --help'.\n"));
    }
    EXPECT_EQ(snapshotFiles(data.path()), dataBefore);
    EXPECT_EQ(snapshotFiles(other.path()), otherBefore);

    // Any other name in the data directory is the observer's own choice.
    const ToolRun beside =
        runTool(station.args(kDate, QStringLiteral("remarks"))
                    << QStringLiteral("--pdf") << data.filePath(QStringLiteral("20261221.pdf")),
                withoutDisplay());
    EXPECT_EQ(beside.exitCode, 0) << beside.err.toStdString();
}

TEST(ReportOutput, PathThatIsNotUtf8IsRefusedAsSuch)
{
    // The directory exists; Qt would turn its byte 0xFF into a replacement
    // character and then look in vain for a directory of that other name.
    QTemporaryDir parent;
    const QByteArray undecodable = QFile::encodeName(parent.path()) + "/station\xff";
    ASSERT_EQ(::mkdir(undecodable.constData(), 0755), 0);
    const QString shown = parent.path() + QStringLiteral("/station") + QChar(QChar::ReplacementCharacter);
    const struct {
        const char *arguments; // $d is the directory's name with its raw byte
        QString message;
    } cases[] = {
        {"--data-dir \"$d\" --date 2026-12-01 remarks", QStringLiteral("--data-dir \"%1\"").arg(shown)},
        {"--data-dir=\"$d\" --date 2026-12-01 remarks", QStringLiteral("--data-dir \"%1\"").arg(shown)},
        {"--pdf \"$d/r.pdf\" --date 2026-12-01 remarks", QStringLiteral("--pdf \"%1/r.pdf\"").arg(shown)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        // The shell passes the bytes as they are; QProcess passes only UTF-8.
        const QString script = QStringLiteral("d=\"$1/station$(printf '\\377')\"; exec \"$0\" %1")
                                   .arg(QLatin1String(c.arguments));
        const ToolRun run =
            runProgram(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), script, reportToolPath(), parent.path()}, withoutDisplay());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(
            QStringLiteral(
                "kestrovane-report: %1: the name is not valid UTF-8, so no file of that name can be "
                "opened\nTry 'kestrovane-report --help'.\n")
                .arg(c.message)))
            << run.err.toStdString();
    }
    // Nothing was created in it; Qt cannot name it, so it is removed here.
    EXPECT_EQ(::rmdir(undecodable.constData()), 0) << "not empty";
}
