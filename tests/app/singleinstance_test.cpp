// A later start on the same data directory reaches the running program
// through a local socket of the user's own, and that program brings its
// window forward; a socket of anyone else, or one that nobody answers on,
// is no running program.

#include "singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "singleinstance_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
}

// Runs `work` in a thread of its own while this thread answers the
// socket's events, until the thread is done.
template <typename Work> auto whileServing(Work work)
{
    decltype(work()) result{};
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}

// A user's runtime directory of its own for each test.
class RuntimeDir {
public:
    RuntimeDir() : m_old(qgetenv("XDG_RUNTIME_DIR"))
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    }
    ~RuntimeDir()
    {
        if (m_old.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_old);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Leaves a socket file at `path` with nobody listening, as a program that
// was killed leaves it.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

TEST(SingleInstance, TheSocketIsNamedByTheDataDirectoryWhateverItsSpelling)
{
    RuntimeDir runtime;
    QTemporaryDir top;
    const QString data = top.path() + QStringLiteral("/data");
    const QString other = top.path() + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::link(data, top.path() + QStringLiteral("/linked")));

    const QString socket = firstProgramSocket(data);
    EXPECT_EQ(QFileInfo(socket).path(), runtime.path());
    EXPECT_TRUE(QFileInfo(socket).fileName().startsWith(QStringLiteral("kestrovane-")));
    EXPECT_LT(QFile::encodeName(socket).size(), qsizetype(sizeof(sockaddr_un::sun_path)));
    for (const QString &spelling : {data + QLatin1Char('/'), top.path() + QStringLiteral("/other/../data"),
                                    top.path() + QStringLiteral("/linked/")})
        EXPECT_EQ(firstProgramSocket(spelling), socket) << spelling.toStdString();
    EXPECT_NE(firstProgramSocket(other), socket);
    // No program can hold a directory that is not there.
    EXPECT_EQ(firstProgramSocket(top.path() + QStringLiteral("/missing")), QString());

    // Without a runtime directory, the temporary one.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QFileInfo(firstProgramSocket(data)).path(), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

TEST(SingleInstance, ALaterStartBringsTheWindowForwardThroughTheUsersOwnSocket)
{
    ensureApplication();
    RuntimeDir runtime;
    const QString socket = runtime.path() + QStringLiteral("/kestrovane-test");
    QWidget window;
    QWidget elsewhere;
    window.show();
    elsewhere.show();
    elsewhere.activateWindow();
    window.showMinimized();
    ASSERT_NE(QApplication::activeWindow(), &window);

    FirstProgramServer server;
    ASSERT_TRUE(server.listen(socket)) << server.errorString().toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is open to others";
    server.setWindow(&window);

    EXPECT_TRUE(whileServing([&] { return askFirstProgramToRaise(socket, 20000); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &window);

    // The desktop's activation token of the later start goes with the
    // request, for the window system to hand over the focus; a request of
    // another kind is not answered and raises nothing.
    qunsetenv("XDG_ACTIVATION_TOKEN");
    const auto send = [&](const QByteArray &request) {
        return whileServing([&] {
            QLocalSocket client;
            client.connectToServer(socket);
            if (!client.waitForConnected(20000))
                return QByteArray("not connected");
            client.write(request);
            client.waitForBytesWritten(20000);
            QByteArray answer;
            while (client.waitForReadyRead(20000))
                answer += client.readAll();
            return answer + client.readAll();
        });
    };
    EXPECT_EQ(send("raise token-of-this-start_1\n"), QByteArray("raised\n"));
    EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token-of-this-start_1"));
    qunsetenv("XDG_ACTIVATION_TOKEN");
    elsewhere.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(send("quit\n"), QByteArray());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &elsewhere);
}

TEST(SingleInstance, NoRunningProgramWhereNobodyAnswers)
{
    ensureApplication();
    RuntimeDir runtime;
    const QString socket = runtime.path() + QStringLiteral("/kestrovane-test");
    // Nothing there; a socket a killed program left.
    EXPECT_FALSE(askFirstProgramToRaise(socket, 20000));
    ASSERT_TRUE(leaveDeadSocket(socket));
    EXPECT_FALSE(askFirstProgramToRaise(socket, 20000));
    // A listener that never answers is waited for only so long.
    {
        QLocalServer silent;
        QLocalServer::removeServer(socket);
        ASSERT_TRUE(silent.listen(socket));
        EXPECT_FALSE(whileServing([&] { return askFirstProgramToRaise(socket, 300); }));
    }
    // The next holder of the data directory takes the place of a dead socket.
    ASSERT_TRUE(leaveDeadSocket(socket));
    QWidget window;
    FirstProgramServer server;
    ASSERT_TRUE(server.listen(socket)) << server.errorString().toStdString();
    server.setWindow(&window);
    EXPECT_TRUE(whileServing([&] { return askFirstProgramToRaise(socket, 20000); }));
}

TEST(SingleInstance, ASocketOfAnotherUserIsNeverTakenForTheRunningProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    QTemporaryDir shared; // as a temporary directory open to all
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QString socket = shared.path() + QStringLiteral("/kestrovane-test");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Another user listens at the name and answers as the program would.
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(ready[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socket);
        std::memcpy(address.sun_path, name.constData(), name.size());
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
            ::_exit(3);
        ::chmod(name.constData(), 0777);
        (void)::write(ready[1], "r", 1);
        for (;;) {
            const int connection = ::accept(fd, nullptr, nullptr);
            char request[64];
            (void)::read(connection, request, sizeof request);
            (void)::write(connection, "raised\n", 7);
            ::close(connection);
        }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_FALSE(askFirstProgramToRaise(socket, 20000));
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}
