#include "entry/entrywindowlayout.h"

#include "entry/captionedgroup.h"

#include "entry/controlnames.h"
#include "entry/controltable.h"
#include "entry/directionpads.h"
#include "entry/entrywindowstyle.h"
#include "entry/optionbutton.h"
#include "entry/timescrollbar.h"
#include "ui/commandkeys.h"
#include "ui/linelist.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace kv {

namespace {

// The panel's captions are in Arial; no other window uses it.
QFont arial(qreal points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

bool isDirectionPad(const char *parent)
{
    for (const DirectionPad *pad : kDirectionPads) {
        if (parent && QByteArray(parent) == pad->frame)
            return true;
    }
    return false;
}

void paintBackground(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// The colour the observer's system used for inactive window borders.
const QColor kInactiveBorder(212, 208, 200);
const QColor kLightYellow(255, 255, 192);

QWidget *makeControl(const WindowControl &control, QWidget *parent)
{
    const QString caption = QString::fromLatin1(control.caption);
    const QRect where = twipsRect(control.left, control.top, control.width, control.height);
    // Captions of the option buttons and check boxes inside the groups.
    const QFont plain = arial(7.5, false);
    switch (control.kind) {
    case ControlKind::GroupBox: {
        auto *box = new CaptionedGroup(caption, parent);
        box->setFont(arial(8.25, true));
        return box;
    }
    case ControlKind::Frame:
        return new QGroupBox(parent);
    case ControlKind::Option: {
        auto *option = new OptionButton(caption, parent);
        option->setFont(isDirectionPad(control.parent) ? arial(6, false) : plain);
        return option;
    }
    case ControlKind::Check: {
        // "Observation Interrupted" is laid out on two lines of its tall box.
        auto *check = new QCheckBox(parent);
        check->setText(QByteArray(control.name) == controls::kObservationInterrupted
                           ? QString(caption).replace(QLatin1Char(' '), QLatin1Char('\n'))
                           : caption);
        check->setFont(isDirectionPad(control.parent) ? arial(6, false) : plain);
        return check;
    }
    case ControlKind::Button: {
        QPushButton *command = button(parent, control.name, caption, where);
        pressOnReturn(*command);
        return command;
    }
    case ControlKind::Label: {
        // Label1 holds the processed remark; Label2 and Label3 the selected
        // time and date.
        if (QByteArray(control.name) == controls::kRemark) {
            QLabel *remark = label(parent, control.name, QString(), arial(8.25, true), where);
            paintBackground(remark, kLightYellow);
            return remark;
        }
        QLabel *selection = label(parent, control.name, QString(), timesNewRoman(14.25), where);
        selection->setAlignment(Qt::AlignCenter);
        paintBackground(selection, kInactiveBorder);
        return selection;
    }
    case ControlKind::List:
        return new LineList(parent);
    case ControlKind::ScrollBar: {
        auto *bar = new TimeScrollBar(parent);
        bar->setRange(0, 1439);
        bar->setSingleStep(1);
        bar->setPageStep(60);
        return bar;
    }
    }
    return nullptr;
}

// The captioned group boxes and every control the keyboard reaches take
// the entry window's own style. The style is made after the controls, as
// the window's last child, so that it outlives every control that uses it.
void useEntryWindowStyle(QWidget *window, const EntryWindowWidgets &made)
{
    auto *style = new EntryWindowStyle;
    style->setParent(window);
    for (const WindowControl &control : entryWindowControls()) {
        switch (control.kind) {
        case ControlKind::GroupBox:
        case ControlKind::Option:
        case ControlKind::Check:
        case ControlKind::Button:
        case ControlKind::ScrollBar:
        case ControlKind::List:
            made.control(control.name)->setStyle(style);
            break;
        default:
            break;
        }
    }
}

} // namespace

QAbstractButton *EntryWindowWidgets::button(const char *name) const
{
    return qobject_cast<QAbstractButton *>(control(name));
}

EntryWindowWidgets buildEntryWindowControls(QWidget *window)
{
    window->setObjectName(QString::fromLatin1(controls::kEntryWindow));
    window->setFixedSize(twipsToPx(kEntryWindowWidth), twipsToPx(kEntryWindowHeight));
    // A fixed single border: no minimise, no maximise.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);

    EntryWindowWidgets widgets;
    for (const WindowControl &control : entryWindowControls()) {
        QWidget *parent = control.parent ? widgets.control(control.parent) : window;
        Q_ASSERT(parent);
        QWidget *made = makeControl(control, parent);
        made->setObjectName(QString::fromLatin1(control.name));
        made->setGeometry(twipsRect(control.left, control.top, control.width, control.height));
        // The interlocks move a few controls; they work in twips, so the
        // exact twips of every top edge are kept beside the pixel place.
        made->setProperty("topTwips", control.top);
        widgets.byName.insert(control.name, made);
    }
    // The buttons sit above the pads that overlap their edges, so a click on
    // a caption always reaches the button.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        button->raise();
    useEntryWindowStyle(window, widgets);
    using namespace controls;
    widgets.remark = qobject_cast<QLabel *>(widgets.control(kRemark));
    widgets.selectedTime = qobject_cast<QLabel *>(widgets.control(kSelectedTime));
    widgets.selectedDate = qobject_cast<QLabel *>(widgets.control(kSelectedDate));
    widgets.timeSelector = qobject_cast<TimeScrollBar *>(widgets.control(kTimeSelector));
    widgets.dayList = qobject_cast<LineList *>(widgets.control(kDayList));
    return widgets;
}

} // namespace kv
