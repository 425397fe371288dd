// A model of a terminal of 25 rows and the width of a capability set: it
// understands the ANSI forms the renderer sends (cursor addressing and
// motions, reverse index, SGR, ICH, DCH, ECH, clearing, cursor visibility,
// UTF-8 text with the delayed wrap in the last column) and reports every byte it does
// not expect: a control byte that no capability of the set contains, an
// unknown sequence, text that is not UTF-8 or is a C1 control, and every
// step whose effect differs among real terminals (a wrap or a scroll, a
// motion beyond an edge, a relative move or an edit while a wrap waits).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/bildausgabe.h"
#include "platform/fenster.h"

namespace fuzz {

class Modellterminal {
 public:
  explicit Modellterminal(const platform::Faehigkeiten& f);

  // Applies the bytes; the first fault, or empty.
  std::string Anwenden(const std::string& bytes);
  // Where the screen differs visibly from the picture, or empty. A blank
  // without inverse shows only its background.
  std::string Vergleichen(const platform::Bild& b) const;

 private:
  struct Zelle {
    char32_t Glyphe;
    platform::Sgr Stand;
  };

  std::string Steuerzeichen(unsigned char c);
  std::string Folge(const std::string& bytes, std::size_t& i);
  std::string Csi(char was, bool privat, const std::vector<int>& p);
  std::string Sgr(std::vector<int> p);
  std::string Text(const std::string& bytes, std::size_t& i);
  Zelle Leer() const;

  const platform::Faehigkeiten& F_;
  std::array<bool, 32> Erlaubt_{};  // control bytes of the set's capabilities
  std::vector<std::array<Zelle, platform::BildschirmHoehe>> Spalten_;
  int X_, Y_;
  bool Rand_ = false;  // in the last column, a wrap waiting
  bool Sichtbar_ = true;
  platform::Sgr Stand_;
};

}  // namespace fuzz
