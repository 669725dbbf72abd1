#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv::platform {

// This process's id, as the system numbers its processes.
qint64 thisProcessId();

// Whether a process of that number is there, this user's or another's (a
// process that has ended but whose parent has not taken note of it yet
// too: see ProcessStat::ended).
bool processExists(qint64 pid);

// The file name of the program a process runs ("kestrovane"); empty where
// the system does not tell (another user's process).
QString programFileOf(qint64 pid);

// What every user may read of any process.
struct ProcessStat {
    // The process has ended, and only waits for its parent to take note of
    // it: it is still there, yet holds nothing any more.
    bool ended = false;
    // The name of the program it runs, cut to 15 bytes by the system.
    QString name;
    // When it started, in seconds of the wall clock; 0 where that cannot be told.
    double startedAt = 0;
};

// Nothing where the process is not there or the system does not tell.
std::optional<ProcessStat> processStat(qint64 pid);

// When the computer last started, in whole seconds of the wall clock; 0
// where the system does not tell.
qint64 computerStartTime();

// What tells this start of the system from every other (Linux's boot id,
// drawn anew at every start); empty where the system does not tell.
QByteArray thisStartOfTheSystem();

} // namespace kv::platform
