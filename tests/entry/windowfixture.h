#pragma once

#include "entryfixture.h"
#include "print/printop.h"

#include <QObject>
#include <functional>

class QDialog;
class QAbstractItemView;

namespace kv::test {

// The entry window wired the way the program wires it, with a printer that
// keeps every report it is sent (or refuses them, when told to).
class WindowTest : public EntryTest {
protected:
    const QDate kDay{2026, 3, 5}; // today, for these tests

    WindowTest() { clock.set(utc(kDay, 12, 0)); }

    std::vector<PrintDocument> printed;
    QStringList printedTitles;
    // When set, the printer throws a PrintError with this message.
    QString printerFault;

    EntryWindow &openWired();

    // Arranges for `inspect` to run on the modal window that the next
    // command opens; the window is closed by its "Close" afterwards, so a
    // failed inspection cannot leave the test waiting on it.
    void whenModalOpens(std::function<void(QDialog &)> inspect);

    static QStringList linesOf(const QAbstractItemView *list);
    // The texts of the printed lines of a report, in order.
    static QStringList printedLines(const PrintDocument &doc);
    QStringList failures() const { return shownTexts("fail"); }

private:
    void watchForModal(int triesLeft, int delayMs);

    std::function<void(QDialog &)> m_inspect;
    // Owns the pending watches: they end with the test.
    QObject m_watches;
};

} // namespace kv::test
