#pragma once

#include "print/sendreport.h"
#include "ui/dialogshell.h"

#include <QDate>
#include <QStringList>

namespace kv {

class LineList;

// The summary window "Weather Summary Remarks (LST)": the local day's lines
// of the selected date, with "Print" and "Close". It shows what the entry
// window built (openSummary); "Print" hands the summary report of those
// lines to `print`. The list copies its selected line (Ctrl+C, "Copy") or
// every line ("Copy all").
class SummaryWindow : public DialogShell {
    Q_OBJECT

public:
    SummaryWindow(const QDate &date, const QStringList &summaryLines, SendReport print, QWidget *parent = nullptr);

private:
    QDate m_date;
    SendReport m_print;
    LineList *m_list = nullptr;
};

} // namespace kv
