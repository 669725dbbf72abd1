/*
 * Opens the entry window with its commands connected to a printer that records reports, and
 * inspects modal windows from a timer. A command that opens a modal window may not return until
 * that window closes, so the inspection is arranged before the command is given. The list and
 * report helpers turn what is shown or printed into plain lines to compare.
 */
#include "windowfixture.h"

#include "entry/windowcommands.h"
#include "print/printer/reportprinter.h"

#include <QApplication>
#include <QDialog>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kv::test {

EntryWindow &WindowTest::openWired()
{
    open();
    connectWindowCommands(
        *window,
        [this](const PrintDocument &doc, const QString &title) {
            // Thrown before anything is recorded, so a refused report leaves both lists as they
            // were.
            if (!printerFault.isEmpty())
                throw PrintError(printerFault);
            printed.push_back(doc);
            printedTitles << title;
            return QStringLiteral("TestQueue");
        },
        messages, [this] { ++ended; });
    return *window;
}

void WindowTest::whenModalOpens(std::function<void(QDialog &)> inspect)
{
    m_inspect = std::move(inspect);
    // The first look comes at once, then up to 200 more at 5 ms intervals: about a second before
    // the test fails.
    watchForModal(200, 0);
}

void WindowTest::watchForModal(int triesLeft, int delayMs)
{
    QTimer::singleShot(delayMs, &m_watches, [this, triesLeft] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0)
                watchForModal(triesLeft - 1, 5);
            else
                ADD_FAILURE() << "no modal window opened";
            return;
        }
        m_inspect(*dialog);
        // The inspection may have closed the window itself.
        if (dialog->isVisible()) {
            if (auto *close = dialog->findChild<QPushButton *>(QStringLiteral("Command2")))
                QTest::mouseClick(close, Qt::LeftButton);
        }
        if (dialog->isVisible()) {
            ADD_FAILURE() << "\"Close\" left the window open";
            dialog->reject();
        }
    });
}

QStringList WindowTest::linesOf(const QAbstractItemView *list)
{
    QStringList lines;
    if (!list)
        return lines;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        lines << list->model()->index(r, 0).data().toString();
    return lines;
}

QStringList WindowTest::printedLines(const PrintDocument &doc)
{
    QStringList lines;
    for (const PrintOp &op : doc) {
        if (op.kind == PrintOp::Kind::Line)
            lines << op.text;
    }
    return lines;
}

} // namespace kv::test
