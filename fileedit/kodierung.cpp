/*
 * Converts between UTF-8 and code page 437 and finds stretches of plain ASCII quickly. A shared
 * walker splits UTF-8 into characters and invalid pieces and hands them to a callback, which
 * appends its own form to the output; the way back looks each byte up in a table built at program
 * start.
 */
#include "fileedit/kodierung.h"

#include <array>
#include <cstring>

#include "platform/utf8.h"
#include "platform/zeichensatz.h"

namespace fileedit {

namespace {

// The UTF-8 of every byte.
std::array<Utf8Form, 256> Aufbauen() {
  std::array<Utf8Form, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    Utf8Form& f = t[b];
    if (b < 128) {
      f = {{static_cast<char>(b)}, 1};
      continue;
    }
    std::string s;
    platform::Cp437AlsUtf8(static_cast<std::uint8_t>(b), s);
    // copy writes no NUL, so only the first Laenge bytes count.
    s.copy(f.Bytes, sizeof f.Bytes);
    f.Laenge = static_cast<std::uint8_t>(s.size());
  }
  return t;
}

// Built once at program start from the platform's table (a constant there).
const std::array<Utf8Form, 256> Tafel = Aufbauen();

}  // namespace

std::uint8_t Cp437Von(char32_t u) {
  const std::uint8_t b = platform::GlyphZuCp437(u);
  // A result below 0x80 is reported as 0, which is thus free to mean "none".
  return b >= 0x80 ? b : 0;
}

// Tafel is filled during static initialisation, so initialisers in other source files must not
// rely on it.
const Utf8Form& Utf8Von(std::uint8_t b) {
  return Tafel[b];
}

std::size_t DruckbarLauf(const char* p, std::size_t n) {
  // Eight at a time while no byte has the high bit, lies below 32 or is 127.
  constexpr std::uint64_t Einsen = 0x0101010101010101u;
  constexpr std::uint64_t Hoch = Einsen * 0x80;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    const std::uint64_t entf = w ^ (Einsen * 0x7F);
    // The high bit shows up for a byte from 128 on, for one below 32 (0x1F - 0x20 borrows) and for
    // 127, which the XOR turns into 0. A borrow can mark a higher byte wrongly, but only when a
    // lower one already matched. The loop below finds the exact place.
    if (((w | ((w - Einsen * 0x20) & ~w) | ((entf - Einsen) & ~entf)) & Hoch) != 0) {
      break;
    }
  }
  while (i < n && p[i] >= 0x20 && p[i] < 0x7F) {
    ++i;
  }
  return i;
}

void Utf8Durchlaufen(std::string_view utf8, Utf8Zeichen jedes, std::string& aus) {
  platform::Utf8Leser leser;
  std::size_t anfang = 0;  // of the character being read
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool mitten = leser.Mitten();
    switch (leser.Nehmen(static_cast<std::uint8_t>(utf8[i]))) {
      case platform::Utf8Leser::Weiter:
        break;
      case platform::Utf8Leser::Zeichen:
        jedes(leser.Wert(), utf8.substr(anfang, i + 1 - anfang), aus);
        anfang = i + 1;
        break;
      case platform::Utf8Leser::Fehler:
        // In C3 41 the error comes at 41: stepping back reports C3 alone, and 41 is then read
        // again as "A".
        if (mitten) {
          --i;  // the byte begins anew
        }
        jedes(Ungueltig, utf8.substr(anfang, i + 1 - anfang), aus);
        anfang = i + 1;
        break;
    }
  }
  // The text ended inside a character; its bytes go out as one invalid piece.
  if (leser.Mitten()) {
    jedes(Ungueltig, utf8.substr(anfang), aus);
  }
}

std::string Cp437Text(std::string_view utf8) {
  std::string aus;
  // The lambda captures nothing, as it must to become a plain function pointer; the output string
  // reaches it as an argument.
  Utf8Durchlaufen(
      utf8,
      [](char32_t u, std::string_view, std::string& cp437) {
        const std::uint8_t b = Cp437Von(u);
        cp437 += u < 0x80 ? static_cast<char>(u) : b != 0 ? static_cast<char>(b) : '?';
      },
      aus);
  return aus;
}

std::string Sichtbar(std::string_view name) {
  if (name.empty()) {
    return "\"\"";
  }
  std::string aus;
  Utf8Durchlaufen(
      name,
      [](char32_t u, std::string_view bytes, std::string& utf8) {
        // Tests the decoded value, so a C1 control written in two bytes is caught: C2 9B is 0x9B
        // and becomes one '?'.
        const bool steuer = u < 0x20 || (u >= 0x7F && u < 0xA0) || u == Ungueltig;
        if (steuer) {
          utf8 += '?';
        } else {
          utf8 += bytes;
        }
      },
      aus);
  return aus;
}

std::string Utf8Text(std::string_view cp437) {
  std::string aus;
  for (const char c : cp437) {
    const Utf8Form& f = Utf8Von(static_cast<std::uint8_t>(c));
    aus.append(f.Bytes, f.Laenge);
  }
  return aus;
}

}  // namespace fileedit
