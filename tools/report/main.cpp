// kestrovane-report: prints a day's lists as the program shows them, after
// the same load the program makes when the date is opened.

#include "asof.h"
#include "journalviews.h"
#include "pdffile.h"
#include "pdfprinting.h"
#include "pdftarget.h"
#include "reportoptions.h"
#include "reportviews.h"
#include "stationaccess.h"

#include "cli/standardoutput.h"

#include "cli/echoedargument.h"
#include "dayfile/logerror.h"
#include "platform/filesystem.h"
#include "platform/signals.h"
#include "print/printerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kv;
using namespace kv::report;

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void printTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void printProblem(const QString &problem)
{
    printTo(stderr, QStringLiteral("kestrovane-report: %1\n").arg(problem));
}

QtMessageHandler g_qtMessages = nullptr;

// The offscreen printer asks Qt where the user's runtime directory is and
// never uses it; a tool run by root or a nightly job has none set, and
// Qt's warning about that would be noise on every printing run.
void withoutRuntimeDirectoryWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_qtMessages(type, context, message);
}

// Printing needs the GUI side of Qt; without a display it runs offscreen.
// Only a run that prints loads it, so that no other run pays for it or
// shows its warnings.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[], bool printing)
{
    if (!printing)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtMessages = qInstallMessageHandler(withoutRuntimeDirectoryWarning);
    return makePrintingApplication(argc, argv);
}

// Standard output is the one place where the tool may wait (on a full
// pipe), so only there may SIGINT, SIGTERM or SIGHUP interrupt it; all else,
// the saves above all, runs with them held back.
bool writeOutput(StandardOutput &output, const QByteArray &bytes)
{
    platform::letEndingSignalsThrough();
    const bool written = output.write(bytes);
    platform::holdBackEndingSignals();
    return written;
}

// Nothing of that name is there (a path the system cannot look at, or one
// that holds bytes that are not UTF-8, is another fault, said by the load).
bool isMissing(const QString &path)
{
    return !path.contains(QChar::ReplacementCharacter) && platform::leadsNowhere(path);
}

// The arguments as QCoreApplication would give them.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The listing of one date as text: after a line naming the date when a
// range is listed.
QByteArray textOf(const ReportView &view, const ReportContext &context, bool headed)
{
    QString out;
    if (headed)
        out += QStringLiteral("# %1\n").arg(context.date.toString(Qt::ISODate));
    for (const QString &line : view.lines(context))
        out += line + QLatin1Char('\n');
    return out.toUtf8();
}

