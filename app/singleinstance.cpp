/*
 * Both ends of a one-line exchange over a local socket whose path is computed from the data
 * directory and the user. The later start connects, checks who is listening, sends a raise request
 * and waits for the answer. The server reads that line, brings its window or open box forward,
 * answers and disconnects. Both sides share the request words, the size limit and the token check,
 * so a change to one must fit the other.
 */
#include "singleinstance.h"

#include "platform/account.h"
#include "windowactivation.h"

#include <QApplication>
#include <algorithm>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace kv {

namespace {

// Compared without a line end, whereas the answer below includes its own because the client
// compares everything it received.
const QByteArray kRaiseRequest = QByteArrayLiteral("raise");
const QByteArray kRaisedAnswer = QByteArrayLiteral("raised\n");
// A request is one short line: "raise", or "raise TOKEN".
constexpr qint64 kMaxRequestBytes = 1024;

// An activation token is passed on only when it is plain printable text.
bool isPlainToken(const QByteArray &token)
{
    // At most 512 bytes, so "raise ", the token and the line end stay well within the 1024 allowed
    // for a request.
    if (token.isEmpty() || token.size() > kMaxRequestBytes / 2)
        return false;
    // Spaces and control characters would break the request, which is split at its first space and
    // ends at a newline.
    return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

QByteArray activationTokenOfThisStart()
{
    // Wayland desktops hand a started program a token with which it may
    // take the focus; the first program needs it to come forward.
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    return isPlainToken(token) ? token : QByteArray();
}

// The socket belongs to this user: a socket made by someone else in a
// shared temporary directory is never taken for the first program.
bool listenerIsThisUser(const QLocalSocket &socket)
{
    return platform::userAtOtherEndOf(socket.socketDescriptor()) == platform::thisUserId();
}

} // namespace

QString firstProgramSocket(const QString &dataDir)
{
    // Links are resolved, so every route to the directory through them gives the same socket name.
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(canonical.toUtf8());
    // A path cannot contain a zero byte, so path and id cannot run together: "/d/1" with 23 and
    // "/d/12" with 3 hash differently.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(platform::thisUserId()));
    // Half of the digest's 64 hex digits keeps the name at 43 characters, as the system limits the
    // length of a socket path.
    const QString name = QStringLiteral("kestrovane-") + QString::fromLatin1(hash.result().toHex().left(32));
    QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (directory.isEmpty() || !QDir::isAbsolutePath(directory) || !QFileInfo(directory).isDir())
        directory = QDir::tempPath();
    return QDir(directory).filePath(name);
}

bool askFirstProgramToRaise(const QString &socketPath, int waitMs)
{
    if (socketPath.isEmpty())
        return false;
    // One deadline covers all the steps: of 10000 ms, a connection that took 300 leaves 9700 for
    // writing and reading.
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    // The listener's user is checked before anything is written, so another user's socket gets no
    // activation token.
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())) || !listenerIsThisUser(socket))
        return false;
    QByteArray request = kRaiseRequest;
    if (const QByteArray token = activationTokenOfThisStart(); !token.isEmpty())
        request += ' ' + token;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kMaxRequestBytes) {
        // Bytes already buffered are taken first, since waitForReadyRead() waits for new ones.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
        answer += socket.readAll();
    }
    return answer == kRaisedAnswer;
}

void bringForward(QWidget &window, const QByteArray &activationToken)
{
    // Checked again here, as the token may have come over the socket.
    if (isPlainToken(activationToken))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    // Clears only the minimized flag, so a maximized window stays maximized.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    // A box the program waits on stays above its window and keeps the keys.
    QWidget *box = QApplication::activeModalWidget();
    if (box && box != &window)
        box->raise();
    activateForTheUser(box ? *box : window);
}

FirstProgramServer::FirstProgramServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *connection = m_server->nextPendingConnection()) {
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            connect(connection, &QLocalSocket::readyRead, this, [this, connection] { answer(connection); });
            // Bytes that came before readyRead was connected may bring no further signal, so they
            // are handled at once.
            if (connection->bytesAvailable() > 0)
                answer(connection);
        }
    });
}

bool FirstProgramServer::listen(const QString &socket)
{
    QLocalServer::removeServer(socket);
    return m_server->listen(socket);
}

QString FirstProgramServer::errorString() const
{
    return m_server->errorString();
}

void FirstProgramServer::close()
{
    m_server->close();
}

void FirstProgramServer::answer(QLocalSocket *connection)
{
    // A part of a line waits for the next readyRead; over 1024 bytes without a line end drop the
    // connection.
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > kMaxRequestBytes)
            connection->abort();
        return;
    }
    const QByteArray line = connection->readLine(kMaxRequestBytes).trimmed();
    // In "raise abc" the space is at 5, giving the word "raise" and the token "abc"; a bare
    // "raise" has no space and gives an empty token.
    const qsizetype space = line.indexOf(' ');
    if (line.left(space < 0 ? line.size() : space) != kRaiseRequest) {
        connection->abort();
        return;
    }
    const QByteArray token = space < 0 ? QByteArray() : line.mid(space + 1);
    if (m_window)
        bringForward(*m_window, token);
    else if (QWidget *box = QApplication::activeModalWidget())
        bringForward(*box, token);
    // Sent even when there was neither window nor box to raise, so the later start still ends.
    connection->write(kRaisedAnswer);
    // Closes only after the pending answer has been written, unlike abort().
    connection->disconnectFromServer();
}

} // namespace kv
