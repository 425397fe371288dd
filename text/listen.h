// Splitting, joining and list surgery on the lines of a text.
//
// They keep the links of the list and EditorZustand.ErsteZeile right and
// leave AktZeile, ZeilenNr, BildZeile, Spalte and Puffer alone, unless the
// variable handed to ZeileEntfernen is AktZeile. So the caller stores
// Puffer with ZeileSichern before, fetches it with ZeileHolen after, and
// sets the cursor fields itself. Only ListeKopieren asks for the memory
// reserve; the others leave a shortage to the memory service, which ends
// the program.
#pragma once

#include <cstdint>

#include "text/zeile.h"

namespace text {

// z (an existing line) keeps the characters before column spalte (all of
// them when it is shorter); a new line right after z gets the rest (empty
// when spalte is behind the end), and z's former successor follows it.
void ZeileTeilen(TextZeile* z, std::uint16_t spalte);
// Copies of von and of every line after it go in right after nach, an
// existing line, in their order; von's list (may be none) does not change.
// Before each copy it asks for SpeicherReserve bytes; when they are short
// it rings (Warnen(0): no warning left pending) and stops, and the copies
// made so far stay in the text.
void ListeKopieren(TextZeile* nach, const TextZeile* von);
// Removes and frees the lines from von to bis. The run needs lines on both
// sides: von must have a previous line and bis a next one, so ErsteZeile
// never changes; otherwise, or when either is none, the program ends
// ("ZeilenLoeschen "). bis must be at or after von: a walk from von that
// runs off the end frees the lines on its way and ends the program
// ("ZeilenLoeschen").
void ZeilenLoeschen(TextZeile* von, TextZeile* bis);
// TRUE when z (may be none) has a following line and joining them stays
// within ZeilenGrenze characters, the following line's leading blanks not
// counted.
bool VerbindenMoeglich(const TextZeile* z);
// Appends the following line's text, without its leading blanks, to z and
// removes the following line, which must not be AktZeile. With z none or
// the last line: warning 2, nothing changes. A result beyond ZeilenGrenze:
// nothing changes and nothing warns, so the caller tests VerbindenMoeglich
// first and warns itself.
void ZeilenVerbinden(TextZeile* z);
// Removes and frees the line z holds (none: nothing happens); z then holds
// the line that followed. The last line first gets an empty line appended,
// which takes its place, so the list never becomes empty. Removing the
// first line makes its successor ErsteZeile. z may be AktZeile itself or
// the Naechste field of the line before.
void ZeileEntfernen(TextZeile*& z);
// Links the list that starts at liste (at least one line) in after nach,
// or in front of the text when nach is none (liste becomes ErsteZeile);
// what followed nach follows the list's last line.
void ListeEinhaengen(TextZeile* nach, TextZeile* liste);

}  // namespace text
