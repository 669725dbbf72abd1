#pragma once

#include <QString>

namespace kv {

// The system's name of the account with this user id (never $USER, which
// anyone can set); the number itself where the system knows no name.
QString accountName(unsigned uid);
// The name of the account this process works as.
QString thisAccountName();
// The computer's host name, as the system gives it.
QString hostName();

} // namespace kv
