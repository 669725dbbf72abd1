#include "remarks/daylist.h"

#include "remarks/remark.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace kv {

namespace {

// The "hh:mm" of a minute of the day, made the first time it is needed and
// kept: a busy day's list needs thousands of them on every load, a short
// report only a few. The lists are made on one thread only.
const QString &minuteText(int minute)
{
    static std::vector<QString> texts(kMinutesPerDay);
    QString &text = texts[std::size_t(minute)];
    if (text.isNull())
        text = hhmm(minute);
    return text;
}

} // namespace

QString timeText(const DayLog &log, int r)
{
    if (r == 0)
        return QStringLiteral("PREV ");
    const int minute = log.row(r).minute();
    return minute >= 0 && minute < kMinutesPerDay ? minuteText(minute) : hhmm(minute);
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
        const QString time = timeText(log, r);
        QString line;
        line.reserve(time.size() + 1 + remark->size());
        line.append(time).append(QLatin1Char(' ')).append(*remark);
        lines << line;
    }
    return lines;
}

} // namespace kv
