// Saving can fail: the data directory or a day file made read-only, the
// disk full or failing to put the bytes on disk. Every save of the log must
// then say which file could not be written and why, and leave the files
// exactly as they were.

#include "childprocess.h"
#include "exfatmount.h"
#include "syscallfaults.h"

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);
const CodeRow kThunder = rec({1, 14, 15, 34}, "10:00");

enum class Fault {
    ReadOnlyDirectory,
    ReadOnlyDayFile,
    DiskFull,
    FileSizeLimitMidway,
    FileSyncFails,
    FullAfterShortWrites
};

const Fault kAllFaults[] = {Fault::ReadOnlyDirectory,   Fault::ReadOnlyDayFile, Fault::DiskFull,
                            Fault::FileSizeLimitMidway, Fault::FileSyncFails,   Fault::FullAfterShortWrites};

const char *nameOf(Fault f)
{
    switch (f) {
    case Fault::ReadOnlyDirectory:
        return "read-only data directory";
    case Fault::ReadOnlyDayFile:
        return "read-only day file";
    case Fault::DiskFull:
        return "full disk";
    case Fault::FileSizeLimitMidway:
        return "file size limit reached in the middle of a write";
    case Fault::FileSyncFails:
        return "fdatasync failing";
    case Fault::FullAfterShortWrites:
        return "short writes, then a full disk";
    }
    return "";
}

// The directory as an ordinary POSIX file system, and as FAT or exFAT.
const FileSystem kFileSystems[] = {FileSystem::Posix, FileSystem::WithoutLinksOrModes};

const char *nameOf(FileSystem fs)
{
    return fs == FileSystem::Posix ? "" : ", on a file system without hard links or modes";
}

// One way the observer's work reaches the disk: the day files it starts
// from, the file it writes, and the work itself (returns the error text).
struct Save {
    const char *name;
    std::function<void(const TempDataDir &)> prepare;
    const char *writes;   // the file the save writes, in the data directory
    const char *alsoSays; // besides the file and the cause
    std::function<void(const DayStore &)> run;
};

void putDays(const TempDataDir &dir, const QByteArray &selected)
{
    dir.writeRaw(kDay, selected);
    for (int k = 1; k <= kLookBackDays; ++k)
        dir.writeRaw(kDay.addDays(-k), dayBytes({kSquall}));
}

const std::vector<Save> &saves()
{
    static const std::vector<Save> all = {
        {"a new record (saveDay)",
         [](const TempDataDir &dir) {
             putDays(dir, dayBytes({kRain, kFog}));
         },
         "20261222.dat", "",
         [](const DayStore &store) {
             DayLog log = loadDay(store, kDay).dayLog;
             log.insert(log.count() + 1, kThunder);
             saveDay(store, kDay, log);
         }},
        {"a deleted record (deleteRecord)",
         [](const TempDataDir &dir) {
             putDays(dir, dayBytes({kRain, kFog, kThunder}));
         },
         "20261222.dat", "", [](const DayStore &store) { deleteRecord(store, loadDay(store, kDay), 2); }},
        {"a repeat collapsed at the load",
         [](const TempDataDir &dir) {
             CodeRow again = kRain;
             again.setMinute(400);
             putDays(dir, dayBytes({kRain, again, kFog}));
         },
         "20261222.dat", "", [](const DayStore &store) { loadDay(store, kDay); }},
        {"a damaged last record cut off at the load",
         [](const TempDataDir &dir) { putDays(dir, "3\r\n" + formatRecordLine(kRain) + formatRecordLine(kFog)); },
         "20261222.dat",
         "20261222.dat line 4: the file ends before record 3 of the 3 announced. "
         "The day file could not be saved without it: ",
         [](const DayStore &store) { loadDay(store, kDay); }},
        {"a missing day file created at the load",
         [](const TempDataDir &dir) {
             putDays(dir, dayBytes({kRain}));
             QFile::remove(dir.fileOf(kDay.addDays(-3)));
         },
         "20261219.dat", "", [](const DayStore &store) { loadDay(store, kDay); }},
        {"the summary file beside the day files",
         [](const TempDataDir &dir) {
             putDays(dir, dayBytes({kRain}));
             QFile old(dir.path() + QStringLiteral("/20261222.txt"));
             old.open(QIODevice::WriteOnly);
             old.write("\"PREV  nil\"\r\n");
         },
         "20261222.txt", "",
         [](const DayStore &store) {
             store.writeFile(store.dataDir() + QStringLiteral("/20261222.txt"), "\"PREV  nil\"\r\n\"08:00 rain\"\r\n");
         }},
    };
    return all;
}

