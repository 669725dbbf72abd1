#pragma once

#include <QByteArray>
#include <QHash>

class QAbstractButton;
class QLabel;
class QWidget;

namespace kv {

class LineList;
class TimeScrollBar;

// The controls buildEntryWindowControls made, held by the window so that
// none is looked up again by name.
struct EntryWindowWidgets {
    // Every control, by its objectName (the constants of controlnames.h).
    QHash<QByteArray, QWidget *> byName;
    QLabel *remark = nullptr;
    QLabel *selectedTime = nullptr;
    QLabel *selectedDate = nullptr;
    TimeScrollBar *timeSelector = nullptr;
    LineList *dayList = nullptr;

    QWidget *control(const char *name) const { return byName.value(name); }
    QAbstractButton *button(const char *name) const;
};

// Creates every control of the entry window inside `window`, each named after
// its objectName, with its caption, place, font and colour. The window's own
// size and frame are set here as well.
EntryWindowWidgets buildEntryWindowControls(QWidget *window);

} // namespace kv
