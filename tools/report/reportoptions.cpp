#include "reportoptions.h"

#include "cli/unknownoption.h"
#include "log/echoedargument.h"

#include <QCommandLineParser>
#include <QHash>
#include <QStringDecoder>
#include <QTimeZone>

namespace kv::report {

namespace {

// The day files are named yyyymmdd, so only years of four digits name one.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;

const QString kDataDir = QStringLiteral("data-dir");
const QString kNow = QStringLiteral("now");
const QString kDate = QStringLiteral("date");
const QString kFrom = QStringLiteral("from");
const QString kTo = QStringLiteral("to");
const QString kPdf = QStringLiteral("pdf");
const QString kFormat = QStringLiteral("format");
const QString kReadOnly = QStringLiteral("read-only");
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");

const QStringList &valueOptionNames()
{
    static const QStringList names = {kDataDir, kNow, kDate, kFrom, kTo, kPdf, kFormat};
    return names;
}

// The usage text is written by hand, so the parser needs no descriptions.
void addOptions(QCommandLineParser &parser)
{
    for (const QString &name : valueOptionNames())
        parser.addOption(QCommandLineOption(name, QString(), name.toUpper()));
    parser.addOption(QCommandLineOption(kReadOnly));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}));
    parser.addOption(QCommandLineOption(kVersion));
}

// The parser's own error texts are not the tool's messages: the first fault
// is found again in the arguments and said the way the tool says it.
QString parseProblem(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (const QString unknown = unknownOptionProblem(parser); !unknown.isEmpty())
        return unknown;
    // A value is only missing after the last argument: any other argument,
    // even one starting with "--", is taken as the value.
    const QString &last = arguments.last();
    if (last.startsWith(QLatin1String("--")) && valueOptionNames().contains(last.mid(2)))
        return QStringLiteral("%1 needs a value").arg(last);
    // --help and --version are answered whatever follows them.
    const QString readOnly = QLatin1String("--") + kReadOnly;
    for (const QString &argument : arguments) {
        if (argument.startsWith(readOnly + QLatin1Char('=')))
            return QStringLiteral("%1 takes no value").arg(readOnly);
    }
    return parser.errorText();
}

enum class DateFault { None, Form, Year };

// YYYY-MM-DD with a year of four digits.
DateFault readDate(const QString &text, QDate &date)
{
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return DateFault::Form;
    if (date.year() < kFirstYear || date.year() > kLastYear)
        return DateFault::Year;
    return DateFault::None;
}

QString dateFaultText(DateFault fault, const QString &option, const QString &form, const QString &text)
{
    if (fault == DateFault::Form)
        return QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, form, echoedArgument(text));
    return QStringLiteral("--%1 takes a year from %2 to %3, not \"%4\"")
        .arg(option)
        .arg(kFirstYear)
        .arg(kLastYear)
        .arg(echoedArgument(text));
}

// YYYY-MM-DDTHH:MM:SS read as UTC. Date and time are read apart: read as one
// local date-time, a time that the local zone skips (the hour its clocks go
// forward) would not exist.
QString nowProblem(const QString &text, std::optional<QDateTime> &now)
{
    const QString form = QStringLiteral("YYYY-MM-DDTHH:MM:SS");
    const qsizetype separator = text.indexOf(QLatin1Char('T'));
    QDate date;
    DateFault fault = separator < 0 ? DateFault::Form : readDate(text.left(separator), date);
    const QTime time = QTime::fromString(text.mid(separator + 1), QStringLiteral("HH:mm:ss"));
    if (fault == DateFault::None && !time.isValid())
        fault = DateFault::Form;
    if (fault != DateFault::None)
        return dateFaultText(fault, kNow, form, text);
    now = QDateTime(date, time, QTimeZone::utc());
    return {};
}

// Reads one option's value into the options; the problem when it is unusable.
QString takeValue(const QString &name, const QString &value, ReportOptions &options,
                  std::optional<QDate> &date, std::optional<QDate> &from, std::optional<QDate> &to)
{
    if (name == kDataDir) {
        options.dataDir = value;
    } else if (name == kPdf) {
        if (value.isEmpty())
            return QStringLiteral("--pdf needs a file name");
        options.pdfPath = value;
    } else if (name == kNow) {
        return nowProblem(value, options.now);
    } else if (name == kFormat) {
        if (value == QLatin1String("text"))
            options.format = OutputFormat::Text;
        else if (value == QLatin1String("json"))
            options.format = OutputFormat::Json;
        else
            return QStringLiteral("--format takes text or json, not \"%1\"").arg(echoedArgument(value));
    } else {
        std::optional<QDate> &target = name == kDate ? date : name == kFrom ? from : to;
        QDate parsed;
        const DateFault fault = readDate(value, parsed);
        if (fault != DateFault::None)
            return dateFaultText(fault, name, QStringLiteral("YYYY-MM-DD"), value);
        target = parsed;
    }
    return {};
}

