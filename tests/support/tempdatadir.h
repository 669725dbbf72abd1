#pragma once

#include "store/daystore.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QMap>
#include <map>

namespace kv::test {

// A fresh data directory for one test, removed afterwards.
class TempDataDir {
public:
    TempDataDir();

    QString path() const { return m_dir.path(); }
    // A store whose journal entries are stamped by one fixed clock, so that
    // two runs of the same saves leave the same journals.
    DayStore store() const;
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

// A store on any data directory whose journal entries are stamped as those
// of TempDataDir::store().
DayStore stampedStore(const QString &dataDir);

// The files without the day journals (yyyymmdd.history), where a test
// looks at the day files, kept copies and summary files alone.
std::map<QString, QByteArray> withoutJournals(std::map<QString, QByteArray> files);
QMap<QString, QByteArray> withoutJournals(QMap<QString, QByteArray> files);

} // namespace kv::test
