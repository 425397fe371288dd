/*
 * Plays the terminal's part for the renderer's bytes. Anwenden hands an ESC to Folge, other
 * control bytes to Steuerzeichen and the rest to Text; these move a cursor over a grid of cells or
 * return a fault in words, an empty string meaning success. Vergleichen then holds the grid
 * against the wanted picture. Cursor, attributes, scroll region and the flags Rand_ and
 * SpalteUnsicher_ persist between calls, so one object can follow a series of pictures.
 */
#include "modellterminal.h"

#include <algorithm>
#include <cstdio>

#include "platform/zeichensatz.h"
#include "pruefung.h"

namespace fuzz {

namespace {

constexpr int Hoehe = platform::BildschirmHoehe;
constexpr char32_t Blank = U' ', GeschuetztesBlank = U'\u00A0';

// What the terminal showed before, and what comes up from below the
// screen when the whole terminal scrolls.
constexpr char32_t Unbekannt = U'?';
// Inverse, so a cell left from before cannot pass as a blank; the renderer has to write or erase
// it unless the picture wants just this.
const platform::Sgr UnbekannteSgr{true, true, 3, 5};

// SGR of a colour 0..15, as 30 + n / 90 + n - 8 (basis 30) or 40 / 100.
bool Farbparameter(int p, int basis, int& farbe) {
  if (p >= basis && p <= basis + 7) {
    farbe = p - basis;
    return true;
  }
  // The bright half: with basis 30, 91 gives 91 - 30 - 60 + 8 = 9. Codes between the two ranges,
  // such as 38, leave farbe untouched.
  if (p >= basis + 60 && p <= basis + 67) {
    farbe = p - basis - 60 + 8;
    return true;
  }
  return false;
}

}  // namespace

// F_ is a reference, so the capability set must outlive the model. The cursor starts mid-screen
// with attributes already set, so output that counts on a home position or plain attributes goes
// wrong visibly.
Modellterminal::Modellterminal(const platform::Faehigkeiten& f)
    : F_(f), X_(f.Breite / 2), Y_(Hoehe / 2), Stand_{true, false, 2, -1} {
  // Whatever the terminal showed before: garbage, in garbage attributes,
  // and a scroll region if it has them.
  Spalten_.resize(static_cast<std::size_t>(f.Breite));
  for (auto& spalte : Spalten_) {
    spalte.fill(Zelle{Unbekannt, UnbekannteSgr});
  }
  // Without this capability the renderer could not undo a region, so the whole terminal stays in
  // force.
  if (f.Csr) {
    Oben_ = 3;
    Unten_ = Hoehe - 6;
    GanzesTerminal_ = false;
  }
  // CR and LF need no capability to name them; the other control bytes are collected from the
  // set's strings below.
  Erlaubt_['\r'] = Erlaubt_['\n'] = true;
  std::string alle = f.Cuf1 + f.Cub1 + f.Cuu1 + f.Sgr0 + f.Fett + f.Invers + f.Loeschen +
                     f.CursorAus + f.CursorAn + f.Cup(0, 0);
  // The count 1 is enough, since only the control bytes in the result matter. Forms the set lacks
  // are empty and are not called.
  for (const auto* p :
       {&f.Cuf, &f.Cub, &f.Cuu, &f.Cud, &f.Ich, &f.Dch, &f.Ech, &f.Setaf, &f.Setab}) {
    if (*p) {
      alle += (*p)(1);
    }
  }
  for (const char c : alle) {
    const auto b = static_cast<unsigned char>(c);
    // ESC stays out of the table because Anwenden sends it to Folge without asking there.
    if (b < 32 && b != 0x1B) {
      Erlaubt_[b] = true;
    }
  }
}

Modellterminal::Zelle Modellterminal::Leer() const {
  // Erased cells take the background only, and only with BCE.
  return Zelle{Blank, F_.Bce ? platform::Sgr{false, false, -1, Stand_.Hinter} : platform::Sgr{}};
}

// Nothing is kept of a partial sequence or character, so each must be complete within one call.
// Bytes before a fault have already taken effect.
std::string Modellterminal::Anwenden(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Folge may have moved i before it finds a fault, so the message needs the start.
    const std::size_t anfang = i;
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::string fehler;
    if (c == 0x1B) {
      fehler = Folge(bytes, i);
    } else if (c < 0x20 || c == 0x7F) {
      fehler = Steuerzeichen(c);
      ++i;
    } else {
      fehler = Text(bytes, i);
    }
    if (!fehler.empty()) {
      const std::size_t von = anfang < 24 ? 0 : anfang - 24;
      return fehler + " (Byte " + std::to_string(anfang) + " in \"" +
             Sichtbar(bytes.substr(von, anfang - von)) + "[*]" +
             Sichtbar(bytes.substr(anfang, 24)) + "\")";
    }
  }
  return {};
}

