#include "reportoptions.h"

#include "cli/unknownoption.h"
#include "cli/echoedargument.h"

#include <QCommandLineParser>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimeZone>

#include <functional>
#include <vector>

namespace kv::report {

namespace {

// The day files are named yyyymmdd, so only years of four digits name one.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 9999;

// What an option's value is read into, with the dates kept apart until
// every option has been read.
struct TakenValues {
    ReportOptions options;
    std::optional<QDate> date;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// One option of the command line, as the usage text describes it: its
// name, the value it takes (none for a switch), its description (one line
// each; "{printable}" stands for the views with a printed report) and how
// its value is read (returns the problem, empty when the value is usable),
// and its one-letter name where it has one.
struct OptionDescription {
    QString name;
    QString valueName;
    QStringList help;
    std::function<QString(const QString &, TakenValues &)> take = {};
    QString letter = {};
};

QString takeDate(const QString &option, const QString &value, std::optional<QDate> &target);
QString takeNow(const QString &value, TakenValues &taken);
QString takeAsOf(const QString &value, TakenValues &taken);
QString takeFormat(const QString &value, TakenValues &taken);
QString takePdf(const QString &value, TakenValues &taken);

const std::vector<OptionDescription> &optionDescriptions()
{
    static const std::vector<OptionDescription> options = {
        {QStringLiteral("data-dir"),
         QStringLiteral("DIR"),
         {QStringLiteral("the station's data directory (default: the program's own)")},
         [](const QString &value, TakenValues &taken) {
             taken.options.dataDir = value;
             return QString();
         }},
        {QStringLiteral("now"),
         QStringLiteral("YYYY-MM-DDTHH:MM:SS"),
         {QStringLiteral("the UTC clock (default: the computer's clock); a trailing Z and"),
          QStringLiteral("fractional seconds are taken too")},
         takeNow},
        {QStringLiteral("pdf"),
         QStringLiteral("FILE"),
         {QStringLiteral("print the view's report to a PDF file ({printable}); - is"),
          QStringLiteral("standard output")},
         takePdf},
        {QStringLiteral("date"),
         QStringLiteral("YYYY-MM-DD"),
         {QStringLiteral("the one date to list or print")},
         [](const QString &value, TakenValues &taken) { return takeDate(QStringLiteral("date"), value, taken.date); }},
        {QStringLiteral("from"),
         QStringLiteral("YYYY-MM-DD"),
         {QStringLiteral("the first date of a range listed in one run")},
         [](const QString &value, TakenValues &taken) { return takeDate(QStringLiteral("from"), value, taken.from); }},
        {QStringLiteral("to"),
         QStringLiteral("YYYY-MM-DD"),
         {QStringLiteral("the last date of the range (from <= to <= today); in text each"),
          QStringLiteral("date's lines follow a line \"# YYYY-MM-DD\"")},
         [](const QString &value, TakenValues &taken) { return takeDate(QStringLiteral("to"), value, taken.to); }},
        {QStringLiteral("format"),
         QStringLiteral("FORMAT"),
         {QStringLiteral("text (default), or json: one JSON object per date per line, or"),
          QStringLiteral("csv: one row per listed line after a header row")},
         takeFormat},
        {QStringLiteral("read-only"),
         {},
         {QStringLiteral("derive every view in memory and write no file, also with --pdf")}},
        {QStringLiteral("keep-going"),
         {},
         {QStringLiteral("in a range, report a damaged day, go on with the dates after it"),
          QStringLiteral("and end with status 1")}},
        {QStringLiteral("as-of"),
         QStringLiteral("YYYY-MM-DDTHH:MM:SS[.sss]Z"),
         {QStringLiteral("any view of the days as they stood at that UTC instant, from"),
          QStringLiteral("their journals; nothing is written")},
         takeAsOf},
        {QStringLiteral("digests"),
         QStringLiteral("FILE"),
         {QStringLiteral("verify: also fail a date whose journal no longer holds the entry"),
          QStringLiteral("that FILE, a saved output of the digest view, names for it")},
         [](const QString &value, TakenValues &taken) {
             if (value.isEmpty())
                 return QStringLiteral("--digests needs a file name");
             taken.options.digestsPath = value;
             return QString();
         }},
        {QStringLiteral("help"), {}, {QStringLiteral("show this text")}, {}, QStringLiteral("h")},
        {QStringLiteral("version"), {}, {QStringLiteral("show the version")}},
    };
    return options;
}

const OptionDescription *described(const QString &name)
{
    for (const OptionDescription &option : optionDescriptions()) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

bool takesValue(const QString &name)
{
    const OptionDescription *option = described(name);
    return option && !option->valueName.isEmpty();
}

void addOptions(QCommandLineParser &parser)
{
    for (const OptionDescription &option : optionDescriptions()) {
        QStringList names{option.name};
        if (!option.letter.isEmpty())
            names.prepend(option.letter);
        parser.addOption(QCommandLineOption(names, QString(), option.valueName));
    }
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
    if (last.startsWith(QLatin1String("--")) && takesValue(last.mid(2)))
        return QStringLiteral("%1 needs a value").arg(last);
    // --help and --version are answered whatever follows them.
    for (const QString &argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1String("--")) && equals > 2 && described(argument.mid(2, equals - 2)) &&
            !takesValue(argument.mid(2, equals - 2)))
            return QStringLiteral("%1 takes no value").arg(argument.left(equals));
    }
    return parser.errorText();
}

enum class DateFault { None, Form, NotADate, Year };

// YYYY-MM-DD with a year of four digits.
DateFault readDate(const QString &text, QDate &date)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return form.match(text).hasMatch() ? DateFault::NotADate : DateFault::Form;
    if (date.year() < kFirstYear || date.year() > kLastYear)
        return DateFault::Year;
    return DateFault::None;
}

// `date` is the date part of the value when it is a date-time.
QString dateFaultText(DateFault fault, const QString &option, const QString &form, const QString &text,
                      const QString &date)
{
    if (fault == DateFault::Form)
        return QStringLiteral("--%1 takes %2, not \"%3\"").arg(option, form, echoedArgument(text));
    if (fault == DateFault::NotADate)
        return QStringLiteral("--%1: %2 is not a date").arg(option, echoedArgument(date));
    return QStringLiteral("--%1 takes a year from %2 to %3, not \"%4\"")
        .arg(option)
        .arg(kFirstYear)
        .arg(kLastYear)
        .arg(echoedArgument(text));
}

QString takeDate(const QString &option, const QString &value, std::optional<QDate> &target)
{
    QDate parsed;
    const DateFault fault = readDate(value, parsed);
    if (fault != DateFault::None)
        return dateFaultText(fault, option, QStringLiteral("YYYY-MM-DD"), value, value);
    target = parsed;
    return {};
}

// A UTC date-time in the form `form`; `timePart` takes the time of day,
// its first capture the seconds, its second the fraction. Date and time are
// read apart: read as one local date-time, a time that the local zone skips
// (the hour its clocks go forward) would not exist.
QString takeInstant(const QString &text, const QString &option, const QString &form, const QRegularExpression &timePart,
                    bool keepMilliseconds, std::optional<QDateTime> &target)
{
    const qsizetype separator = text.indexOf(QLatin1Char('T'));
    QDate date;
    DateFault fault = separator < 0 ? DateFault::Form : readDate(text.left(separator), date);
    const QRegularExpressionMatch match = timePart.match(text.mid(separator + 1));
    QTime time = match.hasMatch() ? QTime::fromString(match.captured(1), QStringLiteral("HH:mm:ss")) : QTime();
    if (time.isValid() && keepMilliseconds && match.hasCaptured(2))
        time = time.addMSecs(match.captured(2).mid(1).toInt());
    if (fault != DateFault::Year && !time.isValid())
        fault = DateFault::Form;
    if (fault != DateFault::None)
        return dateFaultText(fault, option, form, text, text.left(separator));
    target = QDateTime(date, time, QTimeZone::utc());
    return {};
}

// YYYY-MM-DDTHH:MM:SS read as UTC, also with fractional seconds and a
// trailing Z (UTC said outright), as other programs write it; the clock
// counts whole seconds.
QString takeNow(const QString &text, TakenValues &taken)
{
    static const QRegularExpression timePart(QStringLiteral("^([0-9]{2}:[0-9]{2}:[0-9]{2})(\\.[0-9]+)?Z?$"));
    return takeInstant(text, QStringLiteral("now"), QStringLiteral("YYYY-MM-DDTHH:MM:SS"), timePart, false,
                       taken.options.now);
}

// An instant of the journals: UTC said outright, to the millisecond as the
// journals hold their changes.
QString takeAsOf(const QString &text, TakenValues &taken)
{
    static const QRegularExpression timePart(QStringLiteral("^([0-9]{2}:[0-9]{2}:[0-9]{2})(\\.[0-9]{3})?Z$"));
    return takeInstant(text, QStringLiteral("as-of"), QStringLiteral("YYYY-MM-DDTHH:MM:SS[.sss]Z"), timePart, true,
                       taken.options.asOf);
}

QString takeFormat(const QString &value, TakenValues &taken)
{
    static const QHash<QString, OutputFormat> formats = {{QStringLiteral("text"), OutputFormat::Text},
                                                         {QStringLiteral("json"), OutputFormat::Json},
                                                         {QStringLiteral("csv"), OutputFormat::Csv}};
    if (!formats.contains(value))
        return QStringLiteral("--format takes text, json or csv, not \"%1\"").arg(echoedArgument(value));
    taken.options.format = formats.value(value);
    return {};
}

QString takePdf(const QString &value, TakenValues &taken)
{
    if (value.isEmpty())
        return QStringLiteral("--pdf needs a file name");
    taken.options.pdfPath = value;
    return {};
}

// Which dates are listed: --date alone, or --from and --to together.
QString datesProblem(const std::optional<QDate> &date, const std::optional<QDate> &from, const std::optional<QDate> &to,
                     ReportOptions &options)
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
        return QStringLiteral("--from %1 is after --to %2").arg(from->toString(Qt::ISODate), to->toString(Qt::ISODate));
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
    if (parser.isSet(QStringLiteral("help"))) {
        result.request = Request::Help;
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.request = Request::Version;
        return result;
    }
    if (!parsed) {
        result.problem = parseProblem(parser, arguments);
        return result;
    }

