#pragma once

#include "log/coderow.h"

#include <QString>

namespace kv {

// The plain-English remark of a panel state or record: precipitation,
// lightning and thunder; obscuration; other phenomena, joined by " ; ",
// or "nil" when nothing is reported. The wording is the station's own and
// is kept character for character ("dence", "wirl", "obesvation").
QString remarkOf(const PanelState &panel);

} // namespace kv
