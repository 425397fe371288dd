// A model of a terminal for the tests of what the renderer sends with
// real terminfo capabilities.
#pragma once

#include <string>
#include <vector>

#include "platform/bildausgabe.h"

namespace testhilfe {

// A terminal of breite x hoehe cells with automatic margins and the
// delayed wrap in the last column. It understands UTF-8 text, CR, LF, BS,
// SI, ESC ( B, ESC D, ESC M, ESC 7, ESC 8 and the CSI sequences for cursor
// moves, attributes, inserting, deleting and erasing characters, inserting
// and deleting lines, the scroll region, clearing and the cursor's modes.
// The scroll region stays until it is set again; LF, IND and RI scroll it
// at its margins, which also stop the cursor's moves up and down from
// inside it, and lines are inserted and deleted within it.
// Any other byte or sequence, an address outside the screen, lines
// inserted or deleted outside the region, a wrap that would scroll and
// anything that would scroll the whole screen fail the running test.
class ModellTerminal {
 public:
  struct Zeichen {
    char32_t Glyphe = U'?';  // never written
    platform::Sgr Stand;
    bool operator==(const Zeichen&) const = default;
  };

  // bce: erased cells take the current attributes; lfMitCr: LF reaches it
  // as CR LF, as the output's ONLCR makes it.
  ModellTerminal(int breite, int hoehe, bool bce, bool lfMitCr = false);

  void Anwenden(const std::string& bytes);

  const Zeichen& Bei(int x, int y) const { return Zellen_[y][x]; }
  // Row y as code page 437 bytes ('?' for a glyph without one).
  std::string Zeile(int y) const;
  int X() const { return X_; }
  int Y() const { return Y_; }
  bool Sichtbar() const { return Sichtbar_; }

  // The first cell that differs from the picture in glyph or attributes,
  // and the cursor if the picture shows it; empty when all agree.
  std::string Abweichung(const platform::Faehigkeiten& f, const platform::Bild& bild) const;

 private:
  std::size_t Folge(const std::string& bytes, std::size_t i);
  std::size_t Csi(const std::string& bytes, std::size_t i);
  std::size_t Text(const std::string& bytes, std::size_t i);
  void Sgr(std::vector<int> p);
  void Rollen(int von, int bis, int n);
  void Index();
  Zeichen Leer() const { return Zeichen{U' ', Bce_ ? Stand_ : platform::Sgr{}}; }

  int Breite_, Hoehe_;
  bool Bce_, LfMitCr_;
  std::vector<std::vector<Zeichen>> Zellen_;
  int X_ = 0, Y_ = 0;
  bool Rand_ = false;  // in the last column, waiting to wrap
  bool Sichtbar_ = true;
  platform::Sgr Stand_;
  int Oben_ = 0, Unten_;  // the scroll region
  int GemerktX_ = 0, GemerktY_ = 0;
  platform::Sgr GemerktStand_;
};

}  // namespace testhilfe
