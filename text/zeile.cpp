#include "text/zeile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "platform/speicher.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace text {

namespace {

using editor::EditorZustand;

// Copies n bytes; for the short texts of lines, without a call, in words
// of eight bytes, the last one overlapping the one before.
void Kopieren(char* ziel, const char* quelle, std::size_t n) {
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i) {
      ziel[i] = quelle[i];
    }
    return;
  }
  std::uint64_t wort;
  // With n = 20 the loop copies bytes 0 to 15 and the final word bytes 12 to 19. With n = 8 the
  // loop does nothing and the final word does it all.
  for (std::size_t i = 0; i + 8 < n; i += 8) {
    std::memcpy(&wort, quelle + i, 8);
    std::memcpy(ziel + i, &wort, 8);
  }
  std::memcpy(&wort, quelle + n - 8, 8);
  std::memcpy(ziel + n - 8, &wort, 8);
}

// A text block of exactly the characters of s before its NUL (at most
// the line limit) and the NUL.
char* TextBlock(const char* s, std::uint16_t& laenge) {
  const std::size_t n = strnlen(s, editor::ZeilenGrenze);
  char* block = static_cast<char*>(platform::Zuteilen(n + 1));
  Kopieren(block, s, n);
  block[n] = '\0';
  laenge = static_cast<std::uint16_t>(n);
  return block;
}

void TextFreigeben(TextZeile* z) {
  // The size handed back must equal the one TextBlock requested, so Text and Laenge may change
  // only together.
  platform::Freigeben(z->Text, z->Laenge + std::size_t{1});
}

// The lines changed since AenderungenVergessen, each once; Viele: more
// than there is room for.
struct Aenderungen {
  static constexpr std::size_t Platz = 32;
  std::array<const TextZeile*, Platz> Zeilen{};
  std::size_t Anzahl = 0;
  bool Viele = false;
};
Aenderungen Geaenderte;

void Notieren(const TextZeile* z) {
  Aenderungen& a = Geaenderte;
  if (Geaendert(z)) {
    return;
  }
  if (a.Anzahl == Aenderungen::Platz) {
    a.Viele = true;
    return;
  }
  a.Zeilen[a.Anzahl++] = z;
}

}  // namespace

void ZeileAnlegen(TextZeile*& zeile, const char* s) {
  TextZeile* neu = new (platform::Zuteilen(sizeof(TextZeile))) TextZeile{};
  neu->Text = TextBlock(s, neu->Laenge);
  zeile = neu;
  Notieren(neu);
}

void Verketten(TextZeile* a, TextZeile* b) {
  if (a != nullptr) {
    a->Naechste = b;
  }
  if (b != nullptr) {
    b->Vorige = a;
  }
}

void ZeileAnhaengen(TextZeile* z, const char* s) {
  TextZeile* alt = z->Naechste;
  TextZeile* neu = nullptr;
  ZeileAnlegen(neu, s);
  Verketten(z, neu);
  Verketten(neu, alt);
}

void Speichern(TextZeile* z, const char* s) {
  util::Pruefe(z != nullptr, "Speichern");
  // Storing the current line again when the cursor leaves it mostly
  // changes nothing, which is not noted.
  const bool gleich = strncmp(z->Text, s, editor::ZeilenGrenze) == 0;
  TextFreigeben(z);
  z->Text = TextBlock(s, z->Laenge);
  if (!gleich) {
    Notieren(z);
  }
}

bool Geaendert(const TextZeile* z) {
  const Aenderungen& a = Geaenderte;
  return a.Viele ||
         std::find(a.Zeilen.begin(), a.Zeilen.begin() + a.Anzahl, z) != a.Zeilen.begin() + a.Anzahl;
}

void AenderungenVergessen() {
  Geaenderte.Anzahl = 0;
  Geaenderte.Viele = false;
}

void ZeileInPuffer(const TextZeile* z) {
  std::memcpy(EditorZustand.Puffer, z->Text, z->Laenge + std::size_t{1});
}

void ZeileHolen() {
  ZeileInPuffer(EditorZustand.AktZeile);
}

void ZeileSichern() {
  Speichern(EditorZustand.AktZeile, EditorZustand.Puffer);
}

TextZeile* ObersteZeile() {
  TextZeile* p = EditorZustand.AktZeile;
  for (std::uint16_t i = 1; i < EditorZustand.BildZeile; ++i) {
    p = p->Vorige;
    util::Pruefe(p != nullptr, "top");
  }
  return p;
}

void ZeileFreigeben(TextZeile* z) {
  TextFreigeben(z);
  platform::Freigeben(z, sizeof(TextZeile));
}

void ListeFreigeben(TextZeile*& l) {
  while (l != nullptr) {
    TextZeile* n = l->Naechste;
    ZeileFreigeben(l);
    l = n;
  }
}

void VorigeZeile() {
  auto& z = EditorZustand;
  if (z.AktZeile->Vorige == nullptr) {
    return;
  }
  z.AktZeile = z.AktZeile->Vorige;
  --z.ZeilenNr;
  // In row 1 the row stays, and the window shows one line earlier instead.
  if (z.BildZeile > 1) {
    --z.BildZeile;
  }
}

void NaechsteZeile() {
  auto& z = EditorZustand;
  if (z.AktZeile->Naechste == nullptr) {
    return;
  }
  z.AktZeile = z.AktZeile->Naechste;
  ++z.ZeilenNr;
  if (z.BildZeile < z.Hoehe) {
    ++z.BildZeile;
  }
}

void ZurVorigenZeile() {
  // ZeileHolen overwrites Puffer, so unsaved input would be lost without this.
  ZeileSichern();
  VorigeZeile();
  ZeileHolen();
}

void ZurNaechstenZeile() {
  ZeileSichern();
  NaechsteZeile();
  ZeileHolen();
}

}  // namespace text
