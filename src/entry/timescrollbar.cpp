#include "entry/timescrollbar.h"

#include "record/stationtime.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QStyleOptionSlider>

#include <algorithm>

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
    // Null for other objects lets Qt ask its remaining factories.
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
    // Comes before the table, which compares keys without modifiers and would take Ctrl+Right as a
    // single step. setValue clamps: from 1435 with a maximum of 1439 it stops at 1439.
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

TimeScrollBar::Look TimeScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look look;
    look.rect = option.rect;
    look.state = option.state;
    look.palette = option.palette.cacheKey();
    look.active = option.activeSubControls;
    const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarSlider,  QStyle::SC_ScrollBarGroove,
                                        QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
                                        QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine};
    for (std::size_t i = 0; i < look.parts.size(); ++i)
        look.parts[i] = style()->subControlRect(QStyle::CC_ScrollBar, &option, parts[i], this);
    // A new range is taken before the minute is brought within it.
    const int minute = std::clamp(option.sliderValue, option.minimum, option.maximum);
    look.atMinimum = minute == option.minimum;
    look.atMaximum = minute == option.maximum;
    return look;
}

void TimeScrollBar::sliderChange(SliderChange change)
{
    // While the mouse works the bar, Qt's own handling stays whole.
    if (m_painted && !isSliderDown() && repeatAction() == SliderNoAction && look() == *m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void TimeScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = look();
    QScrollBar::paintEvent(event);
}

} // namespace kv
