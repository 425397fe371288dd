// The record of one line of a text. It stands below every layer that
// scans lines, so that the helpers of util/ can read a line without the
// line store.
#pragma once

#include <cstdint>

namespace text {

struct TextZeile {
  char* Text;           // Laenge characters and a NUL, Laenge + 1 bytes
  TextZeile* Naechste;  // none for the last line
  TextZeile* Vorige;    // none for the first line
  std::uint16_t Laenge;
};

}  // namespace text
