#include "dayfile/dayfileformat.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Shows a piece of a damaged file safely inside a message.
QString quoted(const char *text, qsizetype shownLength, bool cut)
{
    constexpr qsizetype kShown = 20;
    QString shown = QString::fromLatin1(text, std::min(shownLength, kShown));
    for (QChar &ch : shown) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            ch = QLatin1Char('?');
    }
    if (cut || shownLength > kShown)
        shown += QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(shown);
}

QString quoted(const Field &field)
{
    return quoted(field.kept.data(), field.keptLength(), field.length > field.keptLength());
}

// Why a field that should hold the 94 codes does not, or nothing. Only the
// first 94 characters are codes; whatever follows them is not read.
std::optional<QString> codeStringDamage(const Field &field)
{
    if (field.quoted && !field.closed)
        return QStringLiteral("the code string has no closing quote");
    if (!field.quoted && field.length == 0 && field.wholeLine)
        return QStringLiteral("the record line is empty");
    const qsizetype read = std::min<qsizetype>(field.length, kLastCode);
    for (qsizetype j = 0; j < read; ++j) {
        const char c = field.at(j);
        if (c < '0' || c > '9') {
            return QStringLiteral("the code string holds %1 at position %2, a digit expected")
                .arg(quoted(&field.kept[static_cast<std::size_t>(j)], 1, false))
                .arg(j + 1);
        }
    }
    if (field.length < kLastCode) {
        return QStringLiteral("the code string has %1 characters, %2 expected").arg(field.length).arg(kLastCode);
    }
    return std::nullopt;
}

// Why a field that should hold the minute does not, or nothing. Any number
// the record's 16 bits hold is a minute as it stands, inside the day or not.
std::optional<QString> minuteDamage(const Field &field)
{
    if (!field.present || (field.length == 0 && !field.quoted))
        return QStringLiteral("the minute is missing");
    if (!field.isNumber || (field.quoted && !field.closed))
        return QStringLiteral("the minute %1 is not a number").arg(quoted(field));
    if (field.value < std::numeric_limits<qint16>::min() || field.value > std::numeric_limits<qint16>::max()) {
        return QStringLiteral("the minute %1 is not a number from %2 to %3")
            .arg(quoted(field))
            .arg(std::numeric_limits<qint16>::min())
            .arg(std::numeric_limits<qint16>::max());
    }
    return std::nullopt;
}

void putCodes(const char *digits, CodeRow &record)
{
    for (int p = kFirstCode; p <= kLastCode; ++p)
        record[p] = static_cast<qint16>(digits[p - 1] - '0');
}

// Appends the decimal text of a number.
char *putNumber(char *out, long long value)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *out++ = '-';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// The longest record line: 94 codes of up to six characters ("-32768"),
// two quotes, a comma, the minute and CR LF.
constexpr qsizetype kLongestLine = kLastCode * 6 + 2 + 1 + 6 + 2;

char *putRecordLine(char *out, const CodeRow &record)
{
    *out++ = '"';
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        const qint16 code = record[p];
        if (code >= 0 && code <= 9)
            *out++ = static_cast<char>('0' + code);
        else
            out = putNumber(out, code);
    }
    *out++ = '"';
    *out++ = ',';
    out = putNumber(out, record.minute());
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// A record line exactly as formatRecordLine writes it for a minute of up
// to five digits: the 94 codes in quotes, a comma, the minute, CR LF. Such
// a line, when the reader has all of it in hand, is taken in one go; the
// codes and minute it gives are those the fields would give one by one.
// Any other line (or one cut between two pieces) is read field by field.
bool takeWrittenRecord(FieldReader &reader, CodeRow &record)
{
    constexpr qsizetype kShortest = 1 + kLastCode + 2 + 1 + 2;
    const char *line = reader.inHand();
    const qsizetype size = reader.inHandSize();
    if (size < kShortest || line[0] != '"' || line[kLastCode + 1] != '"' || line[kLastCode + 2] != ',')
        return false;
    // Every code converted, then the line refused if any was not a digit:
    // a loop without a way out that the compiler runs many codes at a time.
    unsigned notDigits = 0;
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        const auto digit = static_cast<unsigned char>(static_cast<unsigned char>(line[p]) - '0');
        notDigits |= digit > 9 ? 1U : 0U;
        record[p] = static_cast<qint16>(digit);
    }
    if (notDigits != 0)
        return false;
    qsizetype at = kLastCode + 3;
    const bool negative = line[at] == '-';
    at += negative ? 1 : 0;
    int value = 0;
    const qsizetype firstDigit = at;
    while (at < size && at - firstDigit < 5 && line[at] >= '0' && line[at] <= '9')
        value = value * 10 + (line[at++] - '0');
    if (at == firstDigit || at + 2 > size || line[at] != '\r' || line[at + 1] != '\n')
        return false;
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return false;
    record.setMinute(value);
    reader.takeLine(at + 2);
    return true;
}

} // namespace

