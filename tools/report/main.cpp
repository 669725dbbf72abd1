// kestrovane-report: prints a day's lists as the program shows them, after
// the same load the program makes when the date is opened.

#include "reportoptions.h"
#include "reportviews.h"

#include "log/logerror.h"
#include "print/printer/reportprinter.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace kv;
using namespace kv::report;

namespace {

void printTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Printing needs the GUI side of Qt; without a display it runs offscreen.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    bool printing = false;
    for (int i = 1; i < argc; ++i)
        printing = printing || std::strcmp(argv[i], "--pdf") == 0;
    if (!printing)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    QStringList viewNames;
    for (const ReportView &view : reportViews())
        viewNames << view.name;

    const ParsedOptions parsed = parseReportOptions(arguments, viewNames, DayStore::defaultDataDir());
    if (!parsed.options) {
        printTo(stderr, QStringLiteral("kestrovane-report: %1\n").arg(parsed.problem));
        printTo(stderr, usageText(viewNames));
        return 2;
    }
    const ReportOptions &options = *parsed.options;
    const ReportView &view = *std::find_if(reportViews().begin(), reportViews().end(),
                                           [&](const ReportView &v) { return v.name == options.view; });
    if (!options.pdfPath.isEmpty() && !view.printed) {
        printTo(stderr,
                QStringLiteral("kestrovane-report: the %1 view has no printed report\n").arg(view.name));
        printTo(stderr, usageText(viewNames));
        return 2;
    }

    SystemClock systemClock;
    FixedClock fixedClock(options.now.value_or(QDateTime()));
    const Clock &clock = options.now ? static_cast<const Clock &>(fixedClock) : systemClock;
    if (options.date > clock.todayUtc()) {
        printTo(stderr, QStringLiteral("kestrovane-report: %1 is after today (%2 UTC); "
                                       "no later date can be selected\n")
                            .arg(options.date.toString(Qt::ISODate),
                                 clock.todayUtc().toString(Qt::ISODate)));
        printTo(stderr, usageText(viewNames));
        return 2;
    }

    const DayStore store(options.dataDir);
    const ReportContext context{store, clock, options.date};
    try {
        if (!options.pdfPath.isEmpty()) {
            printReport(view.printed(context), PrintTarget::pdf(options.pdfPath));
            return 0;
        }
        QString out;
        for (const QString &line : view.lines(context))
            out += line + QLatin1Char('\n');
        printTo(stdout, out);
    } catch (const LogError &error) {
        printTo(stderr, QStringLiteral("kestrovane-report: %1\n").arg(error.message()));
        return 1;
    } catch (const PrintError &error) {
        printTo(stderr, QStringLiteral("kestrovane-report: %1\n").arg(error.message()));
        return 1;
    }
    return 0;
}
