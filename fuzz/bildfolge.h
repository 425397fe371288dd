// The input of the renderer target: four bytes that choose the capability
// set (ansi.h), then steps that change the picture, each a byte and its
// operands. The kind is in the low three bits; with bit 7 set the step's
// picture is not shown, so that the next one brings several changes. With
// bit 6 set the step is a band of rows moved instead (Band), which the
// renderer is told of with the columns changed after the moves.
#pragma once

#include <cstdint>

namespace fuzz {

enum Schritt : std::uint8_t {
  Zellen,      // n - 1 in bits 3-5, then n times: x, y, character, attribute
  Einfuegen,   // y, x, length, k - 1: cells x..x+length of row y move k to the
               // right; then the character and attribute of the k new cells
  Entfernen,   // the same to the left, the new cells at the run's end
  Rechteck,    // x, y, width, height, frame character, attribute: a window
  Zeilenrest,  // y, x, attribute: blanks from x to the end of row y
  Ganz,        // kind, seed: kind 0 a new editor screen from the seed; 1 or 2 the
               // text rows scrolled up or down by one
  Cursor,      // x, y (signed), shown (bit 0)
  Vergessen,   // none: what the terminal shows is unknown (after a resize)
};

constexpr std::uint8_t OhneZeigen = 0x80;
// Top row, bottom row, distance (signed, down when > 0), then the character
// and attribute of the rows that come free. A band that does not fit (a
// distance of 0 or of the band's height or more) is told but not moved.
constexpr std::uint8_t Band = 0x40;

}  // namespace fuzz
