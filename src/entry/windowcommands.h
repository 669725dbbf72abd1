#pragma once

#include "print/sendreport.h"

namespace kv {

class EntryWindow;

// Gives the entry window its "Codes", "Summary" and "Print" commands:
// - "Codes" opens the codes window modally on the loaded day;
// - "Summary" builds the local day's summary (loading the day before and
//   the selected date again, and rewriting the summary file), leaves the
//   entry window on the selected date's last record and opens the summary
//   window modally;
// - "Print" prints the day's continuity remarks.
// Every report, including those of the two windows, goes to `send`; a report
// the printer refuses ends the program like a failed save.
void connectWindowCommands(EntryWindow &form, SendReport send);

} // namespace kv
