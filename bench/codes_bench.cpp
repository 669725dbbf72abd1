// How loading a day and making its codes grow with the number of records,
// measured against the floor of reading the bytes of the files a load reads.
// Prints Google Benchmark's table, then the ratios to the floor.

#include "codes/codeslines.h"
#include "codes/codestables.h"
#include "busyday.h"
#include "store/daylog.h"
#include "store/daystore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace kv;

namespace {

const QDate kSelectedDate(2026, 6, 15);

// A data directory whose selected day and the two days before it hold the
// given number of records each.
class Station {
public:
    explicit Station(int records) : m_store(m_dir.path())
    {
        for (int k = 0; k <= 2; ++k)
            m_store.writeDayFile(kSelectedDate.addDays(-k), bench::busyDay(records, k));
        m_loaded = loadDay(m_store, kSelectedDate); // settle the files once
    }
    const DayStore &store() const { return m_store; }
    const LoadedDay &loaded() const { return m_loaded; }

    // The files a load reads, in its order: the day, the day before, the
    // day before's carried-over state (two days back), and the day's own
    // carried-over state (the day before again).
    QStringList filesALoadReads() const
    {
        return {m_store.dayFilePath(kSelectedDate), m_store.dayFilePath(kSelectedDate.addDays(-1)),
                m_store.dayFilePath(kSelectedDate.addDays(-2)), m_store.dayFilePath(kSelectedDate.addDays(-1))};
    }

private:
    QTemporaryDir m_dir;
    DayStore m_store;
    LoadedDay m_loaded;
};

Station &station(int records)
{
    static std::map<int, std::unique_ptr<Station>> stations;
    auto &slot = stations[records];
    if (!slot)
        slot = std::make_unique<Station>(records);
    return *slot;
}

const FixedClock &pastDayClock()
{
    static const FixedClock clock(QDateTime(kSelectedDate.addDays(1), QTime(12, 0), Qt::UTC));
    return clock;
}

void BM_ReadDayFiles(benchmark::State &state)
{
    const Station &s = station(static_cast<int>(state.range(0)));
    const QStringList files = s.filesALoadReads();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot open a day file");
            bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Setdate(benchmark::State &state)
{
    const Station &s = station(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDay(s.store(), kSelectedDate));
}

void BM_Makecodes(benchmark::State &state)
{
    const Station &s = station(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(makeCodes(s.loaded(), pastDayClock()));
}

void BM_CodesLists(benchmark::State &state)
{
    const Station &s = station(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CodesTables tables = makeCodes(s.loaded(), pastDayClock());
        benchmark::DoNotOptimize(metarLines(tables));
        benchmark::DoNotOptimize(synopLines(tables));
    }
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int records : {10, 100, 1000, 10000})
        b->Arg(records);
    // The median of five runs, as a busy machine makes single runs jumpy.
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_ReadDayFiles)->Apply(sizes);
BENCHMARK(BM_Setdate)->Apply(sizes);
BENCHMARK(BM_Makecodes)->Apply(sizes);
BENCHMARK(BM_CodesLists)->Apply(sizes);

// Keeps every run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || (!run.aggregate_name.empty() && run.aggregate_name != "median"))
                continue;
            const std::string name = run.run_name.function_name;
            const std::string args = run.run_name.args;
            times[name][std::stoi(args)] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const
    {
        const auto floorIt = times.find("BM_ReadDayFiles");
        if (floorIt == times.end())
            return;
        std::printf("\nRatio to the floor (reading the bytes of the files a load reads):\n");
        std::printf("%8s %12s %10s %10s %10s\n", "records", "floor us", "loadDay", "makeCodes", "lists");
        for (const auto &[records, floor] : floorIt->second) {
            const auto ratio = [&](const char *what) {
                const auto it = times.find(what);
                if (it == times.end() || !it->second.count(records))
                    return 0.0;
                return it->second.at(records) / floor;
            };
            std::printf("%8d %12.1f %10.2f %10.2f %10.2f\n", records, floor, ratio("BM_Setdate"), ratio("BM_Makecodes"),
                        ratio("BM_CodesLists"));
        }
    }

    std::map<std::string, std::map<int, double>> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
