#pragma once

#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "record/clock.h"
#include "support/tempdatadir.h"

#include <QDateTime>
#include <QImage>
#include <QTimeZone>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QAbstractButton;

namespace kv::test {

// Answers the window's questions from a script and remembers what was shown.
class ScriptedMessages final : public Messages {
public:
    struct Shown {
        QString kind; // "request", "confirm", "inform", "warn", "fail"
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers; // for confirm; OK when empty
    // Runs while a failure is shown, to see what the window shows behind it.
    std::function<void()> whileFailing;

    void request(const QString &text) override { shown.push_back({QStringLiteral("request"), text}); }
    bool confirm(const QString &text) override;
    void inform(const QString &text) override { shown.push_back({QStringLiteral("inform"), text}); }
    void warn(const QString &text) override { shown.push_back({QStringLiteral("warn"), text}); }
    void fail(const QString &text) override;
};

// The station's clock for the tests: it stays at the time it was set to,
// except that readings queued with thenRead come first, one per reading.
// A command that reads it more than once sees time move on.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(QDateTime now) : m_now(std::move(now)) {}
    void set(QDateTime now)
    {
        m_now = std::move(now);
        m_queued.clear();
    }
    // The next readings, in order; after the last of them the clock stays there.
    void thenRead(std::initializer_list<QDateTime> readings);
    QDateTime nowUtc() const override;

private:
    mutable QDateTime m_now;
    mutable std::deque<QDateTime> m_queued;
};

inline QDateTime utc(const QDate &date, int hour, int minute, int second = 0, int millisecond = 0)
{
    return QDateTime(date, QTime(hour, minute, second, millisecond), QTimeZone::utc());
}

inline constexpr int at(int hour, int minute)
{
    return hour * 60 + minute;
}

// One entry window on a temporary data directory, with a fixed clock and
// scripted answers, driven by clicks on its controls.
class EntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    const QDate kToday{2026, 12, 22};
    TempDataDir dir;
    ScriptedClock clock{utc(kToday, 12, 0)};
    ScriptedMessages messages;
    int ended = 0;
    std::unique_ptr<EntryWindow> window;

    // Puts records into a day's file before the window opens.
    void put(const QDate &date, const std::vector<CodeRow> &records);
    EntryWindow &open();

    QWidget *control(const char *name) const;
    QAbstractButton *button(const char *name) const;
    // Clicks an option button or check box the way the observer does; it
    // must be visible to be clicked.
    void click(const char *name);
    void clicks(std::initializer_list<const char *> names);
    void press(const char *command);
    void selectLine(int row);
    void setTime(int minuteOfDay);

    bool shown(const char *name) const;
    bool checked(const char *name) const;
    int topTwips(const char *name) const;
    QString label(const char *name) const;
    // The selected date as Label3 shows it.
    QDate shownDate() const;
    // The codes the panel's option buttons and check boxes show, positions
    // 1..90, at minute 0.
    CodeRow panelShows() const;
    const Panel &panel() const;
    QStringList listLines() const;
    int selectedLine() const;
    QByteArray fileOf(const QDate &date) const { return dir.readRaw(date); }
    // The records of a day file; a damaged file fails the test.
    std::vector<CodeRow> recordsOf(const QDate &date) const;
    QStringList shownTexts(const QString &kind) const;
    // The window as the screen shows it after its repaints, and the window
    // drawn afresh: the same where every change was repainted.
    QImage onScreen() const;
    QImage drawnAfresh() const;
};

} // namespace kv::test
