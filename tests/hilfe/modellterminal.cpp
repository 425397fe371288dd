/*
 * Plays the bytes meant for a terminal onto a grid of cells and compares the result with a
 * picture. Anwenden splits the bytes into escape sequences, control bytes and text, and the
 * handler for each kind returns an empty string or the description of a fault, which ends the run.
 * Folge reads a sequence's parameters and hands them to Csi or CsiPrivat. The handlers share the
 * cursor, the waiting wrap, the unsure column, the current attributes and the scroll region. This
 * state lasts from call to call, so output must be applied in the order it was sent; Abweichung
 * reads it without changing it.
 */
#include "hilfe/modellterminal.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "hilfe/sichtbar.h"
#include "platform/zeichensatz.h"

namespace testhilfe {

namespace {

// What the terminal showed before, and what comes up from below the
// screen when the whole terminal scrolls.
constexpr char32_t Unbekannt = U'?';
// Bold, inverse and coloured, so that a cell the output failed to overwrite does not pass for a
// blank in the terminal's own colours.
constexpr platform::Sgr UnbekannteSgr{true, true, 3, 5};

// SGR of a colour 0..15, as 30 + n / 90 + n - 8 (basis 30) or 40 / 100.
bool Farbparameter(int p, int basis, int& farbe) {
  // With basis 30, 34 gives colour 4 and 94 gives 94 - 30 - 60 + 8 = 12; with basis 40, 101 gives
  // 9. For other parameters farbe stays as it was.
  if (p >= basis && p <= basis + 7) {
    farbe = p - basis;
    return true;
  }
  if (p >= basis + 60 && p <= basis + 67) {
    farbe = p - basis - 60 + 8;
    return true;
  }
  return false;
}

// What each character shows as, worked out once: the soak compares whole
// pictures at every key.
const std::array<char32_t, 256>& Glyphen() {
  static const std::array<char32_t, 256> glyphen = [] {
    std::array<char32_t, 256> g;
    for (int c = 0; c < 256; ++c) {
      g[c] = platform::Cp437ZuUnicode(static_cast<std::uint8_t>(c));
    }
    return g;
  }();
  return glyphen;
}

std::string Beschreibung(const ModellTerminal::Zeichen& z) {
  char text[64];
  std::snprintf(text, sizeof text, "U+%04X %d/%d%s%s", static_cast<unsigned>(z.Glyphe),
                z.Stand.Vorder, z.Stand.Hinter, z.Stand.Fett ? "+bold" : "",
                z.Stand.Invers ? "+rev" : "");
  return text;
}

}  // namespace

ModellTerminal::Vorrat ModellTerminal::VorratAus(const platform::Faehigkeiten& f) {
  // Each capability is expanded once with sample parameters and joined into one string. The scan
  // below keeps control bytes and final bytes but no parameters, so the samples stand for all
  // values. Capabilities the set lacks are skipped before the call.
  std::string alle = (f.Cup ? f.Cup(0, 0) : "") + f.Cuf1 + f.Cub1 + f.Cuu1 + f.Ich1 + f.Dch1 +
                     f.Il1 + f.Dl1 + f.Ind + f.Ri + f.Sc + f.Rc + f.Sgr0 + f.Fett + f.Invers +
                     f.Loeschen + f.CursorAus + f.CursorAn;
  for (const auto* p :
       {&f.Cuf, &f.Cub, &f.Cuu, &f.Cud, &f.Ich, &f.Dch, &f.Ech, &f.Il, &f.Dl, &f.Setaf, &f.Setab}) {
    if (*p) {
      alle += (*p)(1);
    }
  }
  if (f.Csr) {
    alle += f.Csr(0, 1);
  }
  if (f.CsrGanz) {
    alle += f.CsrGanz();
  }
  Vorrat v;
  // CR and LF count as plain output and are accepted whatever the set contains.
  v.Steuerbytes['\r'] = v.Steuerbytes['\n'] = true;
  for (std::size_t i = 0; i < alle.size(); ++i) {
    const auto b = static_cast<unsigned char>(alle[i]);
    if (b < 32 && b != 0x1B) {
      v.Steuerbytes[b] = true;
    }
    if (b != 0x1B || i + 1 >= alle.size()) {
      continue;
    }
    if (alle[++i] != '[') {
      v.Esc += alle[i];
      continue;
    }
    // For ESC [ ? 2 5 l the index stands on the bracket: it skips two bytes, then the digits, and
    // notes l in CsiPrivat. ESC [ 1 ; 1 H skips one and notes H in Csi. The loop's own step then
    // passes the final byte.
    const bool privat = i + 1 < alle.size() && alle[i + 1] == '?';
    i += privat ? 2 : 1;
    while (i < alle.size() &&
           (std::isdigit(static_cast<unsigned char>(alle[i])) || alle[i] == ';')) {
      ++i;
    }
    if (i < alle.size()) {
      (privat ? v.CsiPrivat : v.Csi) += alle[i];
    }
  }
  return v;
}

// F_ is a copy, so the caller's set need not outlive the model. As WieXterm the cells keep their
// default glyph '?', by which a cell never written still shows up in the comparison.
ModellTerminal::ModellTerminal(const platform::Faehigkeiten& f, Strenge strenge, int hoehe,
                               bool rcMitSgr)
    : F_(f),
      Strenge_(strenge),
      Breite_(f.Breite),
      Hoehe_(hoehe),
      RcMitSgr_(rcMitSgr),
      Vorrat_(VorratAus(f)),
      Zellen_(hoehe, std::vector<Zeichen>(f.Breite)),
      Unten_(hoehe - 1) {
  // Translated ahead for all 256 attribute bytes, so that comparing a cell costs a table lookup.
  for (int a = 0; a < 256; ++a) {
    Farben_[a] = platform::SgrFuer(f, static_cast<std::uint8_t>(a));
  }
  if (!Streng()) {
    return;
  }
  // Whatever the terminal showed before: garbage, in garbage attributes,
  // and a scroll region if it has them.
  for (auto& zeile : Zellen_) {
    std::fill(zeile.begin(), zeile.end(), Zeichen{Unbekannt, UnbekannteSgr});
  }
  X_ = Breite_ / 2;
  Y_ = Hoehe_ / 2;
  Stand_ = platform::Sgr{true, false, 2, -1};
  // With 25 rows the region is rows 3 to 19, counted from 0. Ten rows are the least that leave it
  // two rows, 3 and 4. Output that relies on the full region without setting it first then goes
  // wrong here.
  if (f.Csr && Hoehe_ > 9) {
    Oben_ = 3;
    Unten_ = Hoehe_ - 6;
    GanzesTerminal_ = false;
  }
}

// The blank is made from Stand_ at the moment of the erase, so with BCE it matters whether a
// colour is set before or after erasing.
ModellTerminal::Zeichen ModellTerminal::Leer() const {
  if (!F_.Bce) {
    return Zeichen{U' ', platform::Sgr{}};
  }
  return Zeichen{U' ', Streng() ? platform::Sgr{false, false, -1, Stand_.Hinter} : Stand_};
}

// The handlers advance i past what they have consumed. After a fault the steps before it remain
// applied, and so may part of the faulty one; the grid is then no longer worth comparing.
std::string ModellTerminal::Anwenden(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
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
      // Up to 24 bytes before the fault and 24 from it on are quoted: a fault at byte 100 shows
      // bytes 76 to 123, one at byte 10 starts at 0.
      const std::size_t von = anfang < 24 ? 0 : anfang - 24;
      return fehler + " (byte " + std::to_string(anfang) + " in \"" +
             testhilfe::Sichtbar(bytes.substr(von, anfang - von)) + "[*]" +
             testhilfe::Sichtbar(bytes.substr(anfang, 24)) + "\")";
    }
  }
  return {};
}

