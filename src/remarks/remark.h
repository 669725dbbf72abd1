#pragma once

#include "record/coderow.h"

#include <QString>

namespace kv {

class RemarkText;

// The plain-English remark of a panel state or record: precipitation,
// lightning and thunder; obscuration; other phenomena, joined by " ; ",
// or "nil" when nothing is reported. The wording is the station's own and
// is kept character for character ("dence", "wirl", "obesvation").
QString remarkOf(const PanelState &panel);

// The same remark, written at the end of a text being built.
void appendRemark(const PanelState &panel, RemarkText &text);

} // namespace kv
