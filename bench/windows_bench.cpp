// What the observer waits for: each command of the real windows, driven
// offscreen, timed until the window has finished painting what it changed,
// against the core work behind it (loading the day, saving it, making the
// codes, building the summary); the program's start-up against a bare Qt
// window with one label in each of the typefaces the entry window uses; and
// the memory of the window at rest against that bare window. Both kinds of
// day are run: the busy day that goes round a dozen weather states, and a
// varied day whose records are drawn at random from the panel.
//
//   windows_bench [records] [repetitions] [busy|varied]
//   windows_bench --station DIR [records]   (fills DIR with today and the
//                                            days before it, to profile the
//                                            start-up: --startup entry DIR)
//
// Prints medians in milliseconds and each step's ratio to its core work.

#include "busyday.h"
#include "stockwindow.h"
#include "variedday.h"
#include "codes/codeslines.h"
#include "dayfile/dayfileformat.h"
#include "files/filewriting.h"
#include "codes/codestables.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "record/clock.h"
#include "store/daylog.h"
#include "store/daystore.h"
#include "remarks/daylist.h"
#include "summary/summary.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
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
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace kv;

namespace {

// The records of one day of a kind, the `k`th before the selected date,
// spread over the day up to `endMinute`.
struct DayKind {
    const char *name;
    std::function<std::vector<CodeRow>(int records, int k, int endMinute)> make;
};

const DayKind &busyKind()
{
    static const DayKind kind{"busy day (12 weather states)",
                              [](int records, int k, int endMinute) { return bench::busyDay(records, k, endMinute); }};
    return kind;
}

const DayKind &variedKind()
{
    static const DayKind kind{"varied day (states drawn from the panel)", [](int records, int k, int endMinute) {
                                  return bench::variedDay(records, 20261225u + unsigned(k), endMinute);
                              }};
    return kind;
}

// The selected date and the five days before it, each with `records` records.
void fillStation(const DayStore &store, const QDate &date, int records, const DayKind &kind = busyKind())
{
    // Spread over the day up to 23:00, before the clock's "now".
    for (int k = 0; k <= kLookBackDays + 1; ++k)
        store.writeDayFile(date.addDays(-k), kind.make(records, k, 23 * 60));
}

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "windows_bench: %s\n", qUtf8Printable(why));
    std::exit(EXIT_FAILURE);
}

// Every question answered with OK; a failure stops the benchmark.
class AnswerOk final : public Messages {
public:
    void request(const QString &) override {}
    bool confirm(const QString &) override { return true; }
    void inform(const QString &) override {}
    void warn(const QString &text) override { stop(text); }
    void fail(const QString &text) override { stop(text); }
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

// The core work a step is compared with, timed between the runs of the
// steps so that both are measured in the same state of the machine. Every
// step against the same work adds to one pool of samples.
struct CoreWork {
    const char *name;
    std::function<void()> run;
    std::vector<Millis> samples;

    void timeOnce()
    {
        const auto start = Clock::now();
        run();
        samples.push_back(since(start));
    }
};

struct Row {
    const char *step;
    Millis time = 0;  // median of the step until its paint has ended
    Millis paint = 0; // median of painting what it changed (part of time)
    std::vector<CoreWork *> against;
};

// Runs a step `repetitions` times, `prepare` untimed before each. A step
// that opens a modal window ends its own work through modalShown (when the
// window is up); any other step when it returns. Then the next pass of the
// event loop paints; the step's time runs until that paint has ended.
class StepTimer {
public:
    explicit StepTimer(int repetitions) : m_repetitions(repetitions) {}

