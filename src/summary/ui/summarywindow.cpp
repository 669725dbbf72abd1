#include "summary/ui/summarywindow.h"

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

QFont timesNewRoman(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &where)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(timesNewRoman(8.25, true));
    b->setGeometry(where);
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &where)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFont(timesNewRoman(14.25));
    l->setGeometry(where);
    return l;
}

} // namespace

SummaryWindow::SummaryWindow(const QDate &date, const QStringList &summaryLines, std::function<void()> print, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_print(std::move(print))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Kestrovane - Weather Summary Remarks (LST)"));
    setModal(true);
    setFixedSize(twipsToPx(9885), twipsToPx(8460));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(twipsRect(105, 105, 9675, 7665));
    m_list->addItems(summaryLines);

    m_dateLabel = label(this, QStringLiteral("Label1"), dateLine(date), twipsRect(105, 7980, 2745, 330));
    m_timeLabel =
        label(this, QStringLiteral("Label4"), QStringLiteral("Time: LST"), twipsRect(3150, 7980, 1590, 330));

    m_printButton =
        button(this, QStringLiteral("Command1"), QStringLiteral("Print"), twipsRect(6720, 7875, 1380, 540));
    m_closeButton =
        button(this, QStringLiteral("Command2"), QStringLiteral("Close"), twipsRect(8400, 7875, 1380, 540));

    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void SummaryWindow::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

} // namespace kv
