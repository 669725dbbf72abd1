#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace kv {

// "Go to a date": a calendar on the selected date from which the observer
// picks any date up to today. OK, Return or a double click takes the date;
// Cancel or Escape leaves everything as it was.
class GoToDateDialog final : public QDialog {
    Q_OBJECT
public:
    GoToDateDialog(const QDate &selected, const QDate &today, QWidget *parent);

    QDate chosenDate() const;

private:
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace kv
