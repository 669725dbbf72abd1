// Kestrovane: the weather observer's entry window, opened on today.

#include "commandline.h"
#include "endingsignalwatch.h"
#include "entry/entrywindow.h"
#include "entry/messages.h"
#include "entry/windowcommands.h"
#include "firststart.h"
#include "lockfilewatch.h"
#include "platform/signals.h"
#include "record/clock.h"
#include "store/daystore.h"
#include "print/printer/reportprinter.h"
#include "singleinstance.h"
#include "startup.h"
#include "ui/windowsupport.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// How long a later start waits for the running program to answer; it may
// still be loading its days.
constexpr int kRaiseAnswerMs = 10000;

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

    // A save past the file-size limit then fails and is reported, instead
    // of the signal ending the program without a word.
    kv::platform::letWritesPastTheSizeLimitFail();

    // SIGINT, SIGTERM and SIGHUP end the program as "Quit" does, between
    // two of the observer's commands, never in the middle of a save; a box
    // that is up, before the window opens too, closes first.
    const kv::EndingSignalWatch endingSignals;

    // A later start on the data directory brings the running program's
    // window forward and ends, touching no file.
    const QString dataDir = kv::DayStore::defaultDataDir();
    if (kv::askFirstProgramToRaise(kv::firstProgramSocket(dataDir), kRaiseAnswerMs))
        return EXIT_SUCCESS;
    // The day files live in one fixed directory, made on the first start,
    // and only one program at a time may write them. The lock is held until
    // the program ends, also through std::exit.
    const kv::FirstStart firstStart = kv::makeDataDirOnFirstStart(dataDir);
    if (firstStart.problem) {
        messages.fail(*firstStart.problem);
        return EXIT_FAILURE;
    }
    if (firstStart.madeDataDir)
        std::fputs(kv::dataDirMadeNotice(dataDir).toUtf8().constData(), stderr);
    kv::DayStore store(dataDir);
    store.setJournalAuthor(clock, QStringLiteral("kestrovane"));
    static std::shared_ptr<kv::DataDirLock> dataDirLock;
    dataDirLock = kv::claimDataDir(store, messages);
    kv::endIfSignalled(dataDirLock);
    if (!dataDirLock)
        return EXIT_FAILURE;
    // Later starts find this program through its socket; held with the lock.
    kv::FirstProgramServer laterStarts;
    if (!laterStarts.listen(kv::firstProgramSocket(dataDir)))
        std::fputs(QStringLiteral("kestrovane: a later start cannot bring this window forward: %1\n")
                       .arg(laterStarts.errorString())
                       .toUtf8()
                       .constData(),
                   stderr);
    const kv::LockFileWatch lockFileWatch(dataDirLock, messages);
    // Ending by a signal, the socket goes first: no later start may find it.
    const auto endIfSignalled = [&laterStarts] {
        if (kv::platform::endingSignal())
            laterStarts.close();
        kv::endIfSignalled(dataDirLock);
    };

    // A failed load, save or print has been reported; everything recorded
    // before it is already in its day file. Once another program writes to
    // the data directory, the window stays open and writes nothing.
    const auto endProgram = [] {
        kv::endIfSignalled(dataDirLock);
        if (dataDirLock->displaced())
            return;
        std::exit(EXIT_FAILURE);
    };
    kv::EntryWindow window(clock, store, messages, endProgram);
    messages.setParent(&window);
    laterStarts.setWindow(&window);
    const auto toDefaultPrinter = [](const kv::PrintDocument &report, const QString &title) {
        kv::PrintTarget target = kv::PrintTarget::defaultPrinter();
        target.title = title;
        return kv::printReport(report, target);
    };
    kv::connectWindowCommands(window, toDefaultPrinter, messages, endProgram);
    // A signal noted while a box of the opening was up ends it here: the
    // main loop would not see the note taken before it ran.
    endIfSignalled();
    window.show();
    const int status = app.exec();
    endIfSignalled();
    return status;
}
