#include "editor/hilfen.h"

#include <cstring>

#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

EditorZustandTyp& Z() {
  return EditorZustand;
}

}  // namespace

std::uint16_t PufferLaenge() {
  return static_cast<std::uint16_t>(std::strlen(EditorZustand.Puffer));
}

bool SpalteSichtbar() {
  const EditorZustandTyp& z = Z();
  return z.Versatz < z.Spalte && z.Spalte <= z.Versatz + z.Breite;
}

bool Verschoben() {
  const EditorZustandTyp& z = Z();
  return z.AltZeilenNr - z.AltBildZeile != z.ZeilenNr - z.BildZeile;
}

void VersatzAnpassen() {
  EditorZustandTyp& z = Z();
  if (z.Spalte <= z.Versatz) {
    z.Versatz = static_cast<std::uint16_t>(z.Spalte - 1);
  } else if (z.Spalte > z.Versatz + z.Breite) {
    z.Versatz = static_cast<std::uint16_t>(z.Spalte - z.Breite);
  }
}

void LageMerken() {
  EditorZustandTyp& z = Z();
  z.AltBildZeile = z.BildZeile;
  z.AltZeilenNr = z.ZeilenNr;
}

void PositionMerken(Position& p) {
  const EditorZustandTyp& z = Z();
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
  EditorZustandTyp& z = Z();
  z.AktZeile = p.Zeile;
  z.ZeilenNr = p.ZeilenNr;
  z.BildZeile = p.BildZeile;
  z.Spalte = p.Spalte;
  text::ZeileHolen();
}

void Auffuellen() {
  EditorZustandTyp& z = Z();
  util::Pruefe(z.Spalte <= ZeilenGrenze + 1, " Auffuellen ");
  const std::uint16_t n = PufferLaenge();
  if (n + 1 < z.Spalte) {
    std::memset(z.Puffer + n, ' ', z.Spalte - 1 - n);
    z.Puffer[z.Spalte - 1] = '\0';
  }
}

std::uint16_t EinrueckTiefe() {
  const EditorZustandTyp& z = Z();
  std::uint16_t n = 0;
  while (n + 1 < z.Spalte && z.Puffer[n] == ' ') {
    ++n;
  }
  return n;
}

void RechtsKuerzen() {
  EditorZustandTyp& z = Z();
  std::size_t n = std::strlen(z.Puffer);
  const std::size_t laenge = n;
  while (n > 0 && z.Puffer[n - 1] == ' ') {
    --n;
  }
  if (n < laenge) {
    z.Puffer[n] = '\0';
  }
}

}  // namespace editor
