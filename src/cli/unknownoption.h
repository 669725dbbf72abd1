#pragma once

#include <QString>

class QCommandLineParser;

namespace kv {

// "unknown option --name" (or "-n") for the first option the parser did not
// know, in the words the station's command lines use; empty when it knew
// them all.
QString unknownOptionProblem(const QCommandLineParser &parser);

} // namespace kv
