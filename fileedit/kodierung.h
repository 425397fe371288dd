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

// The letters of code page 437 beyond ASCII: the accented Latin ones
// (Ç to Ü, ƒ, á to º), ß and the Greek ones (α to δ, φ, ε).
constexpr std::string_view Cp437Buchstaben =
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9F"
    "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xED\xEE";

// Walks utf8 character by character: jedes gets each character with its
// bytes, and, as Ungueltig with its bytes, each byte or cut-off sequence
// that is not valid UTF-8.
constexpr char32_t Ungueltig = 0xFFFFFFFF;
using Utf8Zeichen = void (*)(char32_t u, std::string_view bytes, std::string& aus);
void Utf8Durchlaufen(std::string_view utf8, Utf8Zeichen jedes, std::string& aus);

// A text of the program, written as UTF-8, in code page 437 bytes; a
// character without one becomes '?'. Also for file names from outside.
std::string Cp437Text(std::string_view utf8);
// The other way: code page 437 bytes as UTF-8, as a file name typed in the
// program goes to the system.
std::string Utf8Text(std::string_view cp437);

// A name from outside for a message on the terminal (stderr), in UTF-8:
// its characters as they stand, but each control character (C0, DEL, C1)
// and each byte that is not valid UTF-8 as '?', so that none reaches the
// terminal as a control code. An empty name is shown as "".
std::string Sichtbar(std::string_view name);

}  // namespace fileedit
