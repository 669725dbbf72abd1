#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::report {

enum class OutputFormat {
    Text, // the lists as the windows show them
    Json, // one JSON object per date per line
};

struct ReportOptions {
    QString dataDir;
    std::optional<QDateTime> now; // the UTC clock; the real one when absent
    // The dates listed, in order: --date gives one, --from and --to a range.
    QDate firstDate;
    QDate lastDate;
    bool dateRange = false; // each date's text listing is headed "# YYYY-MM-DD"
    QString view;
    QString pdfPath; // print the view's report to this PDF file instead
    OutputFormat format = OutputFormat::Text;
    bool readOnly = false; // derive everything in memory, write no file
    // The days as they stood at this UTC instant, worked out from their
    // journals; nothing is written.
    std::optional<QDateTime> asOf;
};

// What the command line asks for: a report, or one of the texts about the
// tool itself.
enum class Request { Report, Help, Version };

// The outcome of reading the command line: the options, or the reason they
// cannot be used (shown with the usage text).
struct ParsedOptions {
    Request request = Request::Report;
    std::optional<ReportOptions> options;
    QString problem;
};

// `arguments` starts with the program's name, as QCoreApplication gives it.
ParsedOptions parseReportOptions(const QStringList &arguments, const QStringList &viewNames,
                                 const QString &defaultDataDir);

// An argument that Qt could only decode with replacement characters: its
// bytes are not UTF-8, so it names no file the tool could open. Returns the
// problem to report, or an empty string when every argument is UTF-8.
QString undecodableArgument(int argc, const char *const argv[]);

QString usageText(const QStringList &viewNames);

QString versionText();

} // namespace kv::report
