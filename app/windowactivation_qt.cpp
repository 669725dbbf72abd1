// Where the build has no X11 client library: the window system's own
// activation alone.

#include "windowactivation.h"

#include <QWidget>

namespace kv {

void activateForTheUser(QWidget &window)
{
    window.activateWindow();
}

} // namespace kv
