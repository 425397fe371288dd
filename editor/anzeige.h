// Drawing the visible part of the text into the edit window.
#pragma once

#include <cstdint>

#include "editor/hilfen.h"
#include "text/zeile.h"

namespace editor {

void Anzeigen();
void BildNeu();
void AktZeileZeigen();
void BlockSeiteAusgeben(const Position& anker, const Position& cursor);
void AuschnittErmitteln(const Position& anker, const Position& cursor, Position& von,
                        Position& bis);
void ZeileZeigen(const text::TextZeile* z, std::uint16_t r);
void ZeilenZeigen(std::uint16_t von, std::uint16_t bis, const text::TextZeile* z);
void CursorSetzen();

}  // namespace editor
