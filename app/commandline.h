#pragma once

#include <QStringList>
#include <optional>

namespace kv {

// The window program's command line: --help and --version, and Qt's own
// options (-platform, -style, ...), which Qt takes out of it.

// Answers --help and --version before any window opens, so that they need
// no display. Returns the exit status when one of them was asked for.
std::optional<int> answerHelpOrVersion(int argc, char *argv[]);

// Without a display Qt would abort before it could take its options: then
// whatever is none of Qt's documented options is refused as below, before
// Qt starts. Returns the exit status (2) then.
std::optional<int> refuseBeforeQtStarts(int argc, char *argv[]);

// What is left once Qt took its options must be empty: anything else is
// reported with the usage on stderr. Returns the exit status (2) then.
std::optional<int> refuseOtherArguments(const QStringList &arguments);

} // namespace kv
