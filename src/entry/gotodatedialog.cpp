/*
 * Shows a modal calendar that offers dates up to a given day and hands the picked one back through
 * chosenDate.
 */
#include "entry/gotodatedialog.h"

#include "ui/windowsupport.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace kv {

GoToDateDialog::GoToDateDialog(const QDate &selected, const QDate &today, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("GoToDate"));
    setWindowTitle(QStringLiteral("Kestrovane - Go to date"));
    setWindowIcon(programIcon());
    setModal(true);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("GoToDateCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Date to go to"));
    // No date after today can be selected.
    m_calendar->setMaximumDate(today);
    // A selected date after today falls back to today: the 12th selected on the 10th opens on the
    // 10th.
    m_calendar->setSelectedDate(std::min(selected, today));
    m_calendar->setGridVisible(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Return on a day of the calendar, or a double click, takes it.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    // Puts the keyboard in the calendar from the start, so the arrow keys move the date at once.
    m_calendar->setFocus();
}

QDate GoToDateDialog::chosenDate() const
{
    // This is the calendar's current selection even after Cancel, so the caller must check the
    // dialog's result first.
    return m_calendar->selectedDate();
}

} // namespace kv