std::string ModellTerminal::Steuerzeichen(unsigned char c) {
  // The range is tested first because DEL (0x7F) arrives here too and would index past the 32
  // entries of Steuerbytes.
  if (c >= 0x20 || !Vorrat_.Steuerbytes[c]) {
    return "control byte " + std::to_string(c) + " in no capability";
  }
  switch (c) {
    case '\r':
      X_ = 0;
      Rand_ = false;
      SpalteUnsicher_ = false;
      return {};
    case '\n':
      // The output turns it into CR LF unless it keeps the column.
      if (Streng()) {
        // In column 0 both readings of LF end in the same place, so the column stays sure. Once
        // unsure it remains so until CR, an absolute address, a new scroll region or the restoring
        // of a cursor saved with a sure column.
        SpalteUnsicher_ = SpalteUnsicher_ || (X_ != 0 && !F_.LfBehaeltSpalte);
      } else if (!F_.LfBehaeltSpalte) {
        X_ = 0;
      }
      return Index();
    case '\b':
      if (Streng() && (Rand_ || X_ == 0 || SpalteUnsicher_)) {
        return "BS at the edge or in an unsure column";
      }
      X_ = std::max(X_ - 1, 0);
      Rand_ = false;
      return {};
    case 0x0F:  // SI: the G0 character set, which it is already
      return {};
    default:
      return "control byte " + std::to_string(c) + " without an effect here";
  }
}

