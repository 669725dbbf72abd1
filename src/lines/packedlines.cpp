#include "lines/packedlines.h"

#include <cstring>

namespace kv {

PackedLines::PackedLines(const QStringList &lines)
{
    reserve(lines.size());
    for (const QString &line : lines)
        append(line);
}

QByteArrayView PackedLines::utf8At(qsizetype i) const
{
    const qsizetype start = startOf(i);
    return QByteArrayView(m_text.constData() + start, m_ends[std::size_t(i)] - start);
}

qsizetype PackedLines::lengthAt(qsizetype i) const
{
    // Every character takes one code unit but those beyond the first
    // plane, which take two and are the ones written with four bytes; the
    // bytes that continue a character (10xxxxxx) count for none.
    qsizetype units = 0;
    for (const char byte : utf8At(i)) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

namespace {

QByteArray utf8Of(QStringView text)
{
    return text.toUtf8();
}

QByteArray utf8Of(QLatin1StringView text)
{
    return QString(text).toUtf8();
}

// Adds `text` to `out` as UTF-8: ASCII, as nearly every line is, byte for
// byte; the rest encoded.
template <typename Text> void appendUtf8(QByteArray &out, Text text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    qsizetype n = 0;
    while (n < text.size() && QChar(text[n]).unicode() < 0x80) {
        to[n] = char(QChar(text[n]).unicode());
        ++n;
    }
    if (n == text.size())
        return;
    out.truncate(start + n);
    out.append(utf8Of(text.mid(n)));
}

} // namespace

template <typename Tail> qsizetype PackedLines::appendLine(QStringView head, Tail tail)
{
    appendUtf8(m_text, head);
    const qsizetype tailAt = m_text.size() - startOf(size());
    appendUtf8(m_text, tail);
    m_ends.push_back(m_text.size());
    return tailAt;
}

qsizetype PackedLines::append(QStringView head, QStringView tail)
{
    return appendLine(head, tail);
}

qsizetype PackedLines::append(QStringView head, QLatin1StringView tail)
{
    return appendLine(head, tail);
}

qsizetype PackedLines::appendEndOf(QStringView head, qsizetype line, qsizetype from)
{
    appendUtf8(m_text, head);
    const qsizetype tailAt = m_text.size() - startOf(size());
    const qsizetype start = startOf(line) + from;
    const qsizetype length = m_ends[std::size_t(line)] - start;
    const qsizetype at = m_text.size();
    // Grown first: the bytes copied lie in this same buffer.
    m_text.resize(at + length);
    std::memmove(m_text.data() + at, m_text.constData() + start, std::size_t(length));
    m_ends.push_back(m_text.size());
    return tailAt;
}

void PackedLines::appendLines(const PackedLines &other, qsizetype from, qsizetype count)
{
    if (count <= 0)
        return;
    const qsizetype start = other.startOf(from);
    const qsizetype end = other.m_ends[std::size_t(from + count - 1)];
    const qsizetype shift = m_text.size() - start;
    m_text.append(other.m_text.constData() + start, end - start);
    m_ends.reserve(m_ends.size() + std::size_t(count));
    for (qsizetype i = from; i < from + count; ++i)
        m_ends.push_back(other.m_ends[std::size_t(i)] + shift);
}

QStringList PackedLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines << at(i);
    return lines;
}

} // namespace kv
