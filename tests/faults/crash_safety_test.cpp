// The observer's computer may die in the middle of a save. A day file must
// then hold either the log before the change or the log after it, never an
// empty or half-written file, the next load must not trip over what the
// interrupted save left behind, and the day's journal must hold every change
// the file holds and show none as applied that it lacks.

#include "childprocess.h"
#include "exfatmount.h"
#include "syscallfaults.h"

#include "journal/appliedentries.h"
#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "files/filewriting.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

const QDate kDay(2026, 12, 22);

// What the saving child said before it was killed.
struct ChildReport {
    bool ready = false;
    std::vector<QByteArray> saved;        // states whose save finished, in order
    std::optional<QByteArray> beingSaved; // the state it was saving when killed
};

// The output is "ready\n", then per save "about <n>\n<n bytes>" and "saved\n".
// A kill can cut it anywhere; an unfinished announcement means the save had
// not begun.
ChildReport readReport(const QByteArray &out)
{
    ChildReport report;
    qsizetype i = 0;
    if (!out.startsWith("ready\n"))
        return report;
    report.ready = true;
    i = 6;
    while (i < out.size()) {
        if (out.mid(i, 6) == "saved\n" && report.beingSaved) {
            report.saved.push_back(*report.beingSaved);
            report.beingSaved.reset();
            i += 6;
            continue;
        }
        if (!out.mid(i).startsWith("about "))
            break;
        const qsizetype eol = out.indexOf('\n', i);
        if (eol < 0)
            break;
        bool ok = false;
        const qsizetype n = out.mid(i + 6, eol - i - 6).toLongLong(&ok);
        if (!ok || eol + 1 + n > out.size())
            break;
        report.beingSaved = out.mid(eol + 1, n);
        i = eol + 1 + n;
    }
    return report;
}

QStringList otherFiles(const TempDataDir &dir)
{
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString &n) {
        return (n.size() == 12 && n.endsWith(QStringLiteral(".dat"))) ||
               (n.size() == 16 && n.endsWith(QStringLiteral(".history")));
    });
    return names;
}

// Why the day's journal does not hold as the day file stands, or nothing:
// its chain and replay hold, and its last applied entry is the file.
std::optional<QString> journalFault(const TempDataDir &dir, const QByteArray &dayFile)
{
    QFile file(journalPathOf(dir.fileOf(kDay)));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no journal");
    const QByteArray journal = file.readAll();
    JournalReader verifying(byteSourceOf(journal));
    if (const std::optional<JournalFault> fault = verifyJournal(verifying, sha256Hex(dayFile)))
        return QStringLiteral("entry %1: %2").arg(fault->entry).arg(fault->reason);
    JournalReader reading(byteSourceOf(journal));
    AppliedEntries entries(reading, sha256Hex(dayFile));
    QByteArray lastApplied;
    while (const std::optional<HistoryLine> line = entries.next()) {
        if (line->applied)
            lastApplied = line->line.entry->after;
    }
    if (lastApplied != sha256Hex(dayFile))
        return QStringLiteral("the last change shown as applied is not what the day file holds");
    return std::nullopt;
}

} // namespace

