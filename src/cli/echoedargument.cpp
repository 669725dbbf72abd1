#include "cli/echoedargument.h"

namespace kv {

namespace {

constexpr qsizetype kLongestEcho = 200;
const QString kCut = QStringLiteral("...");

} // namespace

QString echoedArgument(const QString &argument)
{
    if (argument.size() <= kLongestEcho)
        return argument;
    qsizetype kept = kLongestEcho - kCut.size();
    // Never half a character outside the Basic Multilingual Plane.
    if (argument.at(kept - 1).isHighSurrogate())
        --kept;
    return argument.left(kept) + kCut;
}

} // namespace kv
