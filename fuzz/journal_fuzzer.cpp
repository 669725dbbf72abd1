// Feeds arbitrary bytes to the day journal's reader, its applied flags, its
// verification and its replay to an instant.
//
// The input up to its first NUL byte is the journal; what follows is the
// day file (no NUL: the day has no file). The fuzzer aborts when a reader
// breaks a promise the history relies on: it reads the source only in its
// own pieces and never again after the end, gives the same lines whatever
// the piece size, numbers them one after another, gives only entries that
// write back to a line reading the same, tells each entry applied exactly
// when the next one starts from it, and never replays a day past what a day
// file can hold.

#include "journal/appliedentries.h"
#include "dayfile/dayfileformat.h"
#include "journal/journalentry.h"
#include "journal/journalreader.h"
#include "journal/journalreplay.h"
#include "dayfile/logerror.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using namespace kv;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// A source that holds the reader to its pieces and to the end of the bytes.
ByteSource strictSource(const QByteArray &bytes, qsizetype pieceSize)
{
    struct State {
        qsizetype offset = 0;
        bool ended = false;
    };
    auto state = std::make_shared<State>();
    return [bytes, pieceSize, state](char *buffer, qsizetype capacity) -> qsizetype {
        require(!state->ended);
        require(capacity == pieceSize);
        const qsizetype n = std::min(capacity, bytes.size() - state->offset);
        std::memcpy(buffer, bytes.constData() + state->offset, static_cast<std::size_t>(n));
        state->offset += n;
        state->ended = n == 0;
        return n;
    };
}

struct Reading {
    std::vector<JournalLine> lines;
    int torn = 0;
};

Reading readAll(const QByteArray &journal, qsizetype pieceSize)
{
    JournalReader reader(strictSource(journal, pieceSize), pieceSize);
    Reading reading;
    while (std::optional<JournalLine> line = reader.next()) {
        require(line->line == static_cast<int>(reading.lines.size()) + 1);
        require(line->entry.has_value() == line->damage.isEmpty());
        reading.lines.push_back(std::move(*line));
    }
    reading.torn = reader.tornLine();
    require(reading.torn == 0 || reading.torn == static_cast<int>(reading.lines.size()) + 1);
    return reading;
}

void checkEntries(const Reading &reading)
{
    for (const JournalLine &line : reading.lines) {
        if (!line.entry)
            continue;
        require(line.hash.size() == 64);
        const ParsedJournalEntry again = parseJournalEntry(formatJournalEntry(*line.entry));
        require(again.entry && *again.entry == *line.entry);
        for (const auto *records : {&line.entry->removed, &line.entry->added})
            require(records->size() <= static_cast<std::size_t>(kMaxRecords) + 1);
    }
}

void checkAppliedFlags(const QByteArray &journal, const Reading &reading, const std::optional<QByteArray> &fileHash)
{
    JournalReader reader(byteSourceOf(journal));
    AppliedEntries entries(reader, fileHash);
    std::size_t i = 0;
    while (std::optional<HistoryLine> line = entries.next()) {
        require(i < reading.lines.size() && line->line.line == reading.lines[i].line);
        bool applied = false;
        if (const std::optional<JournalEntry> &entry = reading.lines[i].entry) {
            applied = i + 1 < reading.lines.size()
                          ? reading.lines[i + 1].entry && reading.lines[i + 1].entry->before == entry->after
                          : (fileHash ? *fileHash == entry->after : entry->after.isEmpty());
        }
        require(line->applied == applied);
        ++i;
    }
    require(i == reading.lines.size());
}

void checkReplay(const QByteArray &journal, const Reading &reading, const std::optional<QByteArray> &fileHash)
{
    JournalReader verifying(byteSourceOf(journal));
    const std::optional<JournalFault> fault = verifyJournal(verifying, fileHash);
    require(!fault || (fault->entry >= 1 && fault->entry <= static_cast<int>(reading.lines.size())));

    std::vector<QDateTime> instants = {QDateTime::fromMSecsSinceEpoch(0)};
    for (const JournalLine &line : reading.lines) {
        if (line.entry && instants.size() < 8)
            instants.push_back(line.entry->time);
    }
    for (const QDateTime &instant : instants) {
        JournalReader reader(byteSourceOf(journal));
        try {
            const DayAsOf day = dayAsOf(reader, QStringLiteral("fuzz.history"), instant,
                                        DayFileFound{fileHash, std::nullopt});
            require(day.records.size() <= static_cast<std::size_t>(kMaxRecords) + 1);
            // Only a replay gives records, and the day just before a
            // damaged-cut, which names the cut's line and the copy it kept.
            require(day.source == DayAsOf::Source::Replayed || day.source == DayAsOf::Source::Damaged ||
                    day.records.empty());
            require(day.source != DayAsOf::Source::Damaged || (day.cutLine >= 1 && !day.keptHash.isEmpty()));
        } catch (const LogError &) {
            // A damaged line or a change that does not fit: said, not replayed.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype nul = input.indexOf('\0');
    const QByteArray journal = nul < 0 ? input : input.left(nul);
    const std::optional<QByteArray> fileHash = nul < 0 ? std::nullopt
                                                       : std::optional<QByteArray>(sha256Hex(input.mid(nul + 1)));

    const Reading whole = readAll(journal, 64 * 1024);
    const qsizetype smallPiece = 4 + (size > 0 ? data[0] % 17 : 0);
    const Reading inPieces = readAll(journal, smallPiece);
    require(inPieces.torn == whole.torn && inPieces.lines.size() == whole.lines.size());
    for (std::size_t i = 0; i < whole.lines.size(); ++i) {
        require(inPieces.lines[i].entry == whole.lines[i].entry);
        require(inPieces.lines[i].damage == whole.lines[i].damage);
        require(inPieces.lines[i].hash == whole.lines[i].hash);
    }
    checkEntries(whole);
    checkAppliedFlags(journal, whole, fileHash);
    checkReplay(journal, whole, fileHash);
    return 0;
}