TEST(CrashSafety, KilledWhileSavingTheDayFileIsWholeAndLoads)
{
    // Each child dies just before one chosen call of its saves, the calls
    // chosen in turn over the first saves of a run, so every step of a save
    // (each write, sync, rename, link and removal) is cut at, on any machine.
    constexpr int kKills = 100;
    constexpr int kCallsSwept = 20; // the first three saves of a run
    TempDataDir dir;
    // The day as the program makes it, journal and all.
    saveDay(dir.store(), kDay, DayLog());
    QByteArray onDisk = dir.readRaw(kDay);
    ASSERT_EQ(onDisk, QByteArray("0\r\n"));
    int savesSeen = 0;
    QStringList leftBehind;

    for (int kill = 0; kill < kKills; ++kill) {
        const int dieAt = 1 + kill % kCallsSwept;
        SpawnedProgram child(QStringLiteral(KV_SAVE_CHILD),
                             {dir.path(), kDay.toString(Qt::ISODate), QString::number(kill), QString::number(dieAt)});
        ASSERT_TRUE(child.started());
        const int status = child.waitAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the saving child ended by itself, status " << status;

        const ChildReport report = readReport(child.output());
        ASSERT_TRUE(report.ready);
        // Only a save's calls are counted, so every kill lands in one.
        ASSERT_TRUE(report.beingSaved) << "kill " << kill << " at call " << dieAt;
        const QByteArray lastSaved = report.saved.empty() ? onDisk : report.saved.back();
        savesSeen += static_cast<int>(report.saved.size());

        const QByteArray now = dir.readRaw(kDay);
        const bool whole = now == lastSaved || now == *report.beingSaved;
        ASSERT_TRUE(whole) << "kill " << kill << ": the day file holds " << now.size()
                           << " bytes that were never a saved state:\n"
                           << now.toStdString();
        onDisk = now;

        // The next start loads it exactly, whatever the interrupted save left behind.
        const ParsedDayFile parsed = parseDayFile(now);
        ASSERT_FALSE(parsed.damage) << parsed.damage->what.toStdString();
        try {
            const LoadedDay loaded = loadDay(dir.store(), kDay);
            ASSERT_EQ(loaded.dayLog.records(), parsed.records);
        } catch (const LogError &error) {
            FAIL() << "kill " << kill << ": " << error.what();
        }
        ASSERT_EQ(dir.readRaw(kDay), now) << "the load changed the file";
        // The journal holds every change the day file holds, and no change
        // it lacks shows as applied.
        const std::optional<QString> fault = journalFault(dir, now);
        ASSERT_FALSE(fault) << "kill " << kill << " at call " << dieAt << ": " << fault->toStdString();
        for (const QString &name : otherFiles(dir)) {
            if (!leftBehind.contains(name))
                leftBehind << name;
        }
    }
    // The sweep reaches past the first save, so saves completed too.
    EXPECT_GT(savesSeen, kKills) << "the chosen calls all fell in the first save";
    std::cout << "kills: " << kKills << " at calls 1.." << kCallsSwept << " of a run, saves completed: " << savesSeen
              << ", files left by interrupted saves: " << leftBehind.size() << "\n";
}

TEST(CrashSafety, CopyLeftByAnInterruptedSaveIsIgnored)
{
    // A crash between writing the new file and renaming it over the day file
    // leaves the new file under a temporary name. Day files are opened by
    // their exact names, so neither a load nor the next save notices it.
    TempDataDir dir;
    const QByteArray day = "1\r\n\"" + QByteArray(kLastCode, '1') + "\",600\r\n";
    dir.writeRaw(kDay, day);
    const QString leftover = dir.fileOf(kDay) + QStringLiteral(".AbCdEf");
    QFile stale(leftover);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2\r\ngarbage");
    stale.close();

    LoadedDay loaded = loadDay(dir.store(), kDay);
    EXPECT_EQ(loaded.dayCount(), 1);
    loaded = deleteRecord(dir.store(), loaded, 1);
    EXPECT_EQ(dir.readRaw(kDay), QByteArray("0\r\n"));
    EXPECT_TRUE(QFile::exists(leftover)); // not the program's to delete
}

