/*
 * Runs built programs as child processes for the tests and prepares the files they work on.
 * runTool hands the report tool's path to runProgram, which starts the child, waits for it and
 * gathers its exit state and output in a ToolRun. The other functions find and copy fixtures,
 * write and snapshot files, and build argument lists with a fixed --now, so results do not hang on
 * the clock.
 */
#include "toolrun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace kv::test {

namespace {

constexpr int kRunTimeoutMs = 30000;

} // namespace

QString reportToolPath()
{
    return QStringLiteral(KV_REPORT_TOOL);
}

QString programPath()
{
    return QStringLiteral(KV_PROGRAM);
}

QString fixturePath(const QString &name)
{
    // The macro must expand to a string literal: "/" is joined to it at compile time.
    return QStringLiteral(KV_FIXTURES "/") + name;
}

QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    // EXPECT, since ASSERT needs a void function; after a failure the caller gets empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

ToolRun runProgram(const QString &program, const QStringList &arguments, const RunSetup &setup)
{
    QProcess process;
    process.setProcessEnvironment(setup.environment);
    if (!setup.standardOutputFile.isEmpty())
        process.setStandardOutputFile(setup.standardOutputFile);
    if (setup.inChild)
        process.setChildProcessModifier(setup.inChild);
    process.start(program, arguments);
    ToolRun run;
    // Also false when the program could not be started; the caller then gets a default ToolRun,
    // with exitCode -1 but killedBySignal false.
    if (!process.waitForFinished(kRunTimeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish: " << process.errorString().toStdString();
        process.kill();
        // Reaps the killed child before the QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    run.killedBySignal = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = run.killedBySignal ? -1 : process.exitCode();
    // Empty when standard output was sent to a file.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

ToolRun runTool(const QStringList &arguments, const RunSetup &setup)
{
    return runProgram(reportToolPath(), arguments, setup);
}

QMap<QString, QByteArray> snapshotFiles(const QString &directory)
{
    QMap<QString, QByteArray> files;
    const QDir root(directory);
    QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An unreadable file keeps its entry under a marker, so it still counts as present.
        files.insert(root.relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return files;
}

void copyFixtureDirectory(const QString &name, const QString &target)
{
    const QDir source(fixturePath(name));
    const QStringList names = source.entryList(QDir::Files);
    // A missing directory also lists no names, so a mistyped fixture name fails here.
    EXPECT_FALSE(names.isEmpty()) << name.toStdString();
    // QFile::copy never overwrites: a name already in the target fails the test.
    for (const QString &file : names)
        EXPECT_TRUE(QFile::copy(source.filePath(file), QDir(target).filePath(file))) << file.toStdString();
}

QStringList StationCopy::args(const QString &date, const QString &view) const
{
    return {QStringLiteral("--data-dir"),
            path(),
            QStringLiteral("--now"),
            QStringLiteral("2026-12-22T12:00:00"),
            QStringLiteral("--date"),
            date,
            view};
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList dayViewArguments(const QString &dataDir, const QDate &date, const QString &view, const QStringList &more)
{
    return QStringList{QStringLiteral("--data-dir"),
                       dataDir,
                       QStringLiteral("--now"),
                       QStringLiteral("2026-12-26T12:00:00"),
                       QStringLiteral("--date"),
                       date.toString(Qt::ISODate),
                       view} +
           more;
}

} // namespace kv::test
