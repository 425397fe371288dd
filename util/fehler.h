// Fatal errors, assertions, warnings and the small helpers every part uses.
#pragma once

#include <cstdint>

namespace text {
struct TextZeile;
}

namespace util {

std::uint16_t Min(std::uint16_t a, std::uint16_t b);
std::uint16_t Max(std::uint16_t a, std::uint16_t b);

// Writes "FEHLER: " and the message at the left of the last text row of
// the current window and ends the program with status 1.
[[noreturn]] void Fehler(const char* meldung);
void Pruefe(bool bedingung, const char* name);
// Records the warning number and rings the bell.
void Warnen(std::uint16_t nummer);
// a to z become A to Z; every other character comes back unchanged.
char Gross(char c);
// The run of blanks (LeerLaenge) or of non-blanks (WortLaenge) that starts
// at index von of the line's text; 0 at or behind its end.
void LeerLaenge(const text::TextZeile* zeile, std::uint16_t von, std::uint16_t& anzahl);
void WortLaenge(const text::TextZeile* zeile, std::uint16_t von, std::uint16_t& anzahl);

// The value of a code page 437 character, 0 to 255.
inline unsigned Code(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace util