namespace {

// Whether `bytes` is what a day file being made as "0" can hold when the
// computer dies on the way: nothing, or the first bytes of that line.
bool partOfAnEmptyDay(const QByteArray &bytes)
{
    return QByteArray("0\r\n").startsWith(bytes);
}

// The names a kept copy of the selected day can have.
bool isKeptCopy(const QString &name)
{
    static const QRegularExpression kept(QStringLiteral("^20261222\\.dat\\.damaged(\\.[0-9])?$"));
    return kept.match(name).hasMatch();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Only the selected day, damaged in its last record: no earlier days and
// no copies.
void onlyTheDamagedDay(const DayStore &store, const QByteArray &damaged)
{
    const QDir d(store.dataDir());
    for (const QString &name : d.entryList(QDir::Files | QDir::Hidden)) {
        if (name != QStringLiteral("20261222.dat"))
            QFile::remove(d.filePath(name));
    }
    replaceFile(store.dayFilePath(kDay), damaged);
}

// In a forked child, over and over: a load, which makes the four earlier
// days, keeps a copy of the damaged day and cuts it; then the start again.
[[noreturn]] void repairForever(const DayStore &store, const QByteArray &damaged)
{
    for (;;) {
        try {
            loadDay(store, kDay);
        } catch (const LogError &) {
            // the repair is reported as a failure; the loop goes on
        }
        onlyTheDamagedDay(store, damaged);
    }
}

// Kills a child repairing a damaged day in `dataDir` at random moments. A
// kill in the middle of making a day file may leave it empty or short of
// its "0" (read as a day without records and filled at the next load), but
// a kept copy of the damaged day is whole or not there at all.
void killWhileMakingFiles(const QString &dataDir)
{
    constexpr int kKills = 100;
    const DayStore store(dataDir);
    const std::vector<CodeRow> sound = {rec({1, 12, 15, 37}, 540), rec({1, 12, 16, 34}, 600)};
    const QByteArray damaged = "3\r\n" + formatRecordLine(sound[0]) + formatRecordLine(sound[1]) + "\"0101";
    // The kills spread over the time one repair takes on this disk, which
    // its syncs make anything from a millisecond to a tenth of a second.
    QElapsedTimer timer;
    timer.start();
    onlyTheDamagedDay(store, damaged);
    EXPECT_THROW(loadDay(store, kDay), LogError);
    const long repairUs = static_cast<long>(timer.nsecsElapsed() / 1000);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delayUs(0, std::max(2000L, repairUs * 3 / 2));
    int emptyDays = 0;
    int copies = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        onlyTheDamagedDay(store, damaged);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            repairForever(store, damaged);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        for (const QString &name : QDir(dataDir).entryList(QDir::Files | QDir::Hidden)) {
            const QByteArray bytes = bytesOf(QDir(dataDir).filePath(name));
            if (isKeptCopy(name)) {
                ++copies;
                ASSERT_EQ(bytes, damaged) << "kill " << kill << ": " << name.toStdString() << " is not whole";
            } else if (name == QStringLiteral("20261222.dat")) {
                ASSERT_TRUE(bytes == damaged || bytes == dayBytes(sound)) << "kill " << kill;
            } else if (name.size() == 12 && name.endsWith(QStringLiteral(".dat"))) {
                ASSERT_TRUE(partOfAnEmptyDay(bytes)) << "kill " << kill << ": " << name.toStdString();
                emptyDays += bytes.isEmpty() ? 1 : 0;
            }
        }
        // Whatever the kill left, the next load finds only the damage it
        // repairs, and leaves every earlier day holding "0".
        try {
            EXPECT_EQ(loadDay(store, kDay).dayLog.records(), sound);
        } catch (const LogError &error) {
            ASSERT_TRUE(error.message().contains(QStringLiteral("The day file was saved with the 2 records")))
                << "kill " << kill << ": " << error.what();
        }
        for (int k = 1; k <= kLookBackDays; ++k)
            ASSERT_EQ(bytesOf(store.dayFilePath(kDay.addDays(-k))), QByteArray("0\r\n")) << "kill " << kill;
    }
    std::cout << "one repair: " << repairUs << " us; kept copies seen: " << copies
              << ", day files left empty: " << emptyDays << " of " << kKills << " kills\n";
}

} // namespace

TEST(CrashSafety, KilledWhileMakingFilesWithoutHardLinksLeavesWholeCopiesAndLoadableDays)
{
    // As on FAT or exFAT: no hard links, no refusing rename, no modes.
    TempDataDir dir;
    const InjectedFaults fat(dir.path(), SyscallFault::None, FileSystem::WithoutLinksOrModes);
    killWhileMakingFiles(dir.path());
}

TEST(CrashSafety, KilledWhileMakingFilesOnExfatLeavesWholeCopiesAndLoadableDays)
{
    const ExfatMount exfat;
    if (!exfat.mounted())
        GTEST_SKIP() << "no exFAT file system to mount here: " << exfat.why().toStdString();
    killWhileMakingFiles(exfat.path());
}
