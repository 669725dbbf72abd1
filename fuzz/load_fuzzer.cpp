// Feeds arbitrary bytes to the day-file reader and to a whole load.
//
// The input is cut at NUL bytes into up to five day files: the first piece
// is the selected day, the next ones the days before it (1 to 4 back). A
// day without a piece has no file, so the load creates it. The fuzzer
// aborts when the reader or the load breaks one of the promises the
// observer relies on: the reader reads what the field rule reads, a sound
// file reads back exactly, a load leaves every day file either untouched or
// whole (a repaired one kept beside it as it was), a load that keeps its
// writes in memory gives the same and changes nothing, and the tables match
// the files.

#include "derive_views.h"
#include "reference_reader.h"

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "store/daystore.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace kv;

const QDate kSelected(2026, 12, 22);

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// The reader on its own: what it returns is consistent with what it says,
// agrees with the field rule read over the whole file at once, and does not
// depend on the size of the pieces it is handed.
void checkReader(const QByteArray &bytes)
{
    const ParsedDayFile parsed = parseDayFile(bytes);
    require(parsed.announced >= 0 && parsed.announced <= kMaxRecords);
    for (const CodeRow &r : parsed.records) {
        for (int p = kFirstCode; p <= kLastCode; ++p)
            require(r[p] >= 0 && r[p] <= 9);
    }

    const fuzz::ReferenceReading reference = fuzz::readByTheRule(bytes);
    require(reference.records == parsed.records);
    require(reference.damagedRecord.has_value() == parsed.damage.has_value());
    if (parsed.damage)
        require(*reference.damagedRecord == parsed.damage->record);

    const qsizetype piece = 1 + bytes.size() % 7;
    qsizetype offset = 0;
    const ParsedDayFile inPieces = parseDayFile([&](char *buffer, qsizetype capacity) {
        const qsizetype n = std::min({capacity, piece, bytes.size() - offset});
        std::memcpy(buffer, bytes.constData() + offset, static_cast<std::size_t>(n));
        offset += n;
        return n;
    });
    require(inPieces.records == parsed.records && inPieces.damage.has_value() == parsed.damage.has_value());
    if (parsed.damage) {
        require(inPieces.damage->line == parsed.damage->line && inPieces.damage->what == parsed.damage->what);
        require(parsed.damage->line >= 1 && !parsed.damage->what.isEmpty());
        require(parsed.damage->record == 0 ? parsed.records.empty()
                                           : static_cast<int>(parsed.records.size()) == parsed.damage->record - 1);
        return;
    }
    require(static_cast<int>(parsed.records.size()) == parsed.announced);
    // A sound file is written back in the program's own form and reads back
    // to the same records.
    const QByteArray rewritten = formatDayFile(parsed.records);
    const ParsedDayFile again = parseDayFile(rewritten);
    require(!again.damage && again.records == parsed.records);
    require(formatDayFile(again.records) == rewritten);
}

QTemporaryDir &dataDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kv-fuzz-XXXXXX"));
    require(dir.isValid());
    return dir;
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// After a load, successful or not: a day file is as it was, or it was made
// "0" from nothing, or (the selected day only) it was saved whole.
void checkFileAfterLoad(const DayStore &store, int daysBack, const std::optional<QByteArray> &before)
{
    const std::optional<QByteArray> now = readFile(store.dayFilePath(kSelected.addDays(-daysBack)));
    if (now == before)
        return;
    require(now.has_value());
    if (!before || before->isEmpty()) {
        require(*now == "0\r\n");
        return;
    }
    require(daysBack == 0);
    const ParsedDayFile parsed = parseDayFile(*now);
    require(!parsed.damage && formatDayFile(parsed.records) == *now);
}

std::vector<CodeRow> recordsOnDisk(const DayStore &store, const QDate &date)
{
    const ParsedDayFile parsed = parseDayFile(store.readDayFile(date));
    require(!parsed.damage);
    return parsed.records;
}

// The state in force when a day began, worked out from the files alone.
CodeRow expectedCarry(const DayStore &store, int firstBack, int lastBack)
{
    for (int k = firstBack; k <= lastBack; ++k) {
        const std::vector<CodeRow> records = recordsOnDisk(store, kSelected.addDays(-k));
        if (!records.empty()) {
            CodeRow row;
            row.copyCodesFrom(records.back());
            return row;
        }
    }
    return CodeRow::nil();
}

// What a load keeps of the day before: every record stamped from
// kDayBeforeKeptFrom on, and the one in force just before then (of the
// records stamped earlier, the last in the file of the latest minute).
std::vector<CodeRow> keptOfDayBefore(const std::vector<CodeRow> &records)
{
    std::optional<std::size_t> inForce;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int minute = records[i].minute();
        if (minute < kDayBeforeKeptFrom && (!inForce || minute >= records[*inForce].minute()))
            inForce = i;
    }
    std::vector<CodeRow> kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].minute() >= kDayBeforeKeptFrom || inForce == i)
            kept.push_back(records[i]);
    }
    return kept;
}

