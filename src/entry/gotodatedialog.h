#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;

namespace kv {

// "Go to a date": a date field on the selected date, typed or picked from
// its calendar, any date up to today. OK or Return takes the date; Cancel
// or Escape leaves everything as it was.
class GoToDateDialog final : public QDialog {
    Q_OBJECT
public:
    GoToDateDialog(const QDate &selected, const QDate &today, QWidget *parent);

    QDate chosenDate() const;

private:
    QDateEdit *m_date = nullptr;
};

} // namespace kv
