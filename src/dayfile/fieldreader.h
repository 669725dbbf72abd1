#pragma once

#include <QtGlobal>
#include <array>
#include <functional>
#include <vector>

namespace kv {

// Where the bytes of a day file come from, piece by piece: fills at most
// `capacity` bytes of the buffer and returns how many it put there, 0 at
// the end of the file. A source that cannot read throws.
using ByteSource = std::function<qsizetype(char *buffer, qsizetype capacity)>;

// One field of a day file as the reader takes it.
struct Field {
    // Characters kept of a field: enough for the 94 codes and for a short
    // look at anything longer. The rest of a long field is counted, not kept.
    static constexpr qsizetype kKept = 96;
    enum class End { Comma, LineEnd, FileEnd };

    bool present = false; // false: the file ended before the field began
    bool quoted = false;
    bool closed = false;    // quoted: the closing quote was found
    bool wholeLine = false; // the field began at the start of its line and ended with it
    int line = 1;           // line of the file the field begins on, counted from 1
    qsizetype length = 0;   // characters, without quotes or the blanks around an unquoted field
    std::array<char, kKept> kept{};
    End end = End::FileEnd;

    // For a field read as a number: an optional sign and decimal digits,
    // and their value (held at kNumberCap when larger).
    static constexpr qint64 kNumberCap = 1'000'000;
    bool isNumber = false;
    qint64 value = 0;

    qsizetype keptLength() const { return length < kKept ? length : kKept; }
    char at(qsizetype i) const { return kept[static_cast<std::size_t>(i)]; }
};

// Reads the fields of a day file in sequence: fields are separated by
// commas or line ends (CR LF, LF or CR), a field in double quotes is taken
// without its quotes (anything between the closing quote and the separator
// is passed over), and blanks before a field are skipped. Reads the
// source only as far as the fields asked for, a piece at a time, so memory
// stays the same however large the file is.
class FieldReader {
public:
    explicit FieldReader(ByteSource source, qsizetype pieceSize = 64 * 1024);

    // Skips a UTF-8 byte-order mark that an editor left at the start. Only
    // before the first field.
    void skipByteOrderMark();
    // The next field; `asNumber` also works out whether it is a number.
    Field next(bool asNumber);
    // The line the reader stands on.
    int line() const { return m_line; }
    // Bytes taken from the source so far.
    qint64 bytesRead() const { return m_bytesRead; }

    // The bytes in hand that no field has taken yet (none before the first
    // field): a reader of a known layout may take a whole line from them.
    const char *inHand() const { return m_pos; }
    qsizetype inHandSize() const { return m_end - m_pos; }
    // Takes the first `n` bytes in hand: one whole line with its line end.
    void takeLine(qsizetype n)
    {
        m_pos += n;
        ++m_line;
        m_atLineStart = true;
    }

private:
    int peek()
    {
        if (m_pos == m_end && !refill())
            return -1;
        return static_cast<unsigned char>(*m_pos);
    }
    bool refill();
    void skipLineEnd(int c);
    void readQuoted(Field &field, bool asNumber);
    void readUnquoted(Field &field, bool asNumber);
    void endAtSeparator(Field &field);

    ByteSource m_source;
    std::vector<char> m_buffer;
    const char *m_pos = nullptr;
    const char *m_end = nullptr;
    bool m_atEnd = false;
    bool m_atLineStart = true;
    int m_line = 1;
    qint64 m_bytesRead = 0;
};

} // namespace kv
