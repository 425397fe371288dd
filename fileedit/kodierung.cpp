#include "fileedit/kodierung.h"

#include <array>
#include <cstring>

#include "platform/zeichensatz.h"

namespace fileedit {

namespace {

// Every glyph of the bytes from 128 on lies below this character.
constexpr char32_t GlyphenEnde = 0x2600;

struct Tafeln {
  std::array<std::uint8_t, GlyphenEnde> Byte{};  // character -> byte from 128 on
  std::array<Utf8Form, 256> Utf8{};              // byte -> its UTF-8
};

Tafeln Aufbauen() {
  Tafeln t;
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<std::uint8_t>(b);
    Utf8Form& f = t.Utf8[b];
    if (b < 128) {
      f = {{static_cast<char>(b)}, 1};
      continue;
    }
    const char32_t u = platform::Cp437ZuUnicode(c);
    if (u < GlyphenEnde) {
      t.Byte[u] = c;
    }
    std::string s;
    platform::Cp437AlsUtf8(c, s);
    s.copy(f.Bytes, sizeof f.Bytes);
    f.Laenge = static_cast<std::uint8_t>(s.size());
  }
  return t;
}

// Built once at program start from the platform's table (a constant there).
const Tafeln Tafel = Aufbauen();

// Sets the state for a lead byte; FALSE when b leads no sequence.
bool Beginnen(std::uint8_t b, char32_t& wert, int& rest, std::uint8_t& unten, std::uint8_t& oben) {
  unten = 0x80;
  oben = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    wert = b & 0x1Fu;
    rest = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    wert = b & 0x0Fu;
    rest = 2;
    if (b == 0xE0) {
      unten = 0xA0;  // no overlong form
    } else if (b == 0xED) {
      oben = 0x9F;  // no surrogate
    }
  } else if (b >= 0xF0 && b <= 0xF4) {
    wert = b & 0x07u;
    rest = 3;
    if (b == 0xF0) {
      unten = 0x90;
    } else if (b == 0xF4) {
      oben = 0x8F;  // nothing beyond U+10FFFF
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::uint8_t Cp437Von(char32_t u) {
  return u < GlyphenEnde ? Tafel.Byte[u] : 0;
}

const Utf8Form& Utf8Von(std::uint8_t b) {
  return Tafel.Utf8[b];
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
    if (((w | ((w - Einsen * 0x20) & ~w) | ((entf - Einsen) & ~entf)) & Hoch) != 0) {
      break;
    }
  }
  while (i < n && p[i] >= 0x20 && p[i] < 0x7F) {
    ++i;
  }
  return i;
}

Utf8Leser::Ergebnis Utf8Leser::Nehmen(std::uint8_t b) {
  if (Rest_ == 0) {
    if (b < 0x80) {
      Wert_ = b;
      return Zeichen;
    }
    return Beginnen(b, Wert_, Rest_, Unten_, Oben_) ? Weiter : Fehler;
  }
  if (b < Unten_ || b > Oben_) {
    Rest_ = 0;
    return Fehler;
  }
  Wert_ = Wert_ << 6 | (b & 0x3Fu);
  Unten_ = 0x80;
  Oben_ = 0xBF;
  return --Rest_ == 0 ? Zeichen : Weiter;
}

void Utf8Durchlaufen(std::string_view utf8, Utf8Zeichen jedes, std::string& aus) {
  Utf8Leser leser;
  std::size_t anfang = 0;  // of the character being read
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool mitten = leser.Mitten();
    switch (leser.Nehmen(static_cast<std::uint8_t>(utf8[i]))) {
      case Utf8Leser::Weiter:
        break;
      case Utf8Leser::Zeichen:
        jedes(leser.Wert(), utf8.substr(anfang, i + 1 - anfang), aus);
        anfang = i + 1;
        break;
      case Utf8Leser::Fehler:
        if (mitten) {
          --i;  // the byte begins anew
        }
        jedes(Ungueltig, utf8.substr(anfang, i + 1 - anfang), aus);
        anfang = i + 1;
        break;
    }
  }
  if (leser.Mitten()) {
    jedes(Ungueltig, utf8.substr(anfang), aus);
  }
}

std::string Cp437Text(std::string_view utf8) {
  std::string aus;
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
  std::string aus;
  Utf8Durchlaufen(
      name,
      [](char32_t u, std::string_view bytes, std::string& utf8) {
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

}  // namespace fileedit
