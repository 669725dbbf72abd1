#include "support/tempdatadir.h"

#include <QFile>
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
