#include "entry/entrywindow.h"

#include "entry/datetexts.h"
#include "entry/entrywindowlayout.h"
#include "entry/messages.h"
#include "entry/recordcase.h"
#include "entry/timelimits.h"
#include "log/logerror.h"
#include "remarks/remark.h"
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

EntryWindow::EntryWindow(const Clock &clock, DayStore store, Messages &messages, std::function<void()> endProgram,
             QWidget *parent)
    : QWidget(parent), m_clock(clock), m_store(std::move(store)), m_messages(messages),
      m_endProgram(std::move(endProgram)), m_timer(this)
{
    onQuit = [] { QCoreApplication::quit(); };
    buildEntryWindowControls(this);
    m_panel = new Panel(this);
    m_remarkLabel = findChild<QLabel *>(QStringLiteral("Label1"));
    m_timeLabel = findChild<QLabel *>(QStringLiteral("Label2"));
    m_dateLabel = findChild<QLabel *>(QStringLiteral("Label3"));
    m_list = findChild<QListWidget *>(QStringLiteral("List1"));
    m_scroll = findChild<QScrollBar *>(QStringLiteral("HScroll1"));

    const auto command = [this](const char *name, void (EntryWindow::*run)()) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, run] { (this->*run)(); });
    };
    command("Command1", &EntryWindow::process);
    command("Command3", &EntryWindow::deleteRow);
    command("Command4", &EntryWindow::today);
    command("Command5", &EntryWindow::about);
    command("Command6", &EntryWindow::recordPanel);
    command("Command8", &EntryWindow::previousDay);
    command("Command9", &EntryWindow::nextDay);
    command("Command11", &EntryWindow::now);
    const auto hook = [this](const char *name, std::function<void()> EntryWindow::*run) {
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, run] { (this->*run)(); });
    };
    hook("Command2", &EntryWindow::onQuit);
    hook("Command7", &EntryWindow::onCodes);
    hook("Command10", &EntryWindow::onPrint);
    hook("Command12", &EntryWindow::onSummary);

    connect(m_scroll, &QScrollBar::valueChanged, this, &EntryWindow::scrolled);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            selectRow(row);
    });
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row == m_rowAtPress)
            selectRow(row);
        m_rowAtPress = -1;
    });
    m_list->viewport()->installEventFilter(this);

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &EntryWindow::clockTick);

    centreOnScreen(*this);

    loadDay(m_clock.todayUtc());
    clockTick();
    m_timer.start();
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowAtPress = m_list->currentRow();
    return QWidget::eventFilter(watched, event);
}

int EntryWindow::nowMinute() const
{
    const QTime t = m_clock.nowUtc().time();
    return t.hour() * 60 + t.minute();
}

void EntryWindow::clockTick()
{
    setWindowTitle(clockCaption(m_clock.nowUtc()));
    if (m_selIndex == m_day.dayCount() && onToday())
        m_scroll->setMaximum(std::max(nowMinute(), m_scroll->value()));
}

// Loading.

void EntryWindow::loadDay(const QDate &date)
{
    m_selectedDate = date;
    reloadWith([this] { return kv::loadDay(m_store, m_selectedDate); });
}

void EntryWindow::reloadWith(const std::function<LoadedDay()> &load)
{
    try {
        beforeLoad();
        m_day = load();
        afterLoad();
    } catch (const LogError &error) {
        endWithFailure(error.message());
    }
}

void EntryWindow::showLoaded(const LoadedDay &day)
{
    m_selectedDate = day.date;
    reloadWith([&day] { return day; });
}

void EntryWindow::endWithFailure(const QString &message)
{
    m_messages.fail(message);
    m_endProgram();
}

void EntryWindow::beforeLoad()
{
    m_panel->resetToNil();
    m_dateLabel->setText(shortDate(m_selectedDate));
}

void EntryWindow::afterLoad()
{
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        m_list->addItems(dayList(m_day.dayLog));
        m_list->setCurrentRow(m_day.dayCount());
    }
    selectRow(m_day.dayCount());
    showOnPanel();
}

// The selected row and time.

void EntryWindow::selectRow(int row)
{
    m_selIndex = row;
    takeSelectedRow();
    m_remarkText = remarkOf(m_panelState);
    m_remarkLabel->setText(m_remarkText);
    showOnPanel();
    applyTimeLimits();
}