std::string Modellterminal::Steuerzeichen(unsigned char c) {
  // DEL comes here too; the range test must stand first, as the table has only 32 entries.
  if (c >= 32 || !Erlaubt_[c]) {
    return "Steuerbyte " + std::to_string(c) + " steht in keiner Faehigkeit";
  }
  switch (c) {
    case '\r':
      // CR makes the column certain again and drops a waiting wrap.
      X_ = 0;
      Rand_ = false;
      SpalteUnsicher_ = false;
      return {};
    case '\n':
      if (Rand_) {
        return "LF waehrend ein Umbruch wartet";
      }
      // The output may send it as CR LF.
      SpalteUnsicher_ = SpalteUnsicher_ || (X_ != 0 && !F_.LfBehaeltSpalte);
      return Index();
    case '\b':
      if (Rand_ || X_ == 0 || SpalteUnsicher_) {
        return "BS am Rand oder in unbestimmter Spalte";
      }
      --X_;
      return {};
    case 0x0F:  // SI: the G0 character set, which it is already
      return {};
    // A capability contains the byte, but the model would have to guess its effect, so it is a
    // fault as well.
    default:
      return "Steuerbyte " + std::to_string(c) + " ohne Wirkung im Modell";
  }
}

// Expects i on the ESC and leaves it behind the sequence on success. Near the end of bytes,
// compare sees a shorter piece and finds it unequal.
std::string Modellterminal::Folge(const std::string& bytes, std::size_t& i) {
  if (bytes.compare(i, 3, "\033(B") == 0) {
    i += 3;
    return {};
  }
  if (bytes.compare(i, 2, "\033M") == 0 || bytes.compare(i, 2, "\033D") == 0) {
    const bool rueck = bytes[i + 1] == 'M';
    i += 2;
    if (Rand_) {
      return rueck ? "RI waehrend ein Umbruch wartet" : "IND waehrend ein Umbruch wartet";
    }
    return rueck ? RueckIndex() : Index();
  }
  if (bytes.compare(i, 2, "\033[") != 0) {
    return "unbekannte ESC-Folge";
  }
  i += 2;
  const bool privat = i < bytes.size() && bytes[i] == '?';
  if (privat) {
    ++i;
  }
  std::vector<int> p;
  int zahl = -1;  // the parameter being read; -1 before its first digit
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
    if (bytes[i] == ';') {
      p.push_back(zahl < 0 ? 0 : zahl);
      zahl = -1;
    } else if (zahl > 100000) {
      return "Parameter zu gross";
    } else {
      zahl = (zahl < 0 ? 0 : zahl * 10) + (bytes[i] - '0');
    }
    ++i;
  }
  // An empty parameter becomes 0: "5;" gives {5, 0} and ";5" gives {0, 5}, while no parameter at
  // all leaves p empty, which Csi tells apart.
  if (zahl >= 0 || !p.empty()) {
    p.push_back(zahl < 0 ? 0 : zahl);
  }
  if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
    return "unvollstaendige Folge";
  }
  return Csi(bytes[i++], privat, p);
}