// Expects i on the ESC and leaves it behind the final byte on success. A sequence the model
// understands is still a fault if the set's capabilities do not contain it.
std::string ModellTerminal::Folge(const std::string& bytes, std::size_t& i) {
  if (i + 1 >= bytes.size()) {
    return "ESC at the end";
  }
  const char c = bytes[i + 1];
  i += 2;
  if (c != '[' && Vorrat_.Esc.find(c) == std::string::npos) {
    return std::string("ESC ") + c + " in no capability";
  }
  if (c == '(') {
    return i < bytes.size() && bytes[i++] == 'B' ? "" : "unknown sequence ESC (";
  }
  if (c == 'D') {
    return Index();
  }
  if (c == 'M') {
    return RueckIndex();
  }
  if (c == '7' || c == '8') {  // the cursor and the attributes saved, restored
    if (c == '7') {
      if (Streng() && Rand_) {
        return "ESC 7 while a wrap waits";
      }
      // The waiting wrap and the unsure column are saved as well, since they belong to the
      // position. ESC 8 without an earlier ESC 7 takes the defaults of Gemerkt_: home and plain
      // attributes.
      Gemerkt_ = Cursor{X_, Y_, Rand_, SpalteUnsicher_, Stand_};
    } else {
      X_ = Gemerkt_.X;
      Y_ = Gemerkt_.Y;
      Rand_ = Gemerkt_.Rand;
      SpalteUnsicher_ = Gemerkt_.SpalteUnsicher;
      // With RcMitSgr_ off the current attributes stay, which exposes output that counts on ESC 8
      // to bring them back.
      Stand_ = RcMitSgr_ ? Gemerkt_.Stand : Stand_;
    }
    return {};
  }
  if (c != '[') {
    return std::string("unknown sequence ESC ") + c;
  }
  const bool privat = i < bytes.size() && bytes[i] == '?';
  i += privat ? 1 : 0;
  std::vector<int> p;  // left out: 0
  int zahl = -1;       // the parameter being read; -1 before its first digit
  // The parameters "5;" give 5 and 0, ";7" gives 0 and 7, and none at all leaves p empty, which
  // Sgr and Bereich tell apart from an explicit list.
  for (; i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'); ++i) {
    if (bytes[i] == ';') {
      p.push_back(std::max(zahl, 0));
      // Tested before the multiplication: the largest value that can arise is 100000 * 10 + 9, so
      // neither this nor the later additions to a cursor position overflow an int.
      zahl = -1;
    } else if (zahl > 100000) {
      return "parameter too large";
    } else {
      zahl = std::max(zahl, 0) * 10 + (bytes[i] - '0');
    }
  }
  if (zahl >= 0 || !p.empty()) {
    p.push_back(std::max(zahl, 0));
  }
  if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
    return "CSI without its final byte";
  }
  const char was = bytes[i++];
  if ((privat ? Vorrat_.CsiPrivat : Vorrat_.Csi).find(was) == std::string::npos) {
    return std::string(privat ? "CSI ? " : "CSI ") + was + " in no capability";
  }
  return privat ? CsiPrivat(was, p) : Csi(was, p);
}

