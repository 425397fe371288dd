// Rows of the old picture moved by the terminal to where the new picture
// wants them (zeilenzuordnung finds where), in one of two ways: by deleting
// and inserting lines, or by scrolling bands of rows within a scroll region
// each. Deleting and inserting works on the region the terminal has where
// no row moves into it or out of it, else on the whole terminal; the old
// rows not kept go first, bottom up, then the new rows come in, top down,
// so that every row is counted where it then stands. A band is a run of old
// rows that keeps its order and its distance; it scrolls, by IND and RI or
// by lines deleted and inserted at the region's top, whichever is cheaper
// from the cursor, within the rows it leaves and enters. Bands that move up
// go first, from the top, then those that move down, from the bottom, so
// that no band's rows are touched before they move. Rows that come in are
// erased with the colours of their blanks where the terminal can do that.
// Both ways, and writing the rows where they are, are run (wegwahl) unless
// the alignment is clear enough; the picture takes the shortest.
#pragma once

#include "platform/ausgabe.h"
#include "platform/zeilenzuordnung.h"

namespace platform {

// The alignment of the rows: the moves the window service made where it
// told them, else the one found (ZeilenZuordnen).
Zeilenabgleich ZeilenAbgleichen(const Ausgabe& a);

// The whole picture: rows that moved are moved by the terminal when that
// and writing what is left takes fewer bytes than writing the rows where
// they are; unless the alignment is clear, when that is not tried if the
// terminal can move rows.
void BildschirmSchreiben(Ausgabe& a, const Zeilenabgleich& abgleich);

}  // namespace platform
