// Kestrovane: the weather observer's entry window, opened on today.

#include "commandline.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "log/clock.h"
#include "log/daystore.h"
#include "print/printer/reportprinter.h"
#include "startup.h"

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = kv::answerHelpOrVersion(argc, argv))
        return *status;
    QApplication app(argc, argv);
    // Lets the desktop (Wayland in particular) match the window to its
    // desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrovane.Kestrovane"));
    if (const std::optional<int> status = kv::refuseOtherArguments(QCoreApplication::arguments()))
        return *status;
    kv::SystemClock clock;
    kv::MessageBoxes messages;

#ifdef Q_OS_UNIX
    // A save past the file-size limit then fails with EFBIG and is reported,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    // The day files live in one fixed directory that the program never
    // creates, and only one program at a time may write them. The lock is
    // held until the program ends, also through std::exit.
    kv::DayStore store(kv::DayStore::defaultDataDir());
    store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
    static std::unique_ptr<kv::DataDirLock> dataDirLock;
    dataDirLock = kv::claimDataDir(store, messages);
    if (!dataDirLock)
        return EXIT_FAILURE;

    // A failed load, save or print has been reported; everything recorded
    // before it is already in its day file.
    const auto endProgram = [] { std::exit(EXIT_FAILURE); };
    kv::EntryWindow window(clock, store, messages, endProgram);
    messages.setParent(&window);
    kv::connectWindowCommands(
        window, [](const kv::PrintDocument &report) { kv::printReport(report, kv::PrintTarget::defaultPrinter()); },
        messages, endProgram);
    window.show();
    return app.exec();
}
