/*
 * Fills the shared dialog shell with a list of summary lines, a date label and a time label. The
 * constructor does all the setup; later, printing reads the lines back from the list and passes
 * the report to the stored callback.
 */
#include "summary/ui/summarywindow.h"

#include "print/reportlayout.h"
#include "ui/dialogcontrols.h"
#include "ui/linelist.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

namespace kv {

SummaryWindow::SummaryWindow(const QDate &date, const QStringList &summaryLines, SendReport print, QWidget *parent)
    : DialogShell(dialogcontrols::summary::kWindow, QStringLiteral("Kestrovane - Weather Summary Remarks (LST)"),
                  parent),
      m_date(date), m_print(std::move(print))
{
    m_list = new LineList(this);
    m_list->setObjectName(QString::fromLatin1(dialogcontrols::summary::kRemarkList));
    m_list->setAccessibleName(QStringLiteral("Summary remarks"));
    m_list->setGeometry(twipsRect(105, 105, 9675, 7665));
    makeLineList(*m_list, [this] { return linesOf(*m_list); });
    setLines(*m_list, summaryLines);

    label(this, dialogcontrols::kDateLine, dateLine(date), timesNewRoman(14.25), twipsRect(105, 7980, 2745, 330));
    label(this, dialogcontrols::summary::kTimeLabel, QStringLiteral("Time: LST"), timesNewRoman(14.25),
          twipsRect(3150, 7980, 1590, 330));

    // This comes after the list is made because the shell applies its focus-frame style to the
    // child controls that exist at that moment. With an empty print callback the button does
    // nothing.
    addPrintAndClose(twipsRect(6720, 7875, 1380, 540), twipsRect(8400, 7875, 1380, 540), [this] {
        // The report prints what the window lists, line for line.
        if (m_print)
            m_print(summaryReport(m_date, linesOf(*m_list)), printJobTitle(QStringLiteral("summary"), m_date));
    });
}

} // namespace kv
