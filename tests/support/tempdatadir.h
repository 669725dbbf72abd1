#pragma once

#include "log/daystore.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <map>

namespace kv::test {

// A fresh data directory for one test, removed afterwards.
class TempDataDir {
public:
    TempDataDir();

    QString path() const { return m_dir.path(); }
    DayStore store() const { return DayStore(m_dir.path()); }
    QString fileOf(const QDate &date) const { return store().dayFilePath(date); }

    void writeRaw(const QDate &date, const QByteArray &bytes) const;
    QByteArray readRaw(const QDate &date) const;
    bool exists(const QDate &date) const;

    // Every entry of the directory by name with its bytes (a directory in
    // place of a file shows as "<directory>").
    std::map<QString, QByteArray> snapshot() const;

private:
    QTemporaryDir m_dir;
};

} // namespace kv::test
