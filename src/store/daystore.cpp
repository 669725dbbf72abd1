#include "store/daystore.h"

#include "cli/echoedargument.h"
#include "files/filewriting.h"
#include "dayfile/logerror.h"
#include "platform/filesystem.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace kv {

namespace {

const QByteArray kEmptyDay("0\r\n");

// Refuses to replace a symbolic link, what is not a file, or a file made
// read-only: the new file is renamed over the old one, which a read-only
// flag on the old file alone would not stop; the observer marked it
// read-only on purpose. Where the writes stay in memory the mark is no
// hindrance: nothing is written to the file (an archive on read-only media).
void refuseUnreplaceable(const StationFiles &files, const QString &path)
{
    refuseSymbolicLink(path);
    const FileState state = files.state(path);
    if (state.exists && !state.isFile)
        throw LogError::inFile(path, QStringLiteral("is not a file and cannot be written"));
    if (state.exists && !state.replaceable && !files.keepsWritesInMemory())
        throw LogError::inFile(path, QStringLiteral("cannot be written: the file is read-only"));
}

void refuseNonFile(const FileState &state, const QString &path)
{
    if (state.exists && !state.isFile)
        throw LogError::inFile(path, QStringLiteral("is not a file, a day file cannot be kept there"));
}

// Whether two files hold the same bytes, read a piece at a time.
bool sameBytes(const StationFiles &files, const QString &a, const QString &b)
{
    const FileState first = files.state(a);
    const FileState second = files.state(b);
    if (!first.isFile || !second.isFile || first.size != second.size)
        return false;
    bool same = true;
    try {
        files.readInPieces(a, [&](const ByteSource &readA) {
            files.readInPieces(b, [&](const ByteSource &readB) {
                std::vector<char> pieceA(64 * 1024);
                std::vector<char> pieceB(64 * 1024);
                for (;;) {
                    const qsizetype n = readA(pieceA.data(), 64 * 1024);
                    qsizetype m = 0;
                    while (m < n) {
                        const qsizetype got = readB(pieceB.data() + m, n - m);
                        if (got == 0)
                            break;
                        m += got;
                    }
                    if (n != m || std::memcmp(pieceA.data(), pieceB.data(), static_cast<std::size_t>(n)) != 0)
                        same = false;
                    if (n == 0 || !same)
                        return;
                }
            });
        });
    } catch (const LogError &) {
        return false;
    }
    return same;
}

// The date of a file name's eight digits yyyymmdd; invalid for anything
// else. Read by hand: the date parser of Qt costs more than the rest of a
// range's bookkeeping together.
QDate dateOfDigits(QStringView digits)
{
    if (digits.size() != 8)
        return {};
    int value[3] = {0, 0, 0};
    for (qsizetype i = 0; i < 8; ++i) {
        const QChar ch = digits[i];
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
        int &part = value[i < 4 ? 0 : i < 6 ? 1 : 2];
        part = part * 10 + (ch.unicode() - '0');
    }
    return QDate(value[0], value[1], value[2]);
}

} // namespace

DayChangedOutside::DayChangedOutside(const QString &dayFilePath)
    : LogError(QStringLiteral("The day file %1 was changed outside Kestrovane since it was loaded; "
                              "nothing was written over it")
                   .arg(QDir::toNativeSeparators(dayFilePath)))
{
}

DayStore::DayStore(QString dataDir, DiskWrites writes)
    : m_dataDir(std::move(dataDir)),
      m_files(writes == DiskWrites::KeptInMemory ? keptInMemoryOver(diskFiles()) : diskFiles())
{
}

QString DayStore::dayFilePath(const QDate &date) const
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        throw LogError(QStringLiteral("The date %1 has no day file: day files are named after a year of four digits")
                           .arg(date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("(none)")));
    }
    return QDir(m_dataDir).filePath(date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dat"));
}

