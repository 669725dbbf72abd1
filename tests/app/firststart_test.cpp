// The first start on an account makes the program's own data directory,
// and the missing directories above it, for the user alone.

#include "firststart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kv;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the umask for one case and puts the old one back.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

TEST(FirstStart, MakesTheMissingDirectoriesForTheUserAloneAndLeavesTheOthers)
{
    struct Case {
        const char *already; // the directories there before, below the temporary one
        mode_t umask;
    };
    const Case cases[] = {
        {"", 022},                 // no home at all
        {"/home", 022},            // a fresh home
        {"/home/Kestrovane", 022}, // the data directory alone missing
        {"/home", 077},            // a stricter umask takes nothing from 0700
        {"/home", 0},              // nor does none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("there: ") + c.already + ", umask " + std::to_string(c.umask));
        QTemporaryDir top;
        const QString home = top.path() + QStringLiteral("/home");
        const QString data = home + QStringLiteral("/Kestrovane/data/");
        if (*c.already) {
            ASSERT_TRUE(QDir().mkpath(top.path() + QLatin1String(c.already)));
            ASSERT_EQ(::chmod(QFile::encodeName(top.path() + QLatin1String(c.already)).constData(), 0755), 0);
        }
        const Umask umask(c.umask);
        const FirstStart outcome = makeDataDirOnFirstStart(data);
        EXPECT_TRUE(outcome.madeDataDir);
        EXPECT_FALSE(outcome.problem) << outcome.problem->toStdString();
        for (const char *below : {"/home", "/home/Kestrovane", "/home/Kestrovane/data"}) {
            const bool wasThere = QString::fromLatin1(c.already).startsWith(QLatin1String(below));
            EXPECT_EQ(modeOf(top.path() + QLatin1String(below)), mode_t(wasThere ? 0755 : 0700)) << below;
        }
        // Once made, a later start has nothing to make or say.
        const FirstStart again = makeDataDirOnFirstStart(data);
        EXPECT_FALSE(again.madeDataDir);
        EXPECT_FALSE(again.problem);
    }
}

TEST(FirstStart, WhatStandsInTheWayIsReportedOrLeftToTheStartUpChecks)
{
    QTemporaryDir top;
    // A file where a directory above it belongs: it cannot be made.
    QFile blocker(top.path() + QStringLiteral("/Kestrovane"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = top.path() + QStringLiteral("/Kestrovane/data/");
    const FirstStart outcome = makeDataDirOnFirstStart(blocked);
    EXPECT_FALSE(outcome.madeDataDir);
    ASSERT_TRUE(outcome.problem);
    EXPECT_EQ(*outcome.problem, QStringLiteral("The data directory %1 does not exist and cannot be made: %2.")
                                    .arg(blocked, QString::fromLocal8Bit(std::strerror(ENOTDIR))));

    // A file, and a link to nowhere, in the data directory's place are not
    // a first start: the start-up checks name them as they are.
    const QString file = top.path() + QStringLiteral("/file");
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString dangling = top.path() + QStringLiteral("/dangling");
    ASSERT_TRUE(QFile::link(top.path() + QStringLiteral("/nowhere"), dangling));
    for (const QString &path : {file, dangling}) {
        const FirstStart left = makeDataDirOnFirstStart(path);
        EXPECT_FALSE(left.madeDataDir) << path.toStdString();
        EXPECT_FALSE(left.problem) << path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(top.path() + QStringLiteral("/nowhere")));
}