    Row time(const char *name, const std::function<void()> &step, std::vector<CoreWork *> against,
             const std::function<void()> &prepare = {})
    {
        std::vector<Millis> steps;
        std::vector<Millis> paints;
        for (int i = 0; i < m_repetitions; ++i) {
            for (CoreWork *work : against)
                work->timeOnce();
            if (prepare)
                prepare();
            QCoreApplication::processEvents();
            m_ended = false;
            m_start = Clock::now();
            step();
            if (!m_ended)
                endAndPaint();
            steps.push_back(m_step + m_paint);
            paints.push_back(m_paint);
        }
        return {name, medianOf(steps), medianOf(paints), std::move(against)};
    }

    void modalShown(QDialog &dialog)
    {
        endAndPaint();
        m_ended = true;
        dialog.reject();
    }

private:
    void endAndPaint()
    {
        m_step = since(m_start);
        const auto paintStart = Clock::now();
        QCoreApplication::processEvents();
        m_paint = since(paintStart);
    }

    int m_repetitions;
    bool m_ended = false;
    Clock::time_point m_start;
    Millis m_step = 0;
    Millis m_paint = 0;
};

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
    if (!button)
        stop(QStringLiteral("no %1").arg(QLatin1String(name)));
    return button;
}

void clickLine(QAbstractItemView &list, int row)
{
    const QModelIndex line = list.model()->index(row, 0);
    list.scrollTo(line);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(line).center());
}

// A range of days read as a read-only run of the tool reads it: each date's
// summary from a store that keeps its writes in memory, the days missing
// before the station's made there.
void summariseRange(const QString &dataDir, const QDate &from, const QDate &to)
{
    const DayStore store(dataDir, DiskWrites::KeptInMemory);
    for (QDate date = from; date <= to; date = date.addDays(1))
        openSummary(store, date);
}

// The station's day files without their journals.
void copyDayFiles(const QString &from, const QString &to)
{
    const QDir source(from);
    for (const QString &name : source.entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            stop(QStringLiteral("cannot copy %1").arg(name));
    }
}

void printRows(const std::vector<Row> &rows)
{
    std::printf("%-30s %8s %9s  %-28s %8s %7s\n", "step", "painted", "of paint", "against", "ms", "ratio");
    for (const Row &row : rows) {
        const char *step = row.step;
        for (const CoreWork *work : row.against) {
            const Millis core = medianOf(work->samples);
            if (step)
                std::printf("%-30s %8.2f %9.2f  %-28s %8.2f %7.2f\n", step, row.time, row.paint, work->name, core,
                            row.time / core);
            else
                std::printf("%-30s %8s %9s  %-28s %8.2f %7.2f\n", "", "", "", work->name, core, row.time / core);
            step = nullptr;
        }
    }
}

// The core work the window steps are compared with.
struct Baselines {
    CoreWork load{"load", {}, {}};
    CoreWork loadAndList{"load and its day list", {}, {}};
    CoreWork saveAndLoad{"save and load", {}, {}};
    // The save without its journal work: the day formatted and written with
    // every sync, and loaded by a store that checks nothing.
    CoreWork bareSave{"load, format, write, syncs", {}, {}};
    CoreWork codes{"makeCodes and its lists", {}, {}};
    CoreWork summary{"openSummary", {}, {}};
    // What any modal window of that size costs: made, shown and painted.
    CoreWork bareDialog{"bare dialog, shown, painted", {}, {}};
    CoreWork rangeWithoutJournals{"the range without journals", {}, {}};
};

// The selected date's station: that date and the days before it, each of
// `records` records of a kind, the clock at 23:30 of that date, and every
// question answered with OK.
struct Station {
    Station(int records, const DayKind &kind) : store(dir.path()) { fillStation(store, today, records, kind); }

    QTemporaryDir dir;
    const DayStore store;
    const QDate today{2026, 6, 15};
    const FixedClock clock{QDateTime(today, QTime(23, 30), Qt::UTC)};
    AnswerOk messages;
};

