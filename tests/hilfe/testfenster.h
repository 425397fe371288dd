// A window of the caller's own for the tests, unlike the edit window in
// every colour: yellow on blue, a single-line frame black on light grey,
// the cursor on.
#pragma once

#include <cstdint>

#include "platform/fenster.h"

namespace testhilfe {

// The window with the outer corners x1, y1 and x2, y2; framed unless
// rahmen is false.
platform::FensterDef GelbAufBlau(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                                 std::uint16_t y2, bool rahmen = true);

}  // namespace testhilfe
