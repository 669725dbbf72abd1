// What the observer waits for on a busy day: each command of the real
// windows, driven offscreen on a day of 3,000 records, against the core work
// behind it (loading the day, making the codes, building the summary), and
// the program's start-up against a bare Qt window.
//
//   windows_bench [records] [repetitions]
//
// Prints the median time of every step in milliseconds and its ratio to
// its core work.

#include "codes/codeslines.h"
#include "codes/codestables.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "log/clock.h"
#include "log/daylog.h"
#include "log/daystore.h"
#include "summary/summary.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace kv;

namespace {

// A round of weather states that a busy day might cycle through; no two
// neighbours are equal, so a load collapses nothing.
const std::vector<std::vector<int>> &weatherRound()
{
    static const std::vector<std::vector<int>> round = {
        {1, 12, 15, 34},
        {3, 8, 43, 12, 16, 70, 34},
        {3, 9, 43, 12, 16, 70, 34},
        {3, 10, 41, 43, 14, 15, 34},
        {3, 9, 41, 48, 14, 53, 15, 34},
        {2, 7, 13, 15, 34},
        {3, 8, 42, 12, 20, 39, 34},
        {3, 9, 44, 38, 12, 30, 32, 34},
        {1, 12, 27, 33, 40, 37},
        {3, 8, 42, 50, 12, 18, 34},
        {1, 12, 24, 69, 70, 89, 35, 67},
        {1, 12, 15, 36, 87, 51},
    };
    return round;
}

std::vector<CodeRow> busyDay(int records, int shift)
{
    const auto &round = weatherRound();
    std::vector<CodeRow> day;
    day.reserve(std::size_t(records));
    for (int i = 0; i < records; ++i) {
        CodeRow row;
        for (int p : round[std::size_t((i + shift) % int(round.size()))])
            row[p] = 1;
        // Spread over the day up to 23:00, before the clock's "now".
        row.setMinute(int(qint64(i) * 23 * 60 / records));
        day.push_back(row);
    }
    return day;
}

// The selected date and the five days before it, each with `records` records.
void fillStation(const DayStore &store, const QDate &date, int records)
{
    for (int k = 0; k <= kLookBackDays + 1; ++k)
        store.writeDayFile(date.addDays(-k), busyDay(records, k));
}

// Every question answered with OK; a failure stops the benchmark.
class AnswerOk final : public Messages {
public:
    void request(const QString &) override {}
    bool confirm(const QString &) override { return true; }
    void inform(const QString &) override {}
    void fail(const QString &text) override
    {
        std::fprintf(stderr, "windows_bench: %s\n", qUtf8Printable(text));
        std::exit(EXIT_FAILURE);
    }
};

using Millis = double;
using Clock = std::chrono::steady_clock;

Millis since(Clock::time_point start)
{
    return std::chrono::duration<Millis, std::milli>(Clock::now() - start).count();
}

Millis medianOf(std::vector<Millis> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The medians of a step: the step itself, and painting what it changed.
struct Timing {
    Millis step = 0;
    Millis paint = 0;
};

// Runs `step` `repetitions` times, `prepare` untimed before each. A step
// that opens a modal window ends its own timing through `stepEnded` (called
// when the window is up, before it is painted); any other step ends when it
// returns. Painting is what the next pass of the event loop does.
class StepTimer {
public:
    explicit StepTimer(int repetitions) : m_repetitions(repetitions) {}

    Timing time(const std::function<void()> &step, const std::function<void()> &prepare = {})
    {
        std::vector<Millis> steps;
        std::vector<Millis> paints;
        for (int i = 0; i < m_repetitions; ++i) {
            if (prepare)
                prepare();
            QCoreApplication::processEvents();
            m_ended = false;
            m_start = Clock::now();
            step();
            if (!m_ended) {
                stepEnded();
                QCoreApplication::processEvents();
                m_paint = since(m_paintStart);
            }
            steps.push_back(m_step);
            paints.push_back(m_paint);
        }
        return {medianOf(steps), medianOf(paints)};
    }

    // For a modal window: the step has ended when it is up; it is painted
    // and closed here.
    void modalShown(QDialog &dialog)
    {
        stepEnded();
        QCoreApplication::processEvents();
        m_paint = since(m_paintStart);
        m_ended = true;
        dialog.reject();
    }

private:
    void stepEnded()
    {
        m_step = since(m_start);
        m_paintStart = Clock::now();
    }

    int m_repetitions;
    bool m_ended = false;
    Clock::time_point m_start;
    Clock::time_point m_paintStart;
    Millis m_step = 0;
    Millis m_paint = 0;
};

Millis coreTime(int repetitions, const std::function<void()> &work)
{
    std::vector<Millis> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(since(start));
    }
    return medianOf(times);
}

struct Row {
    const char *what;
    Timing timing;
    Millis core;
    const char *coreName;
};

void printRows(const std::vector<Row> &rows)
{
    std::printf("%-30s %9s %7s %9s  %s\n", "step", "ms", "ratio", "paint ms", "against");
    for (const Row &r : rows)
        std::printf("%-30s %9.2f %7.2f %9.2f  %s, %.2f ms\n", r.what, r.timing.step, r.timing.step / r.core,
                    r.timing.paint, r.coreName, r.core);
}

// Hands the modal window that the next command opens to the timer.
void whenModalShows(QObject *context, StepTimer &timer)
{
    QTimer::singleShot(0, context, [context, &timer] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            timer.modalShown(*dialog);
        else
            whenModalShows(context, timer);
    });
}

