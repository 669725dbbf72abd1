#pragma once

#include "record/coderow.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace kv::fuzz {

// The day-file field rule written the plainest way, over the whole file at
// once: what the streaming reader must agree with.
struct ReferenceReading {
    std::vector<CodeRow> records;
    std::optional<int> damagedRecord; // 0 for the count, else the record
};

ReferenceReading readByTheRule(const QByteArray &bytes);

} // namespace kv::fuzz