// The cursor's visibility; its blinking and shape (CSI ? 12 h, the Linux
// console's CSI ? n c) change nothing here.
std::string ModellTerminal::CsiPrivat(char was, const std::vector<int>& p) {
  if (p.size() == 1 && was == 'c') {
    return {};
  }
  if (p.size() != 1 || (was != 'h' && was != 'l') || (p[0] != 25 && p[0] != 12)) {
    return std::string("unknown sequence CSI ? ") + was;
  }
  if (p[0] == 25) {
    Sichtbar_ = was == 'h';
  }
  return {};
}

// The checks come before any change to the grid or position: first the waiting wrap, then the
// unsure column. Of the sequences allowed during a wrap under JedesTerminal, H and a valid r place
// the cursor anew and end the wait, while J and m leave it pending.
std::string ModellTerminal::Csi(char was, const std::vector<int>& p) {
  const std::string name = std::string("CSI ") + was;
  if ((was == 'h' || was == 'l') && p.size() == 1 && p[0] == 34) {
    return {};  // screen's cursor shape
  }
  if (Streng()) {
    // While a wrap waits, only these do alike on every terminal.
    if (Rand_ && std::string_view("HJmr").find(was) == std::string_view::npos) {
      return name + " while a wrap waits";
    }
  } else if (std::string_view("mX@P").find(was) == std::string_view::npos) {
    Rand_ = false;  // an xterm forgets the waiting wrap at all others
  }
  // J from the cursor on depends on the column, J with 2 clears everything and does not. A, B, L
  // and M work on rows and stay allowed.
  const bool spaltenweise = std::string_view("CD@PX").find(was) != std::string_view::npos ||
                            (was == 'J' && (p.empty() || p[0] == 0));
  if (SpalteUnsicher_ && spaltenweise) {
    return name + " in an unsure column";
  }
  // A count left out or 0 means 1, so CSI C and CSI 0 C both move one column. J reads p itself,
  // because there 0 is a choice of its own.
  const int n = p.empty() || p[0] == 0 ? 1 : p[0];
  auto& zeile = Zellen_[Y_];
  switch (was) {
    case 'H': {
      const int y = n, x = p.size() < 2 || p[1] == 0 ? 1 : p[1];
      if (p.size() > 2 || y > Hoehe_ || x > Breite_) {
        return "cursor address outside: " + std::to_string(y) + ";" + std::to_string(x);
      }
      // Addresses count from 1, the grid from 0: CSI 5;10 H gives Y_ 4 and X_ 9.
      Y_ = y - 1;
      X_ = x - 1;
      Rand_ = false;
      SpalteUnsicher_ = false;
      return {};
    }
    case 'A':
    case 'B':
    case 'C':
    case 'D':
      return Bewegen(was, n);
    case 'J': {
      const int art = p.empty() ? 0 : p[0];
      if (p.size() > 1 || (art != 0 && art != 2)) {
        return "CSI " + std::to_string(art) + " J";
      }
      for (int y = art == 2 ? 0 : Y_; y < Hoehe_; ++y) {
        // The cursor's row is cleared from X_ on, the rows below it from their first column. The
        // cursor itself does not move.
        const int von = art == 2 || y > Y_ ? 0 : X_;
        std::fill(Zellen_[y].begin() + von, Zellen_[y].end(), Leer());
      }
      return {};
    }
    case 'X':
      std::fill(zeile.begin() + X_, zeile.begin() + std::min(X_ + n, Breite_), Leer());
      return {};
    case '@':
      // Runs from the right so that a cell is read before it is overwritten. With 10 columns, X_ 2
      // and n 3, cell 9 takes cell 6, cell 5 takes cell 2, and cells 4 to 2 become blank.
      for (int k = Breite_ - 1; k >= X_; --k) {
        zeile[k] = k - n >= X_ ? zeile[k - n] : Leer();
      }
      return {};
    case 'P':
      // The mirror image, from the left: with 10 columns, X_ 2 and n 3, cell 2 takes cell 5, cell
      // 6 takes cell 9, and cells 7 to 9 become blank.
      for (int k = X_; k < Breite_; ++k) {
        zeile[k] = k + n < Breite_ ? zeile[k + n] : Leer();
      }
      return {};
    case 'm':
      return Sgr(p);
    case 'L':
    case 'M':
      return Zeilen(was, n);
    case 'r':
      return Bereich(p);
    default:
      return "unknown sequence " + name;
  }
}