QPushButton *command(QWidget &window, const char *name)
{
    auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    if (!button) {
        std::fprintf(stderr, "windows_bench: no %s\n", name);
        std::exit(EXIT_FAILURE);
    }
    return button;
}

void clickLine(QListWidget &list, int row)
{
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

void rewrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "windows_bench: cannot rewrite %s\n", qUtf8Printable(path));
        std::exit(EXIT_FAILURE);
    }
}

std::vector<Row> entryWindowSteps(int records, int repetitions)
{
    QTemporaryDir dir;
    const DayStore store(dir.path());
    const QDate today(2026, 6, 15);
    fillStation(store, today, records);
    const FixedClock clock(QDateTime(today, QTime(23, 30), Qt::UTC));
    AnswerOk messages;

    const Millis load = coreTime(repetitions, [&] { loadDay(store, today); });
    const LoadedDay loaded = loadDay(store, today);
    const Millis saveAndLoad = coreTime(repetitions, [&] {
        saveDay(store, today, loaded.dayLog);
        loadDay(store, today);
    });
    const Millis codes = coreTime(repetitions, [&] {
        const CodesTables tables = makeCodes(loaded, clock);
        metarLines(tables);
        synopLines(tables);
    });
    const Millis summary = coreTime(repetitions, [&] { openSummary(store, today); });

    const auto endProgram = [] { std::exit(EXIT_FAILURE); };
    EntryWindow window(clock, store, messages, endProgram);
    connectWindowCommands(window, [](const PrintDocument &) {}, messages, endProgram);
    window.show();
    QCoreApplication::processEvents();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));

    StepTimer timer(repetitions);
    std::vector<Row> rows;
    const auto press = [&](const char *name) { QTest::mouseClick(command(window, name), Qt::LeftButton); };
    const auto toToday = [&] { press("Command4"); };
    rows.push_back({"Previous", timer.time([&] { press("Command8"); }, toToday), load, "load"});
    rows.push_back({"Next", timer.time([&] { press("Command9"); }, [&] { press("Command8"); }), load, "load"});
    rows.push_back({"Today", timer.time([&] { press("Command4"); }), load, "load"});
    rows.push_back({"Now", timer.time([&] { press("Command11"); }), load, "load"});
    int line = 0;
    rows.push_back({"list click", timer.time([&] { clickLine(*list, records - 1 - (line++ % 2)); }), load, "load"});
    // The last record recorded again unchanged at its own minute: asked,
    // written and reloaded, the same file every time.
    const Timing record = timer.time([&] { press("Command6"); }, toToday);
    rows.push_back({"Record", record, load, "load"});
    rows.push_back({"Record", record, saveAndLoad, "save and load"});
    const QByteArray original = store.readDayFile(today);
    const Timing deletion = timer.time([&] { press("Command3"); }, [&] {
        rewrite(store.dayFilePath(today), original);
        toToday();
    });
    rows.push_back({"Delete", deletion, load, "load"});
    rows.push_back({"Delete", deletion, saveAndLoad, "save and load"});
    rewrite(store.dayFilePath(today), original);
    toToday();

    QObject watch;
    rows.push_back({"Codes", timer.time([&] {
                        whenModalShows(&watch, timer);
                        press("Command7");
                    }),
                    codes, "makeCodes and its lists"});
    rows.push_back({"Summary", timer.time([&] {
                        whenModalShows(&watch, timer);
                        press("Command12");
                    }),
                    summary, "openSummary"});
    return rows;
}

// Start-up: the time from starting a process to its first window painted,
// for the entry window on a busy today and for a bare Qt window.
int startupChild(const QString &mode, const QString &dataDir, int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    SystemClock clock;
    AnswerOk messages;
    if (mode == QLatin1String("bare")) {
        window = std::make_unique<QWidget>();
        window->setFixedSize(659, 564);
    } else {
        const auto endProgram = [] { std::exit(EXIT_FAILURE); };
        auto entry = std::make_unique<EntryWindow>(clock, DayStore(dataDir), messages, endProgram);
        connectWindowCommands(*entry, [](const PrintDocument &) {}, messages, endProgram);
        window = std::move(entry);
    }
    window->show();
    QCoreApplication::processEvents();
    std::fflush(stdout);
    std::_Exit(0);
}

Millis startup(const QString &self, const QString &mode, const QString &dataDir, int repetitions)
{
    return coreTime(repetitions, [&] {
        QProcess child;
        child.start(self, {QStringLiteral("--startup"), mode, dataDir});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "windows_bench: start-up child failed\n");
            std::exit(EXIT_FAILURE);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--startup")
        return startupChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1, argv);

    const int records = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 15;
    QApplication app(argc, argv);

    std::printf("Windows on a day of %d records, median of %d runs\n\n", records, repetitions);
    std::vector<Row> rows = entryWindowSteps(records, repetitions);

    QTemporaryDir startupDir;
    fillStation(DayStore(startupDir.path()), QDateTime::currentDateTimeUtc().date(), records);
    const QString self = QCoreApplication::applicationFilePath();
    const Millis bare = startup(self, QStringLiteral("bare"), startupDir.path(), repetitions);
    const Millis entry = startup(self, QStringLiteral("entry"), startupDir.path(), repetitions);
    rows.push_back({"start-up, first window shown", {entry, 0}, bare, "bare Qt window"});
    printRows(rows);
    std::printf("\nGoals: every entry-window command and Codes, Summary at most 3x their core work;\n"
                "start-up at most 1.5x a bare Qt window.\n");
    return 0;
}
