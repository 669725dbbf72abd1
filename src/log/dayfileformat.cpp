/*
 * Turns the records of a day into the bytes of a day file and reads such bytes back. Writing puts
 * the number of records on the first line and one line per record after it, a quoted string of
 * codes and the minute. Reading cuts the bytes into lines, takes the count and then parses that
 * many records in order. It stops at the first damage and returns it as a line, a record number
 * and a reason, together with the records read before it, which a caller can still save.
 */
#include "log/dayfileformat.h"

#include <algorithm>
#include <string_view>

namespace kv {

namespace {

const QByteArray kCrLf("\r\n");

using Text = std::string_view;

// Splits into lines at CR LF, LF or CR alone, as a text reader would. The
// lines are views into the file's bytes: nothing is copied per line.
std::vector<Text> splitLines(Text bytes)
{
    std::vector<Text> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            // The LF of a CR LF pair is skipped here, else "2\r\n" would give an empty second line
            // and shift every record by one.
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last line end is still a line, but a file that ends with a line end gets no
    // empty line added.
    if (start < n)
        lines.push_back(bytes.substr(start));
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

Text trimBlanks(Text field)
{
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

// An empty field is no number, and a sign or an inner blank fails too. This has to pass before
// boundedValue(), which takes each character for a digit.
bool allDigits(Text text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The value of a field of digits, or -1 when it is larger than `max`.
// Leading zeros are allowed: a number is read, not a width.
int boundedValue(Text digits, int max)
{
    qint64 value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so a very long number stops early and cannot overflow. With a
        // max of 1439, "1440" goes 1, 14, 144, 1440 and gives -1, while "007" gives 7.
        if (value > max)
            return -1;
    }
    return static_cast<int>(value);
}

// Shows a piece of a damaged file safely inside a message.
QString quoted(Text text)
{
    constexpr std::size_t kShown = 20;
    // Latin-1 makes one character of each byte, so bytes that are not valid UTF-8 can be shown
    // too, each as one "?".
    QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(std::min(text.size(), kShown)));
    for (QChar &ch : shown) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            ch = QLatin1Char('?');
    }
    if (text.size() > kShown)
        shown += QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(shown);
}

// Reads one record line; returns the reason when it is damaged.
std::optional<QString> parseRecord(Text line, CodeRow &record)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (line.empty())
        return QStringLiteral("the record line is empty");
    if (line.front() != '"')
        return QStringLiteral("the record does not begin with a quoted code string");
    const std::size_t close = line.find('"', 1);
    if (close == Text::npos)
        return QStringLiteral("the code string has no closing quote");
    const Text codes = line.substr(1, close - 1);
    // Looked at before the length, so a stray character is reported with its position, counted
    // from 1, even when the length is wrong as well.
    for (std::size_t j = 0; j < codes.size(); ++j) {
        const char c = codes[j];
        if (c < '0' || c > '9') {
            return QStringLiteral("the code string holds %1 at position %2, a digit expected")
                .arg(quoted(Text(&codes[j], 1)))
                .arg(j + 1);
        }
    }
    if (codes.size() != static_cast<std::size_t>(kLastCode)) {
        return QStringLiteral("the code string has %1 characters, %2 expected")
            .arg(codes.size())
            .arg(kLastCode);
    }
    const Text rest = line.substr(close + 1);
    const std::size_t comma = rest.find(',');
    if (comma == Text::npos || !trimBlanks(rest.substr(0, comma)).empty())
        return QStringLiteral("the code string is not followed by a comma and the minute");
    // Everything after the first comma is the minute: a further field, as in "5,7", makes it not a
    // number.
    const Text minuteText = trimBlanks(rest.substr(comma + 1));
    if (minuteText.empty())
        return QStringLiteral("the minute is missing");
    if (!allDigits(minuteText))
        return QStringLiteral("the minute %1 is not a number").arg(quoted(minuteText));
    const int minute = boundedValue(minuteText, kMinutesPerDay - 1);
    if (minute < 0) {
        return QStringLiteral("the minute %1 is outside 0 to %2")
            .arg(quoted(minuteText))
            .arg(kMinutesPerDay - 1);
    }
    // The record is filled only after every check has passed. The length check above keeps the
    // index p - 1 inside the string.
    for (int p = kFirstCode; p <= kLastCode; ++p)
        record[p] = static_cast<qint16>(codes[static_cast<std::size_t>(p - 1)] - '0');
    record.setMinute(minute);
    return std::nullopt;
}

} // namespace

QByteArray formatRecordLine(const CodeRow &record)
{
    QByteArray line;
    // Room for the codes and what surrounds them: two quotes, a comma, a minute of up to four
    // digits and CR LF, nine bytes.
    line.reserve(kLastCode + 10);
    line += '"';
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        const qint16 code = record[p];
        if (code >= 0 && code <= 9)
            line += static_cast<char>('0' + code);
        else
            line += QByteArray::number(code);
    }
    line += "\",";
    line += QByteArray::number(record.minute());
    line += kCrLf;
    return line;
}

QByteArray formatDayFile(const std::vector<CodeRow> &records)
{
    // A day without records becomes a count of 0 and nothing else.
    QByteArray bytes = QByteArray::number(static_cast<qulonglong>(records.size())) + kCrLf;
    bytes.reserve(bytes.size() + static_cast<qsizetype>(records.size()) * (kLastCode + 10));
    for (const CodeRow &record : records)
        bytes += formatRecordLine(record);
    return bytes;
}

ParsedDayFile parseDayFile(const QByteArray &bytes)
{
    ParsedDayFile parsed;
    Text text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // a byte-order mark left by an editor
        text.remove_prefix(3);
    const std::vector<Text> lines = splitLines(text);

    if (lines.empty()) {
        parsed.damage = DayFileDamage{1, 0, QStringLiteral("the record count is missing")};
        return parsed;
    }
    const Text countText = trimBlanks(lines[0]);
    if (countText.empty()) {
        parsed.damage = DayFileDamage{1, 0, QStringLiteral("the record count is missing")};
        return parsed;
    }
    if (!allDigits(countText) || boundedValue(countText, kMaxRecords) < 0) {
        parsed.damage = DayFileDamage{
            1, 0,
            QStringLiteral("the record count %1 is not a number from 0 to %2")
                .arg(quoted(countText))
                .arg(kMaxRecords)};
        return parsed;
    }
    parsed.announced = boundedValue(countText, kMaxRecords);
    // The announced count may be far larger than the file, so the lines really there limit the
    // memory set aside.
    parsed.records.reserve(std::min(static_cast<std::size_t>(parsed.announced), lines.size()));

    for (int k = 1; k <= parsed.announced; ++k) {
        const std::size_t lineIndex = static_cast<std::size_t>(k);
        if (lineIndex >= lines.size()) {
            parsed.damage = DayFileDamage{
                k + 1, k,
                QStringLiteral("the file ends before record %1 of the %2 announced")
                    .arg(k)
                    .arg(parsed.announced)};
            return parsed;
        }
        CodeRow record;
        if (auto why = parseRecord(lines[lineIndex], record)) {
            parsed.damage = DayFileDamage{k + 1, k, *why};
            return parsed;
        }
        parsed.records.push_back(record);
    }
    return parsed;
}

} // namespace kv
