/*
 * Reads a saved list of digests whole, then turns it line by line into a map from date to digest.
 * The first line that does not fit ends the reading with an exception, so a caller never gets part
 * of a list.
 */
#include "storeddigests.h"

#include "dayfile/logerror.h"

#include <QFile>
#include <QRegularExpression>

namespace kv::report {

StoredDigests readStoredDigests(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LogError::inFile(path, QStringLiteral("cannot be opened: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, so without this check a broken read would pass as a
    // shorter list.
    if (file.error() != QFileDevice::NoError)
        throw LogError::inFile(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    static const QRegularExpression form(QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2}) ([0-9a-f]{64}|-)\\r?$"));
    StoredDigests digests;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromUtf8(lines[i]);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch match = form.match(line);
        // The pattern alone admits 2026-02-30; the conversion gives an invalid date for it, which
        // is refused too.
        const QDate date = match.hasMatch() ? QDate::fromString(match.captured(1), Qt::ISODate) : QDate();
        if (!date.isValid()) {
            throw LogError::atLine(path, static_cast<int>(i) + 1,
                                   QStringLiteral("not a digest line \"yyyy-mm-dd HEX\" of the digest view"));
        }
        const QString digest = match.captured(2);
        digests[date] = digest == QLatin1String("-") ? QByteArray() : digest.toLatin1();
    }
    return digests;
}

} // namespace kv::report
