/*
 * Turns a record position into the object name by which the panel looks up its control.
 */
#include "entry/panelpositions.h"

#include "entry/controlnames.h"
#include "record/positions.h"

namespace kv {

bool isOptionPosition(int position)
{
    return (position >= 1 && position <= pos::Squall) || position == pos::VisUnchanged ||
           position == pos::VisDecreasing;
}

QString controlOfPosition(int position)
{
    if (isOptionPosition(position))
        return QStringLiteral("Option%1").arg(position);
    // Both exceptions must come before the subtraction below, which would turn 38 into Check-2 and
    // 90 into Check50, the name that belongs to 38.
    if (position == pos::SnowCrystals)
        return QString::fromLatin1(controls::kSnowCrystals);
    if (position == pos::VisBelow1km)
        return QString::fromLatin1(controls::kVisBelow1km);
    return QStringLiteral("Check%1").arg(position - 40);
}

} // namespace kv
