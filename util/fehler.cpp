/*
 * Ends the program on fatal errors, stores warnings and measures runs in a line. Pruefe fails
 * through Fehler, which never returns, so code behind it may rely on the condition; Warnen does
 * return. LeerLaenge and WortLaenge share one scan, Lauf.
 */
#include "util/fehler.h"

#include <string>

#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/konsole.h"
#include "zustand/textzeile.h"
#include "zustand/zustand.h"

namespace util {

std::uint16_t Min(std::uint16_t a, std::uint16_t b) {
  return a < b ? a : b;
}
std::uint16_t Max(std::uint16_t a, std::uint16_t b) {
  return a > b ? a : b;
}

void Fehler(const char* meldung) {
  const std::string text = std::string("FEHLER: ") + meldung;
  platform::CursorPositionieren(1, static_cast<std::uint16_t>(editor::EditorZustand.Hoehe + 1));
  platform::TextSchreiben(text.c_str());
  platform::ProgrammAbbruch(text);
}

void Pruefe(bool bedingung, const char* name) {
  if (!bedingung) {
    Fehler(name);
  }
}

void Warnen(std::uint16_t nummer) {
  // One number is kept: a second warning replaces a pending one.
  editor::EditorZustand.Fehlernummer = nummer;
  platform::TextSchreiben("\a");
}

char Gross(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

namespace {

// Counts from index von while the character is (blank) or is not a blank.
std::uint16_t Lauf(const text::TextZeile* zeile, std::uint16_t von, bool blank) {
  std::uint16_t n = 0;
  // The index counts from 0 and is checked before the character is read. With "ab  c", von 2 and
  // blank true, indexes 2 and 3 count, 'c' stops: 2.
  for (std::uint16_t i = von; i < zeile->Laenge && (zeile->Text[i] == ' ') == blank; ++i) {
    ++n;
  }
  return n;
}

}  // namespace

void LeerLaenge(const text::TextZeile* zeile, std::uint16_t von, std::uint16_t& anzahl) {
  anzahl = Lauf(zeile, von, true);
}

void WortLaenge(const text::TextZeile* zeile, std::uint16_t von, std::uint16_t& anzahl) {
  anzahl = Lauf(zeile, von, false);
}

}  // namespace util
