// The tool's own output: a listing or a PDF that does not reach its file is
// a failure, and a PDF is never written over a file of the station's log.

#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/pdftext.h"

#include <sys/resource.h>
#include <sys/stat.h>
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

// Called in the child process, so the limit binds the tool and not the test program. The soft and
// the hard limit are both 1024 bytes, and they stay in force when the child starts the tool.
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
    // /dev/full can be opened, and each write to it fails with ENOSPC. A short listing may stay in
    // a buffer until the end, so the tool has to notice a failed flush as well as a failed write.
    // The last case has a real file that takes the first 1024 bytes and then fails, so part of the
    // output is already there.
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
        {station.args(kDate, QStringLiteral("codes")), outputs.filePath(QStringLiteral("codes.txt")), limitFileSize,
         "kestrovane-report: standard output cannot be written: File too large\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        RunSetup setup;
        setup.standardOutputFile = c.standardOutput;
        setup.inChild = c.inChild;
        const ToolRun run = runTool(c.arguments, setup);
        // A tool ended by SIGXFSZ in the last case would be caught here; status 1 is expected of a
        // tool that lived to report its failure.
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
        // In the second case the message stops before the cause, so any system text is accepted
        // for it, and the check below looks for the message inside the error output.
        QString message;
    };
    const QList<Case> cases = {
        {QStringLiteral("/dev/full"),
         {},
         QStringLiteral("kestrovane-report: The PDF file /dev/full cannot be written: No space left on device\n")},
        {limited, limitFileSize, QStringLiteral("kestrovane-report: The PDF file %1 cannot be written: ").arg(limited)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        RunSetup setup = withoutDisplay();
        setup.inChild = c.inChild;
        const ToolRun run = runTool(station.args(kDate, QStringLiteral("codes")) << QStringLiteral("--pdf") << c.pdf,
                                    setup);
        EXPECT_FALSE(run.killedBySignal);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message.toUtf8())) << run.err.toStdString();
    }
    // Without a limit the same report is written whole.
    const ToolRun written = runTool(station.args(kDate, QStringLiteral("codes")) << QStringLiteral("--pdf") << limited,
                                    withoutDisplay());
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    QFile pdf(limited);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A PDF begins with its version line and ends with the %%EOF mark, so a file cut short fails
    // the second half. trimmed() drops a line break that may follow the mark.
    EXPECT_TRUE(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
}

TEST(ReportOutput, PdfIsNeverWrittenOverAFileOfTheStationsLog)
{
    StationCopy station;
    QTemporaryDir elsewhere;
    const QDir data(station.path());
    const QDir other(elsewhere.path());
    ASSERT_TRUE(other.mkdir(QStringLiteral("archive")));
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("20261221.dat")), other.filePath(QStringLiteral("day.pdf"))));
    // A dangling link to a day file that the next load would create.
    ASSERT_TRUE(QFile::link(data.filePath(QStringLiteral("20261222.dat")), other.filePath(QStringLiteral("next.pdf"))));
    ASSERT_TRUE(QFile::link(data.path(), other.filePath(QStringLiteral("data"))));
    // A hard link has no target path to follow: it is the same inode under a second name, so only
    // a comparison of the files themselves can tell. Both temporary directories must be on one
    // file system, or link() fails and the test stops here.
    ASSERT_EQ(::link(QFile::encodeName(data.filePath(QStringLiteral("20261220.dat"))).constData(),
                     QFile::encodeName(other.filePath(QStringLiteral("hard.pdf"))).constData()),
              0);
    const QMap<QString, QByteArray> dataBefore = snapshotFiles(data.path());
    const QMap<QString, QByteArray> otherBefore = snapshotFiles(other.path());

    // The name is that of the file that would be lost, which the message must give even where the
    // path ends otherwise: day.pdf is reported as 20261221.dat. The rows cover plain names, a path
    // with "..", symbolic and hard links, and a data directory itself given through a link. Files
    // that do not exist yet count as well, as next.pdf shows: writing to it would create
    // 20261222.dat.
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
        {other.filePath(QStringLiteral("data")), data.filePath(QStringLiteral("20261221.dat")), "20261221.dat"},
    };
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.pdf.toStdString());
        QStringList arguments = station.args(kDate, QStringLiteral("remarks"))
                                << QStringLiteral("--pdf") << refusal.pdf;
        // This relies on StationCopy::args putting the value of --data-dir second. If that order
        // changes, the line overwrites another argument.
        arguments[1] = refusal.dataDir;
        const ToolRun run = runTool(arguments, withoutDisplay());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("kestrovane-report: --pdf %1 would write over %2 in the data directory ")
                                 .arg(refusal.pdf, QLatin1String(refusal.name))
                                 .toUtf8()))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith("\nTry 'kestrovane-report --help'.\n"));
    }
    // The unchanged data directory also shows that the refusal comes before the load, since a load
    // would make missing day files such as 20261222.dat.
    EXPECT_EQ(snapshotFiles(data.path()), dataBefore);
    EXPECT_EQ(snapshotFiles(other.path()), otherBefore);

    // Any other name in the data directory is the observer's own choice.
    const ToolRun beside = runTool(station.args(kDate, QStringLiteral("remarks"))
                                       << QStringLiteral("--pdf") << data.filePath(QStringLiteral("20261221.pdf")),
                                   withoutDisplay());
    // The refusal goes by the whole name, ending included: 20261221.pdf is accepted where
    // 20261221.dat and 20261221.txt are not.
    EXPECT_EQ(beside.exitCode, 0) << beside.err.toStdString();
}

