#pragma once

#include "print/sendreport.h"

#include <functional>

namespace kv {

class EntryWindow;
class Messages;

// Answers the entry window's requests:
// - "Codes" opens the codes window modally on the loaded day;
// - "Summary" opens the summary window modally on the summary the entry
//   window built;
// - "Print" sends the entry window's report to the printer;
// - "Quit" ends the event loop.
// Every window's "Print" sends its report to `printer` as a job titled with
// what it is and its day; where it went is told through `messages`. A
// report the printer refuses (PrintError) is reported through `messages`
// and ends the program through `endProgram`, like a failed save.
void connectWindowCommands(EntryWindow &entry, SendReport printer, Messages &messages,
                           std::function<void()> endProgram);

} // namespace kv
