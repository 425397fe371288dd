/*
 * Cuts, joins, copies, frees and links lines in the doubly linked list of a text. Changed text is
 * first assembled in local buffers, because Speichern frees the block it would otherwise be read
 * from. Neighbours are fetched before a line is freed or a link overwritten, and Verketten then
 * closes the chain in both directions.
 */
#include "text/listen.h"

#include <cstring>

#include "platform/speicher.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace text {

namespace {

using editor::EditorZustand;

}  // namespace

void ZeileTeilen(TextZeile* z, std::uint16_t spalte) {
  char vorn[editor::PufferGroesse];
  char hinten[editor::PufferGroesse];
  // Column 9 gives a cut of 8; column 0 counts as column 1, and a column behind the end cuts at
  // Laenge, leaving just the NUL for the new line.
  const std::uint16_t schnitt =
      util::Min(static_cast<std::uint16_t>(spalte > 0 ? spalte - 1 : 0), z->Laenge);
  std::memcpy(vorn, z->Text, schnitt);
  vorn[schnitt] = '\0';
  std::memcpy(hinten, z->Text + schnitt, z->Laenge - schnitt + std::size_t{1});
  Speichern(z, vorn);
  ZeileAnhaengen(z, hinten);
}

void ListeKopieren(TextZeile* nach, const TextZeile* von) {
  for (; von != nullptr; von = von->Naechste) {
    if (!platform::Verfuegbar(editor::SpeicherReserve)) {
      util::Warnen(0);
      return;
    }
    ZeileAnhaengen(nach, von->Text);
    nach = nach->Naechste;
  }
}

void ZeilenLoeschen(TextZeile* von, TextZeile* bis) {
  if (von == nullptr || von->Vorige == nullptr || bis == nullptr || bis->Naechste == nullptr) {
    util::Fehler("ZeilenLoeschen ");
  }
  TextZeile* v = von->Vorige;
  TextZeile* n = bis->Naechste;
  TextZeile* p = von;
  while (p != bis && p != nullptr) {
    TextZeile* t = p->Naechste;
    ZeileFreigeben(p);
    p = t;
  }
  // The loop leaves bis unfreed, so reaching it proves that the run was connected.
  util::Pruefe(p == bis, "ZeilenLoeschen");
  ZeileFreigeben(bis);
  Verketten(v, n);
}

bool VerbindenMoeglich(const TextZeile* z) {
  if (z == nullptr || z->Naechste == nullptr) {
    return false;
  }
  std::uint16_t k = 0;
  util::LeerLaenge(z->Naechste, 0, k);
  // The sum is computed as int, so two long lines cannot wrap around: 600 + 401 - 1 = 1000 still
  // fits.
  return z->Laenge + z->Naechste->Laenge - k <= editor::ZeilenGrenze;
}

void ZeilenVerbinden(TextZeile* z) {
  if (z == nullptr || z->Naechste == nullptr) {
    util::Warnen(2);
    return;
  }
  TextZeile* n = z->Naechste;
  TextZeile* nn = n->Naechste;
  if (!VerbindenMoeglich(z)) {
    return;
  }
  // The following line's leading blanks are dropped.
  std::uint16_t k = 0;
  util::LeerLaenge(n, 0, k);
  char puffer[editor::PufferGroesse];
  std::memcpy(puffer, z->Text, z->Laenge);
  std::memcpy(puffer + z->Laenge, n->Text + k, n->Laenge - k + std::size_t{1});
  Speichern(z, puffer);
  ZeileFreigeben(n);
  Verketten(z, nn);
}

void ZeileEntfernen(TextZeile*& z) {
  if (z == nullptr) {
    return;
  }
  TextZeile* zeile = z;
  if (zeile->Naechste == nullptr) {
    // Appending first guarantees that n below is not null.
    ZeileAnhaengen(zeile, EditorZustand.LeerText);
  }
  TextZeile* v = zeile->Vorige;
  TextZeile* n = zeile->Naechste;
  ZeileFreigeben(zeile);
  Verketten(v, n);
  z = n;
  if (n->Vorige == nullptr) {
    EditorZustand.ErsteZeile = n;
  }
}

void ListeEinhaengen(TextZeile* nach, TextZeile* liste) {
  // The successor must be read before Verketten overwrites nach->Naechste.
  TextZeile* n = nach != nullptr ? nach->Naechste : EditorZustand.ErsteZeile;
  Verketten(nach, liste);
  TextZeile* letzte = liste;
  while (letzte->Naechste != nullptr) {
    letzte = letzte->Naechste;
  }
  Verketten(letzte, n);
  if (nach == nullptr) {
    EditorZustand.ErsteZeile = liste;
  }
}

}  // namespace text