// The entry window wired to the other windows as the program wires it,
// with a printer that prints nothing; a window that would end the program
// stops the benchmark.
std::unique_ptr<EntryWindow> entryWindow(const kv::Clock &clock, const DayStore &store, Messages &messages)
{
    const auto endProgram = [] { stop(QStringLiteral("the window ended the program")); };
    auto window = std::make_unique<EntryWindow>(clock, store, messages, endProgram);
    connectWindowCommands(
        *window, [](const PrintDocument &, const QString &) { return QString(); }, messages, endProgram);
    return window;
}

std::vector<Row> windowSteps(int records, const DayKind &kind, int repetitions, Baselines &core)
{
    Station station(records, kind);
    const DayStore &store = station.store;
    const QDate &today = station.today;
    const FixedClock &clock = station.clock;

    const LoadedDay loaded = loadDay(store, today);
    CoreWork &load = core.load;
    CoreWork &saveAndLoad = core.saveAndLoad;
    CoreWork &codes = core.codes;
    CoreWork &summary = core.summary;
    load.run = [&] { loadDay(store, today); };
    core.loadAndList.run = [&] { dayList(loadDay(store, today).dayLog); };
    saveAndLoad.run = [&] {
        saveDay(store, today, loaded.dayLog);
        loadDay(store, today);
    };
    codes.run = [&] {
        const CodesTables tables = makeCodes(loaded, clock);
        metarLines(tables);
        synopLines(tables);
    };
    summary.run = [&] { openSummary(store, today); };
    const DayStore unchecked(station.dir.path(), DiskWrites::KeptInMemory);
    const QString dayFile = store.dayFilePath(today);
    core.bareSave.run = [&] {
        replaceFile(dayFile, formatDayFile(loaded.dayLog.records()));
        loadDay(unchecked, today);
    };
    core.bareDialog.run = [] {
        QDialog dialog;
        dialog.setFixedSize(twipsToPx(9885), twipsToPx(8460));
        dialog.show();
        QCoreApplication::processEvents();
    };

    const std::unique_ptr<EntryWindow> shown = entryWindow(clock, store, station.messages);
    EntryWindow &window = *shown;
    window.show();
    QCoreApplication::processEvents();
    auto *list = window.findChild<QAbstractItemView *>(QStringLiteral("List1"));

    StepTimer timer(repetitions);
    std::vector<Row> rows;
    const auto press = [&](const char *name) { QTest::mouseClick(command(window, name), Qt::LeftButton); };
    const auto toToday = [&] { press("Command4"); };
    rows.push_back(timer.time(
        "Previous", [&] { press("Command8"); }, {&load, &core.loadAndList}, toToday));
    rows.push_back(timer.time(
        "Next", [&] { press("Command9"); }, {&load, &core.loadAndList}, [&] { press("Command8"); }));
    rows.push_back(timer.time("Today", [&] { press("Command4"); }, {&load, &core.loadAndList}));
    rows.push_back(timer.time("Now", [&] { press("Command11"); }, {&load, &core.loadAndList}));
    int line = 0;
    rows.push_back(timer.time("list click", [&] { clickLine(*list, records - 1 - (line++ % 2)); }, {&load}));
    // The last record recorded again unchanged at its own minute: asked,
    // written and reloaded, the same file every time.
    rows.push_back(timer.time(
        "Record", [&] { press("Command6"); }, {&load, &saveAndLoad, &core.bareSave}, toToday));
    // The deleted record put back as the program would, journaled: a
    // rewrite from outside would make each Delete journal it first.
    const std::vector<CodeRow> original = loadDay(store, today).dayLog.records();
    const auto restore = [&] {
        saveDay(store, today, DayLog(original), JournalKind::Added);
        toToday();
    };
    rows.push_back(timer.time(
        "Delete", [&] { press("Command3"); }, {&load, &saveAndLoad, &core.bareSave}, restore));
    restore();

    QObject watch;
    rows.push_back(timer.time("Codes, until the window is up",
                              [&] {
                                  whenModalShows(&watch, timer);
                                  press("Command7");
                              },
                              {&codes, &core.bareDialog}));
    rows.push_back(timer.time("Summary, until the window is up",
                              [&] {
                                  whenModalShows(&watch, timer);
                                  press("Command12");
                              },
                              {&summary, &core.bareDialog}));
    // The station's days, journaled by now, and 35 missing days before them.
    QTemporaryDir bare;
    copyDayFiles(station.dir.path(), bare.path());
    const QDate first = today.addDays(-40);
    core.rangeWithoutJournals.run = [&] { summariseRange(bare.path(), first, today); };
    rows.push_back(timer.time("read-only range, 41 days", [&] { summariseRange(station.dir.path(), first, today); },
                              {&core.rangeWithoutJournals}));
    // The work runs on this function's station only.
    for (CoreWork *work : {&load, &core.loadAndList, &saveAndLoad, &core.bareSave, &codes, &summary, &core.bareDialog,
                           &core.rangeWithoutJournals})
        work->run = {};
    return rows;
}

