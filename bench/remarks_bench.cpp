// The day list of a varied busy day (nearly every record a weather state of
// its own) and of a day that goes round a dozen states: what every date
// command of the entry window builds after its load. Prints Google
// Benchmark's table.

#include "store/daylog.h"
#include "remarks/daylist.h"
#include "variedday.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kv;

namespace {

constexpr int kRecords = 3000;

DayLog variedLog()
{
    return DayLog(bench::variedDay(kRecords, 20, kMinutesPerDay));
}

// The varied day's first twelve states, round and round.
DayLog roundLog()
{
    std::vector<CodeRow> records = bench::variedDay(kRecords, 20, kMinutesPerDay);
    for (std::size_t i = 12; i < records.size(); ++i)
        records[i].copyCodesFrom(records[i % 12]);
    return DayLog(std::move(records));
}

void dayListOf(benchmark::State &state, const DayLog &log)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(dayList(log));
}

void BM_DayListVaried(benchmark::State &state)
{
    dayListOf(state, variedLog());
}
BENCHMARK(BM_DayListVaried)->Unit(benchmark::kMicrosecond);

void BM_DayListRound(benchmark::State &state)
{
    dayListOf(state, roundLog());
}
BENCHMARK(BM_DayListRound)->Unit(benchmark::kMicrosecond);

} // namespace

// The varied day is drawn by clicking through a real entry panel, offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
