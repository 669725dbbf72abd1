/*
 * Turns dates and times into the texts the window shows or speaks, with weekday and month names in
 * English whatever the desktop's language.
 */
#include "entry/datetexts.h"

#include <QLocale>

namespace kv {

QString shortDate(const QDate &date)
{
    // Day and month go without leading zeros: 3 January 2027 gives 3/1/2027.
    return date.toString(QStringLiteral("d/M/yyyy"));
}

QString clockCaption(const QDateTime &now)
{
    const QLocale english(QLocale::English);
    return QStringLiteral("Kestrovane       ") + english.dayName(now.date().dayOfWeek(), QLocale::LongFormat) +
           QStringLiteral(", ") + shortDate(now.date()) + QStringLiteral("  ") +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString spokenDate(const QDate &date)
{
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(date, QStringLiteral("dddd d MMMM yyyy"));
}

} // namespace kv
