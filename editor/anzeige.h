// Drawing the visible part of the text into the edit window.
//
// The output goes into the current window, which must be the edit window
// with Breite and Hoehe set. Text row r is inner row r + 1 (row 1 is the
// status line); column x of a line shows in inner column x - Versatz. Rows
// are drawn from the line records, never from Puffer: BildNeu,
// AktZeileZeigen and BlockSeiteAusgeben store Puffer into the current line
// themselves (ZeileSichern); ZeileZeigen and ZeilenZeigen draw the records
// as they are, so their caller stores Puffer first.
#pragma once

#include <cstdint>

#include "editor/hilfen.h"
#include "text/zeile.h"

namespace editor {

// Before every key: the status line; the whole window when the cursor
// column is out of sight or another line stands in the first text row;
// then LageMerken and the cursor.
void Anzeigen();
// The whole window: ZeileSichern, VersatzAnpassen, LageMerken, then every
// text row from ObersteZeile on; rows below the text are blank. Rows that
// show their line already, as the last BildNeu drew it, moved with the text
// or not, are left as they are: a line changes through the line store
// (text::Geaendert), a row through the window service (InnenStaende).
void BildNeu();
// Only the current row, after ZeileSichern, when the cursor column is
// visible; otherwise nothing, and the next Anzeigen redraws the window.
void AktZeileZeigen();
// The whole window with the block from anker to cursor marked, both ends
// included, white on black; the window's own colours are back afterwards.
// cursor must be on AktZeile ("BlockSeiteAusgeben") and shown
// ("AuschnittErmitteln"); an anker outside the window marks from the first
// or to the last shown row. The marking lives only on the screen: the
// caller removes it with BildNeu.
void BlockSeiteAusgeben(const Position& anker, const Position& cursor);
// The shown part of the block, ordered: von is anker, or column 1 of the
// first shown row when anker lies above the window, or the last shown
// column of the last shown row when it lies below; bis is cursor. cursor's
// line must be shown, else the program ends ("AuschnittErmitteln").
void AuschnittErmitteln(const Position& anker, const Position& cursor, Position& von,
                        Position& bis);
// Line z (none: a blank row) as text row r, from column Versatz + 1,
// filled with blanks to Breite.
void ZeileZeigen(const text::TextZeile* z, std::uint16_t r);
// Rows von to bis from line z on (nothing when von > bis); rows past the
// end of the text are blank.
void ZeilenZeigen(std::uint16_t von, std::uint16_t bis, const text::TextZeile* z);
// The hardware cursor at inner column Spalte - Versatz, inner row
// BildZeile + 1.
void CursorSetzen();

}  // namespace editor
