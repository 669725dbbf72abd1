#include "entry/timescrollbar.h"

#include "record/stationtime.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace kv {

namespace {

// The scroll bar as assistive technology sees it: its value as a time, and
// no value interface, whose number a screen reader would speak instead.
class AccessibleTimeScrollBar final : public QAccessibleWidget {
public:
    explicit AccessibleTimeScrollBar(QScrollBar *bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? hhmm(bar()->value()) : QAccessibleWidget::text(t);
    }

private:
    QScrollBar *bar() const { return static_cast<QScrollBar *>(widget()); }
};

QAccessibleInterface *timeScrollBarInterface(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<TimeScrollBar *>(object))
        return new AccessibleTimeScrollBar(bar);
    return nullptr;
}

} // namespace

TimeScrollBar::TimeScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(timeScrollBarInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::TabFocus);
    // Screen readers that take only a number from a value (as through
    // AT-SPI) hear the time in the name: a change of the focused control's
    // name is spoken, so each move is heard as the time it selects.
    setAccessibleDescription(QStringLiteral("The minute of the day at which Record places the record (Ctrl+M)"));
    const auto describe = [this](int minute) {
        setAccessibleName(QStringLiteral("%1 time of the record").arg(hhmm(minute)));
        if (hasFocus())
            Q_EMIT movedTo(hhmm(minute));
    };
    connect(this, &QScrollBar::valueChanged, this, describe);
    describe(value());
}

void TimeScrollBar::keyPressEvent(QKeyEvent *event)
{
    // A scroll bar's keys run the other way round by default (its
    // invertedControls): here later is always to the right.
    struct KeyAction {
        int key;
        SliderAction action;
    };
    static constexpr KeyAction kActions[] = {
        {Qt::Key_Right, SliderSingleStepAdd},  {Qt::Key_Left, SliderSingleStepSub},
        {Qt::Key_PageDown, SliderPageStepAdd}, {Qt::Key_PageUp, SliderPageStepSub},
        {Qt::Key_End, SliderToMaximum},        {Qt::Key_Home, SliderToMinimum},
    };
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        setValue(value() + (event->key() == Qt::Key_Right ? kTenMinutes : -kTenMinutes));
        event->accept();
        return;
    }
    for (const KeyAction &k : kActions) {
        if (event->key() == k.key) {
            triggerAction(k.action);
            event->accept();
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}

} // namespace kv