// n is the count of motions and edits, where a missing or zero parameter means 1. The tests before
// the switch settle the private forms, the waiting wrap and the unsure column for all cases
// together.
std::string Modellterminal::Csi(char was, bool privat, const std::vector<int>& p) {
  const int n = p.empty() || p[0] == 0 ? 1 : p[0];
  if (privat) {
    if (was == 'c' && p.size() == 1) {
      return {};  // the cursor's shape on the Linux console
    }
    if ((was != 'h' && was != 'l') || p.size() != 1 || (p[0] != 25 && p[0] != 12)) {
      return "unbekannte private Folge";
    }
    // Mode 12 is accepted without effect; only 25 changes what Vergleichen checks.
    if (p[0] == 25) {
      Sichtbar_ = was == 'h';
    }
    return {};
  }
  if ((was == 'h' || was == 'l') && p.size() == 1 && p[0] == 34) {
    return {};  // screen's cursor shape
  }
  // H and r place the cursor anew and so end the wait; J and m leave cursor and Rand_ as they are.
  if (Rand_ && was != 'H' && was != 'J' && was != 'm' && was != 'r') {
    return std::string("CSI ") + was + " waehrend ein Umbruch wartet";
  }
  // Clearing the whole screen, vertical motions and IL or DL do not depend on the column and pass.
  const bool spaltenweise = was == 'C' || was == 'D' || was == '@' || was == 'P' || was == 'X' ||
                            (was == 'J' && (p.empty() || p[0] == 0));
  if (SpalteUnsicher_ && spaltenweise) {
    return std::string("CSI ") + was + " in unbestimmter Spalte";
  }
  auto zelle = [&](int x) -> Zelle& { return Spalten_[static_cast<std::size_t>(x)][Y_]; };
  switch (was) {
    case 'H': {
      const int y = p.empty() || p[0] == 0 ? 1 : p[0];
      const int x = p.size() < 2 || p[1] == 0 ? 1 : p[1];
      if (p.size() > 2 || y > Hoehe || x > F_.Breite) {
        return "CUP ausserhalb des Schirms";
      }
      Y_ = y - 1;
      X_ = x - 1;
      Rand_ = false;
      SpalteUnsicher_ = false;
      return {};
    }
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
      const int dy = was == 'A' ? -n : was == 'B' ? n : 0;
      const int dx = was == 'D' ? -n : was == 'C' ? n : 0;
      // Margins stop a motion only from their inner side or across the region: with rows 3 to 19
      // as region, going up from row 5 to 2 is a fault, from row 1 to 0 is not.
      if (Y_ + dy < 0 || Y_ + dy >= Hoehe || X_ + dx < 0 || X_ + dx >= F_.Breite ||
          (Y_ >= Oben_ && Y_ + dy < Oben_) || (Y_ <= Unten_ && Y_ + dy > Unten_)) {
        return std::string("CSI ") + was + " ueber den Rand";
      }
      Y_ += dy;
      X_ += dx;
      return {};
    }
    case 'J':
      if (!p.empty() && p[0] != 0 && p[0] != 2) {
        return "ED mit unbekanntem Parameter";
      }
      for (int y = 0; y < Hoehe; ++y) {
        for (int x = 0; x < F_.Breite; ++x) {
          // ED 2 clears everything, ED 0 from the cursor's cell on; the cursor stays put in both.
          if (!p.empty() && p[0] == 2 ? true : (y > Y_ || (y == Y_ && x >= X_))) {
            Spalten_[static_cast<std::size_t>(x)][y] = Leer();
          }
        }
      }
      return {};
    case 'X':
      for (int x = X_; x < X_ + n && x < F_.Breite; ++x) {
        zelle(x) = Leer();
      }
      return {};
    case '@':
      // Right to left, so that each source cell is read before it is overwritten. With 80 columns,
      // X_ = 70 and n = 3, column 79 takes 76 and columns 70 to 72 become empty.
      for (int x = F_.Breite - 1; x >= X_; --x) {
        zelle(x) = x - n >= X_ ? zelle(x - n) : Leer();
      }
      return {};
    case 'P':
      // The mirror of ICH: the sources lie to the right, so the loop runs left to right.
      for (int x = X_; x < F_.Breite; ++x) {
        zelle(x) = x + n < F_.Breite ? zelle(x + n) : Leer();
      }
      return {};
    case 'm':
      return Sgr(p);
    case 'L':
    case 'M':
      return Zeilen(was, n);
    case 'r': {  // the scroll region, without parameters the whole terminal
      const int oben = p.empty() || p[0] == 0 ? 1 : p[0];
      const int unten = p.size() < 2 || p[1] == 0 ? Hoehe : p[1];
      if (p.size() > 2 || oben >= unten || unten > Hoehe) {
        return "ungueltiger Rollbereich";
      }
      Oben_ = oben - 1;
      Unten_ = unten - 1;
      // Explicit margins count as a region even when they span all rows of the screen, since the
      // terminal may be higher; only then may Index and RueckIndex scroll.
      GanzesTerminal_ = p.empty();
      X_ = Y_ = 0;  // it homes the cursor
      Rand_ = false;
      SpalteUnsicher_ = false;
      return {};
    }
    default:
      return std::string("unbekannte Folge CSI ") + was;
  }
}