// Which dates are listed: --date alone, or --from and --to together.
QString datesProblem(const std::optional<QDate> &date, const std::optional<QDate> &from,
                     const std::optional<QDate> &to, ReportOptions &options)
{
    if (date && (from || to))
        return QStringLiteral("--date and --from/--to cannot be combined; give one date or a range");
    if (from && !to)
        return QStringLiteral("--from needs --to as well");
    if (to && !from)
        return QStringLiteral("--to needs --from as well");
    if (date) {
        options.firstDate = options.lastDate = *date;
        return {};
    }
    if (!from)
        return QStringLiteral("--date is required");
    if (*from > *to) {
        return QStringLiteral("--from %1 is after --to %2")
            .arg(from->toString(Qt::ISODate), to->toString(Qt::ISODate));
    }
    options.firstDate = *from;
    options.lastDate = *to;
    options.dateRange = true;
    return {};
}

} // namespace

ParsedOptions parseReportOptions(const QStringList &arguments, const QStringList &viewNames,
                                 const QString &defaultDataDir)
{
    ParsedOptions result;
    QCommandLineParser parser;
    addOptions(parser);
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(kHelp)) {
        result.request = Request::Help;
        return result;
    }
    if (parser.isSet(kVersion)) {
        result.request = Request::Version;
        return result;
    }
    if (!parsed) {
        result.problem = parseProblem(parser, arguments);
        return result;
    }

    ReportOptions options;
    options.dataDir = defaultDataDir;
    options.readOnly = parser.isSet(kReadOnly);
    std::optional<QDate> date;
    std::optional<QDate> from;
    std::optional<QDate> to;
    // The values in the order they were given, so the first bad one is named;
    // an option given twice keeps its last value.
    QHash<QString, qsizetype> taken;
    for (const QString &name : parser.optionNames()) {
        if (!valueOptionNames().contains(name))
            continue;
        const QString value = parser.values(name).at(taken[name]++);
        result.problem = takeValue(name, value, options, date, from, to);
        if (!result.problem.isEmpty())
            return result;
    }

    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        if (!viewNames.contains(positional.first())) {
            result.problem = QStringLiteral("unknown view \"%1\"").arg(echoedArgument(positional.first()));
            return result;
        }
        options.view = positional.first();
    }
    if (positional.size() > 1) {
        result.problem = QStringLiteral("only one view at a time, not \"%1\" as well")
                             .arg(echoedArgument(positional.at(1)));
        return result;
    }

    result.problem = datesProblem(date, from, to, options);
    if (!result.problem.isEmpty())
        return result;
    if (options.view.isEmpty()) {
        result.problem = QStringLiteral("a view is required");
        return result;
    }
    if (!options.pdfPath.isEmpty() && options.dateRange) {
        result.problem =
            QStringLiteral("--pdf prints the report of one date: give --date, not --from and --to");
        return result;
    }
    if (!options.pdfPath.isEmpty() && options.format == OutputFormat::Json) {
        result.problem = QStringLiteral("--pdf prints a report, not JSON: leave out --format json");
        return result;
    }
    result.options = options;
    return result;
}

QString undecodableArgument(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i) {
        QByteArray bytes(argv[i]);
        // Say which option the name was given to.
        QByteArray option;
        if (bytes.startsWith("--") && bytes.contains('=')) {
            option = bytes.left(bytes.indexOf('='));
            bytes = bytes.mid(option.size() + 1);
        } else if (i > 1) {
            option = argv[i - 1];
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            continue;
        if (option == "--data-dir" || option == "--pdf") {
            return QStringLiteral(
                       "%1 \"%2\": the name is not valid UTF-8, "
                       "so no file of that name can be opened")
                .arg(QString::fromLatin1(option), echoedArgument(text));
        }
        return QStringLiteral("\"%1\" is not valid UTF-8").arg(echoedArgument(QString::fromUtf8(argv[i])));
    }
    return {};
}

QString usageText(const QStringList &viewNames)
{
    return QStringLiteral(
               "usage: kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] "
               "[--pdf FILE] --date YYYY-MM-DD VIEW\n"
               "       kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--read-only] "
               "[--format text|json]\n"
               "                         (--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD) VIEW\n"
               "       kestrovane-report --help | --version\n"
               "  VIEW is one of: %1\n"
               "  --data-dir  the station's data directory (default: the program's own)\n"
               "  --now       the UTC clock (default: the computer's clock)\n"
               "  --pdf       print the view's report to a PDF file (remarks, codes, summary)\n"
               "  --date      the one date to list or print\n"
               "  --from      the first date of a range listed in one run\n"
               "  --to        the last date of the range (from <= to <= today); in text each\n"
               "              date's lines follow a line \"# YYYY-MM-DD\"\n"
               "  --format    text (default), or json: one JSON object per date per line\n"
               "  --read-only derive every view in memory and write no file, also with --pdf\n"
               "  --help      show this text\n"
               "  --version   show the version\n")
        .arg(viewNames.join(QStringLiteral(", ")));
}

QString versionText()
{
    return QStringLiteral("kestrovane-report " KESTROVANE_VERSION "\n");
}

} // namespace kv::report
