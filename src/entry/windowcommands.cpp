#include "entry/windowcommands.h"

#include "codes/ui/codeswindow.h"
#include "entry/entrywindow.h"
#include "log/logerror.h"
#include "print/printer/reportprinter.h"
#include "print/reportlayout.h"
#include "remarks/daylist.h"
#include "summary/summary.h"
#include "summary/ui/summarywindow.h"

namespace kv {

namespace {

void openCodes(EntryWindow &form, const SendReport &send)
{
    CodesWindow codes(form.loadedDay(), form.clock(), send, &form);
    codes.exec();
}

void openSummaryWindow(EntryWindow &form, const SendReport &send)
{
    const QDate date = form.selectedDate();
    Summary summary;
    try {
        summary = openSummary(form.store(), date);
    } catch (const LogError &error) {
        form.endWithFailure(error.message());
        return;
    }
    // The summary stops reading the selected date at its first record from
    // 22:00 UTC on, which belongs to the next local day. The entry window
    // stays on the day's last record all the same: a record made next then
    // lands after it in minute order, where the list and the time selector
    // say it will.
    form.showLoaded(summary.day);

    const QStringList lines = summary.lines;
    SummaryWindow window(date, lines, [send, date, lines] { send(summaryReport(date, lines)); }, &form);
    window.exec();
}

void printContinuity(EntryWindow &form, const SendReport &send)
{
    const PrintDocument report = continuityReport(form.selectedDate(), dayList(form.loadedDay().dayLog));
    // Going through the rows for the printout leaves the last one selected.
    form.settleOnLastRow();
    send(report);
}

} // namespace

void connectWindowCommands(EntryWindow &form, SendReport send)
{
    // A printer that is missing or not ready ends the program; every record
    // is already in its day file.
    const SendReport guarded = [&form, send = std::move(send)](const PrintDocument &report) {
        try {
            send(report);
        } catch (const PrintError &error) {
            form.endWithFailure(error.message());
        }
    };
    form.onCodes = [&form, guarded] { openCodes(form, guarded); };
    form.onSummary = [&form, guarded] { openSummaryWindow(form, guarded); };
    form.onPrint = [&form, guarded] { printContinuity(form, guarded); };
}

} // namespace kv
