#pragma once

#include "entry/panel.h"
#include "log/clock.h"
#include "log/daylog.h"
#include "log/daystore.h"

#include <QDate>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QScrollBar;

namespace kv {

class Messages;

// The entry window: the panel on which the observer describes the present
// weather, the selected date and time, the day's list and the commands.
// It holds the shared state of the run: the loaded day, the panel state, the
// selected row and time and the last remark.
class EntryWindow : public QWidget {
    Q_OBJECT
public:
    // Opens on today and loads it. `endProgram` runs after a failed load or
    // save has been reported; the program's own ends the process.
    EntryWindow(const Clock &clock, DayStore store, Messages &messages, std::function<void()> endProgram,
          QWidget *parent = nullptr);

    // "Codes", "Summary" and "Print": they open the other windows and talk
    // to the printer, so connectWindowCommands (windowcommands.h) fills
    // them in; without it they do nothing.
    std::function<void()> onCodes = [] {};
    std::function<void()> onSummary = [] {};
    std::function<void()> onPrint = [] {};
    // "Quit": ends the program at once.
    std::function<void()> onQuit;

    // The shared state, for the other windows.
    const Clock &clock() const { return m_clock; }
    const DayStore &store() const { return m_store; }
    QDate selectedDate() const { return m_selectedDate; }
    const LoadedDay &loadedDay() const { return m_day; }
    const PanelState &panelState() const { return m_panelState; }
    int selIndex() const { return m_selIndex; }
    int editIndex() const { return m_editIndex; }
    int selHour() const { return m_selHour; }
    int selMinute() const { return m_selMinute; }
    QString timeText() const { return m_timeText; }
    QString remarkText() const { return m_remarkText; }
    Panel &panel() { return *m_panel; }

    // Loads a date, with the panel reset before and the list rebuilt after.
    void loadDay(const QDate &date);
    // Takes over a day that was loaded elsewhere (the summary loads the
    // selected date again itself), framed like every load here: the panel
    // reset, the day's list rebuilt and its last line selected.
    void showLoaded(const LoadedDay &day);
    // What going through the day for its printout leaves: the last row is
    // the selected one, with its state, remark, time and time limits, but the
    // panel's controls keep what they show.
    void settleOnLastRow();

    // Reports a failed file or printer operation and ends the program.
    void endWithFailure(const QString &message);

public Q_SLOTS:
    // Timer1: the clock in the caption; today's newest record's time may
    // grow with it.
    void clockTick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void beforeLoad();
    void afterLoad();
    void reloadWith(const std::function<LoadedDay()> &load);

    void selectRow(int row);
    void takeSelectedRow();
    void showOnPanel();
    void showSelectedTime();
    void applyTimeLimits();
    int nowMinute() const;
    bool onToday() const { return m_selectedDate == m_clock.todayUtc(); }

    void process();
    void recordPanel();
    bool confirmModification();
    void deleteRow();
    void previousDay();
    void nextDay();
    void today();
    void now();
    void about();
    void scrolled(int value);

    const Clock &m_clock;
    DayStore m_store;
    Messages &m_messages;
    std::function<void()> m_endProgram;

    Panel *m_panel = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QListWidget *m_list = nullptr;
    QScrollBar *m_scroll = nullptr;
    QTimer m_timer;

    // Calendar1: the selected date. It is never shown.
    QDate m_selectedDate;
    LoadedDay m_day;
    PanelState m_panelState;
    int m_selIndex = 0;
    int m_editIndex = 0;
    int m_selHour = 0;
    int m_selMinute = 0;
    QString m_timeText;
    QString m_remarkText;
    bool m_modifyCancelled = false;
    // The line that was selected when a press on the list began: a press on
    // the selected line selects it again.
    int m_rowAtPress = -1;
};

} // namespace kv
