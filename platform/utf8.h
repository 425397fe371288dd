// Reading UTF-8, strictly: what counts as a character and what as a fault.
// Only the shortest form of a character is one, surrogates (U+D800 to
// U+DFFF) and anything beyond U+10FFFF are faults, and so is a continuation
// byte where none is due. The reader takes one byte at a time, so that a
// sequence may be cut by the end of any buffer; whether one is still
// incomplete at the very end the caller asks with Mitten().
#pragma once

#include <cstdint>

namespace platform {

class Utf8Leser {
 public:
  enum Ergebnis { Weiter, Zeichen, Fehler };
  // Weiter: the character is not complete yet; Zeichen: it is, in Wert();
  // Fehler: b does not go on a valid sequence. After a Fehler in the
  // middle of a sequence, b itself has not been read.
  Ergebnis Nehmen(std::uint8_t b);
  char32_t Wert() const { return Wert_; }
  bool Mitten() const { return Rest_ > 0; }

 private:
  char32_t Wert_ = 0;
  int Rest_ = 0;                             // continuation bytes still to come
  std::uint8_t Unten_ = 0x80, Oben_ = 0xBF;  // range of the next continuation byte
};

}  // namespace platform
