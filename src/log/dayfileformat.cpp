#include "log/dayfileformat.h"

namespace kv {

namespace {

const QByteArray kCrLf("\r\n");

// Splits into lines at CR LF, LF or CR alone, as a text reader would.
std::vector<QByteArray> splitLines(const QByteArray &bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.push_back(bytes.mid(start));
    return lines;
}

QByteArray trimBlanks(const QByteArray &field)
{
    qsizetype b = 0;
    qsizetype e = field.size();
    while (b < e && (field[b] == ' ' || field[b] == '\t'))
        ++b;
    while (e > b && (field[e - 1] == ' ' || field[e - 1] == '\t'))
        --e;
    return field.mid(b, e - b);
}

bool allDigits(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The value of a field of digits, or -1 when it is larger than `max`.
// Leading zeros are allowed: a number is read, not a width.
int boundedValue(const QByteArray &digits, int max)
{
    qint64 value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > max)
            return -1;
    }
    return static_cast<int>(value);
}

// Shows a piece of a damaged file safely inside a message.
QString quoted(const QByteArray &text)
{
    constexpr qsizetype kShown = 20;
    QString shown = QString::fromLatin1(text.left(kShown));
    for (QChar &ch : shown) {
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
            ch = QLatin1Char('?');
    }
    if (text.size() > kShown)
        shown += QStringLiteral("...");
    return QStringLiteral("\"%1\"").arg(shown);
}

// Reads one record line; returns the reason when it is damaged.
std::optional<QString> parseRecord(const QByteArray &line, CodeRow &record)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i >= line.size())
        return QStringLiteral("the record line is empty");
    if (line[i] != '"')
        return QStringLiteral("the record does not begin with a quoted code string");
    const qsizetype close = line.indexOf('"', i + 1);
    if (close < 0)
        return QStringLiteral("the code string has no closing quote");
    const QByteArray codes = line.mid(i + 1, close - i - 1);
    for (qsizetype j = 0; j < codes.size(); ++j) {
        const char c = codes[j];
        if (c < '0' || c > '9') {
            return QStringLiteral("the code string holds %1 at position %2, a digit expected")
                .arg(quoted(QByteArray(1, c)))
                .arg(j + 1);
        }
    }
    if (codes.size() != kLastCode) {
        return QStringLiteral("the code string has %1 characters, %2 expected")
            .arg(codes.size())
            .arg(kLastCode);
    }
    const QByteArray rest = line.mid(close + 1);
    const qsizetype comma = rest.indexOf(',');
    if (comma < 0 || !trimBlanks(rest.left(comma)).isEmpty())
        return QStringLiteral("the code string is not followed by a comma and the minute");
    const QByteArray minuteText = trimBlanks(rest.mid(comma + 1));
    if (minuteText.isEmpty())
        return QStringLiteral("the minute is missing");
    if (!allDigits(minuteText))
        return QStringLiteral("the minute %1 is not a number").arg(quoted(minuteText));
    const int minute = boundedValue(minuteText, kMinutesPerDay - 1);
    if (minute < 0) {
        return QStringLiteral("the minute %1 is outside 0 to %2")
            .arg(quoted(minuteText))
            .arg(kMinutesPerDay - 1);
    }
    for (int p = kFirstCode; p <= kLastCode; ++p)
        record[p] = static_cast<qint16>(codes[p - 1] - '0');
    record.setMinute(minute);
    return std::nullopt;
}

} // namespace

QByteArray formatRecordLine(const CodeRow &record)
{
    QByteArray line;
    line.reserve(kLastCode + 10);
    line += '"';
    for (int p = kFirstCode; p <= kLastCode; ++p)
        line += QByteArray::number(record[p]);
    line += "\",";
    line += QByteArray::number(record.minute());
    line += kCrLf;
    return line;
}

QByteArray formatDayFile(const std::vector<CodeRow> &records)
{
    QByteArray bytes = QByteArray::number(static_cast<qulonglong>(records.size())) + kCrLf;
    bytes.reserve(bytes.size() + static_cast<qsizetype>(records.size()) * (kLastCode + 10));
    for (const CodeRow &record : records)
        bytes += formatRecordLine(record);
    return bytes;
}

ParsedDayFile parseDayFile(const QByteArray &bytes)
{
    ParsedDayFile parsed;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF")) // a byte-order mark left by an editor
        text.remove(0, 3);
    const std::vector<QByteArray> lines = splitLines(text);

    if (lines.empty()) {
        parsed.damage = DayFileDamage{1, 0, QStringLiteral("the record count is missing")};
        return parsed;
    }
    const QByteArray countText = trimBlanks(lines[0]);
    if (countText.isEmpty()) {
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
    parsed.records.reserve(static_cast<std::size_t>(
        std::min<qsizetype>(parsed.announced, static_cast<qsizetype>(lines.size()))));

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
