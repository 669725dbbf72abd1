#pragma once

#include "print/printop.h"

#include <functional>

namespace kv {

// Where a window's "Print" sends its report: the default printer when the
// program runs, a list of documents in the tests.
using SendReport = std::function<void(const PrintDocument &)>;

} // namespace kv
