#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kv {

class DataDirLock;

// SIGINT, SIGTERM and SIGHUP end the program as "Quit" does, between two of
// the observer's commands, never in the middle of a save, whatever is open
// at the time: a message box or a modal window up then (or one that opens
// after) closes as its Cancel or OK would, and every event loop ends.
class EndingSignalWatch final : public QObject {
public:
    // Installs the handlers; from then on the signals are watched for.
    EndingSignalWatch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void noted();

    QSocketNotifier m_notifier;
};

// Once a signal has been noted: lets go of the lock (the lock file goes)
// and ends the process by that signal. Returns at once otherwise.
void endIfSignalled(std::shared_ptr<DataDirLock> &lock);

} // namespace kv