// Rows von..bis moved by n (down when positive), the rows neu coming in.
void Modellterminal::Rollen(int von, int bis, int n, const Zelle& neu) {
  for (auto& spalte : Spalten_) {
    for (int k = 0; k <= bis - von; ++k) {
      // Starts at the end the rows move towards, so sources are still old when read: for n = -1,
      // row von takes von + 1 first and row bis gets neu last.
      const int y = n < 0 ? von + k : bis - k;
      spalte[y] = y - n >= von && y - n <= bis ? spalte[y - n] : neu;
    }
  }
}

// IND, and LF: down, at the region's bottom scrolling it up. The whole
// terminal may be higher than the screen.
std::string Modellterminal::Index() {
  // Below the region, the last row is a fault too: a higher terminal would move on out of sight
  // where another stays.
  if (Y_ == Unten_ && !GanzesTerminal_) {
    Rollen(Oben_, Unten_, -1, Leer());
  } else if (Y_ == Unten_ || Y_ == Hoehe - 1) {
    return "IND in der letzten Zeile rollt";
  } else {
    ++Y_;
  }
  return {};
}

// RI: up, at the region's top scrolling it down.
std::string Modellterminal::RueckIndex() {
  if (Y_ == Oben_ && !GanzesTerminal_) {
    Rollen(Oben_, Unten_, 1, Leer());
  } else if (Y_ == Oben_ || Y_ == 0) {
    return "RI in der ersten Zeile rollt";
  } else {
    --Y_;
  }
  return {};
}

// IL and DL at the cursor's row, within the scroll region. On the whole
// terminal the rows that come up are those below the screen. The column
// afterwards differs among terminals.
std::string Modellterminal::Zeilen(char was, int n) {
  if (Y_ < Oben_ || Y_ > Unten_) {
    return std::string("CSI ") + was + " ausserhalb des Rollbereichs";
  }
  // Rows past the lower margin do not count: from row 18 in a region ending at 19, n = 5 becomes
  // 2.
  const int k = std::min(n, Unten_ - Y_ + 1);
  const bool unbekannt = was == 'M' && GanzesTerminal_;
  Rollen(Y_, Unten_, was == 'L' ? k : -k, unbekannt ? Zelle{Unbekannt, UnbekannteSgr} : Leer());
  // Lasts until CR, CUP or a new scroll region sets the column.
  SpalteUnsicher_ = true;
  return {};
}

std::string Modellterminal::Sgr(std::vector<int> p) {
  // A bare CSI m is a reset, the same as CSI 0 m.
  if (p.empty()) {
    p.push_back(0);
  }
  for (std::size_t k = 0; k < p.size(); ++k) {
    const int c = p[k];
    int farbe = 0;
    if (c == 0) {
      Stand_ = platform::Sgr{};
    } else if (c == 1) {
      Stand_.Fett = true;
    } else if (c == 7) {
      Stand_.Invers = true;
    } else if (Farbparameter(c, 30, farbe)) {
      Stand_.Vorder = farbe;
    } else if (Farbparameter(c, 40, farbe)) {
      Stand_.Hinter = farbe;
    } else if ((c == 38 || c == 48) && k + 2 < p.size() && p[k + 1] == 5 && p[k + 2] < 16) {
      (c == 38 ? Stand_.Vorder : Stand_.Hinter) = p[k + 2];
      // Skips the two parameters used up: 38;5;9 sets foreground 9, as 91 does. Colours from 16 up
      // are a fault.
      k += 2;
    } else {
      return "SGR " + std::to_string(c) + " unbekannt";
    }
  }
  return {};
}