// The listing of one date as one line of JSON.
QByteArray jsonOf(const ReportView &view, const ReportContext &context)
{
    QJsonObject object = view.json(context);
    object.insert(QStringLiteral("date"), context.date.toString(Qt::ISODate));
    object.insert(QStringLiteral("view"), view.name);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The listing of one date as CSV: the header row only before the first.
QByteArray csvOf(const ReportView &view, const ReportContext &context, bool first)
{
    const QByteArray csv = report::csvOf(view.table(context));
    return first ? csv : csv.mid(csv.indexOf('\n') + 1);
}

// `first`: nothing has been listed before this date.
QByteArray listingOf(const ReportOptions &options, const ReportView &view, const ReportContext &context, bool first)
{
    switch (options.format) {
    case OutputFormat::Json:
        return jsonOf(view, context);
    case OutputFormat::Csv:
        return csvOf(view, context, first);
    case OutputFormat::Text:
        break;
    }
    return textOf(view, context, options.dateRange);
}

// Ends a run whose listing went to standard output.
int closeOutput(StandardOutput &output, int status)
{
    platform::letEndingSignalsThrough();
    const bool closed = output.close();
    platform::holdBackEndingSignals();
    if (!closed) {
        // A signal that cut the output short ends the tool by itself.
        if (platform::endingSignal() == 0)
            printProblem(output.failure());
        return kExitFailure;
    }
    return status;
}

// The line that names a date left out of a range: the fault of its own day
// file as it stands, or the fault its load met in a day before it (which
// the days after a damaged day all read).
QString leftOutDate(const DayStore &store, const QDate &date, const LogError &error)
{
    if (error.message().contains(QDir::toNativeSeparators(store.dayFilePath(date))))
        return error.message();
    return QStringLiteral("%1 was not listed: %2").arg(date.toString(Qt::ISODate), error.message());
}

// Another program writes to the data directory now (reached through a
// second mount): the range ends at `date`, and nothing more is written.
int endRangeDisplaced(StandardOutput &output, const DataDirLock &lock, const QDate &date)
{
    const int closed = closeOutput(output, kExitFailure);
    printProblem(QStringLiteral("%1; the listing ends before %2, and nothing more was written")
                     .arg(lock.problem(), date.toString(Qt::ISODate)));
    return closed;
}

// Ends the tool by the signal that was noted, if one was; `status` otherwise.
int statusUnlessSignalled(int status)
{
    platform::letEndingSignalsThrough();
    if (const int signal = platform::endingSignal())
        platform::endBySignal(signal);
    return status;
}

// A long range keeps the lock file standing between its dates too, not only
// before each save.
int listDates(const ReportOptions &options, const ReportView &view, const StationAccess &station, const Clock &clock,
              DaysAsOf *asOf)
{
    const DayStore &store = station.store;
    StandardOutput output;
    int status = 0;
    bool listed = false;
    for (QDate date = options.firstDate; date <= options.lastDate; date = date.addDays(1)) {
        // What a store kept in memory for the dates behind is never read
        // again: the summary's load of the day before reaches back five
        // days, and nothing further. A range of any length stays small.
        store.forgetKeptWritesBefore(date.addDays(-(kLookBackDays + 1)));
        if (station.lock && !station.lock->restore() && station.lock->displaced())
            return endRangeDisplaced(output, *station.lock, date);
        QByteArray listing;
        try {
            if (asOf)
                asOf->prepareFor(date);
            listing = listingOf(options, view, ReportContext{store, clock, date}, !listed);
        } catch (const LogError &error) {
            if (station.lock && station.lock->displaced())
                return endRangeDisplaced(output, *station.lock, date);
            // The dates listed before the failing one stay listed; with
            // --keep-going the dates after it are listed too.
            if (!options.keepGoing) {
                const int closed = closeOutput(output, kExitFailure);
                printProblem(error.message());
                return closed;
            }
            printProblem(leftOutDate(store, date, error));
            status = kExitFailure;
            continue;
        }
        listed = true;
        const bool written = writeOutput(output, listing);
        if (platform::endingSignal() != 0)
            return kExitFailure; // main ends the tool by the signal
        if (!written)
            return closeOutput(output, kExitFailure);
    }
    return closeOutput(output, status);
}

// The PDF's title names the station's program, the report and its date.
PdfInfo pdfInfoOf(const ReportView &view, const QDate &date)
{
    return {QStringLiteral("Kestrovane \u2014 %1, %2").arg(view.printedTitle, date.toString(Qt::ISODate)),
            QStringLiteral("kestrovane-report " KESTROVANE_VERSION)};
}

int printDate(const ReportOptions &options, const ReportView &view, const DayStore &store, const Clock &clock,
              DaysAsOf *asOf)
{
    try {
        if (asOf)
            asOf->prepareFor(options.firstDate);
        const PrintDocument report = view.printed(ReportContext{store, clock, options.firstDate});
        QByteArray document;
        try {
            document = layOutPdf(report, pdfInfoOf(view, options.firstDate));
        } catch (const PrintError &error) {
            throw PrintError(
                QStringLiteral("The PDF file %1 cannot be written: %2").arg(options.pdfPath, error.message()));
        }
        // Decided again on what is there now, after the load.
        PdfTarget(options.pdfPath, options.dataDir).write(document);
    } catch (const PdfRefusal &refusal) {
        printProblem(refusal.message());
        return kExitUsage;
    } catch (const LogError &error) {
        printProblem(error.message());
        return kExitFailure;
    } catch (const PrintError &error) {
        printProblem(error.message());
        return kExitFailure;
    }
    return 0;
}

// A view made by loading the days: on the station's files under its lock,
// or in memory.
int runView(const ReportOptions &options, const ReportView &view, const Clock &clock)
{
    // The days as they stood earlier are derived in memory, under no lock.
    StationAccess station = openStation(options.dataDir, options.readOnly || options.asOf);
    // The journal entries are stamped by the computer's clock, never --now.
    SystemClock journalClock;
    station.store.setJournalAuthor(journalClock, QStringLiteral("kestrovane-report"));
    for (const QString &notice : station.notices)
        printProblem(notice);
    std::optional<DaysAsOf> asOf;
    if (options.asOf)
        asOf.emplace(station.store, *options.asOf);
    DaysAsOf *const daysAsOf = asOf ? &*asOf : nullptr;
    const int status = !options.pdfPath.isEmpty() ? printDate(options, view, station.store, clock, daysAsOf)
                                                  : listDates(options, view, station, clock, daysAsOf);
    station.lock.reset();
    return status;
}

// Every view's name, those made by loading the days and those read from
// the journals.
QStringList allViewNames()
{
    return viewNames() + journalViewNames();
}

} // namespace

