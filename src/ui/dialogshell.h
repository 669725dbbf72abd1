#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace kv {

// What the codes and summary windows share: a fixed-size modal window,
// centred on the screen, with the program's icon, and their two commands
// "Print" (Command1) and "Close" (Command2). Each runs on a click, on Return
// or Enter while it has the focus, and on its standard key (Print, Close);
// Escape closes as well. The window opens with the focus, plainly framed,
// on "Close".
class DialogShell : public QDialog {
    Q_OBJECT
public:
    // `name` is the window's objectName.
    DialogShell(const char *name, const QString &title, QWidget *parent);

protected:
    // Places "Print" and "Close" (in twips); "Print" runs `print`.
    void addPrintAndClose(const QRect &printPlace, const QRect &closePlace, std::function<void()> print);
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_close = nullptr;
};

} // namespace kv
