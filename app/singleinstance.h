#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;
class QLocalSocket;

namespace kv {

// One program at a time keeps a data directory's log; a later start on the
// same directory by the same user brings that program's window forward
// instead, as desktop programs do, through a local socket.

// Where the program holding `dataDir` listens for later starts: a socket in
// the user's runtime directory (else the temporary one) named by a hash of
// the directory's canonical path and the user's id, so that another user or
// another data directory never meets it. Empty while the directory does not
// exist, as then no program can be holding it.
QString firstProgramSocket(const QString &dataDir);

// A later start: asks the program listening at `socket` to bring its window
// forward, passing the desktop's activation token when it was given one,
// and waits up to `waitMs` for the answer. True once the program said it
// did; false when none listens there, the socket is another user's, or no
// answer came in time.
bool askFirstProgramToRaise(const QString &socket, int waitMs);

// Brings the window forward: shown, no longer minimized, raised above the
// others and activated (with the desktop's activation token, where the
// window system needs one to hand over the focus); an open message box or
// dialog of it comes forward above it.
void bringForward(QWidget &window, const QByteArray &activationToken);

// The program holding the data directory: answers every later start by
// bringing its window forward.
class FirstProgramServer final : public QObject {
    Q_OBJECT
public:
    explicit FirstProgramServer(QObject *parent = nullptr);

    // Listens at `socket` for this user alone. Only the holder of the data
    // directory's lock calls it, so a socket found there was left by a
    // program that ended without removing it, and is removed first. False
    // with errorString() when the socket cannot be made.
    bool listen(const QString &socket);
    QString errorString() const;
    // Stops listening and removes the socket, as the program ends.
    void close();
    // The window a later start brings forward; until it is set, only an
    // open message box is.
    void setWindow(QWidget *window) { m_window = window; }

private:
    void answer(QLocalSocket *connection);

    QLocalServer *m_server;
    QPointer<QWidget> m_window;
};

} // namespace kv
