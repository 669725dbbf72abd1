#include "journalviews.h"

#include "log/journalfiles.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::report {

bool putVerdict(const DayStore &store, const QDate &date, const ReportOptions &options, const PutOutput &put)
{
    const std::optional<JournalFault> fault = verifyDayFile(store.dayFilePath(date), options.asOf);
    const QString day = date.toString(Qt::ISODate);
    const QString time = !fault                  ? QString()
                         : fault->time.isValid() ? journalTimeText(fault->time)
                                                 : QStringLiteral("unreadable");
    if (options.format == OutputFormat::Json) {
        QJsonObject object{{QStringLiteral("date"), day},
                           {QStringLiteral("view"), QStringLiteral("verify")},
                           {QStringLiteral("ok"), !fault}};
        if (fault) {
            object.insert(QStringLiteral("entry"), fault->entry);
            object.insert(QStringLiteral("time"), fault->time.isValid() ? QJsonValue(time) : QJsonValue());
            object.insert(QStringLiteral("reason"), fault->reason);
        }
        put(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
        return !fault;
    }
    if (!fault) {
        put("ok\n");
        return true;
    }
    put(QStringLiteral("%1: entry %2 (%3): %4\n").arg(day).arg(fault->entry).arg(time, fault->reason).toUtf8());
    return false;
}

} // namespace kv::report
