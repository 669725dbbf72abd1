/*
 * Builds the one table that ties each command of the entry window to its button, its description,
 * its keys and the member function that does it. EntryWindow::setUpCommands walks it: a row with a
 * control is connected to that button's click and gives the button its keys, while a row without
 * one gets a QShortcut on the window. Either way the function runs through runCommand, which
 * settles the keyboard focus afterwards.
 */
#include "entry/entrycommands.h"

#include "entry/controlnames.h"
#include "entry/entrywindow.h"
#include "ui/commandkeys.h"

namespace kv {

using namespace controls;

// A row's caption must equal its button's text exactly, or setUpCommands throws std::logic_error
// while the window is built. Two rows name signals, codesRequested and quitRequested: running them
// emits the signal, since a signal is a member function too. The private functions can be named
// here only because EntryWindow declares this function a friend.
const std::vector<EntryCommand> &entryCommands()
{
    using W = EntryWindow;
    // Made on first use: the desktop's standard keys are known only once
    // the application runs.
    static const std::vector<EntryCommand> commands = {
        {"Previous", kPrevious, "Previous day", {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, &W::previousDay},
        {"Next", kNext, "Next day", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, &W::nextDay},
        {"Today", kToday, "Today", {QKeySequence(Qt::CTRL | Qt::Key_T)}, &W::today},
        {"Now",
         kNow,
         "Now: today's newest record at the present minute",
         {QKeySequence(Qt::CTRL | Qt::Key_N)},
         &W::now},
        {"Process",
         kProcess,
         "Process the panel into a remark",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         &W::process},
        {"Record", kRecord, "Record the processed remark at the selected time",
         standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S), &W::recordPanel},
        {"Delete", kDelete, "Delete the selected record", standardKeys(QKeySequence::Delete, Qt::Key_Delete),
         &W::deleteRow},
        {"Codes", kCodes, "Codes of the day", {QKeySequence(Qt::CTRL | Qt::Key_K)}, &W::codesRequested},
        {"Summary", kSummary, "Summary of the local day", {QKeySequence(Qt::CTRL | Qt::Key_U)}, &W::summary},
        {"Print", kPrint, "Print the day's remarks", standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P),
         &W::print},
        {"About", kAbout, "About Kestrovane", {}, &W::about},
        {"Quit", kQuit, "Quit", standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q), &W::quitRequested},
        {nullptr, nullptr, "Go to a date", {QKeySequence(Qt::CTRL | Qt::Key_G)}, &W::goToDate},
        {nullptr, nullptr, "To the time of the record", {QKeySequence(Qt::CTRL | Qt::Key_M)}, &W::toTimeSelector},
        {nullptr, nullptr, "Undo the last change of the shown day", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &W::undo},
        {nullptr,
         nullptr,
         "Redo the last change undone",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         &W::redo},
        {nullptr, nullptr, "Keys of this window", standardKeys(QKeySequence::HelpContents, Qt::Key_F1), &W::showKeys},
    };
    return commands;
}

} // namespace kv