QString attempt(const Save &save, const DayStore &store)
{
    try {
        save.run(store);
        return {};
    } catch (const LogError &error) {
        return error.message();
    }
}

std::map<QString, QByteArray> snapshot(const QString &dirPath)
{
    std::map<QString, QByteArray> files;
    const QDir d(dirPath);
    for (const QString &name : d.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(d.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files[name] = file.readAll();
    }
    return files;
}

std::map<QString, QByteArray> snapshot(const TempDataDir &dir)
{
    return snapshot(dir.path());
}

// The observer owns the data directory and its files.
void giveToNobody(const TempDataDir &dir)
{
    constexpr uid_t kNobody = 65534;
    const QDir d(dir.path());
    ::chown(QFile::encodeName(d.path()).constData(), kNobody, kNobody);
    for (const QString &name : d.entryList(QDir::Files))
        ::chown(QFile::encodeName(d.filePath(name)).constData(), kNobody, kNobody);
}

} // namespace

TEST(WriteFaults, WithoutAFaultEverySaveWritesItsFile)
{
    // The control: each save below really writes the file that the faults stop.
    for (const Save &save : saves()) {
        TempDataDir dir;
        save.prepare(dir);
        const auto before = snapshot(dir);
        const QString message = attempt(save, dir.store());
        if (QString(save.name).contains(QStringLiteral("damaged")))
            EXPECT_TRUE(message.contains(QStringLiteral("saved with the 2 records"))) << save.name;
        else
            EXPECT_EQ(message, QString()) << save.name;
        const QString name = QString::fromLatin1(save.writes);
        EXPECT_NE(snapshot(dir)[name], before.count(name) ? before.at(name) : QByteArray()) << save.name;
    }
}

namespace {

// How a save is held back for one fault, and the cause its message gives.
struct FaultSetup {
    ChildLimits limits;
    SyscallFault injected = SyscallFault::None;
    QString cause;
};

FaultSetup setUpFault(Fault fault, const TempDataDir &dir, const QString &written)
{
    FaultSetup setup;
    switch (fault) {
    case Fault::ReadOnlyDirectory:
        // Root writes into a read-only directory, so a root test hands
        // the directory to an ordinary user and saves as that user.
        if (::geteuid() == 0)
            giveToNobody(dir);
        EXPECT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        setup.limits.asObserver = true;
        setup.cause = QStringLiteral("Permission denied");
        break;
    case Fault::ReadOnlyDayFile:
        EXPECT_TRUE(QFile::setPermissions(written, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        setup.cause = QStringLiteral("read-only");
        break;
    case Fault::DiskFull:
        setup.limits.maxFileBytes = 0;
        setup.cause = QStringLiteral("File too large");
        break;
    case Fault::FileSizeLimitMidway:
        // The first write takes two bytes and returns short; the next
        // one says why (every save writes more than two bytes).
        setup.limits.maxFileBytes = 2;
        setup.cause = QStringLiteral("File too large");
        break;
    case Fault::FileSyncFails:
        setup.injected = SyscallFault::FileSyncFails;
        setup.cause = QStringLiteral("Input/output error");
        break;
    case Fault::FullAfterShortWrites:
        setup.injected = SyscallFault::ShortWritesThenFull;
        setup.cause = QStringLiteral("No space left on device");
        break;
    }
    return setup;
}

// Runs one save under one fault on one kind of file system; a fault that
// cannot be set up here is added to `notRun`.
void expectFailedSave(const Save &save, Fault fault, FileSystem fileSystem, QStringList &notRun)
{
    const QString what = QStringLiteral("%1, %2%3").arg(nameOf(fault), save.name, nameOf(fileSystem));
    TempDataDir dir;
    save.prepare(dir);
    const DayStore store = dir.store();
    const QString written = QDir(dir.path()).filePath(QString::fromLatin1(save.writes));
    if (fault == Fault::ReadOnlyDayFile && !QFile::exists(written))
        return; // a missing file has no permissions to take away
    if (fault == Fault::FileSyncFails && !KV_POSIX_WRITER)
        return; // Qt's files have no sync to fail

    const FaultSetup setup = setUpFault(fault, dir, written);
    const auto before = snapshot(dir);
    const InjectedFaults faults(dir.path(), setup.injected, fileSystem);
    const ChildResult result = runInChild(setup.limits, [&] { return attempt(save, store); });
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    if (!result.ran) {
        notRun << what + QStringLiteral(": ") + result.setupError;
        return;
    }

    const QString file = QDir::toNativeSeparators(written);
    EXPECT_TRUE(result.message.contains(file)) << what.toStdString() << ": " << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(setup.cause)) << what.toStdString() << ": " << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(save.alsoSays)))
        << what.toStdString() << ": " << result.message.toStdString();
    EXPECT_EQ(snapshot(dir), before) << what.toStdString() << ": a file changed or was left behind";
}

} // namespace

