/*
 * Makes the records the tests compare, and prints them readably. The "hh:mm" forms of rec() and
 * at() share one parse: at() builds an empty record only to take its minute.
 */
#include "support/records.h"

#include "dayfile/dayfileformat.h"

#include <QByteArray>

namespace kv {

void PrintTo(const CodeRow &row, std::ostream *os)
{
    *os << "{";
    bool first = true;
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        if (row[p] == 0)
            continue;
        *os << (first ? "" : ",") << p;
        if (row[p] != 1)
            *os << "=" << row[p];
        first = false;
    }
    *os << " @" << row.minute() << "}";
}

} // namespace kv

namespace kv::test {

CodeRow rec(std::initializer_list<int> positions, int minute)
{
    CodeRow row;
    for (int p : positions)
        row[p] = 1;
    row.setMinute(minute);
    return row;
}

CodeRow rec(std::initializer_list<int> positions, const char *hhmm)
{
    const QByteArray text(hhmm);
    // Reads fixed places, so hour and minute both need two digits: "06:01" gives 6 * 60 + 1 = 361.
    return rec(positions, text.left(2).toInt() * 60 + text.mid(3, 2).toInt());
}

CodeRow at(CodeRow record, const char *hhmm)
{
    record.setMinute(rec({}, hhmm).minute());
    return record;
}

// The minute is taken as given, with no range check here, so a test can build a record outside the
// day.
CodeRow at(CodeRow record, int minute)
{
    record.setMinute(minute);
    return record;
}

CodeRow nilAt(int minute)
{
    CodeRow row = CodeRow::nil();
    row.setMinute(minute);
    return row;
}

QByteArray dayBytes(const std::vector<CodeRow> &records)
{
    return formatDayFile(records);
}

} // namespace kv::test
