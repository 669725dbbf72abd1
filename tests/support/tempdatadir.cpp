#include "support/tempdatadir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kv::test {

TempDataDir::TempDataDir()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot make a temporary data directory";
}

void TempDataDir::writeRaw(const QDate &date, const QByteArray &bytes) const
{
    QFile file(fileOf(date));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << fileOf(date).toStdString();
}

QByteArray TempDataDir::readRaw(const QDate &date) const
{
    QFile file(fileOf(date));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempDataDir::exists(const QDate &date) const
{
    return QFile::exists(fileOf(date));
}

} // namespace kv::test

namespace kv::test {

std::map<QString, QByteArray> TempDataDir::snapshot() const
{
    std::map<QString, QByteArray> entries;
    const QDir d(path());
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
