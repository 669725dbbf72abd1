#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include <array>
#include <optional>

namespace kv {

// HScroll1, the selected minute of the day. The mouse works it as any
// horizontal scroll bar. The keyboard reaches it by Tab (a click leaves the
// focus where it was) and moves it within its limits, each key through the
// same actions as the mouse: Right and Left one minute later and earlier,
// Ctrl+Right and Ctrl+Left ten minutes, PageDown and PageUp one hour, End
// and Home to the latest and earliest minute allowed. Assistive technology
// reads its value as the time it selects ("10:05"), and its name begins
// with that time ("10:05 time of the record"). It offers no number for its
// value: through AT-SPI a screen reader speaks such a number ("605") on
// every move.
class TimeScrollBar final : public QScrollBar {
    Q_OBJECT
public:
    explicit TimeScrollBar(QWidget *parent);

    static constexpr int kTenMinutes = 10;

Q_SIGNALS:
    // The time it moved to ("10:05"), while it has the keyboard: what a
    // screen reader is to say of the move. Through AT-SPI on Qt 6.4 the
    // change of the name carries no text that a screen reader can speak.
    void movedTo(const QString &time);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A new range or minute repaints the bar only where it changes how the
    // bar looks: the limits of another line often leave the handle where it was.
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the style draws the bar from: its box, states and colours, the
    // places of its parts, and whether it stands at a limit.
    struct Look {
        QRect rect;
        QStyle::State state;
        qint64 palette = 0;
        QStyle::SubControls active;
        std::array<QRect, 6> parts;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look &) const = default;
    };
    Look look() const;

    std::optional<Look> m_painted;
};

} // namespace kv
