#pragma once

#include "support/tempdatadir.h"

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::test {

// The built programs and the stored fixtures of these tests.
QString reportToolPath();
QString programPath();
QString fixturePath(const QString &name);
QByteArray fixture(const QString &name);

// How a program is started: its environment, where its standard output goes
// and what the child does before it runs the program (limits, signals).
struct RunSetup {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString standardOutputFile; // empty: captured
    std::function<void()> inChild;
};

struct ToolRun {
    int exitCode = -1; // -1 also when the program was killed by a signal
    bool killedBySignal = false;
    QByteArray out;
    QByteArray err;
};

// The tool's arguments for one view of one date of a data directory, at
// noon of the day after 2026-12-25 (the day the journal tests keep).
QStringList dayViewArguments(const QString &dataDir, const QDate &date, const QString &view,
                             const QStringList &more = {});

ToolRun runProgram(const QString &program, const QStringList &arguments, const RunSetup &setup = {});
ToolRun runTool(const QStringList &arguments, const RunSetup &setup = {});

// Every file below a directory, by its relative path, with its bytes: two
// snapshots are equal when no file was added, removed or changed.
QMap<QString, QByteArray> snapshotFiles(const QString &directory);

// Makes or replaces a file with these bytes, failing the test when it cannot.
void writeBytes(const QString &path, const QByteArray &bytes);

// Copies every file of a stored fixture directory into a directory.
void copyFixtureDirectory(const QString &name, const QString &target);

// A temporary copy of a stored station directory: by default "station",
// thunder carried over from 2026-12-20, then rain and mist on the 21st with
// a repeated record; "weather" holds a day of every kind of list line.
class StationCopy : public TempDataDir {
public:
    explicit StationCopy(const QString &fixture = QStringLiteral("station")) { copyFixtureDirectory(fixture, path()); }
    // The tool on this directory at noon of 2026-12-22 for one date.
    QStringList args(const QString &date, const QString &view) const;
};

} // namespace kv::test