// CUU, CUD, CUF, CUB. An xterm stops them at the edges, and at the
// region's margins those that start inside it.
std::string ModellTerminal::Bewegen(char was, int n) {
  const int y = Y_ + (was == 'A' ? -n : was == 'B' ? n : 0);
  const int x = X_ + (was == 'D' ? -n : was == 'C' ? n : 0);
  // A margin holds the cursor unless it already lies beyond it. With region 3 to 19 of 25 rows, a
  // move up from row 10 stops at 3 and one from row 1 at 0, but a move down from row 1 stops at
  // 19.
  const int oben = Y_ >= Oben_ ? Oben_ : 0, unten = Y_ <= Unten_ ? Unten_ : Hoehe_ - 1;
  if (Streng() && (y < oben || y > unten || x < 0 || x >= Breite_)) {
    return std::string("CSI ") + was + " beyond an edge or a margin";
  }
  Y_ = std::clamp(y, oben, unten);
  X_ = std::clamp(x, 0, Breite_ - 1);
  return {};
}

// The scroll region, at least two rows (an xterm takes the whole of a
// terminal of one row, and a bottom beyond it as its last row); without
// parameters the whole terminal. It homes the cursor.
std::string ModellTerminal::Bereich(const std::vector<int>& p) {
  const int oben = p.empty() || p[0] == 0 ? 1 : p[0];
  int unten = p.size() < 2 || p[1] == 0 ? Hoehe_ : p[1];
  if (!Streng()) {
    unten = std::min(unten, Hoehe_);
  }
  const bool ganz = !Streng() && oben == 1 && unten == Hoehe_;
  if (p.size() > 2 || (oben >= unten && !ganz) || unten > Hoehe_) {
    return "scroll region " + std::to_string(oben) + ".." + std::to_string(unten);
  }
  Oben_ = oben - 1;
  Unten_ = unten - 1;
  // CSI 1;25 r on 25 rows covers the same rows of the model but does not set this: on a higher
  // terminal that region ends at row 25, while CSI r reaches the real last row. Index, RueckIndex
  // and Zeilen depend on the difference.
  GanzesTerminal_ = p.empty();
  X_ = Y_ = 0;
  Rand_ = false;
  SpalteUnsicher_ = false;
  return {};
}

// The rows von to bis move by n (down when positive); the rows neu come in.
void ModellTerminal::Rollen(int von, int bis, int n, const Zeichen& neu) {
  // The order keeps a source row from being overwritten before it is copied. With von 3, bis 6 and
  // n 1, row 6 takes 5, 5 takes 4, 4 takes 3, and row 3 is filled. neu must not refer to a cell in
  // the moving rows.
  for (int k = 0; k <= bis - von; ++k) {
    const int y = n < 0 ? von + k : bis - k;
    if (y - n >= von && y - n <= bis) {
      Zellen_[y] = Zellen_[y - n];
    } else {
      std::fill(Zellen_[y].begin(), Zellen_[y].end(), neu);
    }
  }
}

// IND, and LF: a row down, at the region's bottom scrolling it up. The
// whole terminal may be higher than the model.
std::string ModellTerminal::Index() {
  if (Streng() && Rand_) {
    return "LF or IND while a wrap waits";
  }
  Rand_ = false;
  // Under JedesTerminal the model's last row may lie in the middle of a higher terminal, where LF
  // would not scroll, so that case goes to the fault below. The fault also covers the last row
  // beneath a region, which has no row to move to.
  if (Y_ == Unten_ && !(Streng() && GanzesTerminal_)) {
    Rollen(Oben_, Unten_, -1, Leer());
  } else if (Y_ == Unten_ || Y_ == Hoehe_ - 1) {
    return "LF or IND in the last row scrolls";
  } else {
    ++Y_;
  }
  return {};
}

// RI: a row up, at the region's top scrolling it down.
std::string ModellTerminal::RueckIndex() {
  if (Streng() && Rand_) {
    return "RI while a wrap waits";
  }
  Rand_ = false;
  if (Y_ == Oben_ && !(Streng() && GanzesTerminal_)) {
    Rollen(Oben_, Unten_, 1, Leer());
  } else if (Y_ == Oben_ || Y_ == 0) {
    return "RI in the first row scrolls";
  } else {
    --Y_;
  }
  return {};
}

