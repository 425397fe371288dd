// Small operations on the cursor position and the line buffer. They work on
// EditorZustand and draw nothing. The length of Puffer is that of its text
// up to the NUL; column k is Puffer[k - 1].
#pragma once

#include <cstdint>

#include "text/zeile.h"

namespace editor {

// A saved cursor position. Positions are ordered by ZeilenNr, then Spalte.
struct Position {
  text::TextZeile* Zeile = nullptr;
  std::uint16_t Spalte = 1;
  std::uint16_t BildZeile = 1;
  std::uint32_t ZeilenNr = 1;
};

// TRUE when the cursor column is shown: Versatz < Spalte <= Versatz + Breite.
bool SpalteSichtbar();
// TRUE when another line stands in the first text row than when LageMerken
// (or the full redraw) last recorded the cursor.
bool Verschoben();
// Makes the cursor column visible with the least change of Versatz.
void VersatzAnpassen();
// Records BildZeile and ZeilenNr for Verschoben; due after every full
// redraw and every refresh.
void LageMerken();
// p := the cursor now: AktZeile, Spalte, BildZeile, ZeilenNr.
void PositionMerken(Position& p);
// Exchanges a and b when a stands behind b; equal positions stay.
void PositionenOrdnen(Position& a, Position& b);
// The cursor := p, then ZeileHolen. Puffer is not stored into the line it
// leaves: the caller calls ZeileSichern first when Puffer may differ from
// that line. p must be a position in the text, its numbers p.Zeile's own.
void PositionSetzen(const Position& p);
// Pads Puffer with blanks up to the column before the cursor; a longer text
// stays. A cursor column above ZeilenGrenze + 1 ends the program
// (" Auffuellen ").
void Auffuellen();
// The blanks at the start of Puffer, counting only the columns before the
// cursor.
std::uint16_t EinrueckTiefe();
// Removes the blanks at the end of Puffer, unless the embedding program
// keeps them (Einbettung::EndLeerBehalten).
void RechtsKuerzen();

// The length of the text in Puffer; the same without its trailing blanks.
std::uint16_t PufferLaenge();
std::uint16_t LaengeOhneEndLeer();

}  // namespace editor
