/*
 * Turns the first unrecognised option into an error text; its dashes are restored before
 * echoedArgument shortens it, so they count towards the length limit.
 */
#include "cli/unknownoption.h"

#include "cli/echoedargument.h"

#include <QCommandLineParser>

namespace kv {

QString unknownOptionProblem(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return {};
    const QString &name = unknown.first();
    const QString dashes = name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-");
    return QStringLiteral("unknown option %1").arg(echoedArgument(dashes + name));
}

} // namespace kv
