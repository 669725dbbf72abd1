#include "dayfile/fieldreader.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

// Works out, character by character, whether a field is a number: an
// optional sign, then decimal digits only.
class NumberTaker {
public:
    void add(char c)
    {
        if (m_count++ == 0 && (c == '+' || c == '-')) {
            m_negative = c == '-';
            return;
        }
        if (c < '0' || c > '9') {
            m_ok = false;
            return;
        }
        ++m_digits;
        m_value = std::min(m_value * 10 + (c - '0'), Field::kNumberCap);
    }
    void finish(Field &field) const
    {
        field.isNumber = m_ok && m_digits > 0;
        field.value = m_negative ? -m_value : m_value;
    }

private:
    qsizetype m_count = 0;
    qsizetype m_digits = 0;
    qint64 m_value = 0;
    bool m_negative = false;
    bool m_ok = true;
};

void keep(Field &field, const char *bytes, qsizetype n)
{
    if (field.length < Field::kKept) {
        const qsizetype room = std::min(n, Field::kKept - field.length);
        std::memcpy(field.kept.data() + field.length, bytes, static_cast<std::size_t>(room));
    }
    field.length += n;
}

} // namespace

FieldReader::FieldReader(ByteSource source, qsizetype pieceSize)
    : m_source(std::move(source)), m_buffer(static_cast<std::size_t>(std::max<qsizetype>(pieceSize, 4)))
{
}

bool FieldReader::refill()
{
    if (m_atEnd)
        return false;
    const qsizetype n = m_source(m_buffer.data(), static_cast<qsizetype>(m_buffer.size()));
    if (n <= 0) {
        m_atEnd = true;
        return false;
    }
    m_bytesRead += n;
    m_pos = m_buffer.data();
    m_end = m_pos + n;
    return true;
}

void FieldReader::skipByteOrderMark()
{
    if (m_pos != nullptr || m_atEnd)
        return;
    // The first three bytes, however the source hands them out.
    qsizetype have = 0;
    while (have < 3) {
        const qsizetype n = m_source(m_buffer.data() + have, static_cast<qsizetype>(m_buffer.size()) - have);
        if (n <= 0) {
            m_atEnd = true;
            break;
        }
        have += n;
        m_bytesRead += n;
        if (static_cast<std::size_t>(have) == m_buffer.size())
            break;
    }
    m_pos = m_buffer.data();
    m_end = m_pos + have;
    if (have >= 3 && std::memcmp(m_pos, "\xEF\xBB\xBF", 3) == 0)
        m_pos += 3;
}

void FieldReader::skipLineEnd(int c)
{
    ++m_pos;
    if (c == '\r' && peek() == '\n')
        ++m_pos;
    ++m_line;
    m_atLineStart = true;
}

void FieldReader::endAtSeparator(Field &field)
{
    const int c = peek();
    if (c < 0) {
        field.end = Field::End::FileEnd;
    } else if (c == ',') {
        ++m_pos;
        field.end = Field::End::Comma;
    } else {
        skipLineEnd(c);
        field.end = Field::End::LineEnd;
    }
}

void FieldReader::readQuoted(Field &field, bool asNumber)
{
    ++m_pos; // the opening quote
    field.quoted = true;
    NumberTaker number;
    for (;;) {
        if (m_pos == m_end && !refill())
            break;
        // The content up to the closing quote or the line end, a piece at a time.
        const char *stop = m_pos;
        while (stop != m_end && *stop != '"' && !isLineEnd(static_cast<unsigned char>(*stop)))
            ++stop;
        if (asNumber) {
            for (const char *p = m_pos; p != stop; ++p)
                number.add(*p);
        }
        keep(field, m_pos, stop - m_pos);
        m_pos = stop;
        if (stop != m_end)
            break;
    }
    if (asNumber)
        number.finish(field);
    if (peek() == '"') {
        ++m_pos;
        field.closed = true;
        // The quoted text is the field: whatever follows the closing quote
        // up to the separator (blanks, a stray digit, a NUL left by a
        // failing disk) is passed over, so no record is lost to it.
        for (int c = peek(); c >= 0 && c != ',' && !isLineEnd(c); c = peek())
            ++m_pos;
    }
    endAtSeparator(field);
}

void FieldReader::readUnquoted(Field &field, bool asNumber)
{
    NumberTaker number;
    qsizetype blanks = 0; // blanks not yet known to lie inside the field
    for (int c = peek(); c >= 0 && c != ',' && !isLineEnd(c); c = peek()) {
        const char ch = static_cast<char>(c);
        ++m_pos;
        if (isBlank(c)) {
            // Kept in place, counted once a character follows them.
            if (field.length + blanks < Field::kKept)
                field.kept[static_cast<std::size_t>(field.length + blanks)] = ch;
            ++blanks;
            continue;
        }
        if (asNumber && blanks > 0) {
            for (qsizetype i = 0; i < blanks; ++i)
                number.add(' ');
        }
        field.length += blanks;
        blanks = 0;
        if (asNumber)
            number.add(ch);
        keep(field, &ch, 1);
    }
    if (asNumber)
        number.finish(field);
    endAtSeparator(field);
}

Field FieldReader::next(bool asNumber)
{
    Field field;
    const bool atLineStart = m_atLineStart;
    bool sawBlank = false;
    int c = peek();
    while (isBlank(c)) {
        ++m_pos;
        sawBlank = true;
        c = peek();
    }
    field.line = m_line;
    m_atLineStart = false;
    if (c < 0 && !sawBlank)
        return field; // nothing more to read
    field.present = true;
    if (c == '"')
        readQuoted(field, asNumber);
    else
        readUnquoted(field, asNumber);
    field.wholeLine = atLineStart && field.end != Field::End::Comma;
    return field;
}

} // namespace kv
