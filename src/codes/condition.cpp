/*
 * Parses rule conditions by recursive descent and tests them against a row. terms() reads a comma
 * list, term() reads one item, and a parenthesis leads back to terms() for each alternative. Plain
 * positions go into sets that holds() tests first; alternatives and flags are left to
 * holdsOtherTerms(). Malformed text ends in std::invalid_argument. parseFigureList() stands apart
 * and reads lists of figures and ranges.
 */
#include "codes/condition.h"

#include <cctype>
#include <stdexcept>

namespace kv {

class ConditionParser {
public:
    explicit ConditionParser(std::string_view text) : m_text(text) {}

    Condition parseAll()
    {
        Condition condition = terms();
        skipBlanks();
        // terms() stops at the first character it cannot use, so leftovers such as the 7 in "5 7"
        // are caught here.
        if (m_at != m_text.size())
            fail("unexpected text");
        return condition;
    }

private:
    Condition terms()
    {
        Condition condition;
        term(condition);
        while (take(","))
            term(condition);
        // Must follow the last term: holds() skips alternatives and flags while m_hasMoreTerms is
        // false.
        condition.noteOtherTerms();
        return condition;
    }

    void term(Condition &condition)
    {
        if (take("(")) {
            Condition::Alternatives alternatives;
            do {
                Condition alternative = terms();
                // Lone positions share one set, so a single meetsAny() call tests them all. In
                // ((42, no 50) or 45) the 45 goes there and the list goes to complex; a lone "no
                // 50" would be complex too.
                if (isSinglePosition(alternative))
                    alternatives.anyPosition.addAll(alternative.m_ones);
                else
                    alternatives.complex.push_back(std::move(alternative));
            } while (takeWord("or"));
            if (!take(")"))
                fail("missing )");
            condition.m_alternatives.push_back(std::move(alternatives));
        } else if (takeWord("no")) {
            condition.m_zeros.add(position());
        } else if (takeWord("CF")) {
            condition.m_continuityFlag = flag();
        } else if (takeWord("RT")) {
            condition.m_recentThunder = flag();
        } else {
            condition.m_ones.add(position());
        }
    }

    static bool isSinglePosition(const Condition &c)
    {
        return c.m_ones.size() == 1 && c.m_zeros.empty() && c.m_alternatives.empty() && c.m_continuityFlag < 0 &&
               c.m_recentThunder < 0;
    }

    int position()
    {
        const int p = number();
        if (p < kFirstCode || p > kLastCode)
            fail("position outside 1..94");
        return p;
    }

    int flag()
    {
        const int v = number();
        if (v != 0 && v != 1)
            fail("flag value other than 0 or 1");
        return v;
    }

    int number()
    {
        skipBlanks();
        const std::size_t start = m_at;
        int value = 0;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            value = value * 10 + (m_text[m_at++] - '0');
        // Digits are counted with leading zeros, so 0042 is refused just as a missing number is.
        if (m_at == start || m_at - start > 3)
            fail("a position number expected");
        return value;
    }

    bool take(std::string_view symbol)
    {
        skipBlanks();
        // m_at never passes the end of the text, so substr() does not throw; near the end it gives
        // a shorter piece that cannot equal the symbol.
        if (m_text.substr(m_at, symbol.size()) != symbol)
            return false;
        m_at += symbol.size();
        return true;
    }

    // A word only when it is not the start of a longer word.
    bool takeWord(std::string_view word)
    {
        skipBlanks();
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        // Only a letter makes the word longer: CF1 reads as CF and 1, while "north" is not taken
        // as "no".
        const std::size_t end = m_at + word.size();
        if (end < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[end])))
            return false;
        m_at = end;
        return true;
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }

    [[noreturn]] void fail(const char *what) const
    {
        // The character named is where reading stopped, so for a number out of range it is the one
        // just after the number.
        throw std::invalid_argument(std::string("condition \"") + std::string(m_text) + "\": " + what +
                                    " at character " + std::to_string(m_at + 1));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

Condition Condition::parse(std::string_view text)
{
    return ConditionParser(text).parseAll();
}

void Condition::noteOtherTerms()
{
    m_hasMoreTerms = !m_alternatives.empty() || m_continuityFlag >= 0 || m_recentThunder >= 0;
}

bool Condition::holdsOtherTerms(const RowBits &row, const RuleContext &context) const
{
    if (m_continuityFlag >= 0 && context.continuityFlag != m_continuityFlag)
        return false;
    if (m_recentThunder >= 0 && context.recentThunder != m_recentThunder)
        return false;
    for (const Alternatives &alternatives : m_alternatives) {
        // Each group must be met, either by one of its single positions or by one of its lists,
        // which go back through holds().
        if (row.ones.meetsAny(alternatives.anyPosition))
            continue;
        bool met = false;
        for (const Condition &alternative : alternatives.complex) {
            if (alternative.holds(row, context)) {
                met = true;
                break;
            }
        }
        if (!met)
            return false;
    }
    return true;
}

// Groups of alternatives are appended, not merged, so that each one still has to be met. A flag
// that the other condition does not test keeps its value here.
void Condition::addTerms(const Condition &other)
{
    m_ones.addAll(other.m_ones);
    m_zeros.addAll(other.m_zeros);
    m_alternatives.insert(m_alternatives.end(), other.m_alternatives.begin(), other.m_alternatives.end());
    if (other.m_continuityFlag >= 0)
        m_continuityFlag = other.m_continuityFlag;
    if (other.m_recentThunder >= 0)
        m_recentThunder = other.m_recentThunder;
    noteOtherTerms();
}

std::vector<int> parseFigureList(std::string_view text)
{
    std::vector<int> figures;
    std::size_t at = 0;
    const auto fail = [&](const char *what) {
        throw std::invalid_argument(std::string("figure list \"") + std::string(text) + "\": " + what);
    };
    const auto number = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t start = at;
        int value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            value = value * 10 + (text[at++] - '0');
        // At most two digits, so 100 is refused. A trailing comma as in "17," also ends here,
        // because no digit follows it.
        if (at == start || at - start > 2)
            fail("a figure expected");
        return value;
    };
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at == text.size())
        return figures;
    for (;;) {
        const int first = number();
        int last = first;
        // The dots must follow the first figure directly, though blanks may come after them: "68..
        // 75" is a range, while "68 .. 75" fails for want of a comma.
        if (text.substr(at, 2) == "..") {
            at += 2;
            last = number();
            if (last < first)
                fail("a range that runs backwards");
        }
        // Both ends belong to the range, so 68..75 adds eight figures. They stay in the order
        // written, and repeats are kept.
        for (int f = first; f <= last; ++f)
            figures.push_back(f);
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (at == text.size())
            return figures;
        if (text[at] != ',')
            fail("a comma expected");
        ++at;
    }
}

} // namespace kv
