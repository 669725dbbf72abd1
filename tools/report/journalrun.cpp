#include "journalviews.h"

#include "cli/standardoutput.h"
#include "dayfile/logerror.h"
#include "platform/signals.h"
#include "storeddigests.h"

#include <cstdio>

namespace kv::report {

namespace {

const QString kHistory = QStringLiteral("history");
const QString kVerify = QStringLiteral("verify");
const QString kDigest = QStringLiteral("digest");

void printProblem(const QString &problem)
{
    const QByteArray bytes = QStringLiteral("kestrovane-report: %1\n").arg(problem).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace

QByteArray csvRows(const ViewTable &table, bool withHeader)
{
    const QByteArray csv = csvOf(table);
    return withHeader ? csv : csv.mid(csv.indexOf('\n') + 1);
}

QStringList journalViewNames()
{
    return {kHistory, kVerify, kDigest};
}

bool isJournalView(const QString &name)
{
    return journalViewNames().contains(name);
}

int runJournalView(const ReportOptions &options)
{
    // Only paths are taken from the store: it never writes here.
    const DayStore store(options.dataDir);
    if (const std::optional<QString> problem = store.dataDirProblem()) {
        printProblem(*problem);
        return 1;
    }
    StoredDigests stored;
    try {
        if (!options.digestsPath.isEmpty())
            stored = readStoredDigests(options.digestsPath);
    } catch (const LogError &error) {
        printProblem(error.message());
        return 1;
    }
    StandardOutput output;
    bool outputFailed = false;
    bool anyWritten = false;
    // Only while it writes (and may wait on a full pipe) may SIGINT, SIGTERM
    // or SIGHUP cut the run short; main then ends the tool by the signal.
    const PutOutput put = [&](const QByteArray &bytes) {
        if (!outputFailed && !bytes.isEmpty()) {
            platform::letEndingSignalsThrough();
            outputFailed = !output.write(bytes) || platform::endingSignal() != 0;
            platform::holdBackEndingSignals();
            anyWritten = true;
        }
        return !outputFailed;
    };
    bool allHold = true;
    QStringList problems;
    QStringList warnings; // no failure: said before the problems, the status stays
    for (QDate date = options.firstDate; date <= options.lastDate && !outputFailed; date = date.addDays(1)) {
        try {
            // A digest line names its date itself.
            if (options.dateRange && options.format == OutputFormat::Text && options.view != kDigest)
                put(QStringLiteral("# %1\n").arg(date.toString(Qt::ISODate)).toUtf8());
            if (options.view == kHistory) {
                putHistory(store, date, options, !anyWritten, put, problems, warnings);
            } else if (options.view == kDigest) {
                putDigest(store, date, options, !anyWritten, put, problems);
            } else {
                const auto kept = stored.find(date);
                const std::optional<QByteArray> digest = kept == stored.end() ? std::nullopt
                                                                              : std::optional(kept->second);
                allHold = putVerdict(store, date, options, !anyWritten, put, digest, warnings) && allHold;
            }
        } catch (const LogError &error) {
            // The dates listed before the failing one stay listed; with
            // --keep-going the dates after it are listed too.
            problems << error.message();
            if (!options.keepGoing)
                break;
        }
    }
    platform::letEndingSignalsThrough();
    const bool closed = output.close();
    platform::holdBackEndingSignals();
    if (platform::endingSignal() != 0)
        return 1;
    if (outputFailed || !closed)
        problems.prepend(output.failure());
    for (const QString &line : warnings + problems)
        printProblem(line);
    return problems.isEmpty() && allHold ? 0 : 1;
}

} // namespace kv::report
