#pragma once

#include "record/clock.h"
#include "store/daylog.h"
#include "store/daystore.h"
#include "print/printop.h"
#include "viewtable.h"

#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::report {

// What every view is given: the store, the clock and the selected date.
// A view does its own loading, the same the program does when that date
// is opened, and returns the lines it prints.
struct ReportContext {
    const DayStore &store;
    const Clock &clock;
    QDate date;
};

struct ReportView {
    QString name;
    std::function<QStringList(const ReportContext &)> lines;
    // The same content as JSON fields ("rows" or "slots"), without the date
    // and the view's name.
    std::function<QJsonObject(const ReportContext &)> json;
    // The same lines as a table, for CSV.
    std::function<ViewTable(const ReportContext &)> table;
    // The report its window's "Print" sends to the printer, and what the
    // report is called in the PDF's title; empty when the view has none.
    std::function<PrintDocument(const ReportContext &)> printed = {};
    QString printedTitle = {};
};

// The names of the views, and of those with a printed report.
QStringList viewNames();
QStringList printableViewNames();

// Every view the tool offers, in the order the usage text lists them.
const std::vector<ReportView> &reportViews();

// The entry window's day list for the selected date.
QStringList remarksView(const ReportContext &context);
QJsonObject remarksJson(const ReportContext &context);
ViewTable remarksTable(const ReportContext &context);
// The continuity remarks as the entry window prints them.
PrintDocument remarksPrintout(const ReportContext &context);

// The summary window's list of the local day, after writing the summary
// file as opening the window does.
QStringList summaryView(const ReportContext &context);
QJsonObject summaryJson(const ReportContext &context);
ViewTable summaryTable(const ReportContext &context);
// The summary as the summary window prints it (the file is written too).
PrintDocument summaryPrintout(const ReportContext &context);

// The codes window's two lists for the selected date, headings included.
QStringList metarView(const ReportContext &context);
QStringList synopView(const ReportContext &context);
QJsonObject metarJson(const ReportContext &context);
QJsonObject synopJson(const ReportContext &context);
ViewTable metarTable(const ReportContext &context);
ViewTable synopTable(const ReportContext &context);
// Both lists side by side, as the codes window prints them.
QStringList codesView(const ReportContext &context);
QJsonObject codesJson(const ReportContext &context);
ViewTable codesTable(const ReportContext &context);
PrintDocument codesPrintout(const ReportContext &context);

} // namespace kv::report
