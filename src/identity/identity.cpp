#include "identity/identity.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace kv {

QString accountName(unsigned uid)
{
#ifdef Q_OS_UNIX
    if (const passwd *entry = ::getpwuid(static_cast<uid_t>(uid)))
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    return QString::number(uid);
}

QString thisAccountName()
{
#ifdef Q_OS_UNIX
    return accountName(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

QString hostName()
{
    return QSysInfo::machineHostName();
}

} // namespace kv
