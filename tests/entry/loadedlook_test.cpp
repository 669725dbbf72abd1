#include "entryfixture.h"

#include "entry/controlnames.h"
#include "support/records.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <map>
#include <tuple>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// What one control of the panel shows: chosen or not, shown or not, and
// its top edge in twips while it is shown (a hidden control takes its
// place from the interlock that shows it).
using ControlLook = std::tuple<bool, bool, int>;

std::map<QString, ControlLook> lookOf(const QWidget &window)
{
    std::map<QString, ControlLook> look;
    for (const char *name : panelControlNames()) {
        const QWidget *w = window.findChild<QWidget *>(QString::fromLatin1(name));
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        const bool shown = w->isVisibleTo(&window);
        look[QString::fromLatin1(name)] = {button && button->isChecked(), shown,
                                           shown ? w->property("topTwips").toInt() : -1};
    }
    return look;
}

// The last records of the days before today, one day each: states whose
// interlocks show, hide and move subordinate controls, and the records
// that setting the controls once in their order would change.
const std::vector<CodeRow> kLastRecords = {
    kRain,
    kStorm,
    kFog,
    nilAt(at(5, 0)),
    kSquall,
    rec({1, 12, 26, 27, 32, 34}, "01:00"), // duststorm, vis.increasing
    kSlightRain,
    rec({1, 12, 24, 32, 34, 69, 70}, "02:00"),     // blowing dust, moderate
    rec({3, 11, 12, 15, 34, 41, 42, 43}, "03:00"), // violent drizzle and rain showers
    kMist,
    rec({1, 12, 26, 28, 31, 34, 88}, "04:00"),     // sandstorm, vis.increasing, sky obscured
    rec({1, 12, 25, 33, 34, 69, 70, 90}, "05:00"), // severe blowing sand, vis.<1km
};

// Counts the paint events of the controls it watches.
class PaintCount final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// A date command shows the day's last record exactly as a window opened on
// that day shows it, whatever the panel showed before: every control of the
// panel chosen or not, shown or not, in the same place.
TEST_F(EntryTest, DateCommandsShowTheLastRecordAsAWindowOpenedOnThatDay)
{
    for (std::size_t k = 0; k < kLastRecords.size(); ++k)
        put(kToday.addDays(-1 - qint64(k)), {at(kFog, at(1, 0)), at(kLastRecords[k], at(2, 0))});
    std::map<QDate, std::map<QString, ControlLook>> openedOn;
    for (std::size_t k = 0; k <= kLastRecords.size(); ++k) {
        const QDate day = kToday.addDays(-qint64(k));
        clock.set(utc(day, 23, 0));
        const EntryWindow opened(clock, dir.store(), messages, [] {});
        openedOn[day] = lookOf(opened);
    }
    clock.set(utc(kToday, 12, 0));
    open();

    for (const char *command : {"Command8", "Command9"}) {
        for (std::size_t k = 0; k < kLastRecords.size(); ++k) {
            press(command);
            SCOPED_TRACE(shownDate().toString(Qt::ISODate).toStdString());
            const auto now = lookOf(*window);
            for (const auto &[name, look] : openedOn.at(shownDate()))
                EXPECT_EQ(now.at(name), look) << name.toStdString();
            EXPECT_EQ(panelShows(), at(window->loadedDay().dayLog.row(window->loadedDay().dayCount()), 0));
        }
    }
    // Today again from the day before, by its own command.
    press("Command8");
    press("Command4");
    EXPECT_EQ(lookOf(*window), openedOn.at(kToday));
}

// The panel of a window on screen repaints only the controls whose look a
// date command changes: none when the other day ends in the same state.
TEST_F(EntryTest, DateCommandsRepaintNoControlOfAPanelThatKeepsItsLook)
{
    for (const QDate &day : {kToday, kToday.addDays(-1), kToday.addDays(-2)})
        put(day, {at(kFog, at(1, 0)), at(kStorm, at(2, 0))});
    open();
    PaintCount count;
    for (const char *name : panelControlNames())
        control(name)->installEventFilter(&count);
    // The keyboard leaves the panel for the command buttons first.
    press("Command4");
    QCoreApplication::processEvents();
    count.paints = 0;
    for (const char *command : {"Command8", "Command8", "Command9", "Command4"}) {
        press(command);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shownDate(), kToday);
    EXPECT_EQ(count.paints, 0);
    // A day that ends otherwise repaints what changed.
    put(kToday.addDays(-1), {at(kFog, at(1, 0))});
    press("Command8");
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, 0);
}