// A step of the window beside its floor: the same change made by a stock
// copy of the window, each timed until its paint has ended, one after the
// other in every pass so that both meet the same state of the machine.
struct PairRow {
    const char *step;
    const char *floor;
    Millis stepTime = 0;
    Millis floorTime = 0;
    Millis ratio = 0; // median of the passes' ratios
};

struct Paired {
    std::function<void()> prepare;
    std::function<void()> run;
};

// Readies the state a pass starts from, untimed, with its paint.
void prepare(const Paired &work)
{
    if (work.prepare)
        work.prepare();
    QCoreApplication::processEvents();
}

Millis timedWithPaint(const std::function<void()> &run)
{
    const auto start = Clock::now();
    run();
    QCoreApplication::processEvents();
    return since(start);
}

// The step and its floor each through a function of its own (never merged
// with its twin by the compiler), so that a
// profile (callgrind --toggle-collect='*timedStep*' or '*timedFloor*')
// counts the instructions of each apart.
[[gnu::noipa]] Millis timedStep(const Paired &work)
{
    return timedWithPaint(work.run);
}

[[gnu::noipa]] Millis timedFloor(const Paired &work)
{
    return timedWithPaint(work.run);
}

PairRow timePair(int repetitions, const char *name, const Paired &step, const char *floorName, const Paired &floor)
{
    std::vector<Millis> steps;
    std::vector<Millis> floors;
    std::vector<Millis> ratios;
    for (int i = 0; i < repetitions; ++i) {
        prepare(step);
        steps.push_back(timedStep(step));
        prepare(floor);
        floors.push_back(timedFloor(floor));
        ratios.push_back(steps.back() / floors.back());
    }
    return {name, floorName, medianOf(steps), medianOf(floors), medianOf(ratios)};
}

// A click on one of the day's last lines beside the stock copy clicked on
// the same line of its list and brought to what the window then shows: the
// clicked record's state on the panel, its time and remark.
PairRow listClickPair(QWidget &window, bench::StockWindow &copy, int records, int repetitions)
{
    auto *list = window.findChild<QAbstractItemView *>(QStringLiteral("List1"));
    auto *stockList = copy.window().findChild<QAbstractItemView *>();
    const int first = records - 1;
    const int second = records - 2;
    clickLine(*list, first);
    const bench::Blueprint atFirst = bench::blueprintOf(window);
    clickLine(*list, second);
    const bench::Blueprint atSecond = bench::blueprintOf(window);
    const auto stockClick = [&](int row, const bench::Blueprint &shown) {
        clickLine(*stockList, row);
        copy.bringTo(shown, {});
    };
    return timePair(repetitions, "list click", {[&] { clickLine(*list, first); }, [&] { clickLine(*list, second); }},
                    "stock copy: click, state",
                    {[&] { stockClick(first, atFirst); }, [&] { stockClick(second, atSecond); }});
}

