// The two encodings a file may have: code page 437 bytes as they stand, or
// UTF-8 whose characters are taken to their code page 437 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fileedit {

// The byte from 128 on whose glyph is u, or 0 when there is none. A
// character below 128 has none: in a UTF-8 file those bytes are ASCII.
std::uint8_t Cp437Von(char32_t u);

// How a code page 437 byte is written in a UTF-8 file: ASCII as it stands,
// a byte from 128 on as the UTF-8 of its glyph (two or three bytes).
struct Utf8Form {
  char Bytes[3];
  std::uint8_t Laenge;
};
const Utf8Form& Utf8Von(std::uint8_t b);

// The length of the run of printable ASCII (32 to 126) at p, at most n:
// the bytes that every reader and writer of a file passes on as they stand.
std::size_t DruckbarLauf(const char* p, std::size_t n);

// A text of the program, written as UTF-8, in code page 437 bytes; a
// character without one becomes '?'. Also for file names from outside.
std::string Cp437Text(std::string_view utf8);

}  // namespace fileedit
