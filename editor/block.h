// The block commands behind Ctrl-K. Those that change the text declare the
// lines they change to the journal first.
#pragma once

#include "editor/hilfen.h"

namespace editor {

// Ctrl-K: reads the next key. C inserts the block store at the cursor, Y
// empties the store; any other key starts marking (BlockModus), which C
// ends by copying the block and Y by deleting it. Redraws the window.
void BlockBefehl();
// Marks from the cursor on: passes the movement keys to Befehlsverteiler
// and draws the block (BlockSeiteAusgeben) until C, Y or Esc; other keys
// warn 12. Changes no text; the ends of the block come back in the two.
void BlockModus(Position& blockAnfang, Position& blockEnde);
// Whether the command read is a character among buchstaben, case ignored.
bool TasteIn(const char* buchstaben);
// Splits the current line at the cursor and puts a copy of the block store
// in between. Declares the current line; draws nothing. With
// Aufrufer.SpeicherMangel set, nothing at all happens when memory does not
// suffice for the whole copy.
void AblageEinfuegen();
// Replaces the block store by a copy of the block from a to b. Changes no
// text, draws nothing. With Aufrufer.SpeicherMangel set, the store stays as
// it was when memory does not suffice for the whole copy.
void BlockKopieren(Position a, Position b);
// Removes the block from a to b, its two ends joined, the cursor at a.
// Declares the lines from a to b; draws nothing.
void BlockLoeschen(Position a, Position b);

}  // namespace editor
