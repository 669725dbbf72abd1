/*
 * Builds a print job's title, its date in ISO form whatever the locale.
 */
#include "print/sendreport.h"

namespace kv {

QString printJobTitle(const QString &what, const QDate &date)
{
    return QStringLiteral("Kestrovane \u2013 %1 %2").arg(what, date.toString(Qt::ISODate));
}

} // namespace kv
