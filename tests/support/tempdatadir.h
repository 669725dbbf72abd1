#pragma once

#include "log/daystore.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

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

private:
    QTemporaryDir m_dir;
};

} // namespace kv::test
