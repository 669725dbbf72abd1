// The tool's JSON output agrees field by field with its text lists of the
// same day: every line of a list is rebuilt from the JSON fields alone.

#include "toolrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv::test;

namespace {

const QString kDay = QStringLiteral("2026-12-21");

// Thunder with showers in the vicinity carried over from the 20th; on the
// 21st thunder with freezing rain, nil, an interrupted observation, heavy
// rain showers with mist, fog, a squall and a funnel cloud.
class WeatherStation : public StationCopy {
public:
    WeatherStation() : StationCopy(QStringLiteral("weather")) {}

    QStringList args(const QString &view, const QStringList &more = {}) const
    {
        return StationCopy::args(kDay, view) + more;
    }

    // The text list without its line ends.
    QStringList listed(const QString &view) const
    {
        const ToolRun run = runTool(args(view));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
        EXPECT_EQ(lines.takeLast(), QString());
        return lines;
    }

    // The one JSON line of the date.
    QJsonObject json(const QString &view) const
    {
        const ToolRun run = runTool(args(view, {QStringLiteral("--format"), QStringLiteral("json")}));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.count('\n'), 1);
        EXPECT_TRUE(run.out.endsWith('\n'));
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonObject object = document.object();
        EXPECT_EQ(object.value(QStringLiteral("date")), QJsonValue(kDay));
        EXPECT_EQ(object.value(QStringLiteral("view")), QJsonValue(view));
        return object;
    }
};

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    EXPECT_TRUE(value.isString()) << key;
    return value.toString();
}

// The groups of a list, each followed by a blank as the METAR list shows them.
QString groupsOf(const QJsonObject &slot, const char *key)
{
    const QJsonValue value = slot.value(QLatin1String(key));
    EXPECT_TRUE(value.isArray()) << key;
    QString cells;
    for (const QJsonValue &group : value.toArray()) {
        EXPECT_TRUE(group.isString() && !group.toString().isEmpty() && !group.toString().contains(' '));
        cells += group.toString() + QLatin1Char(' ');
    }
    return cells;
}

// The METAR line of a slot: the UTC time, the w'w' groups and, from column
// 31 unless they run longer, the REw'w' groups.
QString metarLineOf(const QJsonObject &slot)
{
    QString line = text(slot, "utc") + QStringLiteral("  ") + groupsOf(slot, "present");
    return line.leftJustified(30, QLatin1Char(' ')) + groupsOf(slot, "recent");
}

// The SYNOP line: LST hour and UTC time, then ww, W1W2 and 960ww in their columns.
QString synopLineOf(const QJsonObject &slot)
{
    const QString lst = text(slot, "lst");
    return (lst.isEmpty() ? QStringLiteral("    ") : lst + QStringLiteral("  ")) + text(slot, "utc") +
           QStringLiteral("  ") + text(slot, "ww").leftJustified(2) + QLatin1Char(' ') +
           text(slot, "w1w2").leftJustified(2) + QStringLiteral("   ") + text(slot, "960ww").leftJustified(5);
}

// A list line of the remarks or the summary: the time text padded to five
// characters, a blank and the remark.
QString remarkLineOf(const QJsonObject &row)
{
    return text(row, "time").leftJustified(5) + QLatin1Char(' ') + text(row, "remark");
}

QJsonArray arrayOf(const QJsonObject &object, const char *key)
{
    EXPECT_TRUE(object.value(QLatin1String(key)).isArray()) << key;
    return object.value(QLatin1String(key)).toArray();
}

// Every element of the array rebuilt into a line equals the list's line.
template <typename LineOf> void expectRebuildsList(const QJsonArray &items, const QStringList &lines, LineOf lineOf)
{
    ASSERT_EQ(items.size(), lines.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(items[i].isObject());
        EXPECT_EQ(lineOf(items[i].toObject()), lines[i]) << "line " << i;
    }
}

QJsonObject slotAt(const QJsonArray &slots, const QString &utc)
{
    for (const QJsonValue &slot : slots) {
        if (slot.toObject().value(QStringLiteral("utc")).toString() == utc)
            return slot.toObject();
    }
    ADD_FAILURE() << "no slot at " << utc.toStdString();
    return {};
}

QJsonArray strings(std::initializer_list<const char *> items)
{
    QJsonArray array;
    for (const char *item : items)
        array.append(QLatin1String(item));
    return array;
}

} // namespace

