// The report tool's whole process, in CPU time, against a bare
// QCoreApplication that reads the same day files: what a script pays for
// each listing of a short day. Qt Core only.
//
//   tool_bench [records] [runs] [tool]
//
// Prints the medians in milliseconds of CPU time and the tool's ratio.

#include "busyday.h"
#include "store/daylog.h"
#include "store/daystore.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kv;

namespace {

const QDate kDate(2026, 6, 15);

// The selected date and the days its load reads.
QList<QDate> readDates()
{
    QList<QDate> dates;
    for (int k = 0; k <= kLookBackDays; ++k)
        dates << kDate.addDays(-k);
    return dates;
}

// The bare process: Qt Core started, the same files read, nothing made.
int bareChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const DayStore store(QString::fromLocal8Bit(argv[2]));
    qsizetype bytes = 0;
    for (const QDate &date : readDates())
        bytes += store.readDayFile(date).size();
    return bytes >= 0 ? 0 : 1;
}

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double cpuOf(const QString &program, const QStringList &arguments)
{
    const double before = childrenCpuMs();
    QProcess child;
    child.start(program, arguments);
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
        std::fprintf(stderr, "tool_bench: %s failed: %s\n", qUtf8Printable(program),
                     child.readAllStandardError().constData());
        std::exit(EXIT_FAILURE);
    }
    return childrenCpuMs() - before;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--bare")
        return bareChild(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 10;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 41;
    QCoreApplication app(argc, argv);
    const QString tool = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(KESTROVANE_REPORT_TOOL);

    QTemporaryDir dir;
    const DayStore store(dir.path());
    for (const QDate &date : readDates())
        store.writeDayFile(date, bench::busyDay(records, int(date.daysTo(kDate)), 23 * 60));
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList common{QStringLiteral("--data-dir"), dir.path(),
                             QStringLiteral("--date"),     kDate.toString(Qt::ISODate),
                             QStringLiteral("--now"),      QStringLiteral("2026-06-15T23:30:00"),
                             QStringLiteral("--read-only")};
    std::printf("kestrovane-report on a day of %d records, CPU time, medians of %d runs\n\n", records, runs);
    std::printf("%-26s %8s %8s %7s\n", "view", "tool ms", "bare ms", "ratio");
    for (const char *view : {"remarks", "codes", "summary"}) {
        std::vector<double> toolRuns;
        std::vector<double> bareRuns;
        for (int i = 0; i < runs; ++i) {
            bareRuns.push_back(cpuOf(self, {QStringLiteral("--bare"), dir.path()}));
            toolRuns.push_back(cpuOf(tool, common + QStringList{QString::fromLatin1(view)}));
        }
        const double toolMs = median(toolRuns);
        const double bareMs = median(bareRuns);
        std::printf("%-26s %8.2f %8.2f %7.2f\n", view, toolMs, bareMs, toolMs / bareMs);
    }
    std::printf("\nGoal: at most 1.5x the bare QCoreApplication on a 10-record day.\n");
    return 0;
}
