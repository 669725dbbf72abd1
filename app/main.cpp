// Kestrovane: the weather observer's entry window, opened on today.

#include "commandline.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "log/clock.h"
#include "log/daystore.h"
#include "print/printer/reportprinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = kv::answerHelpOrVersion(argc, argv))
        return *status;
    QApplication app(argc, argv);
    if (const std::optional<int> status = kv::refuseOtherArguments(QCoreApplication::arguments()))
        return *status;
    kv::SystemClock clock;
    kv::MessageBoxes messages;

    // The day files live in one fixed directory that the program never
    // creates: a missing directory means a machine not set up for the log.
    const QString dataDir = kv::DayStore::defaultDataDir();
    if (!QFileInfo(dataDir).isDir()) {
        messages.fail(QStringLiteral("The data directory %1 does not exist.\n"
                                     "Create it and start Kestrovane again; the day files are kept there.")
                          .arg(QDir::toNativeSeparators(dataDir)));
        return EXIT_FAILURE;
    }

    // A failed load, save or print has been reported; everything recorded
    // before it is already in its day file.
    const auto endProgram = [] { std::exit(EXIT_FAILURE); };
    kv::EntryWindow form(clock, kv::DayStore(dataDir), messages, endProgram);
    messages.setParent(&form);
    kv::connectWindowCommands(
        form, [](const kv::PrintDocument &report) { kv::printReport(report, kv::PrintTarget::defaultPrinter()); },
        messages, endProgram);
    form.show();
    return app.exec();
}