// IL and DL at the cursor's row, within the scroll region. On the whole
// terminal the rows that come up are those below the screen. An xterm
// puts the cursor in the first column; others leave it where it is.
std::string ModellTerminal::Zeilen(char was, int n) {
  if (Y_ < Oben_ || Y_ > Unten_) {
    return std::string("CSI ") + was + " outside the scroll region";
  }
  // Limited to the rows left in the region: with its bottom at row 19 and the cursor in row 17, a
  // count of 10 becomes 3.
  const int k = std::min(n, Unten_ - Y_ + 1);
  const bool unbekannt = Streng() && was == 'M' && GanzesTerminal_;
  Rollen(Y_, Unten_, was == 'L' ? k : -k, unbekannt ? Zeichen{Unbekannt, UnbekannteSgr} : Leer());
  if (Streng()) {
    // X_ keeps its old value but must not be relied on until the column is sure again.
    SpalteUnsicher_ = true;
  } else {
    X_ = 0;
  }
  return {};
}

// Parameters act from left to right: 0;1;34;45 resets, then sets bold, foreground 4 and background
// 5. Codes that switch off a single attribute, such as 22 or 27, are faults, so bold and inverse
// end through a 0.
std::string ModellTerminal::Sgr(std::vector<int> p) {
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
      // 38;5;9 is one colour in three parameters; without the skip the 5 and the 9 would be read
      // as attributes. A shorter list or a colour above 15 ends in the fault below.
      k += 2;
    } else {
      return "SGR " + std::to_string(c);
    }
  }
  return {};
}

// One character in UTF-8, written at the cursor.
std::string ModellTerminal::Text(const std::string& bytes, std::size_t& i) {
  const auto b = static_cast<unsigned char>(bytes[i]);
  // Continuation bytes and lead bytes that occur in no valid UTF-8 (C0, C1, F5 and above) give 0.
  const int laenge = b < 0x80                   ? 1
                     : (b >= 0xC2 && b <= 0xDF) ? 2
                     : (b >= 0xE0 && b <= 0xEF) ? 3
                     : (b >= 0xF0 && b <= 0xF4) ? 4
                                                : 0;
  if (laenge == 0 || i + static_cast<std::size_t>(laenge) > bytes.size()) {
    return "no UTF-8";
  }
  // The mask keeps the lead byte's payload: 5 bits for two bytes, 4 for three, 3 for four. E2 94
  // 80 gives 2, then 0x94, then 0x2500.
  char32_t u = laenge == 1 ? b : (b & (0x7F >> laenge));
  for (int k = 1; k < laenge; ++k) {
    const auto f = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    if ((f & 0xC0) != 0x80) {
      return "no UTF-8";
    }
    u = u << 6 | (f & 0x3F);
  }
  // Indexed by length, the smallest code point that needs it. E0 80 AF decodes to 0x2F, below
  // 0x800, and is rejected as overlong, as are surrogates.
  constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kleinste[laenge] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
    return "no UTF-8";
  }
  if (u >= 0x80 && u <= 0x9F) {
    return "a C1 control as text";
  }
  // The wrap happens when the next character arrives, not when the last column is filled, so a row
  // can be written to its end without scrolling.
  if (Rand_) {
    if (Streng()) {
      return "text while a wrap waits";
    }
    if (Y_ == Hoehe_ - 1 || Y_ == Unten_) {
      return "the wrap in row " + std::to_string(Y_) + " scrolls";
    }
    Rand_ = false;
    X_ = 0;
    ++Y_;
  }
  if (SpalteUnsicher_) {
    return "text in an unsure column";
  }
  Zellen_[Y_][X_] = Zeichen{u, Stand_};
  if (X_ == Breite_ - 1) {
    // X_ stays on the last column, so X_ is a valid index even while the wrap waits.
    Rand_ = true;
  } else {
    ++X_;
  }
  i += static_cast<std::size_t>(laenge);
  return {};
}

