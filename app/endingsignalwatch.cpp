#include "endingsignalwatch.h"

#include "lock/datadirlock.h"
#include "platform/signals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>

namespace kv {

namespace {

// A modal window closes as Escape closes it: a box with Cancel answers
// Cancel, one with only OK answers OK, a window is rejected.
void closeLater(QWidget *window)
{
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

int installedNotifier()
{
    platform::installEndingSignals(platform::InterruptedCalls::Restart);
    return platform::endingSignalNotifier();
}

} // namespace

EndingSignalWatch::EndingSignalWatch() : m_notifier(installedNotifier(), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &EndingSignalWatch::noted);
}

void EndingSignalWatch::noted()
{
    // Read, or the notifier wakes every event loop again at once.
    platform::drainEndingSignalNotifier();
    m_notifier.setEnabled(false);
    qApp->installEventFilter(this);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isModal())
            closeLater(window);
    }
    // Ends the main loop once it runs; before it runs, the program's own
    // steps end by endIfSignalled.
    QCoreApplication::quit();
}

bool EndingSignalWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *window = qobject_cast<QDialog *>(watched); window && window->isModal())
            closeLater(window);
    }
    return QObject::eventFilter(watched, event);
}

void endIfSignalled(std::shared_ptr<DataDirLock> &lock)
{
    const int signal = platform::endingSignal();
    if (signal == 0)
        return;
    lock.reset();
    platform::endBySignal(signal);
}

} // namespace kv
