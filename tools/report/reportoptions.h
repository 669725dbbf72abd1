#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::report {

struct ReportOptions {
    QString dataDir;
    std::optional<QDateTime> now; // the UTC clock; the real one when absent
    QDate date;
    QString view;
    QString pdfPath; // print the view's report to this PDF file instead
};

// The outcome of reading the command line: the options, or the reason they
// cannot be used (shown with the usage text).
struct ParsedOptions {
    std::optional<ReportOptions> options;
    QString problem;
};

ParsedOptions parseReportOptions(const QStringList &arguments, const QStringList &viewNames,
                                 const QString &defaultDataDir);

QString usageText(const QStringList &viewNames);

} // namespace kv::report
