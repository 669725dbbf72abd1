#pragma once

#include "record/coderow.h"
#include "dayfile/fieldreader.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

// The bytes of a day file: the record count, then one line per record,
// a quoted string of the 94 code digits, a comma and the minute; CR LF
// after every line.
QByteArray formatRecordLine(const CodeRow &record);
QByteArray formatDayFile(const std::vector<CodeRow> &records);

// Where and how a day file is damaged.
struct DayFileDamage {
    int line = 0;   // line of the file, counted from 1
    int record = 0; // record that could not be read, 0 for the count line
    QString what;
};

// What a reader makes of a day file's bytes: the announced count, the
// records read before any damage, and the damage if there is one.
struct ParsedDayFile {
    int announced = 0;
    std::vector<CodeRow> records;
    std::optional<DayFileDamage> damage;

    // The damage lies in the last announced record (repairable by cutting it).
    bool damagedInLastRecord() const { return damage && damage->record > 0 && damage->record == announced; }
};

// Largest record count a day file can announce (a 16-bit count).
inline constexpr int kMaxRecords = 32767;

// Reads a day file's fields in sequence: the count N, then for each of N
// records the code string (the j-th character gives position j, for j up
// to 94; characters after the 94th are not read) and the minute (any
// number, with or without a sign). What comes after the N-th record is not
// read. A file without a single byte is a day without records. Damage: a
// count line that is missing or not a count, the file ends before a
// record, a code string shorter than 94 characters, a code that is not a
// digit, a minute that is not a number.
ParsedDayFile parseDayFile(const ByteSource &source);
// The same, handing each record to `take` as it is read instead of keeping
// it (the records of the result stay empty): for a reader that keeps only
// some of a day's records.
using RecordSink = std::function<void(const CodeRow &record)>;
ParsedDayFile parseDayFile(const ByteSource &source, const RecordSink &take);
ParsedDayFile parseDayFile(const QByteArray &bytes);

} // namespace kv
