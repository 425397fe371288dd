#include "platform/utf8.h"

namespace platform {

namespace {

// Sets the state for a lead byte; FALSE when b leads no sequence. The
// range of the first continuation byte keeps out the overlong forms, the
// surrogates and what lies beyond U+10FFFF.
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

}  // namespace platform
