#include "fileedit/kodierung.h"

#include <array>

#include "platform/zeichensatz.h"

namespace fileedit {

namespace {

// Every glyph of the bytes from 128 on lies below this character.
constexpr char32_t GlyphenEnde = 0x2600;

struct Tafeln {
  std::array<std::uint8_t, GlyphenEnde> Byte{};  // character -> byte from 128 on
  std::array<std::array<char, 3>, 128> Utf8{};   // byte - 128 -> its UTF-8
  std::array<std::uint8_t, 128> Utf8Laenge{};
};

const Tafeln& T() {
  static const Tafeln t = [] {
    Tafeln t;
    for (unsigned b = 128; b < 256; ++b) {
      const char32_t u = platform::Cp437ZuUnicode(static_cast<std::uint8_t>(b));
      if (u < GlyphenEnde) {
        t.Byte[u] = static_cast<std::uint8_t>(b);
      }
      std::string s;
      platform::Cp437AlsUtf8(static_cast<std::uint8_t>(b), s);
      for (std::size_t i = 0; i < s.size(); ++i) {
        t.Utf8[b - 128][i] = s[i];
      }
      t.Utf8Laenge[b - 128] = static_cast<std::uint8_t>(s.size());
    }
    return t;
  }();
  return t;
}

// Sets the state for a lead byte; FALSE when b leads no sequence.
bool Beginnen(std::uint8_t b, char32_t& wert, int& rest, std::uint8_t& unten,
              std::uint8_t& oben) {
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
  return u < GlyphenEnde ? T().Byte[u] : 0;
}

std::string_view Utf8Von(std::uint8_t b) {
  static const std::array<char, 128> ascii = [] {
    std::array<char, 128> a{};
    for (unsigned i = 0; i < 128; ++i) {
      a[i] = static_cast<char>(i);
    }
    return a;
  }();
  if (b < 128) {
    return {&ascii[b], 1};
  }
  return {T().Utf8[b - 128].data(), T().Utf8Laenge[b - 128]};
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

std::string Cp437Text(std::string_view utf8) {
  std::string aus;
  Utf8Leser leser;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool mitten = leser.Mitten();
    switch (leser.Nehmen(static_cast<std::uint8_t>(utf8[i]))) {
      case Utf8Leser::Weiter:
        break;
      case Utf8Leser::Zeichen: {
        const char32_t u = leser.Wert();
        const std::uint8_t b = Cp437Von(u);
        aus += u < 0x80 ? static_cast<char>(u) : b != 0 ? static_cast<char>(b) : '?';
        break;
      }
      case Utf8Leser::Fehler:
        aus += '?';
        if (mitten) {
          --i;  // the byte begins anew
        }
        break;
    }
  }
  if (leser.Mitten()) {
    aus += '?';
  }
  return aus;
}

}  // namespace fileedit