TEST(ReportJson, RemarksAndSummaryRowsAreTheListedLines)
{
    for (const QString &view : {QStringLiteral("remarks"), QStringLiteral("summary")}) {
        SCOPED_TRACE(view.toStdString());
        WeatherStation station;
        const QJsonObject object = station.json(view);
        EXPECT_EQ(object.keys(), QStringList({"date", "rows", "view"}));
        const QJsonArray rows = arrayOf(object, "rows");
        expectRebuildsList(rows, station.listed(view), remarkLineOf);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first().toObject().value(QStringLiteral("time")), QJsonValue("PREV"));
    }
    // The remark is kept as listed, blanks included; the summary's times are
    // LST, "utc" is when the state began, the opening line's at 00:00 LST.
    WeatherStation station;
    const QJsonArray summary = arrayOf(station.json(QStringLiteral("summary")), "rows");
    EXPECT_EQ(summary.at(6).toObject(),
              QJsonObject({{"time", "11:00"}, {"remark", " fog, vis.decreasing"}, {"utc", "2026-12-21T09:00:00Z"}}));
    EXPECT_EQ(summary.at(0).toObject().value(QStringLiteral("utc")), QJsonValue("2026-12-20T22:00:00Z"));
    const QJsonArray remarks = arrayOf(station.json(QStringLiteral("remarks")), "rows");
    EXPECT_EQ(remarks.at(0).toObject().value(QStringLiteral("utc")), QJsonValue("2026-12-21T00:00:00Z"));
    for (const QJsonValue &row : remarks) {
        const QString time = row.toObject().value(QStringLiteral("time")).toString();
        if (time != QLatin1String("PREV")) {
            EXPECT_EQ(row.toObject().value(QStringLiteral("utc")), QJsonValue("2026-12-21T" + time + ":00Z"));
        }
    }
}

TEST(ReportJson, MetarSlotsCarryTheListedGroups)
{
    WeatherStation station;
    const QJsonObject object = station.json(QStringLiteral("metar"));
    EXPECT_EQ(object.keys(), QStringList({"date", "slots", "view"}));
    const QJsonArray slots = arrayOf(object, "slots");
    QStringList lines = station.listed(QStringLiteral("metar"));
    lines.removeFirst(); // the heading
    expectRebuildsList(slots, lines, metarLineOf);

    // Two groups in one cell of the list are two groups here.
    EXPECT_EQ(slotAt(slots, QStringLiteral("00:00")).value(QStringLiteral("present")), strings({"VCSH", "TS"}));
    EXPECT_EQ(slotAt(slots, QStringLiteral("02:00")).value(QStringLiteral("recent")), strings({"REFZRA", "RETSRA"}));
    EXPECT_EQ(slotAt(slots, QStringLiteral("02:30")), QJsonObject({{"utc", "02:30"},
                                                                   {"utc_datetime", "2026-12-21T02:30:00Z"},
                                                                   {"present", QJsonArray()},
                                                                   {"recent", QJsonArray()}}));
    // The last slot of a past day is the next day's midnight.
    EXPECT_EQ(slotAt(slots, QStringLiteral("24:00")).value(QStringLiteral("utc_datetime")),
              QJsonValue("2026-12-22T00:00:00Z"));
    EXPECT_EQ(slotAt(slots, QStringLiteral("23:30")).value(QStringLiteral("recent")), strings({"REFC"}));
}

TEST(ReportJson, SynopSlotsCarryTheListedFigures)
{
    WeatherStation station;
    const QJsonObject object = station.json(QStringLiteral("synop"));
    const QJsonArray slots = arrayOf(object, "slots");
    QStringList lines = station.listed(QStringLiteral("synop"));
    lines.removeFirst();
    expectRebuildsList(slots, lines, synopLineOf);

    // The interrupted observation: ww "00" and W2 "/".
    EXPECT_EQ(slotAt(slots, QStringLiteral("06:00")), QJsonObject({{"lst", "08"},
                                                                   {"utc", "06:00"},
                                                                   {"utc_datetime", "2026-12-21T06:00:00Z"},
                                                                   {"ww", "00"},
                                                                   {"w1w2", "9/"},
                                                                   {"960ww", ""}}));
    EXPECT_EQ(slotAt(slots, QStringLiteral("00:00")), QJsonObject({{"lst", "02"},
                                                                   {"utc", "00:00"},
                                                                   {"utc_datetime", "2026-12-21T00:00:00Z"},
                                                                   {"ww", "17"},
                                                                   {"w1w2", "9"},
                                                                   {"960ww", "16"}}));
    EXPECT_EQ(slotAt(slots, QStringLiteral("03:30")), QJsonObject({{"lst", ""},
                                                                   {"utc", "03:30"},
                                                                   {"utc_datetime", "2026-12-21T03:30:00Z"},
                                                                   {"ww", ""},
                                                                   {"w1w2", ""},
                                                                   {"960ww", ""}}));
}

TEST(ReportJson, CodesViewHoldsBothListsOfTheDay)
{
    WeatherStation station;
    const QJsonObject codes = station.json(QStringLiteral("codes"));
    EXPECT_EQ(codes.keys(), QStringList({"date", "metar", "synop", "view"}));
    EXPECT_EQ(arrayOf(codes, "metar"), arrayOf(station.json(QStringLiteral("metar")), "slots"));
    EXPECT_EQ(arrayOf(codes, "synop"), arrayOf(station.json(QStringLiteral("synop")), "slots"));
    EXPECT_EQ(arrayOf(codes, "metar").size(), 49);
}
