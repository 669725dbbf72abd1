#pragma once

#include "record/clock.h"
#include "store/daylog.h"
#include "print/sendreport.h"
#include "ui/dialogshell.h"

#include <QDate>

namespace kv {

class LineList;

// The codes window: the METAR w'w' and REw'w' groups and the SYNOP ww, W1W2
// and 960ww of every half hour of the loaded day, worked out when the
// window is made. A past day has the slots 00:00..24:00; today those up to
// the first half-hour mark after the clock's time. It only reads the day.
class CodesWindow : public DialogShell {
    Q_OBJECT

public:
    // "Print" hands the codes report of the two lists to `print`. Either
    // list copies its selected line (Ctrl+C, "Copy") or the report's rows
    // ("Copy all").
    CodesWindow(const LoadedDay &day, const Clock &clock, SendReport print, QWidget *parent = nullptr);

private:
    // The rows of the printed report: each METAR line with the SYNOP line
    // of the same index beside it.
    QStringList reportRows() const;
    void printCodes();

    QDate m_date;
    SendReport m_print;
    LineList *m_metar = nullptr;
    LineList *m_synop = nullptr;
};

} // namespace kv
