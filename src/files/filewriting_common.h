#pragma once

#include <QFile>

namespace kv {

// What both writers share besides the contract of filewriting.h.

// Opens the file a copy is made from; throws LogError naming it when it
// cannot be opened.
void openCopySource(QFile &source);

} // namespace kv
