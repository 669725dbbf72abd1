#pragma once

#include <QString>

namespace kv {

// The last record position that belongs to a control of the panel; 91..94
// are reserved and have none.
inline constexpr int kLastPanelPos = 90;

// The objectName of the option button or check box of a record position
// 1..90: 1..37, 39 and 40 are options (Option1..Option37, Option39,
// Option40), 38 is Check50, 41..89 are Check1..Check49 and 90 is Check51.
QString controlOfPosition(int position);

bool isOptionPosition(int position);

} // namespace kv