// All tests come before the cell is written, so on a fault grid, cursor and i are unchanged.
std::string Modellterminal::Text(const std::string& bytes, std::size_t& i) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  // Stray continuation bytes, C0, C1 and everything from F5 up get length 0.
  const int laenge = b < 0x80                   ? 1
                     : (b >= 0xC2 && b <= 0xDF) ? 2
                     : (b >= 0xE0 && b <= 0xEF) ? 3
                     : (b >= 0xF0 && b <= 0xF4) ? 4
                                                : 0;
  if (laenge == 0 || i + static_cast<std::size_t>(laenge) > bytes.size()) {
    return "kein UTF-8";
  }
  // Keeps the payload of the lead byte: for length 3 the mask is 0x7F >> 3 = 0x0F.
  char32_t u = laenge == 1 ? b : (b & (0x7F >> laenge));
  for (int k = 1; k < laenge; ++k) {
    const auto f = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    if ((f & 0xC0) != 0x80) {
      return "kein UTF-8";
    }
    u = u << 6 | (f & 0x3F);
  }
  // Smallest value by length, against overlong forms: E0 80 80 decodes to 0, below 0x800, and is
  // refused.
  constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kleinste[laenge] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
    return "kein UTF-8";
  }
  if (u >= 0x80 && u <= 0x9F) {
    return "C1-Steuerzeichen als Text";
  }
  if (Rand_ || SpalteUnsicher_) {
    return Rand_ ? "Text, waehrend ein Umbruch wartet" : "Text in unbestimmter Spalte";
  }
  Spalten_[static_cast<std::size_t>(X_)][Y_] = Zelle{u, Stand_};
  // The cursor stays on the last column with Rand_ set; more text before a repositioning is a
  // fault.
  if (X_ == F_.Breite - 1) {
    Rand_ = true;
  } else {
    ++X_;
  }
  i += static_cast<std::size_t>(laenge);
  return {};
}

// The terminal must be at least BildschirmBreite wide, since Spalten_ is indexed up to there;
// columns further right are not compared.
std::string Modellterminal::Vergleichen(const platform::Bild& b) const {
  for (int y = 0; y < Hoehe; ++y) {
    for (int x = 0; x < platform::BildschirmBreite; ++x) {
      const platform::Zelle& z = b.Zellen[y][x];
      const Zelle& ist = Spalten_[static_cast<std::size_t>(x)][y];
      const char32_t glyphe = platform::Cp437ZuUnicode(z.Zeichen);
      const platform::Sgr soll = platform::SgrFuer(F_, z.Attribut);
      // Forgives only bold and foreground, which do not show on a blank; glyph and background must
      // still match.
      const bool blank =
          (glyphe == Blank || glyphe == GeschuetztesBlank) && !soll.Invers && !ist.Stand.Invers;
      if (ist.Glyphe != glyphe ||
          (blank ? ist.Stand.Hinter != soll.Hinter : !(ist.Stand == soll))) {
        char gezeigt[96];
        std::snprintf(gezeigt, sizeof gezeigt,
                      "zeigt U+%04X fett %d invers %d Farben %d/%d, soll U+%04X %d %d %d/%d",
                      static_cast<unsigned>(ist.Glyphe), ist.Stand.Fett, ist.Stand.Invers,
                      ist.Stand.Vorder, ist.Stand.Hinter, static_cast<unsigned>(glyphe), soll.Fett,
                      soll.Invers, soll.Vorder, soll.Hinter);
        return "Zelle " + std::to_string(x) + "," + std::to_string(y) + ": " + gezeigt;
      }
    }
  }
  // A set that cannot hide the cursor is not held to it, and likewise for showing it below.
  if (!b.CursorSichtbar && !F_.CursorAus.empty() && Sichtbar_) {
    return "der Cursor ist nicht verborgen";
  }
  if (b.CursorSichtbar) {
    if (!F_.CursorAn.empty() && !Sichtbar_) {
      return "der Cursor ist nicht zu sehen";
    }
    // The picture's cursor may lie outside the screen; it is then expected at the nearest edge.
    const int x = std::clamp(b.CursorX, 0, platform::BildschirmBreite - 1);
    const int y = std::clamp(b.CursorY, 0, Hoehe - 1);
    if (SpalteUnsicher_) {
      return "die Spalte des Cursors ist unbestimmt";
    }
    // The right column is not enough while a wrap waits.
    if (Rand_ || X_ != x || Y_ != y) {
      return "der Cursor steht auf " + std::to_string(X_) + "," + std::to_string(Y_) +
             (Rand_ ? " am Rand" : "") + " statt auf " + std::to_string(x) + "," +
             std::to_string(y);
    }
  }
  return {};
}

}  // namespace fuzz
