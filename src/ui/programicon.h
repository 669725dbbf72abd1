#pragma once

#include <QIcon>

namespace kv {

// The program's icon, for every window's title bar: one icon shared by all
// the windows, whose pictures are decoded only when a window system asks
// for them, each picture once, and only those at the sizes it asks for. A
// window system that shows no icons never has them decoded.
QIcon programIcon();

} // namespace kv
