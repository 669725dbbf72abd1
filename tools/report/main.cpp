// kestrovane-report: prints a day's lists as the program shows them, after
// the same load the program makes when the date is opened.

#include "reportoptions.h"
#include "reportviews.h"

#include "log/logerror.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kv;
using namespace kv::report;

namespace {

void printTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
        for (const ReportView &view : reportViews()) {
            if (view.name != options.view)
                continue;
            QString out;
            for (const QString &line : view.lines(context))
                out += line + QLatin1Char('\n');
            printTo(stdout, out);
        }
    } catch (const LogError &error) {
        printTo(stderr, QStringLiteral("kestrovane-report: %1\n").arg(error.message()));
        return 1;
    }
    return 0;
}
