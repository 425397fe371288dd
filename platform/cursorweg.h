// The cursor's way from where the terminal has it to a cell: the bytes of
// the cheapest way, found by trying each kind and keeping the shortest. The
// kinds are the absolute move (always possible, the one to beat), a vertical
// step (CUU, CUD, or LF where the output leaves it alone) followed by a
// horizontal one (CUF, CUB, their single steps, or the cells in between
// written again where they stand right already in the current attributes),
// and CR with LFs for a way to the left margin and down. One cell to the
// right over a right cell costs its one byte, which only a one-byte step
// could undercut. Relative steps are not taken across a margin of the scroll
// region, where the terminal stops them and LF scrolls; LF is only sent
// after CR, or where it keeps the column, so that the terminal's own choice
// of LF or CR LF never matters. The horizontal part stops looking as soon as
// it cannot beat what is already known, which keeps the search within a few
// comparisons a move. Pure: from the capabilities, the terminal's state and
// the new picture.
#pragma once

#include <string>

#include "platform/attributwechsel.h"
#include "platform/bildausgabe.h"

namespace platform {

// The bytes that move the cursor from where stand has it to column x of
// row y; empty when it is there.
std::string Cursorweg(const Faehigkeiten& f, const Farbtafel& farben, const Bildstand& stand,
                      const Bild& neu, int x, int y);

}  // namespace platform
