#include "reportoptions.h"

#include <QTimeZone>

namespace kv::report {

namespace {

std::optional<QDateTime> parseUtc(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!value.isValid())
        return std::nullopt;
    value.setTimeSpec(Qt::UTC);
    return value;
}

} // namespace

ParsedOptions parseReportOptions(const QStringList &arguments, const QStringList &viewNames,
                                 const QString &defaultDataDir)
{
    ReportOptions options;
    options.dataDir = defaultDataDir;
    ParsedOptions result;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool takesValue = arg == QLatin1String("--data-dir") || arg == QLatin1String("--now") ||
                                arg == QLatin1String("--date") || arg == QLatin1String("--pdf");
        if (takesValue) {
            if (i + 1 >= arguments.size()) {
                result.problem = QStringLiteral("%1 needs a value").arg(arg);
                return result;
            }
            const QString value = arguments[++i];
            if (arg == QLatin1String("--data-dir")) {
                options.dataDir = value;
            } else if (arg == QLatin1String("--pdf")) {
                if (value.isEmpty()) {
                    result.problem = QStringLiteral("--pdf needs a file name");
                    return result;
                }
                options.pdfPath = value;
            } else if (arg == QLatin1String("--now")) {
                options.now = parseUtc(value);
                if (!options.now) {
                    result.problem = QStringLiteral("--now takes YYYY-MM-DDTHH:MM:SS, not \"%1\"").arg(value);
                    return result;
                }
            } else {
                options.date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
                if (!options.date.isValid()) {
                    result.problem = QStringLiteral("--date takes YYYY-MM-DD, not \"%1\"").arg(value);
                    return result;
                }
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            result.problem = QStringLiteral("unknown option %1").arg(arg);
            return result;
        } else if (options.view.isEmpty()) {
            if (!viewNames.contains(arg)) {
                result.problem = QStringLiteral("unknown view \"%1\"").arg(arg);
                return result;
            }
            options.view = arg;
        } else {
            result.problem = QStringLiteral("only one view at a time, not \"%1\" as well").arg(arg);
            return result;
        }
    }
    if (!options.date.isValid()) {
        result.problem = QStringLiteral("--date is required");
        return result;
    }
    if (options.view.isEmpty()) {
        result.problem = QStringLiteral("a view is required");
        return result;
    }
    result.options = options;
    return result;
}

QString usageText(const QStringList &viewNames)
{
    return QStringLiteral(
               "usage: kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] "
               "[--pdf FILE] --date YYYY-MM-DD VIEW\n"
               "  VIEW is one of: %1\n"
               "  --data-dir  the station's data directory (default: the program's own)\n"
               "  --now       the UTC clock (default: the computer's clock)\n"
               "  --pdf       print the view's report to a PDF file (remarks, codes, summary)\n")
        .arg(viewNames.join(QStringLiteral(", ")));
}

} // namespace kv::report