TEST(ReportOutput, PathThatIsNotUtf8IsRefusedAsSuch)
{
    // The directory exists; Qt would turn its byte 0xFF into a replacement
    // character and then look in vain for a directory of that other name.
    QTemporaryDir parent;
    // The byte 0xFF occurs in no valid UTF-8 text, so the name cannot go into a QString and come
    // back as the same bytes. That is why mkdir() and rmdir() are called directly with the raw
    // name.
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
        const ToolRun run = runProgram(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), script, reportToolPath(), parent.path()},
                                       withoutDisplay());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(
            QStringLiteral("kestrovane-report: %1: the name is not valid UTF-8, so no file of that name can be "
                           "opened\nTry 'kestrovane-report --help'.\n")
                .arg(c.message)))
            << run.err.toStdString();
    }
    // Nothing was created in it; Qt cannot name it, so it is removed here.
    EXPECT_EQ(::rmdir(undecodable.constData()), 0) << "not empty";
}

namespace {

// A mount made for one test, undone when it ends; `made` is false where the
// machine does not let this user mount.
class Mount {
public:
    // The target goes last, as mount expects it. A missing mount command, a time-out, a crash and
    // a refusal all leave made false; nothing is asserted, so a test can choose to skip.
    explicit Mount(const QStringList &arguments, const QString &target) : m_target(target)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"), arguments + QStringList{target});
        made = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    // A Mount must be declared after the temporary directories it lies in or shows. Locals are
    // destroyed in reverse order, so the unmounting then comes first; otherwise the removal of the
    // temporary directory would go into the mounted folder, and with a bind mount that is the data
    // directory itself.
    ~Mount()
    {
        if (made)
            QProcess::execute(QStringLiteral("umount"), {m_target});
    }
    // A copy would unmount the same target a second time.
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;

    bool made = false;

private:
    QString m_target;
};

QStringList pdfArgs(const StationCopy &station, const QString &pdf, const QStringList &more = {})
{
    return station.args(kDate, QStringLiteral("remarks")) << QStringLiteral("--pdf") << pdf << more;
}

} // namespace

TEST(ReportOutput, PdfReachingADayFileThroughLinkedFoldersOrMountsIsRefused)
{
    StationCopy station;
    QTemporaryDir elsewhere;
    const QDir other(elsewhere.path());
    // real/day.pdf -> ../data/20261221.dat counts from real/, wherever the
    // path came through: deep/alias/.. is not deep/ but elsewhere/.
    ASSERT_TRUE(other.mkpath(QStringLiteral("real")) && other.mkpath(QStringLiteral("deep")));
    ASSERT_TRUE(QFile::link(station.path(), other.filePath(QStringLiteral("data"))));
    ASSERT_EQ(::symlink("../data/20261221.dat", QFile::encodeName(other.filePath(QStringLiteral("real/day.pdf")))), 0);
    ASSERT_EQ(::symlink("../real", QFile::encodeName(other.filePath(QStringLiteral("deep/alias")))), 0);
    const QMap<QString, QByteArray> before = snapshotFiles(station.path());

    // The path leads from deep/alias to real/, then from real/day.pdf through ../data to the data
    // directory and 20261221.dat. Taken only as text, ../data from deep/alias would be deep/data,
    // which does not exist, and the day file would be missed.
    const QString throughAlias = other.filePath(QStringLiteral("deep/alias/day.pdf"));
    for (const QStringList &more : {QStringList(), QStringList{QStringLiteral("--read-only")}}) {
        const ToolRun run = runTool(pdfArgs(station, throughAlias, more), withoutDisplay());
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("--pdf %1 would write over 20261221.dat").arg(throughAlias).toUtf8()))
            << run.err.toStdString();
    }

    // The data directory bound over another folder, and one day file bound
    // over a PDF's name: the same directory and file by device and inode.
    ASSERT_TRUE(other.mkpath(QStringLiteral("bound")));
    // A bind mount of a file needs an existing file to lie on, so an empty one is made first.
    QFile placeholder(other.filePath(QStringLiteral("file.pdf")));
    ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    const Mount boundDir({QStringLiteral("--bind"), station.path()}, other.filePath(QStringLiteral("bound")));
    const Mount boundFile({QStringLiteral("--bind"), station.fileOf(QDate(2026, 12, 20))},
                          other.filePath(QStringLiteral("file.pdf")));
    if (boundDir.made && boundFile.made) {
        // 20261221.txt does not exist yet and has no inode to compare; it can be recognised only
        // by its name and its directory, which is the data directory under another path. For
        // file.pdf it is the other way round: its directory is an ordinary one, and only the file
        // itself is the day file.
        const struct {
            QString pdf;
            const char *name;
        } refusals[] = {
            {other.filePath(QStringLiteral("bound/20261221.dat")), "20261221.dat"},
            {other.filePath(QStringLiteral("bound/20261221.txt")), "20261221.txt"},
            {other.filePath(QStringLiteral("file.pdf")), "20261220.dat"},
        };
        for (const auto &refusal : refusals) {
            for (const QStringList &more : {QStringList(), QStringList{QStringLiteral("--read-only")}}) {
                SCOPED_TRACE((refusal.pdf + ' ' + more.join(' ')).toStdString());
                const ToolRun run = runTool(pdfArgs(station, refusal.pdf, more), withoutDisplay());
                EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QStringLiteral("would write over %1 in the data directory")
                                                 .arg(QLatin1String(refusal.name))
                                                 .toUtf8()))
                    << run.err.toStdString();
            }
        }
    }
    // This stands before the skip, which returns from the test at once, so the linked folders are
    // checked even where nothing can be mounted.
    EXPECT_EQ(snapshotFiles(station.path()), before);
    if (!boundDir.made || !boundFile.made)
        GTEST_SKIP() << "bind mounts are not permitted here; the linked folders were checked";
}

