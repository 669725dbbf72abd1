#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QVarLengthArray>

#include <cstring>
#include <string_view>

namespace kv {

// A remark written in place into one buffer that lives on the stack. The
// station's words are plain ASCII and a remark is a few hundred characters
// at most, so it becomes a QString once, at the end, rather than through a
// string per phrase: a varied day has a remark of its own for nearly every
// record, and each date command builds them all again.
//
// The remark is written phrase by phrase; set(), prepend() and
// phraseIsEmpty() work on the phrase begun last, as the wording rules
// replace or wrap the phrase they are on.
class RemarkText {
public:
    qsizetype size() const { return m_text.size(); }
    QLatin1StringView view() const { return QLatin1StringView(m_text.constData(), m_text.size()); }
    QString toString() const { return QString(view()); }

    void beginPhrase() { m_phraseStart = m_text.size(); }
    bool phraseIsEmpty() const { return m_text.size() == m_phraseStart; }

    void append(std::string_view words) { m_text.append(words.data(), qsizetype(words.size())); }
    void append(char c) { m_text.append(c); }
    // The phrase becomes `words`.
    void set(std::string_view words)
    {
        m_text.resize(m_phraseStart);
        append(words);
    }
    // `words` go before the phrase.
    void prepend(std::string_view words)
    {
        const qsizetype added = qsizetype(words.size());
        const qsizetype phrase = m_text.size() - m_phraseStart;
        m_text.resize(m_text.size() + added);
        char *at = m_text.data() + m_phraseStart;
        std::memmove(at + added, at, std::size_t(phrase));
        std::memcpy(at, words.data(), words.size());
    }
    // Drops everything from `size` on, and the phrase with it when it
    // began there.
    void truncate(qsizetype size)
    {
        m_text.resize(size);
        if (m_phraseStart > size)
            m_phraseStart = size;
    }

private:
    QVarLengthArray<char, 512> m_text;
    qsizetype m_phraseStart = 0;
};

} // namespace kv
