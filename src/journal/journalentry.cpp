/*
 * Turns a JournalEntry into one line of compact JSON and reads such a line back, refusing what is
 * out of form. Writing goes through formatJournalEntry; reading starts in parseJournalEntry, which
 * bounds and parses the line and hands the object to readEntry and the helpers below it. Those
 * helpers return the first complaint as text, and an empty text means success. Both directions
 * share the key names and the table of kind words, so a spelling changed here changes the written
 * line and what is accepted alike.
 */
#include "journal/journalentry.h"

#include "dayfile/dayfileformat.h"
#include "journal/sha256.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <array>
#include <limits>

namespace kv {

namespace {

struct KindWord {
    JournalKind kind;
    const char *word;
};

// Searched in both directions, by journalKindWord and journalKindOf. A kind without a row here
// would be written as an empty word, which readEntry then refuses.
constexpr std::array<KindWord, 10> kKindWords = {{
    {JournalKind::Created, "created"},
    {JournalKind::Added, "added"},
    {JournalKind::Changed, "changed"},
    {JournalKind::Moved, "moved"},
    {JournalKind::Deleted, "deleted"},
    {JournalKind::RepeatRemoved, "repeat-removed"},
    {JournalKind::DamagedCut, "damaged-cut"},
    {JournalKind::Undo, "undo"},
    {JournalKind::Redo, "redo"},
    {JournalKind::Outside, "outside"},
}};

// Lines already written are looked up by these spellings, so changing one makes older journals
// read as damage. Their order here has no effect on the line, since QJsonObject sorts its keys.
const QString kTime = QStringLiteral("time");
const QString kUser = QStringLiteral("user");
const QString kHost = QStringLiteral("host");
const QString kProgram = QStringLiteral("program");
const QString kKind = QStringLiteral("kind");
const QString kRemoved = QStringLiteral("removed");
const QString kAdded = QStringLiteral("added");
const QString kKept = QStringLiteral("kept");
const QString kBefore = QStringLiteral("before");
const QString kAfter = QStringLiteral("after");
const QString kPrev = QStringLiteral("prev");
const QString kRow = QStringLiteral("row");
const QString kMinute = QStringLiteral("minute");
const QString kCodes = QStringLiteral("codes");

// Keeps the order of the vector. No records give an empty array rather than no key, because
// readRecords refuses an entry whose list is missing.
QJsonArray recordsJson(const std::vector<JournalRecord> &records)
{
    QJsonArray array;
    for (const JournalRecord &r : records) {
        array.append(QJsonObject{{kCodes, codeDigitsOf(r.record)}, {kMinute, r.minute()}, {kRow, r.row}});
    }
    return array;
}

// Uppercase hex is refused: hashes are compared byte for byte when a journal is verified, so each
// digest may have only one spelling.
bool isHash(const QString &text, bool emptyAllowed)
{
    if (text.isEmpty())
        return emptyAllowed;
    if (text.size() != 64)
        return false;
    for (const QChar ch : text) {
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// A whole number from `low` to `high`, or nothing.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is tested first because casting a double outside the range of int is undefined.
    // The cast back then catches fractions: 2.5 becomes 2, which differs from 2.5.
    if (!(number >= low && number <= high) || number != static_cast<double>(static_cast<int>(number)))
        return std::nullopt;
    return static_cast<int>(number);
}

// Why a record object is out of form, or nothing; fills the record.
QString readRecord(const QJsonValue &value, JournalRecord &out)
{
    if (!value.isObject())
        return QStringLiteral("a record is not an object");
    const QJsonObject object = value.toObject();
    const std::optional<int> row = wholeNumber(object.value(kRow), 1, kMaxRecords + 1);
    if (!row)
        return QStringLiteral("a record's row is not a number from 1 to %1").arg(kMaxRecords + 1);
    // The bounds are those of the 16-bit field, not of a day, so a minute such as 1500 or -1 is
    // still read as recorded.
    const std::optional<int> minute = wholeNumber(object.value(kMinute), std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max());
    if (!minute)
        return QStringLiteral("the record at row %1 has no minute that a record can hold").arg(*row);
    // A missing key or a value that is not text gives an empty string here, which the length check
    // then turns away.
    const QString codes = object.value(kCodes).toString();
    bool digits = codes.size() == kLastCode;
    for (qsizetype j = 0; digits && j < codes.size(); ++j)
        digits = codes.at(j) >= QLatin1Char('0') && codes.at(j) <= QLatin1Char('9');
    if (!digits)
        return QStringLiteral("the record at row %1 does not hold %2 code digits").arg(*row).arg(kLastCode);
    // The record is filled only after every check has passed. Codes count from 1 and the text from
    // 0, so the digit at index 0 goes to code 1; '7' minus '0' gives 7.
    out.row = *row;
    for (int p = kFirstCode; p <= kLastCode; ++p)
        out.record[p] = static_cast<qint16>(codes.at(p - 1).unicode() - '0');
    out.record.setMinute(*minute);
    return {};
}

QString readRecords(const QJsonObject &object, const QString &key, std::vector<JournalRecord> &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return QStringLiteral("\"%1\" is not a list of records").arg(key);
    const QJsonArray array = value.toArray();
    // Checked before reserve, so an overlong list is refused without setting memory aside for it.
    if (array.size() > kMaxRecords + 1)
        return QStringLiteral("\"%1\" lists more records than a day can hold").arg(key);
    out.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue &item : array) {
        JournalRecord record;
        if (QString why = readRecord(item, record); !why.isEmpty())
            return QStringLiteral("\"%1\": %2").arg(key, why);
        out.push_back(record);
    }
    return {};
}

// The text of a key that must hold text; false when it does not.
bool readText(const QJsonObject &object, const QString &key, QString &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Needs entry.kind to be set already, since the kind decides whether an empty "after" is allowed.
// The three hashes are stored only when all of them are in form.
QString readHashes(const QJsonObject &object, JournalEntry &entry)
{
    QString before;
    QString after;
    QString prev;
    if (!readText(object, kBefore, before) || !isHash(before, true))
        return QStringLiteral("\"before\" is not a SHA-256 in hex");
    // Only a day file found removed outside is left as no file ("").
    if (!readText(object, kAfter, after) || !isHash(after, entry.kind == JournalKind::Outside))
        return QStringLiteral("\"after\" is not a SHA-256 in hex");
    if (!readText(object, kPrev, prev) || !isHash(prev, true))
        return QStringLiteral("\"prev\" is not a SHA-256 in hex");
    entry.before = before.toLatin1();
    entry.after = after.toLatin1();
    entry.prev = prev.toLatin1();
    return {};
}

// On failure the entry may be left partly filled, so the caller must drop it. Keys not asked for
// here are ignored.
QString readEntry(const QJsonObject &object, JournalEntry &entry)
{
    QString time;
    if (!readText(object, kTime, time) || !(entry.time = journalTimeOf(time)).isValid())
        return QStringLiteral("\"time\" is not a UTC time of the form 2026-12-25T12:00:00.000Z");
    // Each pair ties a key to the field it fills, so readText writes straight into the entry. An
    // empty text is accepted; a missing key is not.
    for (const auto &[key, field] :
         {std::pair{kUser, &entry.user}, std::pair{kHost, &entry.host}, std::pair{kProgram, &entry.program}}) {
        if (!readText(object, key, *field))
            return QStringLiteral("\"%1\" is not text").arg(key);
    }
    QString word;
    const std::optional<JournalKind> kind = readText(object, kKind, word) ? journalKindOf(word) : std::nullopt;
    if (!kind)
        return QStringLiteral("\"kind\" is not one of the kinds of change");
    entry.kind = *kind;
    if (QString why = readRecords(object, kRemoved, entry.removed); !why.isEmpty())
        return why;
    if (QString why = readRecords(object, kAdded, entry.added); !why.isEmpty())
        return why;
    const bool recordless = entry.kind == JournalKind::Created || entry.kind == JournalKind::DamagedCut;
    if (recordless && (!entry.removed.empty() || !entry.added.empty()))
        return QStringLiteral("a %1 entry lists records").arg(word);
    // The name is read for this kind alone, as formatJournalEntry writes it for this kind alone.
    if (entry.kind == JournalKind::DamagedCut && (!readText(object, kKept, entry.kept) || entry.kept.isEmpty()))
        return QStringLiteral("a damaged-cut entry does not name its kept copy");
    return readHashes(object, entry);
}

} // namespace

QString journalKindWord(JournalKind kind)
{
    for (const KindWord &k : kKindWords) {
        if (k.kind == kind)
            return QString::fromLatin1(k.word);
    }
    return {};
}

std::optional<JournalKind> journalKindOf(QStringView word)
{
    for (const KindWord &k : kKindWords) {
        if (word == QLatin1String(k.word))
            return k.kind;
    }
    return std::nullopt;
}

// With codes from 0 to 9 the text has exactly kLastCode characters, the length readRecord insists
// on. A code of 12 would add two characters, and the line would be refused when read back.
QString codeDigitsOf(const CodeRow &record)
{
    // A code is one digit; one out of that range (which no reader gives)
    // is written whole with its sign, as the day file would hold it.
    QString digits;
    digits.reserve(kLastCode);
    for (int p = kFirstCode; p <= kLastCode; ++p) {
        const qint16 code = record[p];
        if (code >= 0 && code <= 9)
            digits += QLatin1Char(static_cast<char>('0' + code));
        else
            digits += QString::number(code);
    }
    return digits;
}

QByteArray sha256Hex(QByteArrayView bytes)
{
    Sha256 hash;
    hash.addData(bytes);
    return hash.resultHex();
}

// "20261225.dat" becomes "20261225.history". A path without that exact lowercase ending keeps its
// whole name and gets the suffix added.
QString journalPathOf(const QString &dayFilePath)
{
    QString path = dayFilePath;
    if (path.endsWith(QLatin1String(".dat")))
        path.chop(4);
    return path + QStringLiteral(".history");
}

// Converted to UTC first, so 13:00 at one hour ahead is written as 12:00:00.000Z, the only zone
// form journalTimeOf takes.
QString journalTimeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime journalTimeOf(QStringView text)
{
    // Exactly yyyy-MM-ddTHH:mm:ss.zzzZ: one spelling per instant, so that
    // an instant read back writes the same line.
    static const QString kForm = QStringLiteral("dddd-dd-ddTdd:dd:dd.dddZ");
    // The equal length also keeps the loop below within kForm, which is indexed by the same i.
    if (text.size() != kForm.size())
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
        // A 'd' in the form stands for any digit; every other character must match itself.
        if (kForm[i] == QLatin1Char('d') ? !digit : text[i] != kForm[i])
            return {};
    }
    // The loop proves only the shape: month 13 or hour 24 gets through it and is caught here. The
    // slices skip the T at index 10 and the closing Z.
    const QDate date = QDate::fromString(text.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 12).toString(), QStringLiteral("HH:mm:ss.zzz"));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

// The same entry must give the same bytes each time, because the next entry's "prev" is a hash of
// them. Changing the layout or the keys would alter what is hashed.
QByteArray formatJournalEntry(const JournalEntry &entry)
{
    QJsonObject object{
        {kTime, journalTimeText(entry.time)},
        {kUser, entry.user},
        {kHost, entry.host},
        {kProgram, entry.program},
        {kKind, journalKindWord(entry.kind)},
        {kRemoved, recordsJson(entry.removed)},
        {kAdded, recordsJson(entry.added)},
        {kBefore, QString::fromLatin1(entry.before)},
        {kAfter, QString::fromLatin1(entry.after)},
        {kPrev, QString::fromLatin1(entry.prev)},
    };
    if (entry.kind == JournalKind::DamagedCut)
        object.insert(kKept, entry.kept);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The LF marks the line as whole; JournalReader leaves out a last line without it as torn.
QByteArray formatJournalLine(const JournalEntry &entry)
{
    return formatJournalEntry(entry) + '\n';
}

ParsedJournalEntry parseJournalEntry(QByteArrayView line)
{
    ParsedJournalEntry parsed;
    // Removed before the length is measured, so a CR does not count towards the bound.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > kMaxJournalLineBytes) {
        parsed.damage = QStringLiteral("the entry is longer than %1 bytes").arg(kMaxJournalLineBytes);
        return parsed;
    }
    if (line.isEmpty()) {
        parsed.damage = QStringLiteral("the line is empty");
        return parsed;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // The parser counts its offset from 0 and the message from 1, so an error at offset 0 is
        // reported at byte 1.
        parsed
            .damage = error.error != QJsonParseError::NoError
                          ? QStringLiteral("not an entry: %1 at byte %2").arg(error.errorString()).arg(error.offset + 1)
                          : QStringLiteral("not an entry: the line is not a JSON object");
        return parsed;
    }
    // Filled aside and moved over only on success, so a result never carries both an entry and
    // damage.
    JournalEntry entry;
    parsed.damage = readEntry(document.object(), entry);
    if (parsed.damage.isEmpty())
        parsed.entry = std::move(entry);
    return parsed;
}

} // namespace kv
