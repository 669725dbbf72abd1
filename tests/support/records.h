#pragma once

#include "record/coderow.h"

#include <QByteArray>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace kv {
// Shows a record as its set positions and minute when a test fails.
void PrintTo(const CodeRow &row, std::ostream *os);
} // namespace kv

namespace kv::test {

// A record with exactly these positions set, at the minute.
CodeRow rec(std::initializer_list<int> positions, int minute = 0);
// A record at "hh:mm".
CodeRow rec(std::initializer_list<int> positions, const char *hhmm);

// The Nil record at a minute.
CodeRow nilAt(int minute);

// The record at another minute, "hh:mm" or a minute of the day (which may
// lie outside the day, as a damaged file can hold).
CodeRow at(CodeRow record, const char *hhmm);
CodeRow at(CodeRow record, int minute);

// The ordinary records the tests share, each at a time of its own; a test
// that needs another time takes `at(samples::kRain, "21:30")`, or uses
// `using namespace kv::test::samples;`.
namespace samples {
inline const CodeRow kRain = rec({3, 9, 43, 12, 15, 34}, "06:00");       // moderate rain
inline const CodeRow kSlightRain = rec({3, 8, 43, 12, 15, 34}, "06:00"); // "Precipitation", "Rain" as preselected
inline const CodeRow kFog = rec({1, 12, 20, 40, 34}, "08:00");           // fog, vis. decreasing
inline const CodeRow kSquall = rec({1, 12, 15, 37}, "09:00");            // squall
inline const CodeRow kMist = rec({1, 12, 16, 34}, "06:00");              // mist
// Thunder, heavy mixed showers, mist and a squall: longer than one printed line.
inline const CodeRow kStorm = rec({3, 10, 43, 44, 48, 41, 14, 53, 16, 70, 37}, "09:00");
} // namespace samples

// The bytes of a day file holding these records.
QByteArray dayBytes(const std::vector<CodeRow> &records);

} // namespace kv::test
