#include "entry/messages.h"

#include <QMessageBox>
#include <cstdio>

namespace kv {

namespace {

QMessageBox::StandardButton ask(QWidget *parent, const char *title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(title), text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxes::request(const QString &text)
{
    ask(m_parent, "Kestrovane REQUEST", text, QMessageBox::Ok);
}

bool MessageBoxes::confirm(const QString &text)
{
    return ask(m_parent, "Kestrovane WARNING!", text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void MessageBoxes::inform(const QString &text)
{
    ask(m_parent, "Kestrovane INFORMATION", text, QMessageBox::Ok);
}

void MessageBoxes::warn(const QString &text)
{
    ask(m_parent, "Kestrovane WARNING!", text, QMessageBox::Ok);
}

void MessageBoxes::fail(const QString &text)
{
    // The program ends after this box: the reason also goes where a script
    // or a terminal that started it can read it.
    std::fprintf(stderr, "kestrovane: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
    ask(m_parent, "Kestrovane WARNING!", text, QMessageBox::Ok);
}

} // namespace kv
