// Without POSIX calls there is no change time that no user can set back
// (elsewhere the metadata time is the creation time, or settable), so none
// is given: what depends on it is said to be unknown.

#include "files/stationfiles.h"

namespace kv {

std::optional<QDateTime> fileChangeTime(const QString &)
{
    return std::nullopt;
}

} // namespace kv
