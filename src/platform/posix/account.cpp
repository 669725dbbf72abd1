// Users as the system knows them: ids, the account database, and the
// credentials Linux keeps for the two ends of a local socket.

#include "platform/account.h"

#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::platform {

unsigned thisUserId()
{
    return ::geteuid();
}

std::optional<QString> accountNameOf(unsigned uid)
{
    if (const passwd *entry = ::getpwuid(static_cast<uid_t>(uid)))
        return QString::fromLocal8Bit(entry->pw_name);
    return std::nullopt;
}

std::optional<unsigned> userAtOtherEndOf(qintptr localSocket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(localSocket), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return peer.uid;
}

} // namespace kv::platform
