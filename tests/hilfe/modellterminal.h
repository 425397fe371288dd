// A model of a terminal for the tests and the fuzz targets of what the
// renderer sends: a terminal of the width of a capability set that
// understands UTF-8 text with the delayed wrap in the last column, CR, LF,
// BS, SI, ESC ( B, IND (ESC D), RI (ESC M), the cursor saved and restored
// (ESC 7, ESC 8) and the CSI sequences for cursor addressing and motions,
// attributes, inserting, deleting and erasing characters, inserting and
// deleting lines, the scroll region, clearing and the cursor's visibility
// and shape. The scroll region stays from picture to picture; LF, IND and
// RI scroll it at its margins, and lines are inserted and deleted within it.
//
// Whatever it does not expect is a fault: a control byte, an ESC sequence
// or a CSI sequence's final byte that no capability of the set contains,
// an unknown sequence or parameter, text that is not UTF-8 or is a C1
// control, an address outside the terminal, lines inserted or deleted
// outside the region, a region of one row, a scroll of the last or the
// first row outside the region and a wrap that would scroll.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/bildausgabe.h"

namespace testhilfe {

// How strictly the model takes what the terminal is sent.
enum class Strenge {
  // As an xterm does it: text in the last column wraps, motions stop at the
  // edges and at the region's margins, LF comes as CR LF unless the output
  // keeps the column, IL and DL go to the first column, erased cells take
  // all the current attributes (with BCE) and cells compare in all their
  // attributes. The terminal starts at home in its own colours, no cell
  // written yet, and the whole of it is the model's height.
  WieXterm,
  // Only what every terminal does alike; each step whose effect differs
  // among them is a fault too: a wrap, a scroll of the whole terminal (which
  // may be higher), a motion beyond an edge or a margin, a relative move or
  // an edit while a wrap waits, the cursor saved then, a region's bottom
  // beyond the terminal, and whatever needs the column where it is unsure:
  // after LF outside the first column (unless the output keeps LF from
  // turning into CR LF) and after lines inserted or deleted. Erased cells
  // take the background only (with BCE), and a blank without inverse shows
  // only its background. The terminal starts with whatever it showed
  // before: garbage in garbage attributes, the cursor in the middle, and a
  // scroll region a program left if the set has them.
  JedesTerminal,
};

class ModellTerminal {
 public:
  struct Zeichen {
    char32_t Glyphe = U'?';
    platform::Sgr Stand;
    bool operator==(const Zeichen&) const = default;
  };

  // The terminal has f.Breite columns and hoehe rows; rcMitSgr: restoring
  // the cursor restores the attributes too.
  ModellTerminal(const platform::Faehigkeiten& f, Strenge strenge,
                 int hoehe = platform::StandardHoehe, bool rcMitSgr = true);

  // Applies the bytes up to the first fault: its description with the
  // bytes around it, or empty.
  std::string Anwenden(const std::string& bytes);

  // The first cell that differs from the picture, a cell right of it that
  // is not blank in the terminal's own colours, or the cursor if the
  // picture shows it elsewhere; empty when all agree. Rows below the
  // picture are not looked at.
  std::string Abweichung(const platform::Bild& bild) const;

  // Anwenden, then Abweichung: the first fault or difference, or empty.
  std::string Zeigen(const std::string& bytes, const platform::Bild& bild);

  const Zeichen& Bei(int x, int y) const { return Zellen_[y][x]; }
  // Row y as code page 437 bytes ('?' for a glyph without one).
  std::string Zeile(int y) const;
  bool Sichtbar() const { return Sichtbar_; }

 private:
  // The cursor as ESC 7 saves it.
  struct Cursor {
    int X = 0, Y = 0;
    bool Rand = false, SpalteUnsicher = false;
    platform::Sgr Stand;
  };

  // What the capabilities of the set send: their control bytes and the
  // final bytes of their ESC and CSI sequences.
  struct Vorrat {
    std::array<bool, 32> Steuerbytes{};
    std::string Esc, Csi, CsiPrivat;
  };

  static Vorrat VorratAus(const platform::Faehigkeiten& f);
  bool Streng() const { return Strenge_ == Strenge::JedesTerminal; }
  std::string Steuerzeichen(unsigned char c);
  std::string Folge(const std::string& bytes, std::size_t& i);
  std::string Csi(char was, const std::vector<int>& p);
  std::string CsiPrivat(char was, const std::vector<int>& p);
  std::string Bewegen(char was, int n);
  std::string Bereich(const std::vector<int>& p);
  std::string Zeilen(char was, int n);
  std::string Sgr(std::vector<int> p);
  std::string Text(const std::string& bytes, std::size_t& i);
  std::string Index();
  std::string RueckIndex();
  void Rollen(int von, int bis, int n, const Zeichen& neu);
  Zeichen Leer() const;
  std::string Zelleabweichung(const platform::Bild& bild, int x, int y) const;

  platform::Faehigkeiten F_;
  Strenge Strenge_;
  int Breite_, Hoehe_;
  bool RcMitSgr_;
  Vorrat Vorrat_;
  std::array<platform::Sgr, 256> Farben_;  // what each PC attribute shows as
  std::vector<std::vector<Zeichen>> Zellen_;
  int X_ = 0, Y_ = 0;
  bool Rand_ = false;  // in the last column, a wrap waiting
  bool SpalteUnsicher_ = false;
  bool Sichtbar_ = true;
  platform::Sgr Stand_;
  int Oben_ = 0, Unten_;        // the scroll region
  bool GanzesTerminal_ = true;  // the region is the whole terminal, however high
  Cursor Gemerkt_;
};

}  // namespace testhilfe
