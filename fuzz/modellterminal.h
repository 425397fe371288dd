// A model of a terminal of 25 rows and the width of a capability set: it
// understands the ANSI forms the renderer sends (cursor addressing and
// motions, index and reverse index, SGR, ICH, DCH, ECH, IL, DL, the scroll
// region, clearing, cursor visibility, UTF-8 text with the delayed wrap in
// the last column) and reports every byte it does not expect: a control
// byte that no capability of the set contains, an unknown sequence, text
// that is not UTF-8 or is a C1 control, and every step whose effect
// differs among real terminals (a wrap, a scroll of the whole terminal,
// which may be higher, a motion beyond an edge or a margin of the scroll
// region, a relative move or an edit while a wrap waits, or where the
// column is unsure: after LF outside the first column, unless the output
// keeps LF from turning into CR LF, and after lines inserted or deleted).
// The scroll region stays from picture to picture; at first it is one a
// program before left.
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
  std::string Index();
  std::string RueckIndex();
  std::string Zeilen(char was, int n);
  void Rollen(int von, int bis, int n, const Zelle& neu);
  Zelle Leer() const;

  const platform::Faehigkeiten& F_;
  std::array<bool, 32> Erlaubt_{};  // control bytes of the set's capabilities
  std::vector<std::array<Zelle, platform::BildschirmHoehe>> Spalten_;
  int X_, Y_;
  bool Rand_ = false;  // in the last column, a wrap waiting
  bool SpalteUnsicher_ = false;
  bool Sichtbar_ = true;
  platform::Sgr Stand_;
  int Oben_ = 0, Unten_ = platform::BildschirmHoehe - 1;  // the scroll region
  bool GanzesTerminal_ = true;                            // the region is the whole terminal
};

}  // namespace fuzz
