// How a save takes the place of a file: a day file made at a load never
// lands over one that another writer put there in the meantime, and a
// replaced file keeps its owner and permissions.

#include "syscallfaults.h"

#include "log/daylog.h"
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

TEST(ReplacedFile, KeepsItsPermissionsAndItsOwner)
{
    TempDataDir dir;
    dir.writeRaw(kDay, dayBytes({kFog}));
    const QString path = dir.fileOf(kDay);
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    // Root saving an observer's day (here: user and group "nobody") leaves it theirs.
    constexpr uid_t kNobody = 65534;
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(native.constData(), kNobody, kNobody), 0);
    }

    saveDay(dir.store(), kDay, DayLog({kFog, kSquall}));
    const struct stat after = statOf(path);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kFog, kSquall}));
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    if (!asRoot)
        GTEST_SKIP() << "the owner is only kept by root, who can give a file away";
    EXPECT_EQ(after.st_uid, kNobody);
    EXPECT_EQ(after.st_gid, kNobody);
}
