#include "entry/entrywindow.h"

#include "entry/datetexts.h"
#include "entry/accessiblenames.h"
#include "entry/controlnames.h"
#include "entry/entrycommands.h"
#include "entry/entrywindowkeys.h"
#include "entry/timescrollbar.h"
#include "entry/undotext.h"
#include "entry/entrywindowlayout.h"
#include "entry/gotodatedialog.h"
#include "entry/keyswindow.h"
#include "entry/messages.h"
#include "store/recordcase.h"
#include "store/timelimits.h"
#include "dayfile/logerror.h"
#include "remarks/remark.h"
#include "remarks/daylist.h"
#include "print/reportlayout.h"
#include "print/sendreport.h"
#include "summary/summary.h"
#include "ui/announcer.h"
#include "ui/commandkeys.h"
#include "ui/linelist.h"
#include "ui/unheardcontrols.h"
#include "ui/windowsupport.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QAbstractButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>

#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

namespace {

int minuteOfDay(const QDateTime &now)
{
    const QTime t = now.time();
    return t.hour() * 60 + t.minute();
}

} // namespace

EntryWindow::EntryWindow(const Clock &clock, DayStore store, Messages &messages, std::function<void()> endProgram,
                         QWidget *parent)
    : QWidget(parent), m_clock(clock), m_store(std::move(store)), m_messages(messages),
      m_endProgram(std::move(endProgram)), m_timer(this)
{
    m_widgets = buildEntryWindowControls(this);
    m_panel = new Panel(this);
    m_remarkLabel = m_widgets.remark;
    m_timeLabel = m_widgets.selectedTime;
    m_dateLabel = m_widgets.selectedDate;
    m_list = m_widgets.dayList;
    m_scroll = m_widgets.timeSelector;
    makeLineList(*m_list, [this] { return linesOf(*m_list); });
    setUpKeyboard();

    connect(m_scroll, &QScrollBar::valueChanged, this, &EntryWindow::scrolled);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The panel moves the keyboard while a command loads a day: only the
        // observer's own moves count.
        if (!m_inCommand && qobject_cast<OptionButton *>(now) && now->window() == this)
            m_lastOption = now;
    });
    connect(m_list, &LineList::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            selectRow(row, m_clock.nowUtc());
    });
    connect(m_list, &LineList::pressed, this, [this](const QModelIndex &line) {
        const int row = line.row();
        if (row == m_rowAtPress)
            selectRow(row, m_clock.nowUtc());
        m_rowAtPress = -1;
    });
    m_list->viewport()->installEventFilter(this);

    m_timer.setObjectName(QString::fromLatin1(controls::kClock));
    m_announcer = new Announcer(*this);
    connect(m_widgets.timeSelector, &TimeScrollBar::movedTo, m_announcer, &Announcer::announce);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &EntryWindow::clockTick);

    centreOnScreen(*this);

    const QDateTime now = m_clock.nowUtc();
    loadDay(now.date(), now);
    showClock(now);
    m_timer.start();
}

EntryWindow::~EntryWindow()
{
    disconnect(m_focusWatch);
}

void EntryWindow::setUpKeyboard()
{
    setWindowIcon(programIcon());
    setUpCommands();
    arrangeEntryTabOrder(m_widgets);
    describeEntryWindow(m_widgets);
    // The window opens with the keyboard on the first group's choice.
    m_widgets.control(controls::kPrecipitationNil)->setFocus();
}

void EntryWindow::setUpCommands()
{
    for (const EntryCommand &command : entryCommands()) {
        const auto run = [this, run = command.run] { runCommand(run); };
        if (!command.control) {
            auto *keys = new QShortcut(this);
            keys->setKeys(command.keys);
            connect(keys, &QShortcut::activated, this, run);
            continue;
        }
        QAbstractButton *button = m_widgets.button(command.control);
        // A command put on a button with another caption would run for the
        // wrong button: refused as the window is built, in every build.
        if (!button || button->text() != QLatin1String(command.caption))
            throw std::logic_error(std::string("entry window: the command \"") + command.caption + "\" is put on " +
                                   command.control);
        connect(button, &QAbstractButton::clicked, this, run);
        giveKeys(*button, QString::fromLatin1(command.what), command.keys);
    }
}

