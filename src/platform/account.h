#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv::platform {

// The user this process works as: whose rights it has, whose its new
// files are.
unsigned thisUserId();

// The system's name of the account with this user id (never $USER, which
// anyone can set); nothing where the system knows no name for it.
std::optional<QString> accountNameOf(unsigned uid);

// The user of the process at the other end of a connected local socket
// (its descriptor), as the system vouches for it; nothing where it does
// not tell.
std::optional<unsigned> userAtOtherEndOf(qintptr localSocket);

} // namespace kv::platform
