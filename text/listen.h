// Splitting, joining and list surgery on the lines of a text, keeping
// ErsteZeile right.
#pragma once

#include <cstdint>

#include "text/zeile.h"

namespace text {

void ZeileTeilen(TextZeile* z, std::uint16_t spalte);
void ListeKopieren(TextZeile* nach, const TextZeile* von);
void ZeilenLoeschen(TextZeile* von, TextZeile* bis);
bool VerbindenMoeglich(const TextZeile* z);
void ZeilenVerbinden(TextZeile* z);
void ZeileEntfernen(TextZeile*& z);
void ListeEinhaengen(TextZeile* nach, TextZeile* liste);

}  // namespace text
