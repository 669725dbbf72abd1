// The digest view and verify --digests: an archive keeps the hash of each
// journal's last entry line elsewhere, and a journal rewritten consistently
// or deleted since, which verify alone passes, fails against it.

#include "toolrun.h"

#include "journal/journalentry.h"
#include "support/journalbuilder.h"
#include "support/records.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;
using namespace kv::test::samples;

namespace {

// args() and verdicts() spell out this date and its neighbours, and an expected message names
// 20261225.history, so they change together.
const QDate kDay(2026, 12, 25);

class Archive : public TempDataDir {
public:
    // Replaces the day file and the journal together, so a test can put one state of the day after
    // another. The file is written without asking fileMade().
    void put(const JournalBuilder &day) const
    {
        writeRaw(kDay, day.dayFile());
        writeBytes(journalPathOf(fileOf(kDay)), day.journal());
    }
    // The day before (a day file without a journal) to the day after (nothing).
    QStringList args(const QString &view, const QStringList &more = {}) const
    {
        // The view follows the fixed options and `more` follows the view, so the options a test
        // adds end the command line.
        return QStringList{QStringLiteral("--data-dir"),
                           path(),
                           QStringLiteral("--now"),
                           QStringLiteral("2026-12-26T12:00:00"),
                           QStringLiteral("--from"),
                           QStringLiteral("2026-12-24"),
                           QStringLiteral("--to"),
                           QStringLiteral("2026-12-26"),
                           view} +
               more;
    }
};

// Verify's lines of the three dates, each after its heading.
QByteArray verdicts(const QByteArray &ofTheDay)
{
    // ofTheDay has to bring its own line end, as the next heading follows it directly.
    return "# 2026-12-24\nok\n# 2026-12-25\n" + ofTheDay + "# 2026-12-26\nok\n";
}

} // namespace

TEST(Digest, OneLinePerDateOfTheLastEntryLineInEachForm)
{
    Archive archive;
    archive.writeRaw(kDay.addDays(-1), dayBytes({kMist}));
    const JournalBuilder day = rainThenFog();
    archive.put(day);
    // Hashed as lines() holds it, without a line end; the tool's digest has to agree with that
    // form.
    const QByteArray hex = sha256Hex(day.lines().back());

    const ToolRun text = runTool(archive.args(QStringLiteral("digest")));
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_EQ(text.out, "2026-12-24 -\n2026-12-25 " + hex + "\n2026-12-26 -\n");
    const ToolRun json = runTool(archive.args(QStringLiteral("digest"), {QStringLiteral("--format"), "json"}));
    const QList<QByteArray> objects = json.out.split('\n');
    // Three lines, each with its line end, split into four parts: the dates in order and an empty
    // rest.
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(QJsonDocument::fromJson(objects[1]).object(),
              (QJsonObject{{"date", "2026-12-25"}, {"view", "digest"}, {"digest", QString::fromLatin1(hex)}}));
    // A date without a journal has no digest: null here, "-" in the text and an empty field in the
    // CSV.
    EXPECT_TRUE(QJsonDocument::fromJson(objects[0]).object().value(QStringLiteral("digest")).isNull());
    const ToolRun csv = runTool(archive.args(QStringLiteral("digest"), {QStringLiteral("--format"), "csv"}));
    EXPECT_EQ(csv.out, "date,digest\r\n2026-12-24,\r\n2026-12-25," + hex + "\r\n2026-12-26,\r\n");

    // As the journal stood before its last entry.
    const ToolRun earlier = runTool(archive.args(QStringLiteral("digest"), {"--as-of", "2026-12-25T07:00:00Z"}));
    // 07:00 lies between the second entry, of 06:01, and the third, of 08:02, so the digest is
    // that of lines()[1].
    EXPECT_EQ(earlier.out, "2026-12-24 -\n2026-12-25 " + sha256Hex(day.lines()[1]) + "\n2026-12-26 -\n");

    // A torn line after it is no entry; a damaged line is named, status 1.
    writeBytes(journalPathOf(archive.fileOf(kDay)), day.journal() + "{\"added\":[");
    EXPECT_EQ(runTool(archive.args(QStringLiteral("digest"))).out, text.out);
    // With its line end this counts as a line, the fourth after three entries. The digest is still
    // that of the last entry that reads, so only the status and the message tell of the damage.
    writeBytes(journalPathOf(archive.fileOf(kDay)), day.journal() + "garbage\n");
    const ToolRun damaged = runTool(archive.args(QStringLiteral("digest")));
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.out, text.out);
    EXPECT_TRUE(damaged.err.contains("20261225.history line 4: ")) << damaged.err.toStdString();
}

