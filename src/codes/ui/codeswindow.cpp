#include "codes/ui/codeswindow.h"

#include "codes/codeslines.h"
#include "print/reportlayout.h"
#include "units/screencentre.h"
#include "units/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace kv {

namespace {

QFont timesNewRoman(qreal points, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The list lines line their groups up in columns, so every character must
// have the same width, also where Courier New itself is missing.
QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(8.25);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QRect &where)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setGeometry(where);
    return l;
}

QListWidget *list(QWidget *parent, const char *name, const QStringList &lines, const QRect &where)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(courierNew());
    l->setGeometry(where);
    l->addItems(lines);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption, const QRect &where)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(timesNewRoman(8.25, true));
    b->setGeometry(where);
    b->setAutoDefault(false);
    return b;
}

QStringList linesOf(const QListWidget &list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

} // namespace

CodesWindow::CodesWindow(const LoadedDay &day, const Clock &clock, SendReport print, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_date(day.date), m_print(std::move(print))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Kestrovane - Codes"));
    setModal(true);
    setFixedSize(twipsToPx(9885), twipsToPx(8460));

    const CodesTables tables = makeCodes(day, clock);

    label(this, "Label2", QStringLiteral("M  E  T  A  R"), timesNewRoman(14.25, true), twipsRect(2415, 0, 1800, 330));
    label(this, "Label3", QStringLiteral("S  Y  N  O  P"), timesNewRoman(14.25, true), twipsRect(7350, 0, 1695, 330));
    m_metar = list(this, "List1", metarLines(tables), twipsRect(210, 315, 6210, 7410));
    m_synop = list(this, "List2", synopLines(tables), twipsRect(6615, 315, 3060, 7410));
    label(this, "Label1", dateLine(m_date), timesNewRoman(14.25, false), twipsRect(210, 7980, 2745, 330));

    QPushButton *printButton = button(this, "Command1", "Print", twipsRect(6615, 7875, 1380, 540));
    QPushButton *closeButton = button(this, "Command2", "Close", twipsRect(8295, 7875, 1380, 540));
    connect(printButton, &QPushButton::clicked, this, &CodesWindow::printCodes);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void CodesWindow::printCodes()
{
    // The report prints what the window lists, line for line.
    if (m_print)
        m_print(codesReport(m_date, linesOf(*m_metar), linesOf(*m_synop)));
}

void CodesWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace kv