int main(int argc, char *argv[])
{
    // Under a file-size limit a write past it then fails and is reported,
    // instead of the signal ending the tool without a word.
    platform::letWritesPastTheSizeLimitFail();
    // SIGINT, SIGTERM and SIGHUP end the tool as its own end does: the lock
    // let go, no half-made file left behind; and so does SIGPIPE, when the
    // reader of the listing goes away (`| head -1`).
    platform::installEndingSignals(platform::InterruptedCalls::Fail, platform::BrokenPipe::Ends);
    platform::holdBackEndingSignals();

    const auto usageError = [](const QString &problem) {
        printProblem(problem);
        printTo(stderr, tryHelpText());
        return kExitUsage;
    };

    // The command line is read before Qt starts, which takes no options from it.
    const ParsedOptions parsed = parseReportOptions(argumentsOf(argc, argv), allViewNames(),
                                                    DayStore::defaultDataDir());
    if (parsed.request != Request::Report) {
        StandardOutput output;
        const QString text = parsed.request == Request::Help ? usageText({allViewNames(), printableViewNames()})
                                                             : versionText();
        output.write(text.toUtf8());
        return statusUnlessSignalled(closeOutput(output, 0));
    }
    if (const QString problem = undecodableArgument(argc, argv); !problem.isEmpty())
        return usageError(problem);
    if (!parsed.options)
        return usageError(parsed.problem);
    const ReportOptions &options = *parsed.options;
    const bool journalView = isJournalView(options.view);
    const auto view = std::find_if(reportViews().begin(), reportViews().end(),
                                   [&](const ReportView &v) { return v.name == options.view; });
    const bool printing = !options.pdfPath.isEmpty();
    if (printing && (journalView || !view->printed))
        return usageError(QStringLiteral("the %1 view has no printed report").arg(options.view));

    SystemClock systemClock;
    FixedClock fixedClock(options.now.value_or(QDateTime()));
    const Clock &clock = options.now ? static_cast<const Clock &>(fixedClock) : systemClock;
    if (options.lastDate > clock.todayUtc()) {
        return usageError(QStringLiteral("%1 is after today (%2 UTC); no later date can be selected")
                              .arg(options.lastDate.toString(Qt::ISODate), clock.todayUtc().toString(Qt::ISODate)));
    }
    // A reader is pointed at the option, not asked to make the directory.
    if (isMissing(options.dataDir)) {
        printProblem(QStringLiteral("the data directory %1 does not exist; check --data-dir")
                         .arg(echoedArgument(QDir::toNativeSeparators(options.dataDir))));
        return kExitFailure;
    }
    if (printing) {
        // Refused before the load, which would change the data directory.
        try {
            PdfTarget(options.pdfPath, options.dataDir);
        } catch (const PdfRefusal &refusal) {
            return usageError(refusal.message());
        } catch (const PrintError &error) {
            printProblem(error.message());
            return kExitFailure;
        }
    }

    std::unique_ptr<QCoreApplication> app;
    try {
        app = makeApplication(argc, argv, printing);
    } catch (const PrintError &error) {
        printProblem(error.message());
        return kExitFailure;
    }
    return statusUnlessSignalled(journalView ? runJournalView(options) : runView(options, *view, clock));
}
