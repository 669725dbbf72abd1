#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

// The summary window "Weather Summary Remarks (LST)": the local day's lines
// of the selected date, with "Print" and "Close". It shows what the entry
// window built (openSummary) and hands "Print" back to it, which sends the
// summary report to the printer.
class SummaryWindow : public QDialog {
    Q_OBJECT

public:
    SummaryWindow(const QDate &date, const QStringList &summaryLines, std::function<void()> print,
          QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_print;
    QListWidget *m_list = nullptr;
    QLabel *m_dateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace kv
