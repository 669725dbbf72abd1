#pragma once

#include "record/clock.h"
#include "record/coderow.h"
#include "journal/journalentry.h"
#include "files/stationfiles.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kv {

// Who changes the day files, stamped on every journal entry: the program's
// name and the clock it runs on (the system's clock when none is given).
// The account and host names come from the system.
struct JournalAuthor {
    const Clock *clock = nullptr;
    QString program;
};

// The change about to be made to a day file.
struct DayFileChange {
    JournalKind kind = JournalKind::Changed;
    std::vector<CodeRow> records; // what the file holds after it
    QByteArray bytes;             // the file's bytes after it
    QString kept;                 // damaged-cut: the kept copy's file name
};

// Appends to the day file's journal, and syncs, the entries of a change
// before the day file is touched: first an "outside" entry when the file
// no longer holds what its journal last left in it (changed by something
// else), or when a history begins on a file that holds records; then the
// change's own entry, its records removed and added worked out from the
// file as it stands. Throws LogError when the journal cannot be written;
// the day file must then be left alone.
void journalChange(const StationFiles &files, const QString &dayFilePath, const JournalAuthor &author,
                   const DayFileChange &change);

} // namespace kv
