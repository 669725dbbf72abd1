#pragma once

#include "dayfile/fieldreader.h"
#include "journal/journalentry.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kv {

// One line of a journal as the reader found it: the entry, or the damage.
struct JournalLine {
    int line = 0; // counted from 1; also the entry's number
    std::optional<JournalEntry> entry;
    QString damage;  // why the line holds no entry
    QByteArray hash; // SHA-256 hex of the line's bytes without the line end
};

// Reads a journal line by line, a piece of the file at a time: memory holds
// one piece and at most one line of kMaxJournalLineBytes, however large
// the journal is. The last line is torn when the file ends without its LF
// (a crash while it was appended): it is not given, only noted. Every whole
// line (its LF there) that holds no entry, the last one too, is given with
// its damage.
class JournalReader {
public:
    explicit JournalReader(ByteSource source, qsizetype pieceSize = 64 * 1024);

    // The next line, or nothing at the end of the journal.
    std::optional<JournalLine> next();

    // The torn last line that was left out, counted from 1; 0 when none.
    int tornLine() const { return m_tornLine; }

private:
    bool refill();
    // Reads up to the next LF into m_line; false at the end of the file
    // without any byte of a line.
    bool readLine(bool &endedWithLf);
    bool atEnd();

    ByteSource m_source;
    std::vector<char> m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    bool m_sourceDone = false;
    QByteArray m_line;
    bool m_lineTooLong = false;
    int m_lineNumber = 0;
    int m_tornLine = 0;
};

// A journal's bytes read the same way.
ByteSource byteSourceOf(const QByteArray &bytes);

} // namespace kv
