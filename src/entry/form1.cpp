/*
 * Runs the entry window: it holds one loaded day in m_day, with a selected row and a selected
 * minute, and keeps the list, time bar, labels and panel in step with them. Each load passes
 * through reloadWith, which resets the panel, replaces m_day, refills the list and selects the
 * last row. Row 0 is the carried-over row, so records start at row 1. Edits go to the store first,
 * and the window then shows the day that comes back from it.
 */
#include "entry/form1.h"

#include "entry/datetexts.h"
#include "entry/form1layout.h"
#include "entry/messages.h"
#include "entry/recordcase.h"
#include "entry/timelimits.h"
#include "log/logerror.h"
#include "remarks/atod.h"
#include "remarks/daylist.h"
#include "units/screencentre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

namespace kv {

Form1::Form1(const Clock &clock, DayStore store, Messages &messages, std::function<void()> endProgram,
             QWidget *parent)
    : QWidget(parent), m_clock(clock), m_store(std::move(store)), m_messages(messages),
      m_endProgram(std::move(endProgram)), m_timer(this)
{
    onQuit = [] { QCoreApplication::quit(); };
    // The controls must exist before this point's successors run, since the lookups below find
    // them by object name.
    buildForm1Controls(this);
    m_panel = new Panel(this);
    m_label1 = findChild<QLabel *>(QStringLiteral("Label1"));
    m_label2 = findChild<QLabel *>(QStringLiteral("Label2"));
    m_label3 = findChild<QLabel *>(QStringLiteral("Label3"));
    m_list = findChild<QListWidget *>(QStringLiteral("List1"));
    m_scroll = findChild<QScrollBar *>(QStringLiteral("HScroll1"));

    const auto command = [this](const char *name, void (Form1::*run)()) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, run] { (this->*run)(); });
    };
    command("Command1", &Form1::process);
    command("Command3", &Form1::deleteRow);
    command("Command4", &Form1::today);
    command("Command5", &Form1::about);
    command("Command6", &Form1::recordPanel);
    command("Command8", &Form1::previousDay);
    command("Command9", &Form1::nextDay);
    command("Command11", &Form1::now);
    // The hook is read through the member pointer at the click, so a function assigned after
    // construction is the one that runs.
    const auto hook = [this](const char *name, std::function<void()> Form1::*run) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, run] { (this->*run)(); });
    };
    hook("Command2", &Form1::onQuit);
    hook("Command7", &Form1::onCodes);
    hook("Command10", &Form1::onPrint);
    hook("Command12", &Form1::onSummary);

    connect(m_scroll, &QScrollBar::valueChanged, this, &Form1::scrolled);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            selectRow(row);
    });
    // Pressing the row that is already current emits no currentRowChanged, so it is handled here.
    // With row 3 current, a press on 3 matches m_rowAtPress and loads the row again; a press on 5
    // does not match, and currentRowChanged has already selected it.
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row == m_rowAtPress)
            selectRow(row);
        m_rowAtPress = -1;
    });
    // The filter installed last runs first, so m_rowAtPress is taken before the list moves its
    // current row.
    m_list->viewport()->installEventFilter(this);

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Form1::clockTick);

    centreOnScreen(*this);

    // The day is loaded before the first tick because clockTick reads m_day and the selected row.
    setdate(m_clock.todayUtc());
    clockTick();
    m_timer.start();
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowAtPress = m_list->currentRow();
    return QWidget::eventFilter(watched, event);
}

// Minute of the UTC day, 0 to 1439: 13:45 gives 825.
int Form1::nowMinute() const
{
    const QTime t = m_clock.nowUtc().time();
    return t.hour() * 60 + t.minute();
}

void Form1::clockTick()
{
    setWindowTitle(clockCaption(m_clock.nowUtc()));
    // While today's last row is selected, the bar's upper end follows the clock. A maximum below
    // the current value would pull the value down and, through scrolled, change the selected time;
    // std::max prevents that.
    if (m_selIndex == m_day.dayCount() && onToday())
        m_scroll->setMaximum(std::max(nowMinute(), m_scroll->value()));
}

// Loading.

void Form1::setdate(const QDate &date)
{
    m_selectedDate = date;
    reloadWith([this] { return kv::setdate(m_store, m_selectedDate); });
}

// If load throws, the assignment never happens and m_day keeps the former day, although beforeLoad
// has already reset the panel and written the date.
void Form1::reloadWith(const std::function<LoadedDay()> &load)
{
    try {
        beforeLoad();
        m_day = load();
        afterLoad();
    } catch (const LogError &error) {
        endWithFailure(error.message());
    }
}

void Form1::showLoaded(const LoadedDay &day)
{
    m_selectedDate = day.date;
    // Capturing by reference is enough, as reloadWith calls the function before it returns.
    reloadWith([&day] { return day; });
}

void Form1::endWithFailure(const QString &message)
{
    m_messages.fail(message);
    m_endProgram();
}

void Form1::beforeLoad()
{
    m_panel->resetToNil();
    m_label3->setText(shortDate(m_selectedDate));
}

void Form1::afterLoad()
{
    {
        // Clearing and refilling would emit currentRowChanged for passing rows; with signals
        // blocked, selectRow runs once, on the complete list.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(dayList(m_day.dayLog));
        m_list->setCurrentRow(m_day.dayCount());
    }
    selectRow(m_day.dayCount());
    atos();
}

