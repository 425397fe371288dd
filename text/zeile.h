// Lines of a text: a doubly linked list whose every line owns a text block
// of exactly its length plus the closing NUL; and the moves of the current
// line between the list and the edit buffer.
//
// The current line (AktZeile) is edited in EditorZustand.Puffer, not in its
// record. A caller stores it with ZeileSichern before another line becomes
// current, before any operation on the list and before drawing (the window
// is drawn from the records), and fetches it with ZeileHolen afterwards.
// Strings handed in are read up to their NUL, at most ZeilenGrenze
// characters. An allocation the memory service cannot serve ends the
// program inside the service.
#pragma once

#include "zustand/textzeile.h"

namespace text {

// A new line with a copy of s, linked to nothing, stored in zeile.
// ErsteZeile and AktZeile are not touched.
void ZeileAnlegen(TextZeile*& zeile, const char* s);
// a's Naechste := b and b's Vorige := a, each where it exists; either may
// be none.
void Verketten(TextZeile* a, TextZeile* b);
// A new line with a copy of s right after z, which must exist; z's former
// successor follows the new line. ErsteZeile never changes.
void ZeileAnhaengen(TextZeile* z, const char* s);
// z's text becomes a copy of s, in a new block, also when the length stays;
// the links stay. s must not be z's own text, which is freed before the
// copy: pass Puffer or a buffer of your own. z none ends the program
// ("Speichern").
void Speichern(TextZeile* z, const char* s);
// Puffer := z's characters and NUL; the bytes behind them stay. z must
// exist.
void ZeileInPuffer(const TextZeile* z);
// Puffer := the current line (ZeileInPuffer of AktZeile).
void ZeileHolen();
// The current line := Puffer (Speichern of AktZeile).
void ZeileSichern();
// The line shown in the first text row, BildZeile - 1 lines above AktZeile.
// Needs BildZeile <= ZeilenNr: fewer lines above end the program ("top").
TextZeile* ObersteZeile();
// Whether line z may have other text than at the last
// AenderungenVergessen: its text was set (Speichern) or it was made since.
// A few lines are noted; beyond them any line may have changed.
bool Geaendert(const TextZeile* z);
void AenderungenVergessen();
// Frees z's text block and record. Nothing is unlinked: the neighbours
// still point to z, and the caller links them before or after.
void ZeileFreigeben(TextZeile* z);
// Frees l and every line after it; l is none afterwards (none: nothing
// happens). Lines before l are not touched, so l heads a list of its own,
// such as the block store.
void ListeFreigeben(TextZeile*& l);
// The previous or next line becomes current: AktZeile, ZeilenNr and
// BildZeile, which stays within 1..Hoehe (at the edge the window's contents
// move at the next refresh). At the first or last line nothing happens,
// without a warning. Puffer, Spalte and the text are not touched: the
// caller stores Puffer before and fetches it after.
void VorigeZeile();
void NaechsteZeile();
// ZeileSichern, then VorigeZeile or NaechsteZeile, then ZeileHolen: for
// commands that leave the line being edited. At the first or last line
// Puffer is stored and read back from the same line.
void ZurVorigenZeile();
void ZurNaechstenZeile();

}  // namespace text