// Opens the codes window, times it until it is up and painted, keeps what
// it shows, and closes it.
[[gnu::noipa]] Millis codesUntilPainted(QPushButton &codesButton, bench::Blueprint &shown)
{
    Clock::time_point start;
    Millis time = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            stop(QStringLiteral("the codes window did not open"));
        QCoreApplication::processEvents();
        time = since(start);
        shown = bench::blueprintOf(*dialog);
        dialog->reject();
    });
    start = Clock::now();
    QTest::mouseClick(&codesButton, Qt::LeftButton);
    return time;
}

// The floor of the codes window: its codes made, and a stock dialog of its
// controls showing them, until painted.
[[gnu::noipa]] Millis stockCodesUntilPainted(const LoadedDay &loaded, const kv::Clock &clock,
                                             const bench::Blueprint &shown)
{
    const auto start = Clock::now();
    const CodesTables tables = makeCodes(loaded, clock);
    bench::StockWindow dialog(shown);
    dialog.bringTo(shown, {metarLines(tables), synopLines(tables)});
    dialog.window().show();
    QCoreApplication::processEvents();
    return since(start);
}

// The commands that load a day and the codes window, each beside the same
// change made by a stock copy: the day loaded, its day list made, the copy
// of the entry window brought to what the window shows then and painted;
// makeCodes with a stock dialog of the codes window's controls.
std::vector<PairRow> floorSteps(int records, const DayKind &kind, int repetitions)
{
    Station station(records, kind);
    const DayStore &store = station.store;
    const QDate &today = station.today;
    const FixedClock &clock = station.clock;
    const std::unique_ptr<EntryWindow> shown = entryWindow(clock, store, station.messages);
    EntryWindow &window = *shown;
    window.show();
    QCoreApplication::processEvents();
    const auto press = [&](const char *name) { QTest::mouseClick(command(window, name), Qt::LeftButton); };

    // What the window shows on each day, to bring the copy to.
    press("Command8");
    const bench::Blueprint dayBefore = bench::blueprintOf(window);
    press("Command4");
    const bench::Blueprint onToday = bench::blueprintOf(window);
    std::printf(
        "stock copy of the entry window: %zu controls (%d labels, %d buttons, %d option buttons, "
        "%d check boxes, %d scroll bars, %d lists)\n",
        onToday.controls.size(), onToday.controlCount(bench::Control::Label),
        onToday.controlCount(bench::Control::PushButton), onToday.controlCount(bench::Control::RadioButton),
        onToday.controlCount(bench::Control::CheckBox), onToday.controlCount(bench::Control::ScrollBar),
        onToday.controlCount(bench::Control::List));
    bench::StockWindow copy(onToday);
    copy.window().show();
    const auto bringCopy = [&](const QDate &date, const bench::Blueprint &to) {
        copy.bringTo(to, {dayListAsStrings(loadDay(store, date).dayLog)});
    };
    const Paired floorToDayBefore{[&] { bringCopy(today, onToday); }, [&] { bringCopy(today.addDays(-1), dayBefore); }};
    const Paired floorToToday{[&] { bringCopy(today.addDays(-1), dayBefore); }, [&] { bringCopy(today, onToday); }};
    const Paired floorTodayAgain{[&] { bringCopy(today, onToday); }, [&] { bringCopy(today, onToday); }};
    const char *floorName = "stock copy: load, list, state";

    std::vector<PairRow> rows;
    rows.push_back(timePair(repetitions, "Previous", {[&] { press("Command4"); }, [&] { press("Command8"); }},
                            floorName, floorToDayBefore));
    rows.push_back(timePair(repetitions, "Next", {[&] { press("Command8"); }, [&] { press("Command9"); }}, floorName,
                            floorToToday));
    rows.push_back(timePair(repetitions, "Today, from the day before",
                            {[&] { press("Command8"); }, [&] { press("Command4"); }}, floorName, floorToToday));
    rows.push_back(timePair(repetitions, "Today, today shown", {[&] { press("Command4"); }, [&] { press("Command4"); }},
                            floorName, floorTodayAgain));
    rows.push_back(listClickPair(window, copy, records, repetitions));

    bench::Blueprint codesShown;
    QPushButton *codesButton = command(window, "Command7");
    codesUntilPainted(*codesButton, codesShown); // once, to learn its controls
    const LoadedDay loaded = loadDay(store, today);
    std::vector<Millis> codes, bareCodes, makeAlone, ratios, aloneRatios;
    for (int i = 0; i < repetitions; ++i) {
        QCoreApplication::processEvents();
        codes.push_back(codesUntilPainted(*codesButton, codesShown));
        QCoreApplication::processEvents();
        bareCodes.push_back(stockCodesUntilPainted(loaded, clock, codesShown));
        const auto alone = Clock::now();
        makeCodes(loaded, clock);
        makeAlone.push_back(since(alone));
        ratios.push_back(codes.back() / bareCodes.back());
        aloneRatios.push_back(codes.back() / makeAlone.back());
    }
    rows.push_back(
        {"Codes, until painted", "makeCodes, stock dialog", medianOf(codes), medianOf(bareCodes), medianOf(ratios)});
    rows.push_back(
        {"Codes, until painted", "makeCodes alone", medianOf(codes), medianOf(makeAlone), medianOf(aloneRatios)});
    return rows;
}