// The selected row and time.

void Form1::selectRow(int row)
{
    // Set first, because ctoa and applyTimeLimits both read it.
    m_selIndex = row;
    ctoa();
    m_remarkText = atod(m_panelState);
    m_label1->setText(m_remarkText);
    atos();
    applyTimeLimits();
}

void Form1::settleOnLastRow()
{
    m_selIndex = m_day.dayCount();
    {
        // The highlighted line follows the selected row; selecting it quietly
        // leaves the panel's controls alone.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(m_selIndex);
    }
    ctoa();
    m_remarkText = atod(m_panelState);
    m_label1->setText(m_remarkText);
}

void Form1::ctoa()
{
    const CodeRow &row = m_day.dayLog.row(m_selIndex);
    m_panelState.copyCodesFrom(row);
    // Row 0 counts as minute 0 whatever minute it carries. For other rows, 825 splits into hour 13
    // and minute 45.
    const int t = m_selIndex == 0 ? 0 : row.minute();
    m_selHour = t / 60;
    m_selMinute = t - 60 * m_selHour;
    timeset();
    applyTimeLimits();
}

void Form1::atos()
{
    m_panel->atos(m_panelState);
}

void Form1::timeset()
{
    m_timeText = hhmm(m_selHour * 60 + m_selMinute);
    m_label2->setText(m_timeText);
    // Replaced only after the label is set, so the label still shows a time for row 0.
    if (m_selIndex == 0)
        m_timeText = QStringLiteral("PREV ");
}

void Form1::applyTimeLimits()
{
    const TimeLimits limits = timlim(m_day.dayLog, m_selIndex, onToday() ? nowMinute() : -1);
    // The range comes before the value, since the bar clamps a value to its current range. A day
    // other than today passes -1 in place of the present minute.
    m_scroll->setRange(limits.minimum, limits.maximum);
    m_scroll->setValue(limits.value);
}

void Form1::scrolled(int value)
{
    m_selHour = value / 60;
    m_selMinute = value - 60 * m_selHour;
    timeset();
}

// The record commands.

void Form1::process()
{
    const QString missing = m_panel->missingChoice();
    if (!missing.isEmpty()) {
        m_messages.request(missing);
        return;
    }
    // recordPanel takes m_panelState, not the controls, so choices made after this read are not
    // recorded until process runs again.
    m_panelState = m_panel->read();
    m_remarkText = atod(m_panelState);
    m_label1->setText(m_remarkText);
}

bool Form1::askmod()
{
    // The first record of an empty day changes nothing that was recorded.
    if (m_day.dayCount() == 0)
        m_modifyCancelled = false;
    else
        m_modifyCancelled = !m_messages.confirm(QStringLiteral("CONFIRM MODIFICATION?"));
    return !m_modifyCancelled;
}

void Form1::recordPanel()
{
    const int t = m_selHour * 60 + m_selMinute;
    const int s = m_selIndex;
    const RecordPlan plan = planRecord(m_day.dayLog, s, t, m_panelState, onToday());
    if (plan.which == RecordPlan::A)
        return;
    if (plan.ask && !askmod())
        return;
    if (plan.editIndex > 0)
        m_editIndex = plan.editIndex;
    const DayLog updated = applyRecord(m_day.dayLog, plan, s, t, m_panelState);
    try {
        // The whole updated log is written, and setdate below then reads it back into m_day. After
        // a failed write the return skips that reload.
        cctocf(m_store, m_selectedDate, updated);
    } catch (const LogError &error) {
        endWithFailure(error.message());
        return;
    }
    setdate(m_selectedDate);
}

void Form1::deleteRow()
{
    // The carried-over row is no record of this day.
    if (m_selIndex == 0)
        return;
    if (!m_messages.confirm(QStringLiteral("CONFIRM DELETION?")))
        return;
    m_editIndex = m_selIndex;
    // The lambda carries its own copy, independent of m_day, which reloadWith overwrites with the
    // result.
    const LoadedDay day = m_day;
    reloadWith([this, day] { return delrec(m_store, day, m_editIndex); });
}

// The date commands.

void Form1::previousDay()
{
    setdate(m_selectedDate.addDays(-1));
}

void Form1::nextDay()
{
    // No date after today can be selected.
    setdate(m_selectedDate < m_clock.todayUtc() ? m_selectedDate.addDays(1) : m_selectedDate);
}

void Form1::today()
{
    setdate(m_clock.todayUtc());
}

void Form1::now()
{
    setdate(m_clock.todayUtc());
    selectRow(m_day.dayCount());
    const int minute = nowMinute();
    m_selHour = minute / 60;
    m_selMinute = minute - 60 * m_selHour;
    // The bar clamps the minute to the row's limits; if its value changes, scrolled sets the hour
    // and minute from where it lands.
    m_scroll->setValue(minute);
}

void Form1::about()
{
    // KESTROVANE_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    m_messages.inform(QStringLiteral("Kestrovane version " KESTROVANE_VERSION "\n"
                                     "The weather observer's log of present weather, remarks and codes.\n"
                                     "Every change is written to its day file at once."));
}

} // namespace kv
