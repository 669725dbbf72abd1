// The files of the data directory on disk and kept in memory over the disk
// keep one contract: the same operations give the same bytes, answers and
// failures. The overlay, besides, never changes the disk.

#include "dayfile/logerror.h"
#include "files/stationfiles.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

// Runs one set of typed tests against two backends, the disk itself and an overlay that keeps
// writes in memory. The fixture gives a test its own directory and backend, takes a snapshot of
// the directory at the start and, for the overlay, compares it again at the end. Whatever a test
// itself changes on disk must therefore be followed by a new snapshot. Failures are compared as
// text with the directory's path taken out. The last test uses the overlay alone, for forgetting
// kept files.
struct OnDisk {
    static std::shared_ptr<StationFiles> make() { return diskFiles(); }
    static constexpr bool kKeeps = false;
};

// Stacks the overlay on the disk backend, so that files put on disk by a test are visible through
// it until it keeps something else under their names.
struct KeptInMemory {
    static std::shared_ptr<StationFiles> make() { return keptInMemoryOver(diskFiles()); }
    static constexpr bool kKeeps = true;
};

// The base class depends on the type parameter, so the typed tests must reach its members through
// this->.
template <typename Backend> class StationFilesContract : public ::testing::Test {
protected:
    void SetUp() override { before = dir.snapshot(); }

    void TearDown() override
    {
        // Only the disk implementation may change the directory.
        if (Backend::kKeeps) {
            EXPECT_EQ(dir.snapshot(), before);
        }
    }

    QString at(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    // A file the test itself puts on disk (the overlay must leave it so).
    void put(const char *name, const QByteArray &bytes)
    {
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Closing flushes Qt's buffer; a snapshot taken earlier could miss the bytes just written.
        file.close();
        // Moves the baseline, or TearDown would blame the overlay for the test's own file.
        before = dir.snapshot();
    }

    // Collects what readInPieces hands out until the source returns 0. Ten bytes, for example,
    // need at least four calls that bring data and one more that ends the loop.
    QByteArray inPieces(const QString &path) const
    {
        QByteArray all;
        files->readInPieces(path, [&](const ByteSource &source) {
            char piece[3]; // small pieces, so that the source is asked many times
            while (const qsizetype n = source(piece, sizeof piece))
                all.append(piece, n);
        });
        return all;
    }

    // The failure's words, with the directory's path taken out.
    template <typename Action> QString failure(Action action) const
    {
        try {
            action();
        } catch (const LogError &error) {
            // The temporary directory differs from run to run, so its path becomes <dir> and the
            // expected messages can be fixed strings.
            return QString(error.message()).replace(QDir::toNativeSeparators(dir.path()), QStringLiteral("<dir>"));
        }
        return QStringLiteral("no failure");
    }

    TempDataDir dir;
    std::map<QString, QByteArray> before;
    // GoogleTest builds a new fixture object for each test, so make() is called anew and no test
    // relies on another's writes.
    std::shared_ptr<StationFiles> files = Backend::make();
};

using Backends = ::testing::Types<OnDisk, KeptInMemory>;
TYPED_TEST_SUITE(StationFilesContract, Backends);

} // namespace

TYPED_TEST(StationFilesContract, CreationNeverTakesTheNameOfAFileThatIsThere)
{
    this->put("old.dat", "1\r\n");
    // Here the name is taken by a file on disk; the second refusal below meets one that, in the
    // overlay, exists only in memory.
    EXPECT_FALSE(this->files->createIfAbsent(this->at("old.dat"), "0\r\n"));
    EXPECT_EQ(this->files->read(this->at("old.dat")), QByteArray("1\r\n"));

    EXPECT_FALSE(this->files->state(this->at("new.dat")).exists);
    EXPECT_TRUE(this->files->createIfAbsent(this->at("new.dat"), "0\r\n"));
    const FileState made = this->files->state(this->at("new.dat"));
    EXPECT_TRUE(made.exists && made.isFile && made.replaceable);
    EXPECT_EQ(made.size, 3);
    EXPECT_EQ(this->inPieces(this->at("new.dat")), QByteArray("0\r\n"));
    EXPECT_FALSE(this->files->createIfAbsent(this->at("new.dat"), "2\r\n"));
    EXPECT_EQ(this->files->read(this->at("new.dat")), QByteArray("0\r\n"));
    EXPECT_EQ(this->files->keepsWritesInMemory(), TypeParam::kKeeps);
}

TYPED_TEST(StationFilesContract, OnlyAnEmptyFileIsFilled)
{
    this->put("empty.dat", "");
    this->put("full.dat", "1\r\n");
    EXPECT_TRUE(this->files->fillIfEmpty(this->at("empty.dat"), "0\r\n"));
    EXPECT_FALSE(this->files->fillIfEmpty(this->at("full.dat"), "0\r\n"));
    // The first fill counts: the overlay must refuse this one although the file on disk still has
    // no bytes.
    EXPECT_FALSE(this->files->fillIfEmpty(this->at("empty.dat"), "2\r\n"));
    EXPECT_EQ(this->files->read(this->at("empty.dat")), QByteArray("0\r\n"));
    EXPECT_EQ(this->files->read(this->at("full.dat")), QByteArray("1\r\n"));
    // A missing file is a failure, not a false answer, and is not created.
    EXPECT_TRUE(this->failure([&] { this->files->fillIfEmpty(this->at("missing.dat"), "0\r\n"); })
                    .startsWith(QStringLiteral("<dir>/missing.dat: cannot be written: No such file or directory")));
}