TEST(ReportOutput, FailedPdfLeavesAnOlderOneAsItWasAndNamesTheCause)
{
    StationCopy station;
    QTemporaryDir elsewhere;
    const QDir other(elsewhere.path());
    // Its directory missing: said so, before the day is loaded.
    const QString nowhere = other.filePath(QStringLiteral("missing/r.pdf"));
    const ToolRun missing = runTool(pdfArgs(station, nowhere), withoutDisplay());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("kestrovane-report: The PDF file %1 cannot be written: its directory %2 "
                                          "does not exist\n")
                               .arg(nowhere, other.filePath(QStringLiteral("missing")))
                               .toUtf8());

    // A full disk: a small file system with an older PDF, filled up.
    ASSERT_TRUE(other.mkpath(QStringLiteral("small")));
    const QString small = other.filePath(QStringLiteral("small"));
    const Mount disk({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
                      QStringLiteral("tmpfs")},
                     small);
    if (!disk.made)
        GTEST_SKIP() << "no file system can be mounted here";
    const QString pdf = small + QStringLiteral("/report.pdf");
    const QByteArray older = "%PDF-1.4 an older report\n%%EOF\n";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    file.close();
    QFile filler(small + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // QFile buffers, so write() may succeed and only flush() meets the full disk; the loop ends at
    // the first failure of either. 64 KiB holds at most 16 blocks of 4096 bytes, so it is short.
    while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
    }
    filler.close();

    const ToolRun full = runTool(pdfArgs(station, pdf), withoutDisplay());
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(full.err.endsWith(
        QStringLiteral("kestrovane-report: The PDF file %1 cannot be written: No space left on device\n")
            .arg(pdf)
            .toUtf8()))
        << full.err.toStdString();
    QMap<QString, QByteArray> after = snapshotFiles(small);
    // With the filler taken out, the comparison demands that report.pdf has its old bytes and that
    // no partial or temporary file is left beside it.
    after.remove(QStringLiteral("filler"));
    EXPECT_EQ(after, (QMap<QString, QByteArray>{{QStringLiteral("report.pdf"), older}}));

    // With room again the report replaces the older one whole.
    ASSERT_TRUE(QFile::remove(small + QStringLiteral("/filler")));
    const ToolRun written = runTool(pdfArgs(station, pdf), withoutDisplay());
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    QMap<QString, QByteArray> replaced = snapshotFiles(small);
    EXPECT_EQ(replaced.keys(), QStringList{QStringLiteral("report.pdf")});
    // The older file starts with "%PDF-1.4 an", so the line break straight after the version tells
    // the new report from it.
    EXPECT_TRUE(replaced.value(QStringLiteral("report.pdf")).startsWith("%PDF-1.4\n"));
}

TEST(ReportOutput, PdfGoesToStandardOutputWithItsTitleAndCreator)
{
    StationCopy station;
    QTemporaryDir outputs;
    const QString pdf = outputs.filePath(QStringLiteral("out.pdf"));
    RunSetup setup = withoutDisplay();
    setup.standardOutputFile = pdf;
    const ToolRun run = runTool(pdfArgs(station, QStringLiteral("-")), setup);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The "-" stands for standard output; a file of that name in the data directory would show
    // that it was taken as a path.
    EXPECT_FALSE(QFile::exists(station.path() + QStringLiteral("/-")));
    EXPECT_TRUE(pdfLayoutText(pdf).contains(QStringLiteral("thunderstorm to N")));

    // pdfinfo comes with Poppler and prints one field a line with the values in one column, which
    // is why the expected texts have runs of blanks. If it is not installed, waitForFinished()
    // fails and the test stops there.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString fields = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(fields.contains(QStringLiteral("Title:           Kestrovane \u2014 continuity remarks, 2026-12-21\n")))
        << fields.toStdString();
    EXPECT_TRUE(
        fields.contains(QStringLiteral("Creator:         kestrovane-report ") + QLatin1String(KESTROVANE_VERSION)))
        << fields.toStdString();
}
