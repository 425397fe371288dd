// Lines of a text: a doubly linked list whose every line owns a text block
// of exactly its length plus the closing NUL; and the moves of the current
// line between the list and the edit buffer.
#pragma once

#include "zustand/textzeile.h"

namespace text {

void ZeileAnlegen(TextZeile*& zeile, const char* s);
void Verketten(TextZeile* a, TextZeile* b);
void ZeileAnhaengen(TextZeile* z, const char* s);
void Speichern(TextZeile* z, const char* s);
void ZeileInPuffer(const TextZeile* z);
void ZeileHolen();
void ZeileSichern();
TextZeile* ObersteZeile();
void ZeileFreigeben(TextZeile* z);
void ListeFreigeben(TextZeile*& l);
void VorigeZeile();
void NaechsteZeile();
void ZurVorigenZeile();
void ZurNaechstenZeile();

}  // namespace text