void EntryWindow::runCommand(void (EntryWindow::*run)())
{
    // A command run from within another (a key while a box of it is open)
    // leaves the keyboard to the outer one.
    if (m_inCommand) {
        (this->*run)();
        return;
    }
    m_inCommand = true;
    m_focusAfter = QApplication::focusWidget();
    (this->*run)();
    m_inCommand = false;
    settleFocus(m_focusAfter);
}

void EntryWindow::settleFocus(QWidget *target)
{
    if (!target || target->window() != this)
        return;
    // A control the panel hid hands the keyboard to its container's chosen
    // option, or its first control that takes the keyboard.
    while (target != this && !target->isVisible())
        target = target->parentWidget();
    if (target != this && target->focusPolicy() != Qt::NoFocus && target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (auto *option : target->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly)) {
        if (option->isVisible() && option->isChecked()) {
            option->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    for (QWidget *next = target->nextInFocusChain(); next != target; next = next->nextInFocusChain()) {
        if (target->isAncestorOf(next) && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowAtPress = m_list->currentRow();
    return QWidget::eventFilter(watched, event);
}

void EntryWindow::clockTick()
{
    showClock(m_clock.nowUtc());
}

void EntryWindow::showClock(const QDateTime &now)
{
    setWindowTitle(clockCaption(now));
    if (m_selIndex == m_day.dayCount() && onToday(now))
        m_scroll->setMaximum(std::max(minuteOfDay(now), m_scroll->value()));
}

// Loading.

void EntryWindow::loadDay(const QDate &date, const QDateTime &now)
{
    m_selectedDate = date;
    reloadWith([this] { return kv::loadDay(m_store, m_selectedDate); }, now);
}

void EntryWindow::reloadWith(const std::function<LoadedDay()> &load, const QDateTime &now)
{
    try {
        beforeLoad();
        // The day as the list shows it until the new one is listed.
        const LoadedDay shown = std::exchange(m_day, load());
        afterLoad(now, shown);
    } catch (const LogError &error) {
        // The failure is told over the bare panel.
        m_panel->resetToNil();
        endWithFailure(error.message());
    }
}

bool EntryWindow::saveAndReload(const DayLog &changed, JournalKind kind, const QDateTime &now)
{
    // The file is written before anything on the panel changes: a save that
    // fails is reported over the panel as it stood.
    try {
        saveDay(m_store, m_selectedDate, changed, kind);
    } catch (const DayChangedOutside &) {
        // Nothing is written over a change the observer has not seen: the
        // day is shown as it now stands, and what was done before that
        // change can no longer be undone.
        m_undoSteps.forget(m_selectedDate);
        loadDay(m_selectedDate, now);
        m_messages.warn(QStringLiteral(
            "THE DAY FILE WAS CHANGED OUTSIDE KESTROVANE. IT HAS BEEN LOADED AGAIN; RECORD AGAIN IF NEEDED."));
        return false;
    } catch (const LogError &error) {
        endWithFailure(error.message());
        return false;
    }
    if (kind != JournalKind::Undo && kind != JournalKind::Redo)
        m_undoSteps.changed(m_selectedDate, m_day.dayLog.records(), changed.records());
    loadDay(m_selectedDate, now);
    return true;
}

void EntryWindow::endWithFailure(const QString &message)
{
    m_messages.fail(message);
    m_endProgram();
}

void EntryWindow::beforeLoad()
{
    m_dateLabel->setText(shortDate(m_selectedDate));
}

void EntryWindow::afterLoad(const QDateTime &now, const LoadedDay &shown)
{
    {
        const QSignalBlocker quiet(m_list);
        // A day loaded again keeps most of its lines; only the rows that
        // changed are described again. Another day's lines are all new:
        // nothing is compared with the lines before.
        if (shown.date == m_day.date) {
            m_list->setLines(dayListAfter(m_day.dayLog, shown.dayLog, m_list->lines()));
        } else {
            DayListLines listed = dayListLines(m_day.dayLog);
            m_list->showLines(std::move(listed.lines), {std::move(listed.sameRemarkAs), std::move(listed.remarkAt)});
        }
        m_list->setCurrentRow(m_day.dayCount());
    }
    // The day's last record, shown as on the bare panel.
    selectRow(m_day.dayCount(), now, &EntryWindow::showAfresh);
    showOnPanel();
}

void EntryWindow::showAfresh()
{
    // Before the window is first shown nothing is painted: its own panel
    // goes the bare panel's way.
    if (!isVisible()) {
        m_panel->resetToNil();
        m_panel->showOnPanel(m_panelState);
        return;
    }
    if (!m_barePanel) {
        const UnheardControls offScreen;
        m_bareControls = std::make_unique<QWidget>();
        buildEntryWindowControls(m_bareControls.get());
        m_barePanel = new Panel(m_bareControls.get());
    }
    m_panel->showAfresh(m_panelState, *m_barePanel);
}

// The selected row and time.

void EntryWindow::selectRow(int row, const QDateTime &now, void (EntryWindow::*showRecord)())
{
    m_selIndex = row;
    takeSelectedRow(now);
    m_remarkText = remarkOf(m_panelState);
    showRemark();
    (this->*showRecord)();
    applyTimeLimits(now);
}

void EntryWindow::settleOnLastRow(const QDateTime &now)
{
    m_selIndex = m_day.dayCount();
    {
        // The highlighted line follows the selected row; selecting it quietly
        // leaves the panel's controls alone.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(m_selIndex);
    }
    takeSelectedRow(now);
    m_remarkText = remarkOf(m_panelState);
    showRemark();
}

void EntryWindow::takeSelectedRow(const QDateTime &now)
{
    const CodeRow &row = m_day.dayLog.row(m_selIndex);
    m_panelState.copyCodesFrom(row);
    const int t = m_selIndex == 0 ? 0 : row.minute();
    m_selHour = t / 60;
    m_selMinute = t - 60 * m_selHour;
    showSelectedTime();
    applyTimeLimits(now);
}

void EntryWindow::showOnPanel()
{
    m_panel->showOnPanel(m_panelState);
}

void EntryWindow::showRemark()
{
    showWrapped(*m_remarkLabel, m_remarkText);
}

void EntryWindow::showSelectedTime()
{
    m_timeLabel->setText(hhmm(m_selHour * 60 + m_selMinute));
}

void EntryWindow::applyTimeLimits(const QDateTime &now)
{
    const TimeLimits limits = limitTimeToNeighbours(m_day.dayLog, m_selIndex, onToday(now) ? minuteOfDay(now) : -1);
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
    showRemark();
    m_announcer->announce(m_remarkText);
}

bool EntryWindow::confirmModification()
{
    // The first record of an empty day changes nothing that was recorded.
    return m_day.dayCount() == 0 || m_messages.confirm(QStringLiteral("CONFIRM MODIFICATION?"));
}

void EntryWindow::recordPanel()
{
    const QDateTime now = m_clock.nowUtc();
    const int t = m_selHour * 60 + m_selMinute;
    const int s = m_selIndex;
    const RecordPlan plan = planRecord(m_day.dayLog, s, t, m_panelState, onToday(now));
    if (plan.which == RecordPlan::NothingToRecord)
        return;
    if (plan.ask && !confirmModification())
        return;
    // The day's journal names what the observer did.
    const JournalKind kind = plan.which == RecordPlan::ChangeCodes ? JournalKind::Changed
                             : plan.which == RecordPlan::MoveTime  ? JournalKind::Moved
                                                                   : JournalKind::Added;
    if (saveAndReload(applyRecord(m_day.dayLog, plan, s, t, m_panelState), kind, now))
        m_announcer->announce(QStringLiteral("recorded"));
}

void EntryWindow::deleteRow()
{
    // The carried-over row is no record of this day.
    if (m_selIndex == 0)
        return;
    if (!m_messages.confirm(QStringLiteral("CONFIRM DELETION?")))
        return;
    DayLog shortened = m_day.dayLog;
    shortened.remove(m_selIndex);
    // The keyboard goes on in the list, on the line that now stands selected.
    m_focusAfter = m_list;
    if (saveAndReload(shortened, JournalKind::Deleted, m_clock.nowUtc()))
        m_announcer->announce(QStringLiteral("deleted"));
}

void EntryWindow::undoOrRedo(bool undoing)
{
    const std::vector<CodeRow> shown = m_day.dayLog.records();
    const std::optional<std::vector<CodeRow>> records = undoing ? m_undoSteps.undoable(m_selectedDate, shown)
                                                                : m_undoSteps.redoable(m_selectedDate, shown);
    if (!records) {
        m_messages.inform(nothingToUndo(undoing));
        return;
    }
    if (!m_messages.confirm(undoQuestion(undoing, m_day.dayLog, *records)))
        return;
    if (undoing)
        m_undoSteps.undone(m_selectedDate);
    else
        m_undoSteps.redone(m_selectedDate);
    saveAndReload(DayLog(*records), undoing ? JournalKind::Undo : JournalKind::Redo, m_clock.nowUtc());
}

// The date commands.

void EntryWindow::announceDate()
{
    m_announcer->announce(spokenDate(m_selectedDate));
}

void EntryWindow::previousDay()
{
    loadDay(m_selectedDate.addDays(-1), m_clock.nowUtc());
    announceDate();
}

void EntryWindow::nextDay()
{
    const QDateTime now = m_clock.nowUtc();
    // No date after today can be selected.
    loadDay(m_selectedDate < now.date() ? m_selectedDate.addDays(1) : m_selectedDate, now);
    announceDate();
}

void EntryWindow::goToDate()
{
    GoToDateDialog dialog(m_selectedDate, m_clock.nowUtc().date(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QDateTime now = m_clock.nowUtc();
    // No date after today, also where the day changed while the calendar was open.
    loadDay(std::min(dialog.chosenDate(), now.date()), now);
    announceDate();
}

void EntryWindow::today()
{
    const QDateTime now = m_clock.nowUtc();
    loadDay(now.date(), now);
    announceDate();
}

void EntryWindow::now()
{
    const QDateTime now = m_clock.nowUtc();
    loadDay(now.date(), now);
    selectRow(m_day.dayCount(), now);
    const int minute = minuteOfDay(now);
    m_selHour = minute / 60;
    m_selMinute = minute - 60 * m_selHour;
    m_scroll->setValue(minute);
    // A new record begins with the panel's first group.
    m_focusAfter = m_panel->chosenOption(controls::kPrecipitationGroup);
}

// The commands that involve the other windows and the printer.

void EntryWindow::summary()
{
    const QDateTime now = m_clock.nowUtc();
    Summary built;
    try {
        built = openSummary(m_store, m_selectedDate);
    } catch (const LogError &error) {
        endWithFailure(error.message());
        return;
    }
    // The summary stops reading the selected date at its first record from
    // 22:00 UTC on, which belongs to the next local day. The window takes
    // over the date as the summary's second load left it and stays on the
    // day's last record all the same: a record made next then lands after
    // it in minute order, where the list and the time selector say it will.
    reloadWith([&built] { return built.day; }, now);
    Q_EMIT summaryRequested(m_selectedDate, built.lines);
}

void EntryWindow::print()
{
    const PrintDocument report = continuityReport(m_selectedDate, dayListAsStrings(m_day.dayLog));
    // Going through the rows for the printout leaves the last one selected.
    settleOnLastRow(m_clock.nowUtc());
    Q_EMIT printRequested(report, printJobTitle(QStringLiteral("remarks"), m_selectedDate));
}

void EntryWindow::toTimeSelector()
{
    // From the time selector back to the group the observer was in.
    if (m_scroll->hasFocus() && m_lastOption) {
        m_focusAfter = m_lastOption;
        return;
    }
    m_focusAfter = m_scroll;
}

void EntryWindow::showKeys()
{
    KeysWindow keys(entryCommands(), this);
    keys.exec();
}

void EntryWindow::about()
{
    m_messages.inform(QStringLiteral("Kestrovane version " KESTROVANE_VERSION "\n"
                                     "The weather observer's log of present weather, remarks and codes.\n"
                                     "Every change is written to its day file at once."));
}

} // namespace kv
