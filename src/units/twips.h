#pragma once

#include <QRect>

namespace kv {

// The windows and the printed reports are laid out in twips (1/1440 inch),
// the unit the station's forms and printouts have always been drawn in.
inline constexpr int kTwipsPerInch = 1440;

// Qt places widgets in device-independent pixels (1/96 inch). This is the
// only conversion the windows use.
inline constexpr int kPixelsPerInch = 96;

constexpr int twipsToPx(int twips)
{
    return (twips * kPixelsPerInch + kTwipsPerInch / 2) / kTwipsPerInch;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

} // namespace kv
