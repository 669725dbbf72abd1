#pragma once

class QWidget;

namespace kv {

// Creates every control of the entry window inside `window`, each named after
// its objectName, with its caption, place, font and colour. The window's own
// size and frame are set here as well.
void buildEntryWindowControls(QWidget *window);

} // namespace kv
