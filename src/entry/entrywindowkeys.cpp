#include "entry/entrywindowkeys.h"

#include "entry/controltable.h"
#include "ui/commandkeys.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QWidget>

namespace kv {

namespace {

QWidget *named(QWidget &window, const char *name)
{
    return window.findChild<QWidget *>(QString::fromLatin1(name));
}

bool isIn(const WindowControl &control, const char *container)
{
    return container ? control.parent && QByteArray(control.parent) == container : !control.parent;
}

// A container's controls in Tab order: its options, then everything else in
// the order of the control table, nested frames with their own controls.
void appendContainer(QWidget &window, const char *container, std::vector<QWidget *> &order)
{
    const auto &controls = entryWindowControls();
    for (const WindowControl &control : controls) {
        if (isIn(control, container) && control.kind == ControlKind::Option)
            order.push_back(named(window, control.name));
    }
    for (const WindowControl &control : controls) {
        if (!isIn(control, container) || control.kind == ControlKind::Option)
            continue;
        if (control.kind == ControlKind::Frame)
            appendContainer(window, control.name, order);
        else
            order.push_back(named(window, control.name));
    }
}

// The commands below the panel, column by column from the left, each
// column from the top.
constexpr const char *kBelowThePanel[] = {"HScroll1", "Command8", "Command9", "Command4",  "Command11",
                                          "Command1", "Command6", "Command3", "Command10", "Command12",
                                          "Command7", "Command5", "Command2", "List1"};

struct CommandKey {
    const char *button;
    const char *what;
    QList<QKeySequence> keys;
};

// Standard keys where the desktop has one (Delete, Save, Print, Help,
// Quit); otherwise Ctrl with a letter or a page key, none of which the
// lists or the panel use. Undo and redo keys stay free for editing.
const std::vector<CommandKey> &commandKeys()
{
    static const std::vector<CommandKey> keys = {
        {"Command8", "Previous day", {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}},
        {"Command9", "Next day", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}},
        {"Command4", "Today", {QKeySequence(Qt::CTRL | Qt::Key_T)}},
        {"Command11", "Now: today's newest record at the present minute", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {"Command1",
         "Process the panel into a remark",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {"Command6", "Record the processed remark at the selected time",
         standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S)},
        {"Command3", "Delete the selected record", standardKeys(QKeySequence::Delete, Qt::Key_Delete)},
        {"Command7", "Codes of the day", {QKeySequence(Qt::CTRL | Qt::Key_K)}},
        {"Command12", "Summary of the local day", {QKeySequence(Qt::CTRL | Qt::Key_U)}},
        {"Command10", "Print the day's remarks", standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P)},
        {"Command5", "About Kestrovane", standardKeys(QKeySequence::HelpContents, Qt::Key_F1)},
        {"Command2", "Quit", standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q)},
    };
    return keys;
}

} // namespace

void arrangeEntryTabOrder(QWidget &window)
{
    std::vector<QWidget *> order;
    for (const char *group : {"Frame1", "Frame6", "Frame9"})
        appendContainer(window, group, order);
    order.push_back(named(window, "Check11"));
    for (const char *name : kBelowThePanel)
        order.push_back(named(window, name));
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void giveEntryCommandKeys(QWidget &window)
{
    for (const CommandKey &key : commandKeys()) {
        auto *button = qobject_cast<QAbstractButton *>(named(window, key.button));
        giveKeys(*button, QString::fromLatin1(key.what), key.keys);
    }
}

} // namespace kv