void printPairs(const std::vector<PairRow> &rows)
{
    std::printf("%-30s %8s  %-30s %8s %7s\n", "step", "ms", "floor", "ms", "ratio");
    for (const PairRow &row : rows)
        std::printf("%-30s %8.2f  %-30s %8.2f %7.2f\n", row.step, row.stepTime, row.floor, row.floorTime, row.ratio);
}

// The peak resident memory of this process in kB, from the kernel's own
// count: what the start-up needed at its most, loading included.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The bare window the start-up is compared with: the entry window's size,
// with one label in each typeface that the entry window shows at start-up.
std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(659, 564);
    QFont arial(QStringLiteral("Arial"));
    const auto arialOf = [&arial](qreal points, bool bold) {
        QFont f = arial;
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    };
    const QFont typefaces[] = {arialOf(7.5, false),       arialOf(8.25, true),  arialOf(6, false),
                               timesNewRoman(8.25, true), timesNewRoman(14.25), QApplication::font()};
    int top = 0;
    for (const QFont &typeface : typefaces) {
        auto *label = new QLabel(QStringLiteral("moderate rain"), window.get());
        label->setFont(typeface);
        label->move(8, top += 30);
    }
    return window;
}

// Start-up in a process of its own, until the first window is painted: the
// entry window on the given data directory, or the bare window. Prints the
// memory it then holds.
int startupChild(const QString &mode, const QString &dataDir, int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    SystemClock clock;
    AnswerOk messages;
    if (mode == QLatin1String("bare")) {
        window = bareWindow();
    } else {
        window = entryWindow(clock, DayStore(dataDir), messages);
    }
    window->show();
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakResidentKb());
    std::fflush(stdout);
    // What comes after the first frame is no part of the start-up.
    std::_Exit(0);
}

struct StartUp {
    CoreWork bare{"bare six-typeface window", {}, {}};
    CoreWork empty{"day without records", {}, {}};
    Row onEmpty{"start-up, empty day", 0, 0, {&bare}};
    Row onDay{"start-up, this day", 0, 0, {&bare}};
    std::vector<long> bareKb;
    std::vector<long> emptyKb;
    std::vector<long> dayKb;
};

long medianKb(std::vector<long> kb)
{
    std::sort(kb.begin(), kb.end());
    return kb[kb.size() / 2];
}

