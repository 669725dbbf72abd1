// The tool's CSV agrees with its text lists: one row per listed line under
// a header row, the date in a column of its own, fields quoted as RFC 4180
// says.

#include "toolrun.h"

#include <gtest/gtest.h>

using namespace kv::test;

namespace {

const QString kDay = QStringLiteral("2026-12-21");

QStringList dayArgs(const StationCopy &station, const QString &view, const QStringList &more = {})
{
    return station.args(kDay, view) + more;
}

// Reads CSV as RFC 4180 writes it: records ended by CR LF, a quoted field
// holds commas, line breaks and doubled quotes.
std::vector<QStringList> parseCsv(const QString &text)
{
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record has no CR LF";
    return records;
}

} // namespace

TEST(ReportCsv, EveryViewHasOneRowPerListedLine)
{
    StationCopy station(QStringLiteral("weather"));
    const struct {
        const char *view;
        const char *header;
        int headingLines; // lines of the text list that are its headings
    } views[] = {
        {"remarks", "date,time,remark", 0},
        {"summary", "date,time,remark", 0},
        {"metar", "date,time,present,recent", 1},
        {"synop", "date,lst,time,ww,w1w2,960ww", 1},
        {"codes", "date,time,present,recent,lst,synop_time,ww,w1w2,960ww", 1},
    };
    for (const auto &v : views) {
        SCOPED_TRACE(v.view);
        const ToolRun text = runTool(dayArgs(station, QLatin1String(v.view)));
        const ToolRun csv = runTool(
            dayArgs(station, QLatin1String(v.view), {QStringLiteral("--format"), QStringLiteral("csv")}));
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
        EXPECT_TRUE(csv.out.startsWith(QByteArray(v.header) + "\r\n")) << csv.out.left(80).toStdString();

        QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'));
        lines.removeLast(); // after the last line end
        lines = lines.mid(v.headingLines);
        const std::vector<QStringList> records = parseCsv(QString::fromUtf8(csv.out));
        ASSERT_EQ(records.size(), static_cast<std::size_t>(lines.size()) + 1);
        const qsizetype columns = records.front().size();
        // Without the date, the fields read in order are the line's words.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList &record = records[static_cast<std::size_t>(i) + 1];
            ASSERT_EQ(record.size(), columns) << "row " << i;
            EXPECT_EQ(record.first(), kDay);
            QStringList words;
            for (const QString &field : record.mid(1)) {
                if (!field.trimmed().isEmpty())
                    words << field.simplified();
            }
            EXPECT_EQ(words.join(QLatin1Char(' ')), lines.at(i).simplified()) << "row " << i;
        }
    }
}

TEST(ReportCsv, FieldsAreQuotedWhereTheyMustBeAndARangeHasOneHeader)
{
    StationCopy station(QStringLiteral("weather"));
    // A remark with a comma is one quoted field; its leading blank is kept.
    const ToolRun summary = runTool(
        dayArgs(station, QStringLiteral("summary"), {QStringLiteral("--format"), QStringLiteral("csv")}));
    EXPECT_TRUE(summary.out.contains("\r\n2026-12-21,11:00,\" fog, vis.decreasing\"\r\n")) << summary.out.toStdString();
    EXPECT_TRUE(summary.out.contains("\r\n2026-12-21,PREV,")) << summary.out.toStdString();

    QStringList range = dayArgs(station, QStringLiteral("remarks"),
                                {QStringLiteral("--format"), QStringLiteral("csv")});
    range.replace(range.indexOf(QStringLiteral("--date")), QStringLiteral("--from"));
    range << QStringLiteral("--to") << QStringLiteral("2026-12-22");
    const ToolRun both = runTool(range);
    EXPECT_EQ(both.exitCode, 0) << both.err.toStdString();
    EXPECT_EQ(both.out.count("date,time,remark\r\n"), 1);
    EXPECT_TRUE(both.out.startsWith("date,time,remark\r\n2026-12-21,PREV,"));
    EXPECT_TRUE(both.out.contains("\r\n2026-12-22,PREV,")) << both.out.toStdString();
}
