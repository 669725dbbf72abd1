/*
 * Gives tests a temporary data directory whose day files are read and written as raw bytes, past
 * the store's own reading and saving. File paths come from a store built by stampedStore, so tests
 * and store agree on where a day lies. Input and output failures here are reported with
 * ADD_FAILURE, which lets the test run on.
 */
#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kv::test {

DayStore stampedStore(const QString &dataDir)
{
    // Static, so the clock outlives each store returned here.
    static const FixedClock journalClock(QDateTime(QDate(2026, 12, 22), QTime(12, 0, 0, 250), Qt::UTC));
    DayStore store(dataDir);
    store.setJournalAuthor(journalClock, QStringLiteral("kestrovane"));
    return store;
}

DayStore TempDataDir::store() const
{
    return stampedStore(m_dir.path());
}

TempDataDir::TempDataDir()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot make a temporary data directory";
}

void TempDataDir::writeRaw(const QDate &date, const QByteArray &bytes) const
{
    QFile file(fileOf(date));
    // A short write counts as a failure too, hence the comparison of sizes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << fileOf(date).toStdString();
}

QByteArray TempDataDir::readRaw(const QDate &date) const
{
    QFile file(fileOf(date));
    // A missing file and an empty one both read as empty; exists() tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempDataDir::exists(const QDate &date) const
{
    return QFile::exists(fileOf(date));
}

namespace {

bool isJournal(const QString &name)
{
    return name.endsWith(QStringLiteral(".history"));
}

} // namespace

std::map<QString, QByteArray> withoutJournals(std::map<QString, QByteArray> files)
{
    std::erase_if(files, [](const auto &entry) { return isJournal(entry.first); });
    return files;
}

QMap<QString, QByteArray> withoutJournals(QMap<QString, QByteArray> files)
{
    files.removeIf([](const auto &entry) { return isJournal(entry.key()); });
    return files;
}

} // namespace kv::test

namespace kv::test {

std::map<QString, QByteArray> TempDataDir::snapshot() const
{
    std::map<QString, QByteArray> entries;
    const QDir d(path());
    // Hidden and system entries are included, so a leftover dot file shows in a comparison too.
    for (const QString &name : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (QFileInfo(d.filePath(name)).isDir()) {
            entries[name] = "<directory>";
            continue;
        }
        QFile file(d.filePath(name));
        entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return entries;
}

} // namespace kv::test
