#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv {

// When the computer last started, in seconds of the wall clock; 0 where
// the system does not tell.
qint64 computerStartTime();

// What every user may read of any process: its state, the name of the
// program it runs (cut to 15 bytes by the system) and when it started, in
// seconds of the wall clock (0 where that cannot be told).
struct ProcessStat {
    char state = '?';
    QString name;
    double startedAt = 0;
};

// Nothing where the process is not there or the system does not tell.
std::optional<ProcessStat> processStat(qint64 pid);

} // namespace kv
