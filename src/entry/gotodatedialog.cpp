#include "entry/gotodatedialog.h"

#include "ui/windowsupport.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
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

    // A date field with a calendar that pops up: assistive technology reads
    // the field as its text, the date with its weekday, day, month and year.
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("GoToDateField"));
    m_date->setAccessibleName(QStringLiteral("Date to go to"));
    m_date->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    m_date->setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
    m_date->setCalendarPopup(true);
    // No date after today can be selected.
    m_date->setMaximumDate(today);
    m_date->setDate(std::min(selected, today));
    m_date->calendarWidget()->setGridVisible(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Return in the field takes the date, as OK does.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_date);
    layout->addWidget(buttons);
    m_date->setFocus();
}

QDate GoToDateDialog::chosenDate() const
{
    return m_date->date();
}

} // namespace kv
