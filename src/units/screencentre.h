#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv {

// Places a window, frame included, in the middle of its screen's free area:
// every window of the station opens centred, not over the one that opened it.
inline void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace kv
