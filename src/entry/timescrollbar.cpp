#include "entry/timescrollbar.h"

#include "log/stationtime.h"

#include <QAccessibleWidget>
#include <QKeyEvent>

namespace kv {

namespace {

// The scroll bar as assistive technology sees it: its value as a time.
class AccessibleTimeScrollBar final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleTimeScrollBar(QScrollBar *bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? hhmm(bar()->value()) : QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant &value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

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
}

void TimeScrollBar::keyPressEvent(QKeyEvent *event)
{
    // A scroll bar's keys run the other way round by default (its
    // invertedControls): here later is always to the right.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Right:
        if (ctrl)
            setValue(value() + kTenMinutes);
        else
            triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        if (ctrl)
            setValue(value() - kTenMinutes);
        else
            triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace kv
