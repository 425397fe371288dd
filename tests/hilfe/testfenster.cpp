/*
 * Fills in a window definition from the given corners and fixed colours; it opens nothing, so that
 * step stays with the caller.
 */
#include "hilfe/testfenster.h"

#include <cstring>

namespace testhilfe {

platform::FensterDef GelbAufBlau(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                                 std::uint16_t y2, bool rahmen) {
  platform::FensterDef d;
  d.X1 = x1;
  d.Y1 = y1;
  d.X2 = x2;
  d.Y2 = y2;
  d.Vordergrund = 14;
  d.Hintergrund = 1;
  d.CursorAn = true;
  d.RahmenAn = rahmen;
  // Copies the eight frame characters without the literal's closing zero.
  std::memcpy(d.Rahmen, "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9", 8);
  d.RahmenVordergrund = 0;
  d.RahmenHintergrund = 7;
  return d;
}

}  // namespace testhilfe