std::optional<QString> DayStore::dataDirProblem() const
{
    const QFileInfo info(m_dataDir);
    const QString shown = QDir::toNativeSeparators(m_dataDir);
    if (info.isDir())
        return std::nullopt;
    if (info.exists()) {
        return QStringLiteral(
                   "The data directory %1 is not a directory; "
                   "the day files can only be kept in a directory of that name.")
            .arg(shown);
    }
    // A path the system refuses to look at is not one that is missing.
    if (platform::pathTooLong(m_dataDir)) {
        return QStringLiteral("The data directory %1 cannot be reached: its path is longer than the system allows.")
            .arg(echoedArgument(shown));
    }
    // File names are taken as UTF-8: a byte of the path that is not UTF-8
    // text was read as U+FFFD and names another place, so the directory
    // looks missing although it may be there.
    if (m_dataDir.contains(QChar::ReplacementCharacter)) {
        return QStringLiteral(
                   "The data directory %1 cannot be reached: its path holds a byte that is not "
                   "UTF-8 text (shown as \uFFFD), and file names are read as UTF-8. "
                   "Use a path of UTF-8 text only.")
            .arg(shown);
    }
    return QStringLiteral("The data directory %1 does not exist; create it to keep the day files there.").arg(shown);
}

QString DayStore::dayFileToTouch(const QDate &date) const
{
    if (const std::optional<QString> problem = dataDirProblem())
        throw LogError(*problem);
    return dayFilePath(date);
}

void DayStore::ensureDayFile(const QDate &date) const
{
    const QString path = dayFileToTouch(date);
    FileState state = m_files->state(path);
    refuseNonFile(state, path);
    if (state.exists && state.size > 0)
        return;
    if (!state.exists) {
        refuseSymbolicLink(path); // one that leads nowhere: nothing is journaled for it
        journalCreated(path);
        if (m_files->createIfAbsent(path, kEmptyDay))
            return;
        state = m_files->state(path); // what appeared meanwhile
        refuseNonFile(state, path);
        if (state.size > 0)
            return;
    }
    refuseUnreplaceable(*m_files, path);
    journalCreated(path);
    m_files->fillIfEmpty(path, kEmptyDay);
}

QByteArray DayStore::readDayFile(const QDate &date) const
{
    return m_files->read(dayFileToTouch(date));
}

ParsedDayFile DayStore::readDay(const QDate &date) const
{
    ParsedDayFile parsed;
    m_files->readInPieces(dayFileToTouch(date), [&](const ByteSource &source) { parsed = parseDayFile(source); });
    return parsed;
}

ParsedDayFile DayStore::readDay(const QDate &date, const RecordSink &take) const
{
    ParsedDayFile parsed;
    m_files->readInPieces(dayFileToTouch(date), [&](const ByteSource &source) { parsed = parseDayFile(source, take); });
    return parsed;
}

ParsedDayFile DayStore::readDayToEdit(const QDate &date) const
{
    const QString path = dayFileToTouch(date);
    if (keepsWritesInMemory())
        return readDay(date); // nothing is ever saved over the disk's file
    const FileState state = m_files->state(path);
    const auto known = m_known->days.find(path);
    if (known != m_known->days.end() && state.exists && known->second.stamp == state.stamp) {
        // The very file this store saved or read last: its hash is known.
        return readDay(date);
    }
    ParsedDayFile parsed;
    QByteArray hash;
    m_files->readInPieces(path, [&](const ByteSource &source) { parsed = parseDayFileHashing(source, hash); });
    m_known->days[path] = {hash, state.stamp};
    return parsed;
}

FoundDay DayStore::dayAsItStands(const QString &path) const
{
    // Its records, hash and change time as it stands (the change time tells
    // a restore from a crash).
    FoundDay found = findDay(*m_files, path);
    const auto known = m_known->days.find(path);
    if (known != m_known->days.end() && found.hash != known->second.hash) {
        // What the file holds now is read afresh by the next load.
        m_known->days.erase(known);
        throw DayChangedOutside(path);
    }
    return found;
}

