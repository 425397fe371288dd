// One row of the picture brought into place where it stands: the cells that
// differ written in order, runs of blanks erased where that is shorter than
// writing them, and cells of one colour written on without moves or
// attributes between them. Where the row needs the terminal's current
// attributes and others too, the cells in the current ones go first, which
// saves switching there and back. When the row's old text stands shifted
// against the new one (a character typed or deleted within it), inserting
// or deleting characters first moves the rest into place; each shift of up
// to 16 columns either way that brings at least four differing cells into
// place is tried against writing the row where it stands (wegwahl), and the
// row takes the shortest. The shift that inserts first deletes behind the
// shifted run, and the one that deletes inserts behind it, so that what
// stands after the run (a frame) does not move.
#pragma once

#include "platform/ausgabe.h"

namespace platform {

// Row y: the cells within its columns to check that differ.
void ZeileSchreiben(Ausgabe& a, int y);

// Every row with columns to check, from the top.
void ZeilenSchreiben(Ausgabe& a);

}  // namespace platform
