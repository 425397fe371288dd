// Code page 437, the character set of everything inside the system, and its
// mapping to Unicode, which only the terminal sees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph of a code page 437 byte; the control codes 0-31 and 127 map to
// their pictures (☺ ☻ ♥ … ⌂), so no byte ever becomes a control character.
char32_t Cp437ZuUnicode(std::uint8_t zeichen);

// The glyph of a code page 437 byte as UTF-8, from a table made once.
std::string_view Cp437Utf8(std::uint8_t zeichen);

// Appends the glyph of a code page 437 byte to aus, as UTF-8.
inline void Cp437AlsUtf8(std::uint8_t zeichen, std::string& aus) {
  if (zeichen >= 0x20 && zeichen < 0x7F) {
    aus.push_back(static_cast<char>(zeichen));  // printable ASCII is itself
  } else {
    aus += Cp437Utf8(zeichen);
  }
}

// The code page 437 byte whose glyph is exactly the character (1 to 255;
// the blank is 32), or 0 when there is none.
std::uint8_t GlyphZuCp437(char32_t zeichen);

// The code page 437 byte that shows a typed character, or -1 when there is
// none: its glyph or one that looks the same (beta for sharp s), never a
// control code 0-31 or 127 for a control character.
int UnicodeZuCp437(char32_t zeichen);

}  // namespace platform