void DayStore::journal(const QString &path, const FoundDay &found, const DayFileChange &change) const
{
    if (keepsWritesInMemory())
        return; // what never reaches the disk has no history
    journalChange(*m_files, path, m_author, found, change, m_known->journals[journalPathOf(path)]);
}

void DayStore::journalCreated(const QString &path) const
{
    if (!keepsWritesInMemory())
        journal(path, findDay(*m_files, path), {JournalKind::Created, {}, kEmptyDay, {}, {}});
}

void DayStore::setJournalAuthor(const Clock &clock, QString program)
{
    m_author = {&clock, std::move(program)};
}

void DayStore::saveDayFile(const QDate &date, const std::vector<CodeRow> &records, JournalKind kind,
                           const QString &keptCopy) const
{
    const QString path = dayFileToTouch(date);
    // What would refuse the save refuses it before anything is journaled.
    refuseUnreplaceable(*m_files, path);
    if (keepsWritesInMemory()) {
        // Nothing reaches the disk, so there is no history to keep.
        m_files->replace(path, formatDayFile(records));
        return;
    }
    beforeDiskSave();
    const FoundDay found = dayAsItStands(path);
    DayFileChange change{kind, records, formatDayFile(records), QFileInfo(keptCopy).fileName(), {}};
    change.bytesHash = sha256Hex(change.bytes);
    journal(path, found, change);
    // Until the file is known to hold the change, nothing is known of it.
    m_known->days.erase(path);
    m_files->replace(path, change.bytes);
    const FileState saved = m_files->state(path);
    m_known->days[path] = {change.bytesHash, saved.stamp};
}

void DayStore::writeDayFile(const QDate &date, const std::vector<CodeRow> &records) const
{
    writeFile(dayFileToTouch(date), formatDayFile(records));
}

QString DayStore::keepDamagedCopy(const QDate &date) const
{
    const QString path = dayFileToTouch(date);
    refuseUnreplaceable(*m_files, path); // no copy for a repair that cannot happen
    for (int n = 0;; ++n) {
        const QString copy = path + (n == 0 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.%1").arg(n));
        if (m_files->state(copy).exists)
            continue;
        try {
            if (m_files->copyToNew(path, copy))
                return copy;
        } catch (const LogError &) {
            // A copy in place whose directory entry could not be synced is
            // not one to rely on: the repair does not go ahead.
            dropDamagedCopyIfUnneeded(date, copy);
            throw;
        }
    }
}

void DayStore::dropDamagedCopyIfUnneeded(const QDate &date, const QString &copy) const
{
    if (sameBytes(*m_files, dayFilePath(date), copy))
        m_files->remove(copy);
}

void DayStore::writeFile(const QString &path, const QByteArray &bytes) const
{
    refuseUnreplaceable(*m_files, path);
    beforeDiskSave();
    m_files->replace(path, bytes);
}

void DayStore::beforeDiskSave() const
{
    if (m_beforeDiskSave && !keepsWritesInMemory())
        m_beforeDiskSave();
}

void DayStore::forgetKeptWritesBefore(const QDate &date) const
{
    const QString dir = QDir(m_dataDir).filePath(QStringLiteral("x")).chopped(1);
    m_files->forgetKept([&](const QString &path) {
        // Every file of a date begins with the date's eight digits.
        if (!path.startsWith(dir))
            return false;
        const QDate of = dateOfDigits(QStringView(path).mid(dir.size(), 8));
        return of.isValid() && of < date;
    });
}

void DayStore::keepDayFileInMemory(const QDate &date, const QByteArray &bytes) const
{
    if (!m_files->keepsWritesInMemory())
        throw LogError(QStringLiteral("A day as it stood earlier can only be shown from memory"));
    m_files->replace(dayFilePath(date), bytes);
}

QString DayStore::defaultDataDir()
{
    return QDir::homePath() + QStringLiteral("/Kestrovane/data/");
}

} // namespace kv
