// Records and deletes observations in a loop through the program's own save
// path until it is killed. Before every save it writes the bytes it is
// about to save to standard output, and after the save that it saved them:
//
//   about <size>\n<the day file's bytes>
//   saved\n
//
// The crash test kills it at random moments and checks the day file against
// what it announced. Usage: kv_save_child <data dir> <yyyy-mm-dd> <seed>

#include "dayfile/dayfileformat.h"
#include "store/daylog.h"
#include "record/clock.h"
#include "store/daystore.h"
#include "dayfile/logerror.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

using namespace kv;

void say(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            std::_Exit(3);
        done += n;
    }
}

void announce(const std::vector<CodeRow> &records)
{
    const QByteArray bytes = formatDayFile(records);
    say("about " + QByteArray::number(bytes.size()) + "\n" + bytes);
}

// A record unlike any other of the day (random codes over the panel's
// positions, never the Nil state), so that deleting one never makes two
// neighbours equal and the load has nothing to collapse.
CodeRow randomRecord(std::mt19937 &random, int minute)
{
    CodeRow row;
    std::uniform_int_distribution<int> bit(0, 1);
    for (int p = kFirstCode; p <= 90; ++p)
        row[p] = static_cast<qint16>(bit(random));
    row[2] = 1; // never Nil, never all zero
    row.setMinute(minute);
    return row;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    DayStore store(QString::fromLocal8Bit(argv[1]));
    const SystemClock clock;
    store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
    const QDate date = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    try {
        LoadedDay day = loadDay(store, date);
        say("ready\n");
        for (;;) {
            const int count = day.dayCount();
            std::vector<CodeRow> records = day.dayLog.records();
            const bool remove = count >= 12 || (count > 0 && random() % 3 == 0);
            if (remove) {
                const int r = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
                records.erase(records.begin() + (r - 1));
                announce(records);
                day = deleteRecord(store, day, r);
            } else {
                const int minute = count == 0 ? 0 : day.dayLog.row(count).minute() + 1;
                if (minute >= kMinutesPerDay) {
                    records.clear();
                    announce(records);
                    saveDay(store, date, DayLog(records));
                } else {
                    DayLog log = day.dayLog;
                    log.insert(count + 1, randomRecord(random, minute));
                    records = log.records();
                    announce(records);
                    saveDay(store, date, log);
                }
                day = loadDay(store, date);
            }
            say("saved\n");
            if (day.dayLog.records() != records)
                return 4; // the load changed what was saved: the test's premise is broken
        }
    } catch (const LogError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
