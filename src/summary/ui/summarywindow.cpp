#include "summary/ui/summarywindow.h"

#include "print/reportlayout.h"
#include "ui/linelist.h"
#include "ui/windowsupport.h"
#include "units/twips.h"

#include <QPushButton>

namespace kv {

SummaryWindow::SummaryWindow(const QDate &date, const QStringList &summaryLines, SendReport print, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_date(date), m_print(std::move(print))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Kestrovane - Weather Summary Remarks (LST)"));
    setModal(true);
    setFixedSize(twipsToPx(9885), twipsToPx(8460));

    m_list = new LineList(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(twipsRect(105, 105, 9675, 7665));
    makeLineList(*m_list, [this] { return linesOf(*m_list); });
    setLines(*m_list, summaryLines);

    label(this, "Label1", dateLine(date), timesNewRoman(14.25), twipsRect(105, 7980, 2745, 330));
    label(this, "Label4", QStringLiteral("Time: LST"), timesNewRoman(14.25), twipsRect(3150, 7980, 1590, 330));

    QPushButton *printButton = button(this, "Command1", QStringLiteral("Print"), twipsRect(6720, 7875, 1380, 540));
    QPushButton *closeButton = button(this, "Command2", QStringLiteral("Close"), twipsRect(8400, 7875, 1380, 540));
    connect(printButton, &QPushButton::clicked, this, [this] {
        // The report prints what the window lists, line for line.
        if (m_print)
            m_print(summaryReport(m_date, linesOf(*m_list)));
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The window opens ready to be closed, not with the list's first line
    // framed for the keyboard.
    closeButton->setFocus();
}

void SummaryWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace kv
