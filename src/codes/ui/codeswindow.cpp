/*
 * Shows a day's METAR and SYNOP codes in two lists side by side, with copying and printing. The
 * constructor does the work: it computes the tables once, fills the lists and scrolls them into
 * place. After that the lists' own lines are the data, and both the copied rows and the printed
 * report are read back from them.
 */
#include "codes/ui/codeswindow.h"

#include "codes/codeslines.h"
#include "print/reportlayout.h"
#include "ui/dialogcontrols.h"
#include "print/sendreport.h"
#include "ui/linelist.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

namespace kv {

namespace {

LineList *codeList(QWidget *parent, const char *name, const QRect &where)
{
    // The parent given here owns the list and deletes it, so the window keeps plain pointers.
    auto *list = new LineList(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setFont(courierNew(8.25));
    list->setGeometry(where);
    return list;
}

void showLine(LineList &list, int line)
{
    list.scrollTo(list.model()->index(line, 0), QAbstractItemView::EnsureVisible);
}

} // namespace

CodesWindow::CodesWindow(const LoadedDay &day, const Clock &clock, SendReport print, QWidget *parent)
    : DialogShell(dialogcontrols::codes::kWindow, QStringLiteral("Kestrovane - Codes"), parent), m_date(day.date),
      m_print(std::move(print))
{
    // The tables live only as long as the constructor; a later change to the day does not reach an
    // open window.
    const CodesTables tables = makeCodes(day, clock);

    label(this, dialogcontrols::codes::kMetarHeading, QStringLiteral("M  E  T  A  R"), timesNewRoman(14.25, true),
          twipsRect(2415, 0, 1800, 330));
    label(this, dialogcontrols::codes::kSynopHeading, QStringLiteral("S  Y  N  O  P"), timesNewRoman(14.25, true),
          twipsRect(7350, 0, 1695, 330));
    m_metar = codeList(this, dialogcontrols::codes::kMetarList, twipsRect(210, 315, 6210, 7410));
    m_synop = codeList(this, dialogcontrols::codes::kSynopList, twipsRect(6615, 315, 3060, 7410));
    m_metar->setAccessibleName(QStringLiteral("METAR groups"));
    m_synop->setAccessibleName(QStringLiteral("SYNOP groups"));
    // "Copy all" in either list copies the rows of the printed report.
    for (LineList *list : {m_metar, m_synop})
        makeLineList(*list, [this] { return reportRows(); });
    // The lines must be in place before showLine asks the model for an index to scroll to.
    setLines(*m_metar, metarLines(tables));
    setLines(*m_synop, synopLines(tables));
    // Each list opens with the day's latest codes, or today's half hour, in
    // view; below its heading, slot i is line i + 1.
    const QDateTime now = clock.nowUtc();
    // The slot minutes count in UTC, so "today" is the UTC date too; -1 stands for a day that is
    // not today. At 10:05 the value is 605.
    const int nowMinute = now.date() == m_date ? now.time().hour() * 60 + now.time().minute() : -1;
    showLine(*m_metar, metarSlotInView(tables.metar, nowMinute) + 1);
    showLine(*m_synop, synopSlotInView(tables.synop, nowMinute) + 1);
    label(this, dialogcontrols::kDateLine, dateLine(m_date), timesNewRoman(14.25), twipsRect(210, 7980, 2745, 330));

    addPrintAndClose(twipsRect(6615, 7875, 1380, 540), twipsRect(8295, 7875, 1380, 540), [this] { printCodes(); });
}

QStringList CodesWindow::reportRows() const
{
    return codesReportRows(linesOf(*m_metar), linesOf(*m_synop));
}

// Without a print callback the button does nothing.
void CodesWindow::printCodes()
{
    // The report prints what the window lists, line for line.
    if (m_print)
        m_print(codesReport(m_date, linesOf(*m_metar), linesOf(*m_synop)),
                printJobTitle(QStringLiteral("codes"), m_date));
}

} // namespace kv
