// Kestrovane: the weather observer's entry window, opened on today.

#include "cli/endingsignals.h"
#include "commandline.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "record/clock.h"
#include "store/daystore.h"
#include "print/printer/reportprinter.h"
#include "startup.h"
#include "ui/windowsupport.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr int kLockFileWatchMs = 2000;

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = kv::answerHelpOrVersion(argc, argv))
        return *status;
    if (const std::optional<int> status = kv::refuseBeforeQtStarts(argc, argv))
        return *status;
    QApplication app(argc, argv);
    // Lets the desktop (Wayland in particular) match the window to its
    // desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrovane.Kestrovane"));
    // The message boxes show the program's icon as the windows do.
    QApplication::setWindowIcon(kv::programIcon());
    if (const std::optional<int> status = kv::refuseOtherArguments(QCoreApplication::arguments()))
        return *status;
    kv::SystemClock clock;
    kv::MessageBoxes messages;

#ifdef Q_OS_UNIX
    // A save past the file-size limit then fails with EFBIG and is reported,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    // SIGINT, SIGTERM and SIGHUP end the program as "Quit" does, between
    // two of the observer's commands, never in the middle of a save.
    kv::installEndingSignals(kv::InterruptedCalls::Restart);
    QSocketNotifier endingSignal(kv::endingSignalNotifier(), QSocketNotifier::Read);
    QObject::connect(&endingSignal, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });

    // The day files live in one fixed directory that the program never
    // creates, and only one program at a time may write them. The lock is
    // held until the program ends, also through std::exit.
    kv::DayStore store(kv::DayStore::defaultDataDir());
    store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
    static std::shared_ptr<kv::DataDirLock> dataDirLock;
    dataDirLock = kv::claimDataDir(store, messages);
    if (!dataDirLock)
        return EXIT_FAILURE;
    // A lock file deleted or replaced while the program runs (a backup
    // putting back an older copy) is made again within a few seconds, so
    // that the observer and older programs still see who holds the log.
    QTimer lockFileWatch;
    QObject::connect(&lockFileWatch, &QTimer::timeout, [] { dataDirLock->restore(); });
    lockFileWatch.start(kLockFileWatchMs);

    // A failed load, save or print has been reported; everything recorded
    // before it is already in its day file.
    const auto endProgram = [] { std::exit(EXIT_FAILURE); };
    kv::EntryWindow window(clock, store, messages, endProgram);
    messages.setParent(&window);
    const auto toDefaultPrinter = [](const kv::PrintDocument &report, const QString &title) {
        kv::PrintTarget target = kv::PrintTarget::defaultPrinter();
        target.title = title;
        return kv::printReport(report, target);
    };
    kv::connectWindowCommands(window, toDefaultPrinter, messages, endProgram);
    window.show();
    const int status = app.exec();
    if (const int signal = kv::endingSignal()) {
        dataDirLock.reset();
        kv::endBySignal(signal);
    }
    return status;
}
