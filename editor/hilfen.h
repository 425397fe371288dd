// Small operations on the cursor position and the line buffer.
#pragma once

#include <cstdint>

#include "text/zeile.h"

namespace editor {

struct Position {
  text::TextZeile* Zeile = nullptr;
  std::uint16_t Spalte = 1;
  std::uint16_t BildZeile = 1;
  std::uint32_t ZeilenNr = 1;
};

bool SpalteSichtbar();
bool Verschoben();
void VersatzAnpassen();
void LageMerken();
void PositionMerken(Position& p);
void PositionenOrdnen(Position& a, Position& b);
void PositionSetzen(const Position& p);
void Auffuellen();
std::uint16_t EinrueckTiefe();
void RechtsKuerzen();

// The length of the text in Puffer.
std::uint16_t PufferLaenge();

}  // namespace editor
