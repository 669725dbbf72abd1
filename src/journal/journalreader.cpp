#include "journal/journalreader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kv {

JournalReader::JournalReader(ByteSource source, qsizetype pieceSize)
    : m_source(std::move(source)), m_buffer(static_cast<std::size_t>(std::max<qsizetype>(pieceSize, 4)))
{
}

bool JournalReader::refill()
{
    if (m_sourceDone)
        return false;
    const qsizetype n = m_source(m_buffer.data(), static_cast<qsizetype>(m_buffer.size()));
    if (n <= 0) {
        m_sourceDone = true;
        return false;
    }
    m_pos = 0;
    m_end = std::min(n, static_cast<qsizetype>(m_buffer.size()));
    return true;
}

bool JournalReader::atEnd()
{
    return m_pos == m_end && !refill();
}

bool JournalReader::readLine(bool &endedWithLf)
{
    m_line.clear();
    m_lineTooLong = false;
    endedWithLf = false;
    bool anyByte = false;
    while (!atEnd()) {
        anyByte = true;
        const char *begin = m_buffer.data() + m_pos;
        const char *lf = static_cast<const char *>(std::memchr(begin, '\n', static_cast<std::size_t>(m_end - m_pos)));
        const qsizetype piece = lf ? lf - begin : m_end - m_pos;
        // Past the bound the rest of the line is skipped, not kept; one byte
        // over is kept so that a line just too long is still told apart.
        const qsizetype room = std::max<qsizetype>(0, kMaxJournalLineBytes + 2 - m_line.size());
        if (piece > room)
            m_lineTooLong = true;
        m_line.append(begin, std::min(piece, room));
        m_pos += piece;
        if (lf) {
            ++m_pos;
            endedWithLf = true;
            return true;
        }
    }
    return anyByte;
}

std::optional<JournalLine> JournalReader::next()
{
    bool endedWithLf = false;
    if (!readLine(endedWithLf))
        return std::nullopt;
    JournalLine line;
    line.line = ++m_lineNumber;
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    ParsedJournalEntry parsed;
    if (m_lineTooLong || m_line.size() > kMaxJournalLineBytes)
        parsed.damage = QStringLiteral("the entry is longer than %1 bytes").arg(kMaxJournalLineBytes);
    else
        parsed = parseJournalEntry(m_line);
    // Only a last line that never got its LF is torn (a crash while it was
    // appended); a whole line that holds no entry is damage wherever it is.
    if (!endedWithLf) {
        m_tornLine = line.line;
        return std::nullopt;
    }
    line.entry = std::move(parsed.entry);
    line.damage = std::move(parsed.damage);
    if (!m_lineTooLong)
        line.hash = sha256Hex(m_line);
    return line;
}

ByteSource byteSourceOf(const QByteArray &bytes)
{
    auto offset = std::make_shared<qsizetype>(0);
    return [bytes, offset](char *buffer, qsizetype capacity) {
        const qsizetype n = std::min(capacity, bytes.size() - *offset);
        std::memcpy(buffer, bytes.constData() + *offset, static_cast<std::size_t>(n));
        *offset += n;
        return n;
    };
}

} // namespace kv
