#pragma once

#include <QtGlobal>
#include <array>

namespace kv {

// Positions of the record: 1..94 are the codes of the entry panel's choices
// (1 = chosen, 0 = not; 91..94 reserved), 95 is the minute of the UTC day
// at which the state began. Index 0 exists only so that positions can be
// used as they are numbered.
inline constexpr int kFirstCode = 1;
inline constexpr int kLastCode = 94;
inline constexpr int kMinutePos = 95;
inline constexpr int kMinutesPerDay = 1440;

// One observation record, and also the state the entry panel describes.
struct CodeRow {
    std::array<qint16, kMinutePos + 1> pos{};

    qint16 &operator[](int p) { return pos[static_cast<std::size_t>(p)]; }
    qint16 operator[](int p) const { return pos[static_cast<std::size_t>(p)]; }

    // Chosen (1) or not chosen (0). A stored digit other than 0 and 1 is
    // neither, so `!isSet(p)` and `isClear(p)` differ for it.
    bool isSet(int p) const { return (*this)[p] == 1; }
    bool isClear(int p) const { return (*this)[p] == 0; }

    qint16 minute() const { return pos[kMinutePos]; }
    void setMinute(int m) { pos[kMinutePos] = static_cast<qint16>(m); }

    // Equal codes 1..94; the minute is not compared.
    bool sameCodes(const CodeRow &other) const;

    // Copies codes 1..94 of another row, leaving the own minute alone.
    void copyCodesFrom(const CodeRow &other);

    friend bool operator==(const CodeRow &, const CodeRow &) = default;

    // The Nil state: no precipitation, no lightning or thunder, no
    // obscuration, no other phenomenon (positions 1, 12, 15, 34).
    static CodeRow nil();
};

// The entry panel's state shares the record's layout position by position.
using PanelState = CodeRow;

} // namespace kv
