#pragma once

#include "entry/entrywindowlayout.h"
#include "entry/panel.h"
#include "record/clock.h"
#include "store/daylog.h"
#include "store/daystore.h"
#include "store/undosteps.h"
#include "print/printop.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QScrollBar;

namespace kv {

class Announcer;
class LineList;
class Messages;
struct EntryCommand;

// The entry window: the panel on which the observer describes the present
// weather, the selected date and time, the day's list and the commands.
// It holds the shared state of the run: the loaded day, the panel state, the
// selected row and time and the last remark.
//
// "Codes", "Summary", "Print" and "Quit" involve the other windows, the
// printer or the program; the window does its own part of each (building
// the summary or the printed report, and what it shows afterwards) and then
// asks for the rest through a signal. connectWindowCommands (windowcommands.h)
// answers them.
class EntryWindow : public QWidget {
    Q_OBJECT
public:
    // Opens on today and loads it. `endProgram` runs after a failed load or
    // save has been reported; the program's own ends the process, or
    // returns where the window is to stay open writing nothing (another
    // program writes the data directory now), and the window goes on.
    EntryWindow(const Clock &clock, DayStore store, Messages &messages, std::function<void()> endProgram,
                QWidget *parent = nullptr);
    // Stops following the application's focus before the controls go: their
    // deletion moves the focus while this is a window no more.
    ~EntryWindow() override;

    // The shared state, for the codes window.
    const Clock &clock() const { return m_clock; }
    const LoadedDay &loadedDay() const { return m_day; }

public Q_SLOTS:
    // Timer1: the clock in the caption; today's newest record's time may
    // grow with it.
    void clockTick();

Q_SIGNALS:
    // "Codes": the codes window is to open on the loaded day.
    void codesRequested();
    // "Summary": the local day's summary of the selected date has been built
    // (the day before and the date loaded again, the summary file rewritten)
    // and the window is back on the date's last record; the summary window
    // is to show these lines.
    void summaryRequested(const QDate &date, const QStringList &summaryLines);
    // "Print": the day's continuity remarks, to go to the printer. The last
    // row has been selected, as going through the rows for them leaves it.
    void printRequested(const PrintDocument &report, const QString &title);
    // "Quit": the program is to end at once.
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The command table names the commands' functions.
    friend const std::vector<EntryCommand> &entryCommands();
    // Every command runs from the command table: on its button and on its keys.
    void setUpCommands();
    // Runs a command and then puts the keyboard where the command leaves it
    // (m_focusAfter): by default where it was before, also where the panel
    // hid that control while the day was loaded again.
    void runCommand(void (EntryWindow::*run)());
    void settleFocus(QWidget *target);

    // Every command reads the clock once, at its start, and works with that
    // reading throughout: in the last instant of a day a second reading may
    // already be in the next.
    void loadDay(const QDate &date, const QDateTime &now);
    void reloadWith(const std::function<LoadedDay()> &load, const QDateTime &now);
    // Writes the changed log to the day file, then loads the day again;
    // false when the save failed (and was reported).
    bool saveAndReload(const DayLog &changed, JournalKind kind, const QDateTime &now);
    // The date a date command went to, for assistive technology.
    void announceDate();
    void beforeLoad();
    void afterLoad(const QDateTime &now, const LoadedDay &shown);
    void showAfresh();
    void endWithFailure(const QString &message);

    void showClock(const QDateTime &now);
    // Selects a row and shows its record: on the panel as it stands, or
    // (showAfresh) as on the bare panel.
    void selectRow(int row, const QDateTime &now, void (EntryWindow::*showRecord)() = &EntryWindow::showOnPanel);
    void takeSelectedRow(const QDateTime &now);
    void showOnPanel();
    void showRemark();
    void showSelectedTime();
    void applyTimeLimits(const QDateTime &now);
    void settleOnLastRow(const QDateTime &now);
    bool onToday(const QDateTime &now) const { return m_selectedDate == now.date(); }

    void process();
    void recordPanel();
    bool confirmModification();
    void deleteRow();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y: the shown day's last change of this
    // run undone, or the last undone one made again, after the question.
    void undoOrRedo(bool undoing);
    void undo() { undoOrRedo(true); }
    void redo() { undoOrRedo(false); }
    void setUpKeyboard();
    // "Go to a date" (Ctrl+G): loads the date picked in a calendar as
    // "Previous" and "Next" load theirs.
    void goToDate();
    void previousDay();
    void nextDay();
    void today();
    void now();
    void summary();
    void print();
    void about();
    // Ctrl+M: the keyboard to the time selector.
    void toTimeSelector();
    // F1: the Keys window, every command's keys.
    void showKeys();
    void scrolled(int value);

    const Clock &m_clock;
    DayStore m_store;
    Messages &m_messages;
    std::function<void()> m_endProgram;

    EntryWindowWidgets m_widgets;
    Panel *m_panel = nullptr;
    // The same controls never on screen, where a loaded day's record is
    // shown from the bare panel before the window takes its look.
    std::unique_ptr<QWidget> m_bareControls;
    Panel *m_barePanel = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    LineList *m_list = nullptr;
    QScrollBar *m_scroll = nullptr;
    QTimer m_timer;
    Announcer *m_announcer = nullptr;

    // Calendar1: the selected date. It is never shown.
    QDate m_selectedDate;
    LoadedDay m_day;
    PanelState m_panelState;
    int m_selIndex = 0;
    int m_selHour = 0;
    int m_selMinute = 0;
    QString m_remarkText;
    UndoSteps m_undoSteps;
    // The line that was selected when a press on the list began: a press on
    // the selected line selects it again.
    int m_rowAtPress = -1;
    // Where the keyboard goes once the running command is done.
    QPointer<QWidget> m_focusAfter;
    bool m_inCommand = false;
    // The option the keyboard was last on outside a command: Ctrl+M on the
    // time selector goes back to its group.
    QPointer<QWidget> m_lastOption;
    QMetaObject::Connection m_focusWatch;
};

} // namespace kv