void EntryWindow::settleOnLastRow()
{
    m_selIndex = m_day.dayCount();
    {
        // The highlighted line follows the selected row; selecting it quietly
        // leaves the panel's controls alone.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(m_selIndex);
    }
    takeSelectedRow();
    m_remarkText = remarkOf(m_panelState);
    m_remarkLabel->setText(m_remarkText);
}

void EntryWindow::takeSelectedRow()
{
    const CodeRow &row = m_day.dayLog.row(m_selIndex);
    m_panelState.copyCodesFrom(row);
    const int t = m_selIndex == 0 ? 0 : row.minute();
    m_selHour = t / 60;
    m_selMinute = t - 60 * m_selHour;
    showSelectedTime();
    applyTimeLimits();
}

void EntryWindow::showOnPanel()
{
    m_panel->showOnPanel(m_panelState);
}

void EntryWindow::showSelectedTime()
{
    m_timeText = hhmm(m_selHour * 60 + m_selMinute);
    m_timeLabel->setText(m_timeText);
    if (m_selIndex == 0)
        m_timeText = QStringLiteral("PREV ");
}

void EntryWindow::applyTimeLimits()
{
    const TimeLimits limits = limitTimeToNeighbours(m_day.dayLog, m_selIndex, onToday() ? nowMinute() : -1);
    m_scroll->setRange(limits.minimum, limits.maximum);
    m_scroll->setValue(limits.value);
}

void EntryWindow::scrolled(int value)
{
    m_selHour = value / 60;
    m_selMinute = value - 60 * m_selHour;
    showSelectedTime();
}

// The record commands.

void EntryWindow::process()
{
    const QString missing = m_panel->missingChoice();
    if (!missing.isEmpty()) {
        m_messages.request(missing);
        return;
    }
    m_panelState = m_panel->read();
    m_remarkText = remarkOf(m_panelState);
    m_remarkLabel->setText(m_remarkText);
}

bool EntryWindow::confirmModification()
{
    // The first record of an empty day changes nothing that was recorded.
    if (m_day.dayCount() == 0)
        m_modifyCancelled = false;
    else
        m_modifyCancelled = !m_messages.confirm(QStringLiteral("CONFIRM MODIFICATION?"));
    return !m_modifyCancelled;
}

void EntryWindow::recordPanel()
{
    const int t = m_selHour * 60 + m_selMinute;
    const int s = m_selIndex;
    const RecordPlan plan = planRecord(m_day.dayLog, s, t, m_panelState, onToday());
    if (plan.which == RecordPlan::NothingToRecord)
        return;
    if (plan.ask && !confirmModification())
        return;
    if (plan.editIndex > 0)
        m_editIndex = plan.editIndex;
    const DayLog updated = applyRecord(m_day.dayLog, plan, s, t, m_panelState);
    try {
        saveDay(m_store, m_selectedDate, updated);
    } catch (const LogError &error) {
        endWithFailure(error.message());
        return;
    }
    loadDay(m_selectedDate);
}

void EntryWindow::deleteRow()
{
    // The carried-over row is no record of this day.
    if (m_selIndex == 0)
        return;
    if (!m_messages.confirm(QStringLiteral("CONFIRM DELETION?")))
        return;
    m_editIndex = m_selIndex;
    const LoadedDay day = m_day;
    reloadWith([this, day] { return deleteRecord(m_store, day, m_editIndex); });
}

// The date commands.

void EntryWindow::previousDay()
{
    loadDay(m_selectedDate.addDays(-1));
}

void EntryWindow::nextDay()
{
    // No date after today can be selected.
    loadDay(m_selectedDate < m_clock.todayUtc() ? m_selectedDate.addDays(1) : m_selectedDate);
}

void EntryWindow::today()
{
    loadDay(m_clock.todayUtc());
}

void EntryWindow::now()
{
    loadDay(m_clock.todayUtc());
    selectRow(m_day.dayCount());
    const int minute = nowMinute();
    m_selHour = minute / 60;
    m_selMinute = minute - 60 * m_selHour;
    m_scroll->setValue(minute);
}

void EntryWindow::about()
{
    m_messages.inform(QStringLiteral("Kestrovane version " KESTROVANE_VERSION "\n"
                                     "The weather observer's log of present weather, remarks and codes.\n"
                                     "Every change is written to its day file at once."));
}

} // namespace kv