void checkLoaded(const DayStore &store, const LoadedDay &loaded)
{
    require(loaded.dayLog.row(0) == expectedCarry(store, 1, kLookBackDays));
    require(loaded.prevDayLog.row(0) == expectedCarry(store, 2, kLookBackDays));
    require(loaded.dayLog.row(0).minute() == 0 && loaded.prevDayLog.row(0).minute() == 0);
    require(loaded.dayLog.row(loaded.dayCount() + 1) == CodeRow{});
    require(loaded.prevDayLog.row(loaded.prevCount() + 1) == CodeRow{});
    // Repeats are gone, against the carried-over row and against an empty one.
    require(loaded.dayLog.firstRepeat() == 0);
    DayLog zeroed = loaded.dayLog;
    zeroed.row(0) = CodeRow{};
    require(zeroed.firstRepeat() == 0);
    // The tables are what the files hold.
    require(recordsOnDisk(store, kSelected) == loaded.dayLog.records());
    require(keptOfDayBefore(recordsOnDisk(store, kSelected.addDays(-1))) == loaded.prevDayLog.records());
}

std::map<QString, QByteArray> filesIn(const QDir &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name] = readFile(dir.filePath(name)).value_or(QByteArray());
    return files;
}

// What a load gives: the tables, or the failure in its words.
struct LoadOutcome {
    std::optional<LoadedDay> loaded;
    QString failure;
};

// The failure a store that keeps its writes in memory reports for a load
// whose failure on disk is this: the same, except that the repair of a
// damaged last record says that nothing was written instead of naming the
// kept copy.
QString asReportedInMemory(const QString &diskFailure)
{
    static const QRegularExpression repairOnDisk(
        QStringLiteral("\\. The day file was saved with (the \\d+ records? before it)\\. "
                       "The file as it was is kept as .*\\.damaged\\.$"));
    return QString(diskFailure)
        .replace(repairOnDisk,
                 QStringLiteral(". Read without it, the day has \\1; nothing was written to the data directory."));
}

LoadOutcome attemptLoad(const DayStore &store)
{
    LoadOutcome outcome;
    try {
        outcome.loaded = loadDay(store, kSelected);
    } catch (const LogError &error) {
        outcome.failure = error.message();
        require(!outcome.failure.isEmpty());
    }
    return outcome;
}

void checkLoad(const std::vector<QByteArray> &pieces)
{
    const QString dirPath = dataDir().path();
    QDir dir(dirPath);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);

    const DayStore store(dirPath);
    std::vector<std::optional<QByteArray>> before(kLookBackDays + 1);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        writeFile(store.dayFilePath(kSelected.addDays(-static_cast<int>(k))), pieces[k]);
        before[k] = pieces[k];
    }

    // A store that keeps its writes in memory loads the same and changes nothing.
    const auto untouched = filesIn(dir);
    const LoadOutcome inMemory = attemptLoad(DayStore(dirPath, DiskWrites::KeptInMemory));
    require(filesIn(dir) == untouched);

    const LoadOutcome outcome = attemptLoad(store);
    const std::optional<LoadedDay> &loaded = outcome.loaded;
    require(asReportedInMemory(outcome.failure) == inMemory.failure &&
            loaded.has_value() == inMemory.loaded.has_value());
    if (loaded) {
        require(loaded->dayLog.records() == inMemory.loaded->dayLog.records());
        require(loaded->prevDayLog.records() == inMemory.loaded->prevDayLog.records());
        require(loaded->dayLog.row(0) == inMemory.loaded->dayLog.row(0));
    }
    for (int k = 0; k <= kLookBackDays; ++k)
        checkFileAfterLoad(store, k, before[static_cast<std::size_t>(k)]);
    // A repaired day keeps its damaged bytes beside it.
    if (const auto copy = readFile(store.dayFilePath(kSelected) + QStringLiteral(".damaged")))
        require(before[0] && *copy == *before[0] && outcome.failure.contains(QStringLiteral(".damaged")));
    if (!loaded)
        return;

    checkLoaded(store, *loaded);
    fuzz::deriveViews(store, *loaded);

    // The observer deletes the last record: the file and tables still agree.
    if (loaded->dayCount() > 0) {
        const LoadedDay after = deleteRecord(store, *loaded, loaded->dayCount());
        require(after.dayCount() < loaded->dayCount());
        checkLoaded(store, after);
        fuzz::deriveViews(store, after);
    }
    // Only day files, their journals and the summary file were ever
    // written: no temporary file is left behind. Each journal holds the
    // changes its day file went through.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        require(
            (name.size() == 12 && (name.endsWith(QStringLiteral(".dat")) || name == QStringLiteral("20261222.txt"))) ||
            (name.size() == 16 && name.endsWith(QStringLiteral(".history"))) ||
            name.contains(QStringLiteral(".dat.damaged")));
        if (name.endsWith(QStringLiteral(".history"))) {
            const std::optional<QByteArray> day = readFile(dir.filePath(name.chopped(8) + QStringLiteral(".dat")));
            JournalReader reader(byteSourceOf(readFile(dir.filePath(name)).value_or(QByteArray())));
            require(day && !verifyJournal(reader, sha256Hex(*day)));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<QByteArray> pieces;
    qsizetype start = 0;
    while (pieces.size() < static_cast<std::size_t>(kLookBackDays)) {
        const qsizetype nul = input.indexOf('\0', start);
        if (nul < 0)
            break;
        pieces.push_back(input.mid(start, nul - start));
        start = nul + 1;
    }
    pieces.push_back(input.mid(start));

    checkReader(input);
    for (const QByteArray &piece : pieces)
        checkReader(piece);
    checkLoad(pieces);
    return 0;
}
