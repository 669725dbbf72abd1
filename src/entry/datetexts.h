#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace kv {

// The window's caption: "Kestrovane", seven blanks, the weekday in English,
// ", ", d/m/yyyy, two blanks and hh:mm:ss.
QString clockCaption(const QDateTime &now);

// The selected date as the window shows it (d/m/yyyy).
QString shortDate(const QDate &date);

// A date as it is read out: weekday, day, month and year in English
// ("Sunday 3 January 2027").
QString spokenDate(const QDate &date);

} // namespace kv
