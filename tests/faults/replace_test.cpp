// How a save takes the place of a file: a day file made at a load never
// lands over one that another writer put there in the meantime, a replaced
// file keeps its owner and permissions, and a new file is the data
// directory owner's.

#include "syscallfaults.h"

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);
constexpr uid_t kNobody = 65534;

struct stat statOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

TEST(CreationRace, RecordSavedWhileTheLoadMakesTheMissingFileIsKept)
{
    // The load makes the missing file of the selected day; just as those
    // bytes go to disk, another writer saves a record on that date.
    struct Start {
        const char *name;
        std::optional<QByteArray> dayFile; // none: the file is missing
    };
    for (const Start &start : {Start{"a missing day file", std::nullopt}, Start{"an empty day file", QByteArray()}}) {
        SCOPED_TRACE(start.name);
        TempDataDir dir;
        if (start.dayFile)
            dir.writeRaw(kDay, *start.dayFile);
        InjectedFaults meanwhile(dir.path(), SyscallFault::None);
        bool recorded = false;
        meanwhile.beforeFirstFileSync([&] {
            dir.store().writeDayFile(kDay, {kRain});
            recorded = true;
        });
        const LoadedDay loaded = loadDay(dir.store(), kDay);
        ASSERT_TRUE(recorded);
        EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain}));
        EXPECT_EQ(loaded.dayLog.records(), std::vector<CodeRow>{kRain});
        EXPECT_EQ(withoutJournals(dir.snapshot()).size(), 5u); // the five day files, nothing left beside them
    }
}

TEST(CreationRace, ExistingFileIsNeverTouchedByTheCreation)
{
    TempDataDir dir;
    dir.writeRaw(kDay, dayBytes({kFog}));
    const auto inode = statOf(dir.fileOf(kDay)).st_ino;
    dir.store().ensureDayFile(kDay);
    EXPECT_EQ(statOf(dir.fileOf(kDay)).st_ino, inode);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kFog}));
}

TEST(ReplacedFile, KeepsItsPermissionsAndItsOwnerButNoSetUserOrSetGroupBit)
{
    // Root saving an observer's day (here: user and group "nobody") leaves
    // it theirs; a day file is no program, so a set-user, set-group or
    // sticky bit that found its way onto it is not carried over.
    struct Mode {
        mode_t before;
        mode_t after;
    };
    for (const Mode m : {Mode{0640, 0640}, Mode{0664, 0664}, Mode{04755, 0755}, Mode{02775, 0775}, Mode{01644, 0644}}) {
        SCOPED_TRACE(m.before);
        TempDataDir dir;
        dir.writeRaw(kDay, dayBytes({kFog}));
        const QByteArray native = QFile::encodeName(dir.fileOf(kDay));
        const bool asRoot = ::geteuid() == 0;
        if (asRoot) {
            ASSERT_EQ(::chown(native.constData(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chmod(native.constData(), m.before), 0);

        saveDay(dir.store(), kDay, DayLog({kFog, kSquall}));
        const struct stat after = statOf(dir.fileOf(kDay));
        EXPECT_EQ(dir.readRaw(kDay), dayBytes({kFog, kSquall}));
        EXPECT_EQ(after.st_mode & 07777, m.after);
        if (asRoot && KV_POSIX_WRITER) { // Qt's files set no owner
            EXPECT_EQ(after.st_uid, kNobody);
            EXPECT_EQ(after.st_gid, kNobody);
        }
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "the owner is only kept by root, who can give a file away";
}

TEST(FilesMadeByRoot, TakeTheOwnerAndGroupOfTheDataDirectoryAndItsGroupWrite)
{
    // A nightly job running as root opens the day before the observer
    // does: every file it makes must stay the observer's to write.
    if (::geteuid() != 0 || !KV_POSIX_WRITER)
        GTEST_SKIP() << "only root can make files for another user, and only through POSIX calls";
    const mode_t oldMask = ::umask(022);
    for (const mode_t dirMode : {mode_t{0770}, mode_t{0750}}) {
        SCOPED_TRACE(dirMode);
        TempDataDir dir;
        const QByteArray native = QFile::encodeName(dir.path());
        ASSERT_EQ(::chown(native.constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(native.constData(), dirMode), 0);
        // The observer's own day, its last record cut short by a power cut.
        dir.writeRaw(kDay, "2\r\n" + formatRecordLine(kRain) + "\"01");
        ASSERT_EQ(::chown(QFile::encodeName(dir.fileOf(kDay)).constData(), kNobody, kNobody), 0);

        EXPECT_THROW(loadDay(dir.store(), kDay), LogError); // the repair is reported
        dir.store().writeFile(dir.path() + QStringLiteral("/20261222.txt"), "\"PREV  nil\"\r\n");

        const mode_t made = (dirMode & S_IWGRP) ? 0664 : 0644;
        const QString kept = dir.fileOf(kDay) + QStringLiteral(".damaged");
        QStringList madeFiles = {kept, dir.path() + QStringLiteral("/20261222.txt")};
        for (int k = 1; k <= kLookBackDays; ++k)
            madeFiles << dir.fileOf(kDay.addDays(-k));
        for (const QString &path : madeFiles) {
            SCOPED_TRACE(path.toStdString());
            const struct stat info = statOf(path);
            EXPECT_EQ(info.st_uid, kNobody);
            EXPECT_EQ(info.st_gid, kNobody);
            EXPECT_EQ(info.st_mode & 07777, made);
        }
        const struct stat day = statOf(dir.fileOf(kDay));
        EXPECT_EQ(day.st_uid, kNobody) << "the repaired day keeps its owner";
        EXPECT_EQ(day.st_mode & 07777, 0644u);
    }
    ::umask(oldMask);
}
