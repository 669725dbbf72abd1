#include "summary/summary.h"

#include "dayfile/logerror.h"
#include "support/records.h"
#include "support/tempdatadir.h"

#include <QDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <tuple>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

const QDate kDay(2026, 12, 22);

// Mist with a visibility of 5 km or less, stored beside a Nil obscuration.
const CodeRow kMistUpTo5km = rec({1, 12, 15, 16, 70}, "10:00");

class SummaryOfDay : public ::testing::Test {
protected:
    TempDataDir dir;
    DayStore store = dir.store();

    void put(int daysBack, const std::vector<CodeRow> &records)
    {
        dir.writeRaw(kDay.addDays(-daysBack), dayBytes(records));
    }
};

} // namespace

TEST_F(SummaryOfDay, LocalDayRunsFrom2200UtcOfTheDayBeforeTo2159)
{
    put(1, {at(kRain, "21:30"), at(kFog, "22:00"), at(kSquall, "22:10")});
    put(0, {at(kMistUpTo5km, "00:00"), at(kRain, "21:59"), at(kFog, "22:00"), at(kSquall, "23:00")});

    const Summary summary = buildSummary(store, kDay);
    EXPECT_EQ(summary.lines, QStringList({
                                 QStringLiteral("PREV  moderate rain"),
                                 QStringLiteral("00:00  fog, vis.decreasing"),
                                 QStringLiteral("00:10 squall"),
                                 QStringLiteral("02:00 mist, vis.<=5km"),
                                 QStringLiteral("23:59 moderate rain"),
                             }));
    // The entry window gets the selected date back as its second load left it.
    EXPECT_EQ(summary.day.date, kDay);
    EXPECT_EQ(summary.day.dayCount(), 4);

    // The same lines as rows: the time text, the remark whole (a leading
    // blank included) and the UTC moment each state began; the opening line
    // is the start of the local day.
    const auto utc = [](const QDate &date, int hour, int minute) {
        return QDateTime(date, QTime(hour, minute), QTimeZone::utc());
    };
    const QDate before = kDay.addDays(-1);
    const std::vector<std::tuple<QString, QString, QDateTime>> expected = {
        {"PREV", "moderate rain", utc(before, 22, 0)}, {"00:00", " fog, vis.decreasing", utc(before, 22, 0)},
        {"00:10", "squall", utc(before, 22, 10)},      {"02:00", "mist, vis.<=5km", utc(kDay, 0, 0)},
        {"23:59", "moderate rain", utc(kDay, 21, 59)},
    };
    ASSERT_EQ(summary.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &[time, remark, began] = expected[i];
        EXPECT_EQ(summary.rows[i].time, time) << i;
        EXPECT_EQ(summary.rows[i].remark, remark) << i;
        EXPECT_EQ(summary.rows[i].utc, began) << i;
    }
}

TEST_F(SummaryOfDay, OpeningLineIsTheCarriedOverStateWhenTheDayBeforeOnlyHasLateRecords)
{
    put(2, {at(kMistUpTo5km, "10:00")});
    put(1, {at(kRain, "22:00"), at(kFog, "23:30")});

    const Summary summary = buildSummary(store, kDay);
    EXPECT_EQ(summary.lines, QStringList({
                                 QStringLiteral("PREV  mist, vis.<=5km"),
                                 QStringLiteral("00:00 moderate rain"),
                                 QStringLiteral("01:30  fog, vis.decreasing"),
                             }));
}

TEST_F(SummaryOfDay, ADayWithoutRecordsIsOneNilLineAndItsFileSitsBesideTheDayFile)
{
    const Summary summary = openSummary(store, kDay);
    EXPECT_EQ(summary.lines, QStringList{QStringLiteral("PREV  nil")});

    const QString path = summaryFilePath(store, kDay);
    EXPECT_EQ(path, QDir(dir.path()).filePath(QStringLiteral("20261222.txt")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"PREV  nil\"\r\n"));
}

TEST_F(SummaryOfDay, SummaryFileHoldsEveryLineQuotedAndIsReplacedOnReopening)
{
    put(1, {at(kRain, "23:15")});
    openSummary(store, kDay);
    put(0, {at(kFog, "05:00")});
    openSummary(store, kDay);

    QFile file(summaryFilePath(store, kDay));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"PREV  nil\"\r\n"
                                         "\"01:15 moderate rain\"\r\n"
                                         "\"07:00  fog, vis.decreasing\"\r\n"));
}

// The day file keeps records in minute order; when it does not, the first
// record of the next local day still ends the list.
TEST_F(SummaryOfDay, ListStopsAtTheFirstRecordOfTheNextLocalDay)
{
    put(0, {at(kRain, "22:30"), at(kFog, "10:00")});
    const Summary summary = buildSummary(store, kDay);
    EXPECT_EQ(summary.lines, QStringList{QStringLiteral("PREV  nil")});
}

TEST_F(SummaryOfDay, BothLoadsHaveTheirEffectsOnTheDayFiles)
{
    // The repeat at 22:30 is collapsed by the load of the day before, so it
    // is neither listed nor kept in that day's file.
    put(1, {at(kRain, "21:00"), at(kRain, "22:30")});
    const Summary summary = buildSummary(store, kDay);
    EXPECT_EQ(summary.lines, QStringList{QStringLiteral("PREV  moderate rain")});
    EXPECT_EQ(dir.readRaw(kDay.addDays(-1)), dayBytes({at(kRain, "21:00")}));
    // The load of the day before looks back four days from it.
    EXPECT_EQ(dir.readRaw(kDay.addDays(-5)), QByteArray("0\r\n"));
    EXPECT_FALSE(dir.exists(kDay.addDays(-6)));
}

TEST_F(SummaryOfDay, UnwritableSummaryFileFails)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("20261222.txt")));
    EXPECT_THROW(openSummary(store, kDay), LogError);
}
