// The first load of a busy day whose file still holds repeated records,
// against the same load once the file is settled, and the formatting of a
// day file. Prints Google Benchmark's table, then the ratio.

#include "busyday.h"
#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "store/daystore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace kv;

namespace {

const QDate kSelectedDate(2026, 6, 15);
constexpr int kRecords = 10000;
// 600 repeats in 10000 records are 3 in every 50, which leaves 9400 records once they are gone.
constexpr int kRepeats = 600;

// The i-th of the busy day's round of weather states.
CodeRow state(int i)
{
    const auto &round = bench::weatherRound();
    CodeRow row;
    // The index wraps: with twelve states in the round, state(12) is state(0) again.
    for (int p : round[static_cast<std::size_t>(i) % round.size()])
        row[p] = 1;
    return row;
}

// A day of `records` records in minute order, of which `repeats` (spread
// over the day) repeat the record before them. The first record differs
// from the day before's last one, so only the repeats go.
std::vector<CodeRow> busyDay(int records, int repeats)
{
    std::vector<CodeRow> day;
    day.reserve(static_cast<std::size_t>(records));
    // Starts at 1 because state(0) is what the day before holds. It moves on only when a new state
    // is drawn, so the record after a repeat still differs from the repeat.
    int distinct = 1;
    for (int i = 0; i < records; ++i) {
        // The whole part of i * repeats / records steps up by one at each repeat, which spreads
        // the repeats evenly and makes their number exact. With 600 in 10000, i = 15 stays at 0
        // (9000 and 9600 over 10000), and i = 16 goes from 0 to 1 (9600 and 10200), so it is the
        // first repeat.
        const bool repeat = (static_cast<long long>(i + 1) * repeats) / records >
                            (static_cast<long long>(i) * repeats) / records;
        CodeRow row = repeat && !day.empty() ? day.back() : state(distinct++);
        // A copied record brings the minute of the one before it, so the minute is set after the
        // copy.
        row.setMinute(static_cast<int>(static_cast<long long>(i) * kMinutesPerDay / records));
        day.push_back(row);
    }
    return day;
}

class Station {
public:
    Station() : m_store(m_dir.path())
    {
        m_store.writeDayFile(kSelectedDate.addDays(-1), {state(0)});
        m_withRepeats = formatDayFile(busyDay(kRecords, kRepeats));
        // As many records as the other file has without its repeats, so both loads end with a day
        // of the same length.
        m_settled = formatDayFile(busyDay(kRecords - kRepeats, 0));
    }
    const DayStore &store() const { return m_store; }
    void put(const QByteArray &bytes) const
    {
        // WriteOnly truncates, so nothing of a longer file put before is left behind. The file is
        // closed on return, before a load opens it.
        QFile file(m_store.dayFilePath(kSelectedDate));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const QByteArray &withRepeats() const { return m_withRepeats; }
    const QByteArray &settled() const { return m_settled; }

private:
    // Declared before m_store, whose constructor takes its path.
    QTemporaryDir m_dir;
    DayStore m_store;
    QByteArray m_withRepeats;
    QByteArray m_settled;
};

Station &station()
{
    // Built at the first call and shared by the load benchmarks, which use the same day file; each
    // therefore puts its own bytes before it loads.
    static Station s;
    return s;
}

void BM_SettledLoad(benchmark::State &state)
{
    const Station &s = station();
    s.put(s.settled());
    for (auto _ : state)
        benchmark::DoNotOptimize(loadDay(s.store(), kSelectedDate));
}

void BM_FirstLoadWithRepeats(benchmark::State &state)
{
    const Station &s = station();
    for (auto _ : state) {
        state.PauseTiming();
        // Put back before every load with the clock stopped, so that each iteration times a first
        // load and not the writing of its input.
        s.put(s.withRepeats());
        state.ResumeTiming();
        const LoadedDay loaded = loadDay(s.store(), kSelectedDate);
        if (loaded.dayCount() != kRecords - kRepeats)
            state.SkipWithError("the repeats were not all removed");
        benchmark::DoNotOptimize(loaded);
    }
}

void BM_FormatDayFile(benchmark::State &state)
{
    const std::vector<CodeRow> day = busyDay(kRecords, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(formatDayFile(day));
}

// The repetitions are what yields the "median" aggregate that RatioReporter looks for.
BENCHMARK(BM_SettledLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FirstLoadWithRepeats)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_FormatDayFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // Single runs have no aggregate name and are passed over.
            if (!run.error_occurred && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto first = reporter.medians.find("BM_FirstLoadWithRepeats");
    const auto settled = reporter.medians.find("BM_SettledLoad");
    // A benchmark filter can leave either median out; then no ratio is printed. Both times are in
    // milliseconds, so they divide directly.
    if (first != reporter.medians.end() && settled != reporter.medians.end()) {
        std::printf("\nFirst load of a %d-record day with %d repeats / the settled load: %.2f (goal: at most 5)\n",
                    kRecords, kRepeats, first->second / settled->second);
    }
    benchmark::Shutdown();
    return 0;
}
