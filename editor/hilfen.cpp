/*
 * Reads and adjusts the cursor, the window offset and the text of the current line, all held in
 * the one global EditorZustand. No length is stored: PufferLaenge counts up to the NUL at each
 * call, so a shortened or padded Puffer needs no further bookkeeping.
 */
#include "editor/hilfen.h"

#include <cstring>

#include "editor/sitzung.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

std::uint16_t PufferLaenge() {
  return static_cast<std::uint16_t>(std::strlen(EditorZustand.Puffer));
}

bool SpalteSichtbar() {
  const EditorZustandTyp& z = EditorZustand;
  return z.Versatz < z.Spalte && z.Spalte <= z.Versatz + z.Breite;
}

bool Verschoben() {
  const EditorZustandTyp& z = EditorZustand;
  return z.AltZeilenNr - z.AltBildZeile != z.ZeilenNr - z.BildZeile;
}

void VersatzAnpassen() {
  EditorZustandTyp& z = EditorZustand;
  if (z.Spalte <= z.Versatz) {
    z.Versatz = static_cast<std::uint16_t>(z.Spalte - 1);
  } else if (z.Spalte > z.Versatz + z.Breite) {
    // With Breite 80 and Spalte 81, Versatz becomes 1 and columns 2 to 81 show.
    z.Versatz = static_cast<std::uint16_t>(z.Spalte - z.Breite);
  }
}

void LageMerken() {
  EditorZustandTyp& z = EditorZustand;
  z.AltBildZeile = z.BildZeile;
  z.AltZeilenNr = z.ZeilenNr;
}

void PositionMerken(Position& p) {
  const EditorZustandTyp& z = EditorZustand;
  p = {z.AktZeile, z.Spalte, z.BildZeile, z.ZeilenNr};
}

void PositionenOrdnen(Position& a, Position& b) {
  if (a.ZeilenNr > b.ZeilenNr || (a.ZeilenNr == b.ZeilenNr && a.Spalte > b.Spalte)) {
    const Position t = a;
    a = b;
    b = t;
  }
}

void PositionSetzen(const Position& p) {
  EditorZustandTyp& z = EditorZustand;
  z.AktZeile = p.Zeile;
  z.ZeilenNr = p.ZeilenNr;
  z.BildZeile = p.BildZeile;
  z.Spalte = p.Spalte;
  text::ZeileHolen();
}

void Auffuellen() {
  EditorZustandTyp& z = EditorZustand;
  util::Pruefe(z.Spalte <= ZeilenGrenze + 1, " Auffuellen ");
  const std::uint16_t n = PufferLaenge();
  // With 3 characters and Spalte 6, two blanks fill Puffer[3] and Puffer[4], and the NUL goes to
  // Puffer[5].
  if (n + 1 < z.Spalte) {
    std::memset(z.Puffer + n, ' ', z.Spalte - 1 - n);
    z.Puffer[z.Spalte - 1] = '\0';
  }
}

std::uint16_t EinrueckTiefe() {
  const EditorZustandTyp& z = EditorZustand;
  std::uint16_t n = 0;
  // The NUL is no blank, so the count also ends with the text when the cursor stands behind it.
  while (n + 1 < z.Spalte && z.Puffer[n] == ' ') {
    ++n;
  }
  return n;
}

std::uint16_t LaengeOhneEndLeer() {
  const char* p = EditorZustand.Puffer;
  std::uint16_t n = PufferLaenge();
  while (n > 0 && p[n - 1] == ' ') {
    --n;
  }
  return n;
}

void RechtsKuerzen() {
  if (Aufrufer.EndLeerBehalten) {
    return;
  }
  const std::uint16_t n = LaengeOhneEndLeer();
  if (n < PufferLaenge()) {
    EditorZustand.Puffer[n] = '\0';
  }
}

}  // namespace editor
