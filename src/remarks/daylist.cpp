#include "remarks/daylist.h"

#include "remarks/remark.h"

#include <QByteArray>
#include <QHash>

namespace kv {

QString timeText(const DayLog &log, int r)
{
    return r == 0 ? QStringLiteral("PREV ") : hhmm(log.row(r).minute());
}

QString dayListLine(const DayLog &log, int r)
{
    return timeText(log, r) + QLatin1Char(' ') + remarkOf(log.row(r));
}

QStringList dayList(const DayLog &log)
{
    // A busy day comes back to the same few states again and again, and a
    // remark depends on the codes alone: each is built once.
    QHash<QByteArray, QString> remarks;
    QStringList lines;
    lines.reserve(log.count() + 1);
    for (int r = 0; r <= log.count(); ++r) {
        const CodeRow &row = log.row(r);
        const QByteArray codes = QByteArray::fromRawData(reinterpret_cast<const char *>(&row.pos[kFirstCode]),
                                                         (kLastCode - kFirstCode + 1) * qsizetype(sizeof(qint16)));
        auto remark = remarks.constFind(codes);
        if (remark == remarks.cend())
            remark = remarks.insert(QByteArray(codes.constData(), codes.size()), remarkOf(row));
        lines << timeText(log, r) + QLatin1Char(' ') + *remark;
    }
    return lines;
}

} // namespace kv
