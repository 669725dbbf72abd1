#include "entry/windowcommands.h"

#include "codes/ui/codeswindow.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "print/printer/reportprinter.h"
#include "summary/ui/summarywindow.h"

#include <QCoreApplication>

namespace kv {

void connectWindowCommands(EntryWindow &entry, SendReport printer, Messages &messages, std::function<void()> endProgram)
{
    // Each job is titled with what it is and its day, and the observer is
    // told where it went. A printer that is missing or not ready ends the
    // program; every record is already in its day file.
    const SendReport send = [printer = std::move(printer), &messages, endProgram = std::move(endProgram)](
                                const PrintDocument &report, const QString &title) {
        try {
            const QString where = printer(report, title);
            messages.inform(QStringLiteral("\"%1\" went to the printer %2.").arg(title, where));
            return where;
        } catch (const PrintError &error) {
            messages.fail(error.message());
            endProgram();
            return QString();
        }
    };
    QObject::connect(&entry, &EntryWindow::codesRequested, &entry, [&entry, send] {
        CodesWindow codes(entry.loadedDay(), entry.clock(), send, &entry);
        codes.exec();
    });
    QObject::connect(&entry, &EntryWindow::summaryRequested, &entry,
                     [&entry, send](const QDate &date, const QStringList &lines) {
                         SummaryWindow summary(date, lines, send, &entry);
                         summary.exec();
                     });
    QObject::connect(&entry, &EntryWindow::printRequested, &entry, send);
    QObject::connect(&entry, &EntryWindow::quitRequested, &entry, [] { QCoreApplication::quit(); });
}

} // namespace kv