    TakenValues taken;
    ReportOptions &options = taken.options;
    options.dataDir = defaultDataDir;
    options.readOnly = parser.isSet(QStringLiteral("read-only"));
    options.keepGoing = parser.isSet(QStringLiteral("keep-going"));
    // The values in the order they were given, so the first bad one is named;
    // an option given twice keeps its last value.
    QHash<QString, qsizetype> given;
    for (const QString &name : parser.optionNames()) {
        const OptionDescription *option = described(name);
        if (!option || !option->take)
            continue;
        const QString value = parser.values(name).at(given[name]++);
        result.problem = option->take(value, taken);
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

    result.problem = datesProblem(taken.date, taken.from, taken.to, options);
    if (!result.problem.isEmpty())
        return result;
    if (options.view.isEmpty()) {
        result.problem = QStringLiteral("a view is required");
        return result;
    }
    if (!options.digestsPath.isEmpty() && options.view != QLatin1String("verify")) {
        result.problem = QStringLiteral("--digests goes with the verify view, not \"%1\"").arg(options.view);
        return result;
    }
    if (!options.pdfPath.isEmpty() && options.dateRange) {
        result.problem = QStringLiteral("--pdf prints the report of one date: give --date, not --from and --to");
        return result;
    }
    if (!options.pdfPath.isEmpty() && options.format != OutputFormat::Text) {
        result.problem = options.format == OutputFormat::Json
                             ? QStringLiteral("--pdf prints a report, not JSON: leave out --format json")
                             : QStringLiteral("--pdf prints a report, not CSV: leave out --format csv");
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
        if (option == "--data-dir" || option == "--pdf" || option == "--digests") {
            return QStringLiteral(
                       "%1 \"%2\": the name is not valid UTF-8, "
                       "so no file of that name can be opened")
                .arg(QString::fromLatin1(option), echoedArgument(text));
        }
        return QStringLiteral("\"%1\" is not valid UTF-8").arg(echoedArgument(QString::fromUtf8(argv[i])));
    }
    return {};
}

QString usageText(const UsageViews &views)
{
    // The name column is as wide as the longest name that leaves one blank.
    constexpr int kNameWidth = 11;
    QString text = QStringLiteral(
                       "usage: kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] "
                       "[--pdf FILE] --date YYYY-MM-DD VIEW\n"
                       "       kestrovane-report [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--read-only] "
                       "[--keep-going] [--format text|json|csv]\n"
                       "                         [--as-of YYYY-MM-DDTHH:MM:SS[.sss]Z] [--digests FILE]\n"
                       "                         (--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD) VIEW\n"
                       "       kestrovane-report --help | --version\n"
                       "  VIEW is one of: %1\n")
                       .arg(views.all.join(QStringLiteral(", ")));
    const QString printable = views.printable.join(QStringLiteral(", "));
    for (const OptionDescription &option : optionDescriptions()) {
        QString name = QStringLiteral("--") + option.name;
        for (const QString &line : option.help) {
            text += QStringLiteral("  ") + name.leftJustified(kNameWidth) + QLatin1Char(' ') +
                    QString(line).replace(QStringLiteral("{printable}"), printable) + QLatin1Char('\n');
            name.clear();
        }
    }
    return text;
}

QString tryHelpText()
{
    return QStringLiteral("Try 'kestrovane-report --help'.\n");
}

QString versionText()
{
    return QStringLiteral("kestrovane-report " KESTROVANE_VERSION "\n");
}

} // namespace kv::report
