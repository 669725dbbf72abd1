#pragma once

#include <QScrollBar>

namespace kv {

// HScroll1, the selected minute of the day. The mouse works it as any
// horizontal scroll bar. The keyboard reaches it by Tab (a click leaves the
// focus where it was) and moves it within its limits, each key through the
// same actions as the mouse: Right and Left one minute later and earlier,
// Ctrl+Right and Ctrl+Left ten minutes, PageDown and PageUp one hour, End
// and Home to the latest and earliest minute allowed. Assistive technology
// reads its value as the time it selects ("10:05"), and its name begins
// with that time ("10:05 time of the record").
class TimeScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit TimeScrollBar(QWidget *parent);

    static constexpr int kTenMinutes = 10;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace kv
