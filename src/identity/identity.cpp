/*
 * Looks up account and host names through the platform layer and Qt, keeping nothing itself
 * between calls.
 */
#include "identity/identity.h"

#include "platform/account.h"

#include <QSysInfo>

namespace kv {

QString accountName(unsigned uid)
{
    return platform::accountNameOf(uid).value_or(QString::number(uid));
}

QString thisAccountName()
{
    return accountName(platform::thisUserId());
}

QString hostName()
{
    return QSysInfo::machineHostName();
}

} // namespace kv
