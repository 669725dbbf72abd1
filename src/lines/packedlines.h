#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace kv {

// Lines of text kept packed: the characters of every line in one UTF-8
// buffer and where each line ends, in place of a string apiece. A busy
// day's list of mostly ASCII lines takes less than half the memory of a
// QStringList, and is made without an allocation per line.
class PackedLines {
public:
    PackedLines() = default;
    explicit PackedLines(const QStringList &lines);

    qsizetype size() const { return qsizetype(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }

    // Line i as a string, and as its UTF-8 bytes (valid until the next change).
    QString at(qsizetype i) const { return QString::fromUtf8(utf8At(i)); }
    QByteArrayView utf8At(qsizetype i) const;
    // Line i's length in UTF-16 code units, as QString::size() counts it.
    qsizetype lengthAt(qsizetype i) const;

    // Whether line i holds the same text as line j of `other`.
    bool sameLine(qsizetype i, const PackedLines &other, qsizetype j) const { return utf8At(i) == other.utf8At(j); }

    void reserve(qsizetype lines) { m_ends.reserve(std::size_t(lines)); }

    // Adds a line made of `head` and `tail`; returns where the tail's bytes
    // begin in the line, for appendEndOf.
    qsizetype append(QStringView head, QStringView tail = {});
    qsizetype append(QStringView head, QLatin1StringView tail);
    // Adds a line made of `head` and the bytes of line `line` from `from` on
    // (as append returned): a line that ends as an earlier one does. Returns
    // where that end begins in the new line.
    qsizetype appendEndOf(QStringView head, qsizetype line, qsizetype from);
    // Adds lines [from, from + count) of `other`, another list than this.
    void appendLines(const PackedLines &other, qsizetype from, qsizetype count);

    QStringList toStringList() const;

    friend bool operator==(const PackedLines &a, const PackedLines &b)
    {
        return a.m_ends == b.m_ends && a.m_text == b.m_text;
    }

private:
    qsizetype startOf(qsizetype i) const { return i == 0 ? 0 : m_ends[std::size_t(i - 1)]; }
    template <typename Tail> qsizetype appendLine(QStringView head, Tail tail);

    QByteArray m_text;
    std::vector<qsizetype> m_ends; // where each line's bytes end in m_text
};

} // namespace kv