QByteArray formatRecordLine(const CodeRow &record)
{
    QByteArray line(kLongestLine, Qt::Uninitialized);
    char *end = putRecordLine(line.data(), record);
    line.truncate(end - line.constData());
    return line;
}

QByteArray formatDayFile(const std::vector<CodeRow> &records)
{
    // One buffer for the whole file, written in place: no text per line.
    QByteArray bytes(24 + static_cast<qsizetype>(records.size()) * kLongestLine, Qt::Uninitialized);
    char *out = putNumber(bytes.data(), static_cast<long long>(records.size()));
    *out++ = '\r';
    *out++ = '\n';
    for (const CodeRow &record : records)
        out = putRecordLine(out, record);
    bytes.truncate(out - bytes.constData());
    return bytes;
}

namespace {

// Reads the count and the records, handing each record read to `take`;
// the count and any damage go into `parsed`.
template <typename Take> void parseRecords(const ByteSource &source, ParsedDayFile &parsed, Take &&take)
{
    FieldReader reader(source);
    reader.skipByteOrderMark();

    const Field count = reader.next(true);
    // A file of no bytes at all is what a power cut leaves of a day file
    // being made where the file system cannot make it whole at once: the
    // day had no records yet.
    if (!count.present && reader.bytesRead() == 0)
        return;
    if (!count.present || (count.length == 0 && !count.quoted)) {
        parsed.damage = DayFileDamage{1, 0, QStringLiteral("the record count is missing")};
        return;
    }
    if (!count.isNumber || count.value < 0 || count.value > kMaxRecords || (count.quoted && !count.closed)) {
        parsed.damage = DayFileDamage{
            count.line, 0,
            QStringLiteral("the record count %1 is not a number from 0 to %2").arg(quoted(count)).arg(kMaxRecords)};
        return;
    }
    parsed.announced = static_cast<int>(count.value);

    for (int k = 1; k <= parsed.announced; ++k) {
        CodeRow written;
        if (takeWrittenRecord(reader, written)) {
            take(written);
            continue;
        }
        const Field codes = reader.next(false);
        if (!codes.present) {
            parsed.damage = DayFileDamage{
                reader.line(), k,
                QStringLiteral("the file ends before record %1 of the %2 announced").arg(k).arg(parsed.announced)};
            return;
        }
        if (auto why = codeStringDamage(codes)) {
            parsed.damage = DayFileDamage{codes.line, k, *why};
            return;
        }
        const Field minute = reader.next(true);
        if (auto why = minuteDamage(minute)) {
            parsed.damage = DayFileDamage{minute.present ? minute.line : codes.line, k, *why};
            return;
        }
        CodeRow record;
        putCodes(codes.kept.data(), record);
        record.setMinute(static_cast<int>(minute.value));
        take(record);
    }
}

} // namespace

ParsedDayFile parseDayFile(const ByteSource &source)
{
    ParsedDayFile parsed;
    bool reserved = false;
    parseRecords(source, parsed, [&](const CodeRow &record) {
        // Room for every announced record at once, so that the records are
        // never copied to a larger place while they are read (a day of
        // 10,000 would otherwise pass through 8,192 and 16,384). An
        // announced count that the file does not hold costs only address
        // space: the memory of a place this large is taken up only as
        // records are written into it.
        if (!reserved) {
            parsed.records.reserve(static_cast<std::size_t>(parsed.announced));
            reserved = true;
        }
        parsed.records.push_back(record);
    });
    return parsed;
}

ParsedDayFile parseDayFile(const ByteSource &source, const RecordSink &take)
{
    ParsedDayFile parsed;
    parseRecords(source, parsed, take);
    return parsed;
}

ParsedDayFile parseDayFile(const QByteArray &bytes)
{
    qsizetype offset = 0;
    return parseDayFile([&](char *buffer, qsizetype capacity) {
        const qsizetype n = std::min(capacity, bytes.size() - offset);
        std::memcpy(buffer, bytes.constData() + offset, static_cast<std::size_t>(n));
        offset += n;
        return n;
    });
}

} // namespace kv
