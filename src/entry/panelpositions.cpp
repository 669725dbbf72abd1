#include "entry/panelpositions.h"

namespace kv {

bool isOptionPosition(int pos)
{
    return (pos >= 1 && pos <= 37) || pos == 39 || pos == 40;
}

QString controlOfPosition(int pos)
{
    if (isOptionPosition(pos))
        return QStringLiteral("Option%1").arg(pos);
    if (pos == 38)
        return QStringLiteral("Check50");
    if (pos == 90)
        return QStringLiteral("Check51");
    return QStringLiteral("Check%1").arg(pos - 40);
}

} // namespace kv