TYPED_TEST(StationFilesContract, ReplacedCopiedAndRemovedFilesReadAsWritten)
{
    this->put("day.dat", "1\r\n");
    this->files->replace(this->at("day.dat"), "0\r\n");
    // Replacing also works for a name that has no file yet.
    this->files->replace(this->at("other.txt"), "\"PREV  nil\"\r\n");
    EXPECT_EQ(this->inPieces(this->at("day.dat")), QByteArray("0\r\n"));
    EXPECT_EQ(this->files->read(this->at("other.txt")), QByteArray("\"PREV  nil\"\r\n"));

    EXPECT_TRUE(this->files->copyToNew(this->at("day.dat"), this->at("day.dat.damaged")));
    // An existing copy is never overwritten; the read below still finds the bytes of day.dat, not
    // those of other.txt.
    EXPECT_FALSE(this->files->copyToNew(this->at("other.txt"), this->at("day.dat.damaged")));
    EXPECT_EQ(this->files->read(this->at("day.dat.damaged")), QByteArray("0\r\n"));

    this->files->remove(this->at("day.dat.damaged"));
    this->files->remove(this->at("day.dat"));
    // Removing a name that was never there must pass without a failure.
    this->files->remove(this->at("never.dat"));
    // In the overlay day.dat still lies on disk, so its removal has to hide that file and give the
    // same words as a file that is really gone.
    for (const char *name : {"day.dat", "day.dat.damaged"}) {
        EXPECT_FALSE(this->files->state(this->at(name)).exists) << name;
        EXPECT_EQ(this->failure([&] { this->files->read(this->at(name)); }),
                  QStringLiteral("<dir>/%1: cannot be opened: No such file or directory").arg(QLatin1String(name)));
    }
    EXPECT_TRUE(this->files->createIfAbsent(this->at("day.dat"), "0\r\n")); // the name is free again
}

TYPED_TEST(StationFilesContract, AppendingCutsATornTailAndMakesAMissingFile)
{
    this->files->appendSynced(this->at("day.history"), 0, "one\n");
    // The number is the length of the file to keep: "one\n" is 4 bytes, so nothing is cut here.
    // The 0 above goes with a file that does not exist yet.
    this->files->appendSynced(this->at("day.history"), 4, "two\n");
    EXPECT_EQ(this->files->read(this->at("day.history")), QByteArray("one\ntwo\n"));

    this->put("torn.history", "one\ntw");
    // Of the 6 bytes on disk the first 4 stay and "tw" is cut; the 6 bytes of "three\n" then bring
    // the size to 10.
    this->files->appendSynced(this->at("torn.history"), 4, "three\n");
    EXPECT_EQ(this->inPieces(this->at("torn.history")), QByteArray("one\nthree\n"));
    EXPECT_EQ(this->files->state(this->at("torn.history")).size, 10);
}

TYPED_TEST(StationFilesContract, WhatIsNoFileIsSaidSo)
{
    ASSERT_TRUE(QDir(this->dir.path()).mkdir(QStringLiteral("folder.dat")));
    // The test made the folder itself, so it belongs in the baseline.
    this->before = this->dir.snapshot();
    const FileState folder = this->files->state(this->at("folder.dat"));
    EXPECT_TRUE(folder.exists && folder.isDir && !folder.isFile);
    EXPECT_EQ(this->failure([&] { this->files->read(this->at("folder.dat")); }),
              QStringLiteral("<dir>/folder.dat: is a directory, not a day file"));
    EXPECT_EQ(this->failure([&] { this->inPieces(this->at("folder.dat")); }),
              QStringLiteral("<dir>/folder.dat: is a directory, not a day file"));
    EXPECT_EQ(this->failure([&] { this->files->read(this->at("missing.dat")); }),
              QStringLiteral("<dir>/missing.dat: cannot be opened: No such file or directory"));

    this->put("marked.dat", "0\r\n");
    // Leaves no write permission for anyone, which the state must report as not replaceable,
    // through the overlay too.
    ASSERT_TRUE(QFile::setPermissions(this->at("marked.dat"), QFile::ReadOwner | QFile::ReadUser));
    this->before = this->dir.snapshot();
    this->files->replace(this->at("other.dat"), "0\r\n");
    EXPECT_FALSE(this->files->state(this->at("marked.dat")).replaceable);
    EXPECT_TRUE(this->files->state(this->at("other.dat")).replaceable);
}

TEST(KeptFiles, ForgottenFilesAreReadFromTheDiskAgain)
{
    TempDataDir dir;
    dir.writeRaw(QDate(2026, 12, 20), "0\r\n");
    const auto kept = keptInMemoryOver(diskFiles());
    const QString early = dir.fileOf(QDate(2026, 12, 20));
    const QString late = dir.fileOf(QDate(2026, 12, 21));
    kept->replace(early, "1\r\n");
    kept->replace(late, "2\r\n");
    // The predicate picks the paths to drop. The early day shows its disk bytes again, while the
    // late one, which was never on disk, can still be read only because it stays kept.
    kept->forgetKept([&](const QString &path) { return path == early; });
    EXPECT_EQ(kept->read(early), QByteArray("0\r\n"));
    EXPECT_EQ(kept->read(late), QByteArray("2\r\n"));
}
