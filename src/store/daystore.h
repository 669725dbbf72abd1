#pragma once

#include "record/coderow.h"
#include "dayfile/dayfileformat.h"
#include "journal/dayjournal.h"
#include "files/stationfiles.h"
#include "dayfile/logerror.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Whether a store may change the data directory. A store that keeps its
// writes in memory (for a reader while another program holds the data
// directory) goes through every step of a load exactly as one that writes,
// but what it would write stays in memory, where its later reads find it.
enum class DiskWrites { Allowed, KeptInMemory };

// A save refused because the day file no longer holds what this store last
// loaded or saved: something else changed it meanwhile, and nothing was
// written over it. The day is to be loaded again.
class DayChangedOutside : public LogError {
public:
    explicit DayChangedOutside(const QString &dayFilePath);
};

// The data directory of the station and the day files in it. The directory
// must exist; it is never created here. The rules of the day files are
// stated here once; the files are reached through a StationFiles, on disk or
// kept in memory. Copies of a store share the writes it keeps in memory.
class DayStore {
public:
    explicit DayStore(QString dataDir, DiskWrites writes = DiskWrites::Allowed);

    QString dataDir() const { return m_dataDir; }
    bool keepsWritesInMemory() const { return m_files->keepsWritesInMemory(); }
    const StationFiles &files() const { return *m_files; }

    // What keeps the data directory from holding day files (missing, not a
    // directory, a path that cannot be named), in words for the observer;
    // nothing when it is fine.
    std::optional<QString> dataDirProblem() const;

    // Full path of a date's file: yyyymmdd.dat in the data directory.
    // Throws LogError for a date whose year is not one of 1..9999, which
    // has no four-digit name.
    QString dayFilePath(const QDate &date) const;

    // The program and the clock that the journal entries of this store's
    // changes name (before the store is copied).
    void setJournalAuthor(const Clock &clock, QString program);

    // Makes sure the date's file exists and is not empty: a missing file is
    // made holding the single line "0", never in place of a file that
    // appeared meanwhile; an empty one gets the line written into it (each
    // journaled as "created"). An existing file is left alone.
    void ensureDayFile(const QDate &date) const;

    // The date's file as it stands (the whole bytes).
    QByteArray readDayFile(const QDate &date) const;
    // The date's file read by the day-file reader, a piece at a time.
    ParsedDayFile readDay(const QDate &date) const;
    // The same, each record handed to `take` as it is read and not kept.
    ParsedDayFile readDay(const QDate &date, const RecordSink &take) const;
    // The same for a day that may be saved next: the store keeps the hash
    // of the bytes read (and their records), which the next save checks the
    // file against.
    ParsedDayFile readDayToEdit(const QDate &date) const;

    // Saves a change of the date's file: its entry goes to the day's
    // journal (yyyymmdd.history) and is on disk before the file is
    // replaced, atomically: the old file stays whole until the new one is
    // completely on disk. A journal that cannot be written fails the save
    // with the day file untouched. `keptCopy`: the kept copy of a damaged
    // file (damaged-cut). When the file no longer holds what this store last
    // read (readDayToEdit) or saved, DayChangedOutside is thrown and nothing
    // is written. A store that keeps its writes in memory keeps no journal.
    void saveDayFile(const QDate &date, const std::vector<CodeRow> &records, JournalKind kind,
                     const QString &keptCopy = QString()) const;

    // Replaces the date's file with these records, atomically, without an
    // entry in its journal: as a program that keeps no journal would.
    void writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const;

    // Keeps the date's file as it stands beside it under a name of its own,
    // yyyymmdd.dat.damaged, else .damaged.1, .damaged.2 and so on: an
    // earlier copy is never replaced. Returns the copy's path.
    QString keepDamagedCopy(const QDate &date) const;
    // Removes such a copy again while the day file still holds the same
    // bytes (the repair it was kept for did not happen).
    void dropDamagedCopyIfUnneeded(const QDate &date, const QString &copy) const;

    // Replaces a file beside the day files (the summary file) with these
    // bytes, atomically, or keeps them in memory.
    void writeFile(const QString &path, const QByteArray &bytes) const;

    // Lets go of the writes kept in memory for the files of dates before
    // `date` (day files, their journals and kept copies, summary files):
    // those are read from the disk again. Nothing to do for a store that
    // writes to disk.
    void forgetKeptWritesBefore(const QDate &date) const;

    // Runs before every save that reaches the disk (before its journal
    // entry); what it throws fails the save. The data directory's lock
    // makes sure there that it still stands before anything is written.
    void setBeforeDiskSave(std::function<void()> check) { m_beforeDiskSave = std::move(check); }

    // For a store that keeps its writes in memory: the date's file taken to
    // hold these bytes, as if written, so that its loads read them (a view
    // of the day as it stood earlier). Nothing on disk changes.
    void keepDayFileInMemory(const QDate &date, const QByteArray &bytes) const;

    // The program's data directory on this platform.
    static QString defaultDataDir();

private:
    // The path of a date's file that is about to be read or written: the
    // data directory must be fit to hold it.
    QString dayFileToTouch(const QDate &date) const;
    void beforeDiskSave() const;

    // The day file as this store last read or saved it, and what the journal's
    // end was; shared by the copies of a store. Only the file's hash is kept,
    // not its records: a save reads the records it journals from the file
    // as it then stands, so that a busy day is not held twice at rest.
    struct KnownDay {
        QByteArray hash;
        FileStamp stamp;
    };
    struct Known {
        std::map<QString, KnownDay> days;
        std::map<QString, JournalTail> journals;
    };
    // The day file as a save finds it, read and checked against what is
    // known of it.
    FoundDay dayAsItStands(const QString &path) const;
    void journal(const QString &path, const FoundDay &found, const DayFileChange &change) const;
    // The entry of a day file about to be made holding "0".
    void journalCreated(const QString &path) const;

    QString m_dataDir;
    std::shared_ptr<StationFiles> m_files;
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
    JournalAuthor m_author;
    std::function<void()> m_beforeDiskSave;
};

} // namespace kv
