#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

namespace kv {

class DataDirLock;
class Messages;

// Every few seconds while the program runs: a lock file deleted or
// replaced (a backup putting back an older copy) is made again, so that the
// observer and older programs still see who holds the log. A lock file
// that names another live holder instead (the directory reached through a
// second mount, where the system's lock is not seen) is told once, in a
// box and on stderr: from then on this program writes nothing.
class LockFileWatch final : public QObject {
public:
    LockFileWatch(std::shared_ptr<DataDirLock> lock, Messages &messages);

private:
    void look();

    std::weak_ptr<DataDirLock> m_lock;
    Messages &m_messages;
    QTimer m_timer;
};

} // namespace kv