// One archive goes through four states, each held against the digest taken in the first: as it
// was, grown by an entry, rewritten, and without its journal. The steps depend on this order.
TEST(Digest, VerifyFailsAJournalRewrittenOrDeletedSinceTheDigestWasTaken)
{
    Archive archive;
    archive.writeRaw(kDay.addDays(-1), dayBytes({kMist}));
    archive.put(rainThenFog());
    const QString kept = QDir(archive.path()).filePath(QStringLiteral("digests-kept.txt"));
    const ToolRun taken = runTool(archive.args(QStringLiteral("digest")));
    // The added heading shows that a kept file may carry a line starting with # beside the tool's
    // own output.
    writeBytes(kept, "# taken for the archive\n" + taken.out);
    const QStringList withDigests = {QStringLiteral("--digests"), kept};
    // The second line is the date, a blank and the hash; date and blank take 11 characters.
    const QByteArray hex = taken.out.split('\n')[1].mid(11);

    EXPECT_EQ(runTool(archive.args(QStringLiteral("verify"), withDigests)).out, verdicts("ok\n"));
    // Later entries keep the one the digest names.
    JournalBuilder later = rainThenFog();
    // The fourth entry leaves the third line as it was, so its hash is still found in the journal.
    later.change(JournalKind::Deleted, "2026-12-25T09:00:00.000Z", {kFog});
    archive.put(later);
    EXPECT_EQ(runTool(archive.args(QStringLiteral("verify"), withDigests)).exitCode, 0);

    // Rewritten as a whole, consistently: verify alone cannot tell.
    JournalBuilder rewritten;
    // Two entries with a chain and a day file of their own, so nothing within the archive
    // disagrees. Only the kept hash, of a line no longer there, shows the change.
    rewritten.created("2026-12-25T00:00:01.000Z").change(JournalKind::Added, "2026-12-25T06:01:00.000Z", {kFog});
    archive.put(rewritten);
    const ToolRun alone = runTool(archive.args(QStringLiteral("verify")));
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.out, verdicts("ok\n"));
    const ToolRun against = runTool(archive.args(QStringLiteral("verify"), withDigests));
    EXPECT_EQ(against.exitCode, 1);
    EXPECT_EQ(against.out, verdicts("2026-12-25: digest " + hex +
                                    ": the journal no longer holds the entry this digest names: it was rewritten "
                                    "since the digest was taken\n"));
    const QJsonObject json = QJsonDocument::fromJson(
                                 runTool(archive.args(QStringLiteral("verify"),
                                                      withDigests + QStringList{"--format", "json"}))
                                     .out.split('\n')[1])
                                 .object();
    EXPECT_FALSE(json.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(json.value(QStringLiteral("digest")).toString().toLatin1(), hex);

    // Deleted: the day file alone passes verify, not the digest.
    ASSERT_TRUE(QFile::remove(journalPathOf(archive.fileOf(kDay))));
    // What is left is a day file without a journal, as on the day before, and that alone is ok.
    EXPECT_EQ(runTool(archive.args(QStringLiteral("verify"))).out, verdicts("ok\n"));
    const ToolRun deleted = runTool(archive.args(QStringLiteral("verify"), withDigests));
    EXPECT_EQ(deleted.exitCode, 1);
    EXPECT_EQ(deleted.out,
              verdicts("2026-12-25: digest " + hex + ": the journal that held the entry this digest names is gone\n"));
}

TEST(Digest, DigestsFileIsCheckedAndGoesWithVerifyOnly)
{
    Archive archive;
    const QString kept = QDir(archive.path()).filePath(QStringLiteral("digests-kept.txt"));
    writeBytes(kept, "2026-12-24 -\n2026-12-25 not-a-digest\n");
    const ToolRun malformed = runTool(archive.args(QStringLiteral("verify"), {QStringLiteral("--digests"), kept}));
    EXPECT_EQ(malformed.exitCode, 1);
    EXPECT_TRUE(malformed.err.contains("digests-kept.txt line 2: not a digest line")) << malformed.err.toStdString();
    EXPECT_TRUE(malformed.out.isEmpty());
    const ToolRun missing = runTool(archive.args(QStringLiteral("verify"), {QStringLiteral("--digests"), kept + "x"}));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("cannot be opened")) << missing.err.toStdString();
    const ToolRun history = runTool(archive.args(QStringLiteral("history"), {QStringLiteral("--digests"), kept}));
    // Status 2 is for options that do not go together, 1 for a digests file that fails. The file
    // still holds its bad line, yet the message is about the option.
    EXPECT_EQ(history.exitCode, 2);
    EXPECT_TRUE(history.err.startsWith("kestrovane-report: --digests goes with the verify view, not \"history\""))
        << history.err.toStdString();
}