void timeStartUp(StartUp &startUp, int records, const DayKind &kind, int repetitions)
{
    QTemporaryDir dayDir;
    QTemporaryDir emptyDir;
    fillStation(DayStore(dayDir.path()), QDateTime::currentDateTimeUtc().date(), records, kind);
    const QString self = QCoreApplication::applicationFilePath();
    const auto run = [&self](const char *mode, const QString &dataDir) {
        QProcess child;
        child.start(self, {QStringLiteral("--startup"), QString::fromLatin1(mode), dataDir});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            stop(QStringLiteral("the start-up child failed"));
        return child.readAllStandardOutput().trimmed().toLong();
    };
    CoreWork day{"day", [&] { startUp.dayKb.push_back(run("entry", dayDir.path())); }, {}};
    startUp.bare.run = [&] { startUp.bareKb.push_back(run("bare", emptyDir.path())); };
    startUp.empty.run = [&] { startUp.emptyKb.push_back(run("entry", emptyDir.path())); };
    for (int i = 0; i < repetitions; ++i) {
        startUp.bare.timeOnce();
        startUp.empty.timeOnce();
        day.timeOnce();
    }
    startUp.onEmpty.time = medianOf(startUp.empty.samples);
    startUp.onDay.time = medianOf(day.samples);
    startUp.bare.run = {};
    startUp.empty.run = {};
}

void runDay(int records, const DayKind &kind, int repetitions, bool pairsOnly)
{
    std::printf("\n%s of %d records, medians of %d runs, %s\n\n", kind.name, records, repetitions,
                qUtf8Printable(QGuiApplication::platformName()));
    Baselines core;
    printPairs(floorSteps(records, kind, repetitions));
    if (pairsOnly)
        return;
    std::printf("\n");
    std::vector<Row> rows = windowSteps(records, kind, repetitions, core);
    StartUp startUp;
    timeStartUp(startUp, records, kind, std::max(5, repetitions / 2));
    rows.push_back(startUp.onEmpty);
    rows.push_back(startUp.onDay);
    printRows(rows);
    const long bare = medianKb(startUp.bareKb);
    const long empty = medianKb(startUp.emptyKb);
    const long day = medianKb(startUp.dayKb);
    std::printf("%-30s %8ld kB  %-21s %8ld kB %6.2f\n", "peak memory, window at rest", day, "window on empty day",
                empty, double(day) / double(empty));
    std::printf("%-30s %8s     %-21s %8ld kB %6.2f\n", "", "", "bare six-typeface window", bare,
                double(day) / double(bare));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && QByteArray(argv[1]) == "--startup")
        return startupChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 1, argv);
    if ((argc == 3 || argc == 4) && QByteArray(argv[1]) == "--station") {
        fillStation(DayStore(QString::fromLocal8Bit(argv[2])), QDateTime::currentDateTimeUtc().date(),
                    argc == 4 ? std::atoi(argv[3]) : 3000);
        return 0;
    }

    const int records = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 21;
    QApplication app(argc, argv);
    const QByteArray only = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    // "pairs" after the day: only the commands beside their floors.
    const bool pairsOnly = argc > 4 && QByteArray(argv[4]) == "pairs";
    for (const DayKind *kind : {&busyKind(), &variedKind()}) {
        if (only.isEmpty() || QByteArray(kind->name).startsWith(only))
            runDay(records, *kind, repetitions, pairsOnly);
    }
    std::printf(
        "\nGoals, painted: Previous, Next and Today at most 1x their stock copy's floor; Codes\n"
        "at most 1x makeCodes with a stock dialog and 6x makeCodes alone; a list click 1x\n"
        "the load (its stock copy's floor is printed beside it); Record and Delete 1.5x\n"
        "(load, format, write, syncs); a read-only range 1.1x the same range without\n"
        "journals; peak memory at rest at most 1.10x the window on an empty day at 3,000\n"
        "records, 1.15x at 10,000. Start-up is counted in instructions by callgrind\n"
        "against the bare window (docs/development.md).\n");
    return 0;
}
