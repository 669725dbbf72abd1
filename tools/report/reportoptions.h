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
    Csv,  // one row per listed line, after a header row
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
    bool readOnly = false;  // derive everything in memory, write no file
    bool keepGoing = false; // a damaged day of a range is reported and skipped
    // The days as they stood at this UTC instant, worked out from their
    // journals; nothing is written.
    std::optional<QDateTime> asOf;
    // verify: the digest view's saved output that each date's journal must
    // still hold the named lines of.
    QString digestsPath;
};

// What the command line asks for: a report, or one of the texts about the
// tool itself.
enum class Request { Report, Help, Version };

// The outcome of reading the command line: the options, or the reason they
// cannot be used (shown with a pointer to --help).
struct ParsedOptions {
    Request request = Request::Report;
    std::optional<ReportOptions> options;
    QString problem;
};

// `arguments` starts with the program's name, as QCoreApplication gives it.
ParsedOptions parseReportOptions(const QStringList &arguments, const QStringList &viewNames,
                                 const QString &defaultDataDir);

// The views the usage text names: all of them, and those that print.
struct UsageViews {
    QStringList all;
    QStringList printable;
};

// An argument that Qt could only decode with replacement characters: its
// bytes are not UTF-8, so it names no file the tool could open. Returns the
// problem to report, or an empty string when every argument is UTF-8.
QString undecodableArgument(int argc, const char *const argv[]);

// The usage text: the synopsis, then one entry per described option.
QString usageText(const UsageViews &views);

// The line that follows a refused command line.
QString tryHelpText();

QString versionText();

} // namespace kv::report
