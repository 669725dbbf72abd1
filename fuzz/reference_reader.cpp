/*
 * Reads a day file from one buffer held whole in memory: a count field, then a codes field and a
 * minute field for each record. PlainFields cuts the bytes into fields, numberOf turns a field
 * into a number, and readByTheRule asks for the fields strictly in file order, because each next()
 * moves one shared position forward. Reading stops at the first field that breaks the rule, and
 * the records completed before it are kept.
 */
#include "reference_reader.h"

#include "dayfile/dayfileformat.h"

#include <limits>

namespace kv::fuzz {

namespace {

struct PlainField {
    bool present = false;
    bool quoted = false;
    bool closed = false;
    QByteArray text;
};

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

class PlainFields {
public:
    // Keeps a reference, so the bytes must outlive this object. A UTF-8 byte order mark is skipped
    // so that it does not end up in the count field.
    explicit PlainFields(const QByteArray &bytes) : m_bytes(bytes)
    {
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_at = 3;
    }

    PlainField next()
    {
        PlainField field;
        const qsizetype before = m_at;
        while (m_at < m_bytes.size() && (m_bytes[m_at] == ' ' || m_bytes[m_at] == '\t'))
            ++m_at;
        // A field is absent only if no byte is left; trailing blanks alone still make a present
        // field with empty text.
        if (m_at == m_bytes.size() && m_at == before)
            return field;
        field.present = true;
        if (m_at < m_bytes.size() && m_bytes[m_at] == '"') {
            field.quoted = true;
            qsizetype end = m_at + 1;
            // A quoted field may contain commas but not a line end: there it stops with closed
            // still false.
            while (end < m_bytes.size() && m_bytes[end] != '"' && !isLineEnd(m_bytes[end]))
                ++end;
            field.text = m_bytes.mid(m_at + 1, end - m_at - 1);
            m_at = end;
            if (m_at < m_bytes.size() && m_bytes[m_at] == '"') {
                field.closed = true;
                ++m_at;
                // The quoted text is the field; the rest up to the separator is not read.
                while (m_at < m_bytes.size() && m_bytes[m_at] != ',' && !isLineEnd(m_bytes[m_at]))
                    ++m_at;
            }
        } else {
            qsizetype end = m_at;
            while (end < m_bytes.size() && m_bytes[end] != ',' && !isLineEnd(m_bytes[end]))
                ++end;
            field.text = m_bytes.mid(m_at, end - m_at);
            while (field.text.endsWith(' ') || field.text.endsWith('\t'))
                field.text.chop(1);
            m_at = end;
        }
        // Takes one separator, with CR LF counting as one. A blank line therefore yields an empty
        // field.
        if (m_at < m_bytes.size()) {
            if (m_bytes[m_at] == '\r' && m_at + 1 < m_bytes.size() && m_bytes[m_at + 1] == '\n')
                ++m_at;
            ++m_at;
        }
        return field;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// The value of an optional sign and digits, or nothing.
std::optional<long long> numberOf(const PlainField &field)
{
    if (field.quoted && !field.closed)
        return std::nullopt;
    QByteArray text = field.text;
    bool negative = false;
    if (text.startsWith('+') || text.startsWith('-')) {
        negative = text.startsWith('-');
        text.remove(0, 1);
    }
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Capping at each digit keeps a long run of digits from overflowing, while the result
        // stays far outside the qint16 range a minute must fit.
        value = std::min(value * 10 + (c - '0'), 10'000'000LL);
    }
    return negative ? -value : value;
}

} // namespace

ReferenceReading readByTheRule(const QByteArray &bytes)
{
    ReferenceReading reading;
    if (bytes.isEmpty())
        return reading; // no byte at all: a day without records
    PlainFields fields(bytes);
    const PlainField count = fields.next();
    const std::optional<long long> n = numberOf(count);
    if (!n || *n < 0 || *n > kMaxRecords) {
        reading.damagedRecord = 0;
        return reading;
    }
    for (int k = 1; k <= *n; ++k) {
        const PlainField codes = fields.next();
        // Text longer than kLastCode is accepted and its tail ignored; shorter text is damage.
        bool sound = codes.present && codes.text.size() >= kLastCode && (!codes.quoted || codes.closed);
        for (qsizetype j = 0; sound && j < kLastCode; ++j)
            sound = codes.text[j] >= '0' && codes.text[j] <= '9';
        if (!sound) {
            reading.damagedRecord = k;
            return reading;
        }
        const std::optional<long long> minute = numberOf(fields.next());
        // Checked before the record is built, so a bad minute drops its codes too.
        if (!minute || *minute < std::numeric_limits<qint16>::min() || *minute > std::numeric_limits<qint16>::max()) {
            reading.damagedRecord = k;
            return reading;
        }
        CodeRow record;
        for (int p = kFirstCode; p <= kLastCode; ++p)
            record[p] = static_cast<qint16>(codes.text[p - 1] - '0');
        record.setMinute(static_cast<int>(*minute));
        reading.records.push_back(record);
    }
    return reading;
}

} // namespace kv::fuzz
