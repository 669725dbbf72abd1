// A day, summary or kept file in the data directory may be a symbolic link
// (an observer's shortcut to a file elsewhere, or a trap laid for root's
// nightly run). It is read through, but a save never writes through it
// and never quietly puts a plain file in its place: the save fails, naming
// the link, in a store that writes and in one that keeps its writes alike.
// A data directory that is itself a link is an ordinary data directory.

#include "store/daylog.h"
#include "dayfile/dayfileformat.h"
#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::optional<QByteArray> bytesAt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void putEarlierDays(const TempDataDir &dir)
{
    for (int k = 1; k <= kLookBackDays; ++k)
        dir.writeRaw(kDay.addDays(-k), dayBytes({kSquall}));
}

// The five days a load looks at, so that it has none to make.
void putFiveDays(const TempDataDir &dir)
{
    putEarlierDays(dir);
    dir.writeRaw(kDay, dayBytes({kFog}));
}

struct LinkCase {
    const char *name;
    const char *linkName;             // in the data directory
    std::optional<QByteArray> target; // what the link points at; none: nothing there
    std::function<void(const DayStore &)> save;
};

const LinkCase kLinkCases[] = {
    {"a linked day file with records, saved after a load", "20261222.dat", dayBytes({kRain}),
     [](const DayStore &store) {
         const LoadedDay loaded = loadDay(store, kDay); // read through the link
         EXPECT_EQ(loaded.dayLog.records(), std::vector<CodeRow>{kRain});
         saveDay(store, kDay, DayLog({kRain, kFog}));
     }},
    {"a linked empty day file, filled at the load", "20261222.dat", QByteArray(),
     [](const DayStore &store) { loadDay(store, kDay); }},
    {"a linked empty earlier day, filled at the load", "20261220.dat", QByteArray(),
     [](const DayStore &store) { loadDay(store, kDay); }},
    {"a dangling link as a day file, made at the load", "20261222.dat", std::nullopt,
     [](const DayStore &store) { loadDay(store, kDay); }},
    {"a linked day file whose last record is damaged, cut at the load", "20261222.dat",
     "2\r\n" + formatRecordLine(kRain) + "\"0", [](const DayStore &store) { loadDay(store, kDay); }},
    {"a linked summary file, written", "20261222.txt", QByteArray("\"PREV  nil\"\r\n"),
     [](const DayStore &store) {
         store.writeFile(QDir(store.dataDir()).filePath(QStringLiteral("20261222.txt")), "\"08:00 rain\"\r\n");
     }},
};

} // namespace

TEST(SymbolicLinks, SaveThatWouldTouchALinkFailsNamingItAndChangesNothing)
{
    for (const DiskWrites writes : {DiskWrites::Allowed, DiskWrites::KeptInMemory}) {
        for (const LinkCase &c : kLinkCases) {
            SCOPED_TRACE(std::string(c.name) + (writes == DiskWrites::Allowed ? "" : ", writes kept in memory"));
            TempDataDir dir;
            QTemporaryDir elsewhere;
            putFiveDays(dir);
            const QString target = elsewhere.filePath(QStringLiteral("target"));
            if (c.target)
                putFile(target, *c.target);
            const QString link = QDir(dir.path()).filePath(QString::fromLatin1(c.linkName));
            QFile::remove(link);
            ASSERT_TRUE(QFile::link(target, link));
            const auto before = dir.snapshot();

            QString message;
            try {
                c.save(DayStore(dir.path(), writes));
            } catch (const LogError &error) {
                message = error.message();
            }
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(link) + QStringLiteral(": is a symbolic link")))
                << message.toStdString();
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link was replaced";
            EXPECT_EQ(bytesAt(target), c.target) << "written through the link";
            EXPECT_EQ(dir.snapshot(), before) << "a file changed or was left beside the link";
        }
    }
}

TEST(SymbolicLinks, LinkWhereTheDamagedCopyWouldGoIsPassedOver)
{
    TempDataDir dir;
    QTemporaryDir elsewhere;
    putEarlierDays(dir);
    const QByteArray damaged = "2\r\n" + formatRecordLine(kRain) + "\"0";
    dir.writeRaw(kDay, damaged);
    const QString target = elsewhere.filePath(QStringLiteral("copy"));
    const QString link = dir.fileOf(kDay) + QStringLiteral(".damaged");
    ASSERT_TRUE(QFile::link(target, link));

    QString message;
    try {
        loadDay(dir.store(), kDay);
    } catch (const LogError &error) {
        message = error.message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("The file as it was is kept as ") + QDir::toNativeSeparators(link) +
                                 QStringLiteral(".1")))
        << message.toStdString();
    EXPECT_EQ(bytesAt(link + QStringLiteral(".1")), damaged);
    EXPECT_EQ(dir.readRaw(kDay), dayBytes({kRain}));
    EXPECT_FALSE(QFileInfo::exists(target)) << "the copy went through the link";
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
}

TEST(SymbolicLinks, DataDirectoryThatIsALinkIsAnOrdinaryDataDirectory)
{
    TempDataDir real;
    QTemporaryDir elsewhere;
    const QString linked = elsewhere.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QFile::link(real.path(), linked));
    const DayStore store(linked);
    saveDay(store, kDay, DayLog({kRain}));
    const LoadedDay loaded = loadDay(store, kDay);
    EXPECT_EQ(loaded.dayLog.records(), std::vector<CodeRow>{kRain});
    EXPECT_EQ(real.readRaw(kDay), dayBytes({kRain}));
    EXPECT_EQ(real.readRaw(kDay.addDays(-4)), QByteArray("0\r\n"));
}
