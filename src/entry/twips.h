#pragma once

#include <QRect>

namespace kv {

// The window's places are laid out in twips (1/1440 inch); Qt places widgets
// in device-independent pixels (1/96 inch). This is the only conversion.
inline constexpr int kTwipsPerInch = 1440;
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