std::string ModellTerminal::Zeile(int y) const {
  std::string aus;
  for (const Zeichen& z : Zellen_[y]) {
    const int c = platform::UnicodeZuCp437(z.Glyphe);
    aus += c < 0 ? '?' : static_cast<char>(c);
  }
  return aus;
}

std::string ModellTerminal::Zelleabweichung(const platform::Bild& bild, int x, int y) const {
  const Zeichen& ist = Zellen_[y][x];
  if (x >= bild.Breite()) {
    // The foreground and bold are ignored here, because they do not show on a blank.
    if (ist.Glyphe == U' ' && ist.Stand.Hinter < 0 && !ist.Stand.Invers) {
      return {};
    }
    return "cell " + std::to_string(x) + "," + std::to_string(y) +
           " right of the picture: " + Beschreibung(ist);
  }
  const platform::Zelle& z = bild.Zellen[y][x];
  const Zeichen soll{Glyphen()[z.Zeichen], Farben_[z.Attribut]};
  // Without inverse a blank shows only its background.
  const bool blank = Streng() && (soll.Glyphe == U' ' || soll.Glyphe == U'\u00A0') &&
                     !soll.Stand.Invers && !ist.Stand.Invers;
  // The glyph must agree in any case; blank loosens just the attributes. Under JedesTerminal a
  // space with foreground 7 on background 4 passes for one with foreground 15 on 4.
  if (ist.Glyphe == soll.Glyphe &&
      (blank ? ist.Stand.Hinter == soll.Stand.Hinter : ist.Stand == soll.Stand)) {
    return {};
  }
  return "cell " + std::to_string(x) + "," + std::to_string(y) + ": " + Beschreibung(ist) +
         " instead of " + Beschreibung(soll);
}

std::string ModellTerminal::Zeigen(const std::string& bytes, const platform::Bild& bild) {
  const std::string fehler = Anwenden(bytes);
  return fehler.empty() ? Abweichung(bild) : fehler;
}

std::string ModellTerminal::Abweichung(const platform::Bild& bild) const {
  const std::array<char32_t, 256>& glyphen = Glyphen();
  for (int y = 0; y < std::min(Hoehe_, bild.Hoehe()); ++y) {
    const std::vector<Zeichen>& zeile = Zellen_[y];
    for (int x = 0; x < Breite_; ++x) {
      // Most cells agree in all; the others take a closer look.
      const platform::Zelle& z = bild.Zellen[y][std::min(x, bild.Breite() - 1)];
      // Columns right of the picture fail the first test and go to Zelleabweichung; the clamped
      // index above merely keeps the access in range, which requires a picture at least one column
      // wide.
      if (x < bild.Breite() && zeile[x].Glyphe == glyphen[z.Zeichen] &&
          zeile[x].Stand == Farben_[z.Attribut]) {
        continue;
      }
      std::string fehler = Zelleabweichung(bild, x, y);
      // An empty result means that the looser rules accept the cell, and the search goes on.
      if (!fehler.empty()) {
        return fehler;
      }
    }
  }
  // A terminal without a way to hide the cursor always shows it.
  const bool sichtbar = bild.CursorSichtbar || F_.CursorAus.empty();
  if (Sichtbar_ != sichtbar) {
    return std::string("the cursor is ") + (Sichtbar_ ? "shown" : "hidden");
  }
  // The position of a cursor the picture hides is not compared, even if the terminal cannot hide
  // it.
  if (!bild.CursorSichtbar) {
    return {};
  }
  // A position outside the picture is compared as the nearest cell: column 80 of 80 counts as 79.
  const int x = std::clamp(bild.CursorX, 0, bild.Breite() - 1);
  const int y = std::clamp(bild.CursorY, 0, bild.Hoehe() - 1);
  if (SpalteUnsicher_) {
    return "the cursor's column is unsure";
  }
  // Under JedesTerminal a waiting wrap is a difference even at the right cell, while WieXterm
  // accepts it there.
  if ((Streng() && Rand_) || X_ != x || Y_ != y) {
    return "the cursor is at " + std::to_string(X_) + "," + std::to_string(Y_) +
           (Rand_ ? " at the edge" : "") + " instead of " + std::to_string(x) + "," +
           std::to_string(y);
  }
  return {};
}

}  // namespace testhilfe
