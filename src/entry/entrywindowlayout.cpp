#include "entry/entrywindowlayout.h"

#include "entry/controltable.h"
#include "entry/directionpads.h"
#include "entry/entrywindowstyle.h"
#include "entry/optionbutton.h"
#include "units/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace kv {

namespace {

QFont font(const char *family, qreal points, bool bold)
{
    QFont f(QString::fromLatin1(family));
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

QWidget *makeControl(const WindowControl &spec, QWidget *parent)
{
    const QString caption = QString::fromLatin1(spec.caption);
    // Captions of the option buttons and check boxes inside the groups.
    const QFont plain = font("Arial", 7.5, false);
    switch (spec.kind) {
    case ControlKind::GroupBox: {
        auto *box = new QGroupBox(caption, parent);
        box->setFont(font("Arial", 8.25, true));
        return box;
    }
    case ControlKind::Frame:
        return new QGroupBox(parent);
    case ControlKind::Option: {
        auto *option = new OptionButton(caption, parent);
        option->setFont(isDirectionPad(spec.parent) ? font("Arial", 6, false) : plain);
        return option;
    }
    case ControlKind::Check: {
        // "Observation Interrupted" is laid out on two lines of its tall box.
        auto *check = new QCheckBox(parent);
        check->setText(QByteArray(spec.name) == "Check11" ? QString(caption).replace(QLatin1Char(' '), QLatin1Char('\n'))
                                                           : caption);
        check->setFont(isDirectionPad(spec.parent) ? font("Arial", 6, false) : plain);
        return check;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, parent);
        button->setFont(font("Times New Roman", 8.25, true));
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(parent);
        if (QByteArray(spec.name) == "Label1") {
            label->setFont(font("Arial", 8.25, true));
            paintBackground(label, kLightYellow);
        } else {
            label->setFont(font("Times New Roman", 14.25, false));
            label->setAlignment(Qt::AlignCenter);
            paintBackground(label, kInactiveBorder);
        }
        return label;
    }
    case ControlKind::List:
        return new QListWidget(parent);
    case ControlKind::ScrollBar: {
        auto *bar = new QScrollBar(Qt::Horizontal, parent);
        bar->setRange(0, 1439);
        bar->setSingleStep(1);
        bar->setPageStep(60);
        return bar;
    }
    }
    return nullptr;
}

// The compass boxes and the captioned group boxes take the entry window's
// own style. The style is made after the controls, as the form's last
// child, so that it outlives every control that uses it.
void useEntryWindowStyle(QWidget *form)
{
    auto *style = new EntryWindowStyle;
    style->setParent(form);
    for (const WindowControl &spec : entryWindowControls()) {
        if (spec.kind == ControlKind::GroupBox || (spec.kind == ControlKind::Check && isDirectionPad(spec.parent)))
            form->findChild<QWidget *>(QString::fromLatin1(spec.name))->setStyle(style);
    }
}

} // namespace

void buildEntryWindowControls(QWidget *form)
{
    form->setObjectName(QStringLiteral("Form1"));
    form->setFixedSize(twipsToPx(kEntryWindowWidth), twipsToPx(kEntryWindowHeight));
    // A fixed single border: no minimise, no maximise.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    QHash<QByteArray, QWidget *> containers;
    for (const WindowControl &spec : entryWindowControls()) {
        QWidget *parent = spec.parent ? containers.value(spec.parent) : form;
        Q_ASSERT(parent);
        QWidget *control = makeControl(spec, parent);
        control->setObjectName(QString::fromLatin1(spec.name));
        control->setGeometry(twipsRect(spec.left, spec.top, spec.width, spec.height));
        // The interlocks move a few controls; they work in twips, so the
        // exact twips of every top edge are kept beside the pixel place.
        control->setProperty("topTwips", spec.top);
        if (spec.kind == ControlKind::GroupBox || spec.kind == ControlKind::Frame)
            containers.insert(spec.name, control);
    }
    // The buttons sit above the pads that overlap their edges, so a click on
    // a caption always reaches the button.
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        button->raise();
    useEntryWindowStyle(form);
}

} // namespace kv