TEST(WriteFaults, FailedSaveNamesTheFileAndCauseAndChangesNothing)
{
    QStringList notRun;
    for (const FileSystem fileSystem : kFileSystems) {
        for (const Fault fault : kAllFaults) {
            for (const Save &save : saves())
                expectFailedSave(save, fault, fileSystem, notRun);
        }
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not possible here: " << notRun.join(QStringLiteral("; ")).toStdString();
}

TEST(WriteFaults, WithoutHardLinksOrModesEverySaveWritesTheSameFiles)
{
    // As on FAT or exFAT: no hard link and no refusing rename to make a new
    // file with, no mode to give it (in a directory the group may write
    // in, which asks for one). Every save goes on and leaves the same bytes.
    for (const Save &save : saves()) {
        TempDataDir plain;
        save.prepare(plain);
        ::chmod(QFile::encodeName(plain.path()).constData(), 0770);
        const QString plainMessage = attempt(save, plain.store());

        TempDataDir fat;
        save.prepare(fat);
        ::chmod(QFile::encodeName(fat.path()).constData(), 0770);
        QString message;
        {
            const InjectedFaults faults(fat.path(), SyscallFault::None, FileSystem::WithoutLinksOrModes);
            message = attempt(save, fat.store());
            const QString name = QString::fromLatin1(save.name);
            if (name.contains(QStringLiteral("created")) || name.contains(QStringLiteral("damaged"))) {
                EXPECT_GT(faults.hits(), 0) << save.name << ": the file system's limits were never met";
            }
        }
        EXPECT_EQ(message, QString(plainMessage).replace(plain.path(), fat.path())) << save.name;
        EXPECT_EQ(snapshot(fat), snapshot(plain)) << save.name;
    }
}

TEST(WriteFaults, OnExfatEverySaveWritesTheSameFiles)
{
    // The same on a real exFAT file system through FUSE, where the machine
    // can mount one: each save starts from the same files as on the disk
    // at hand, and ends with the same bytes and the same message.
    const ExfatMount exfat;
    if (!exfat.mounted())
        GTEST_SKIP() << "no exFAT file system to mount here: " << exfat.why().toStdString();
    for (const Save &save : saves()) {
        TempDataDir plain;
        save.prepare(plain);
        const QDir onExfat(exfat.path());
        for (const QString &name : onExfat.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(onExfat.filePath(name)));
        for (const auto &[name, bytes] : snapshot(plain)) {
            QFile file(onExfat.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        const QString plainMessage = attempt(save, plain.store());
        const QString message = attempt(save, stampedStore(exfat.path()));
        EXPECT_EQ(message, QString(plainMessage).replace(plain.path(), exfat.path())) << save.name;
        EXPECT_EQ(snapshot(exfat.path()), snapshot(plain)) << save.name;
    }
}

TEST(WriteFaults, ShortWritesStillPutEveryByteInPlace)
{
    // The system may take fewer bytes than asked for; the save goes on
    // with the rest and the files end up exactly as without the fault.
    for (const Save &save : saves()) {
        TempDataDir plain;
        save.prepare(plain);
        const QString plainMessage = attempt(save, plain.store());

        TempDataDir shortened;
        save.prepare(shortened);
        QString message;
        {
            const InjectedFaults faults(shortened.path(), SyscallFault::ShortWrites);
            message = attempt(save, shortened.store());
            EXPECT_GT(faults.hits(), 0) << save.name;
        }
        EXPECT_EQ(message, QString(plainMessage).replace(plain.path(), shortened.path())) << save.name;
        EXPECT_EQ(snapshot(shortened), snapshot(plain)) << save.name;
    }
}

TEST(WriteFaults, FailedDirectorySyncIsReportedAsAFailure)
{
    // The new file is in place, but its directory entry may not be on disk:
    // a power cut could still bring back the old file, so the save fails.
    if (!KV_POSIX_WRITER)
        GTEST_SKIP() << "only the POSIX writer syncs the directory";
    for (const Save &save : saves()) {
        TempDataDir plain;
        save.prepare(plain);
        attempt(save, plain.store());

        TempDataDir dir;
        save.prepare(dir);
        const auto before = snapshot(dir);
        QString message;
        {
            const InjectedFaults faults(dir.path(), SyscallFault::DirectorySyncFails);
            message = attempt(save, dir.store());
            EXPECT_GT(faults.hits(), 0) << save.name;
        }
        const QString file = QDir::toNativeSeparators(QDir(dir.path()).filePath(QString::fromLatin1(save.writes)));
        EXPECT_TRUE(message.contains(file)) << save.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("the directory could not be synced to disk")))
            << save.name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Input/output error")))
            << save.name << ": " << message.toStdString();
        // The file written is in place, except where a repair stopped at the
        // copy it keeps first, or where a day file's journal, made before
        // the day file is touched, could not be synced into its directory.
        const QString name = QString::fromLatin1(save.writes);
        if (QString(save.name).contains(QStringLiteral("damaged")) || name.endsWith(QStringLiteral(".dat")))
            EXPECT_EQ(snapshot(dir), before) << save.name;
        else
            EXPECT_EQ(snapshot(dir)[name], snapshot(plain)[name]) << save.name;
    }
}

namespace {

// Gives the day file a journal, as a history begun on it leaves one.
void startJournal(const QString &dayFile)
{
    QFile file(dayFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    JournalEntry found;
    found.time = QDateTime(kDay, QTime(9, 0), Qt::UTC);
    found.user = found.host = found.program = QStringLiteral("test");
    found.kind = JournalKind::Outside;
    const std::vector<CodeRow> records = parseDayFile(bytes).records;
    for (std::size_t i = 0; i < records.size(); ++i)
        found.added.push_back({static_cast<int>(i) + 1, records[i]});
    found.after = sha256Hex(bytes);
    QFile journal(journalPathOf(dayFile));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(formatJournalLine(found));
}

std::optional<JournalFault> verifyDay(const QString &dayFile)
{
    QFile day(dayFile);
    QFile journal(journalPathOf(dayFile));
    if (!day.open(QIODevice::ReadOnly) || !journal.open(QIODevice::ReadOnly))
        return JournalFault{0, {}, QStringLiteral("no day file or no journal")};
    JournalReader reader(byteSourceOf(journal.readAll()));
    return verifyJournal(reader, sha256Hex(day.readAll()));
}

} // namespace

TEST(WriteFaults, JournalThatCannotBeWrittenFailsTheSaveBeforeTheDayFileIsTouched)
{
    struct JournalFault {
        const char *name;
        SyscallFault fault;
        const char *cause;
    };
    const JournalFault faults[] = {
        {"every write fails", SyscallFault::WriteFails, "Input/output error"},
        {"the disk fills in the middle of the entry", SyscallFault::ShortWritesThenFull, "No space left on device"},
        {"the sync fails", SyscallFault::FileSyncFails, "Input/output error"},
    };
    for (const JournalFault &f : faults) {
        if (f.fault == SyscallFault::FileSyncFails && !KV_POSIX_WRITER)
            continue; // Qt's files have no sync to fail
        for (const Save &save : saves()) {
            const QString what = QStringLiteral("%1, %2").arg(QLatin1String(f.name), QLatin1String(save.name));
            TempDataDir dir;
            save.prepare(dir);
            const QString written = QDir(dir.path()).filePath(QString::fromLatin1(save.writes));
            if (!written.endsWith(QStringLiteral(".dat")) || !QFile::exists(written))
                continue; // no day file to begin a journal on
            startJournal(written);
            const auto before = snapshot(dir);
            QString message;
            {
                const InjectedFaults injected(dir.path(), f.fault);
                message = attempt(save, dir.store());
                EXPECT_GT(injected.hits(), 0) << what.toStdString();
            }
            // The damaged file's copy is kept first and meets the fault before the journal.
            const QString failing = QString(save.name).contains(QStringLiteral("damaged"))
                                        ? written + QStringLiteral(".damaged")
                                        : journalPathOf(written);
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(failing) + QStringLiteral(": ")))
                << what.toStdString() << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromLatin1(f.cause)))
                << what.toStdString() << ": " << message.toStdString();
            EXPECT_EQ(snapshot(dir), before) << what.toStdString() << ": a file changed or was left behind";
            const std::optional<kv::JournalFault> fault = verifyDay(written);
            EXPECT_FALSE(fault) << what.toStdString() << ": " << fault->reason.toStdString();
            // Without the fault the same save goes through, journaled.
            attempt(save, dir.store());
            EXPECT_NE(snapshot(dir), before) << what.toStdString();
            const std::optional<kv::JournalFault> after = verifyDay(written);
            EXPECT_FALSE(after) << what.toStdString() << ": " << after->reason.toStdString();
        }
    }
}
