/*
 * Plays the bytes sent to a terminal onto a grid of cells and compares the grid with the picture
 * that was meant. Anwenden hands characters to Text and escape sequences to Folge, which passes on
 * to Csi and from there to Sgr; Text, Folge and Csi take an index and return that of the first
 * byte they did not use. They share the cursor, the pending wrap Rand_, the current attributes and
 * the scroll region, which stay as they are between calls. Abweichung then names the first
 * difference.
 */
#include "hilfe/modellterminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/zeichensatz.h"

namespace testhilfe {

using platform::BildschirmBreite;
using platform::BildschirmHoehe;

// The cells start as '?' and not as blanks, so a cell that was neither written nor erased differs
// from a picture with a space there. The scroll region starts as the whole screen.
ModellTerminal::ModellTerminal(int breite, int hoehe, bool bce, bool lfMitCr)
    : Breite_(breite),
      Hoehe_(hoehe),
      Bce_(bce),
      LfMitCr_(lfMitCr),
      Zellen_(hoehe, std::vector<Zeichen>(breite)),
      Unten_(hoehe - 1) {}

// The rows von to bis move by n (up when negative); the rows that come in
// are blank.
void ModellTerminal::Rollen(int von, int bis, int n) {
  // The copy runs in the direction that reads each source row before it is overwritten. With rows
  // 2 to 5 and n = -1, row 2 takes row 3, 3 takes 4, 4 takes 5, and row 5 becomes blank.
  if (n < 0) {
    for (int y = von; y <= bis; ++y) {
      Zellen_[y] = y - n <= bis ? Zellen_[y - n] : std::vector<Zeichen>(Breite_, Leer());
    }
  } else {
    // Downwards the walk starts at bis: with n = 1 row y reads row y - 1, which must still hold
    // its old content.
    for (int y = bis; y >= von; --y) {
      Zellen_[y] = y - n >= von ? Zellen_[y - n] : std::vector<Zeichen>(Breite_, Leer());
    }
  }
}

// Index (LF, ESC D): a row down; at the bottom of the scroll region the
// region scrolls up.
void ModellTerminal::Index() {
  if (Y_ == Unten_) {
    Rollen(Oben_, Unten_, -1);
  } else if (Y_ == Hoehe_ - 1) {
    ADD_FAILURE() << "LF in the last row scrolls";
  } else {
    ++Y_;
  }
  // Drops a pending wrap but keeps the column, so the next character lands in the last column of
  // the row reached.
  Rand_ = false;
}

void ModellTerminal::Anwenden(const std::string& bytes) {
  std::size_t i = 0;
  // Stops at the first failure, as the grid is no longer reliable after it and the rest would only
  // add follow-up messages. In a test that has already failed, nothing is applied at all.
  while (i < bytes.size() && !::testing::Test::HasFailure()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    ++i;
    switch (b) {
      case 0x1B:
        i = Folge(bytes, i);
        break;
      case '\r':
        X_ = 0;
        Rand_ = false;
        break;
      case '\n':
        X_ = LfMitCr_ ? 0 : X_;
        Index();
        break;
      case '\b':
        // X_ never goes past the last column, so from a pending wrap this leads to the column
        // before the last.
        X_ = std::max(X_ - 1, 0);
        Rand_ = false;
        break;
      case 0x0F:  // shift in: the character set stays G0
        break;
      default:
        if (b < 0x20 || b == 0x7F) {
          ADD_FAILURE() << "control byte " << static_cast<int>(b) << " at " << i - 1;
        } else {
          // i already stands behind b, so Text gets the index of the first byte of the character
          // again.
          i = Text(bytes, i - 1);
        }
    }
  }
}

// One character in UTF-8, written at the cursor.
std::size_t ModellTerminal::Text(const std::string& bytes, std::size_t i) {
  // The first byte gives the length and the smallest value that needs so many bytes. E2 94 80
  // starts with 2, becomes 94h with the second byte and 2500h with the third. ASCII keeps length 1
  // and skips the loop.
  const unsigned char b = static_cast<unsigned char>(bytes[i]);
  std::size_t laenge = 1;
  char32_t c = b;
  char32_t kleinste = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    laenge = 2;
    c = b & 0x1F;
    kleinste = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    laenge = 3;
    c = b & 0x0F;
    kleinste = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    laenge = 4;
    c = b & 0x07;
    kleinste = 0x10000;
  } else if (b >= 0x80) {
    ADD_FAILURE() << "no UTF-8 at " << i;
    return i + 1;
  }
  for (std::size_t k = 1; k < laenge; ++k) {
    // A byte missing at the end counts as 0 and is refused, so a character must arrive whole
    // within one call of Anwenden.
    const unsigned char f = i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
    if ((f & 0xC0) != 0x80) {
      ADD_FAILURE() << "broken UTF-8 at " << i;
      return i + k;
    }
    c = c << 6 | (f & 0x3F);
  }
  // Refuses values written with too many bytes (E0 80 80 gives 0, below 800h), surrogates, and the
  // control characters 80h to 9Fh.
  if (c < kleinste || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0x80 && c <= 0x9F)) {
    ADD_FAILURE() << "no character: U+" << std::hex << static_cast<unsigned>(c);
  }
  // The wrap is carried out only when a further character comes. A row filled to its end therefore
  // does not move the cursor down, and a CR or a cursor move in between cancels the wrap.
  if (Rand_) {
    Rand_ = false;
    X_ = 0;
    if (Y_ == Hoehe_ - 1 || Y_ == Unten_) {
      ADD_FAILURE() << "the wrap in row " << Y_ << " scrolls";
      return i + laenge;
    }
    ++Y_;
  }
  Zellen_[Y_][X_] = Zeichen{c, Stand_};
  // X_ stays on the last column and only Rand_ tells that it is full, so X_ remains a valid index
  // into the row.
  if (X_ == Breite_ - 1) {
    Rand_ = true;
  } else {
    ++X_;
  }
  return i + laenge;
}

// i is the byte behind ESC. No state of a half-read sequence is kept, so a sequence too must be
// complete within one call of Anwenden.
std::size_t ModellTerminal::Folge(const std::string& bytes, std::size_t i) {
  if (i >= bytes.size()) {
    ADD_FAILURE() << "ESC at the end";
    return i;
  }
  const char c = bytes[i];
  if (c == '[') {
    return Csi(bytes, i + 1);
  }
  // i + 1 may equal the size; compare then sees an empty piece, and the sequence ends as an
  // unknown one.
  if (c == '(' && bytes.compare(i + 1, 1, "B") == 0) {
    return i + 2;
  }
  if (c == 'M') {  // reverse index: a row up; at the top of the region it scrolls down
    if (Y_ == Oben_) {
      Rollen(Oben_, Unten_, 1);
    } else if (Y_ == 0) {
      ADD_FAILURE() << "ESC M in the first row scrolls";
    } else {
      --Y_;
    }
    Rand_ = false;
    return i + 1;
  }
  if (c == 'D') {
    Index();
    return i + 1;
  }
  if (c == '7') {  // save the cursor and the attributes
    // A pending wrap is not saved, and ESC 8 drops it. Without an earlier ESC 7, ESC 8 goes to 0,0
    // with default attributes.
    GemerktX_ = X_;
    GemerktY_ = Y_;
    GemerktStand_ = Stand_;
    return i + 1;
  }
  if (c == '8') {
    X_ = GemerktX_;
    Y_ = GemerktY_;
    Stand_ = GemerktStand_;
    Rand_ = false;
    return i + 1;
  }
  ADD_FAILURE() << "unknown sequence ESC " << c;
  return i + 1;
}

std::size_t ModellTerminal::Csi(const std::string& bytes, std::size_t i) {
  const bool privat = i < bytes.size() && bytes[i] == '?';
  i += privat ? 1 : 0;
  std::vector<int> p;  // -1: left out
  int zahl = -1;
  // A ';' closes a parameter, even an empty one: "5;7" gives {5, 7}, ";7" gives {-1, 7} and "5;"
  // gives {5, -1}. Without digits and ';' p stays empty, which Sgr relies on.
  for (;
       i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';');
       ++i) {
    if (bytes[i] == ';') {
      p.push_back(zahl);
      zahl = -1;
    } else {
      zahl = (zahl < 0 ? 0 : zahl * 10) + (bytes[i] - '0');
    }
  }
  if (zahl >= 0 || !p.empty()) {
    p.push_back(zahl);
  }
  if (i >= bytes.size()) {
    ADD_FAILURE() << "CSI without its final byte";
    return i;
  }
  const char was = bytes[i];
  const std::string name = std::string(privat ? "CSI ? " : "CSI ") + was;
  // A parameter left out and a 0 both take the default, so CSI 0 A moves by one row like CSI A.
  auto wert = [&p](std::size_t k, int standard) {
    return k < p.size() && p[k] > 0 ? p[k] : standard;
  };
  const int n = wert(0, 1);
  if (was == 'h' || was == 'l' || was == 'c') {
    // The cursor's visibility; its blinking and shape (CSI ? 12 h, the
    // Linux console's CSI ? n c, screen's CSI 34 h) change nothing here.
    const int modus = wert(0, 0);
    const bool form = privat ? (was == 'c' || modus == 12) : (was != 'c' && modus == 34);
    if (privat && was != 'c' && modus == 25) {
      Sichtbar_ = was == 'h';
    } else if (!form) {
      ADD_FAILURE() << name << " " << modus;
    }
    return i + 1;
  }
  if (privat) {
    ADD_FAILURE() << "unknown " << name;
    return i + 1;
  }
  // Attributes and edits within the row leave a pending wrap alone, so a colour change between the
  // last column and the next character does not lose it. The other sequences drop it.
  if (was != 'm' && was != 'X' && was != '@' && was != 'P') {
    Rand_ = false;
  }
  auto& zeile = Zellen_[Y_];
  switch (was) {
    case 'H':
      // Addresses count from 1, the grid from 0: CSI 5;10 H gives Y_ = 4 and X_ = 9. An address
      // too large is reported and still clamped, so the indices stay inside the grid.
      if (wert(0, 1) > Hoehe_ || wert(1, 1) > Breite_) {
        ADD_FAILURE() << "cursor address outside: " << wert(0, 1) << ";" << wert(1, 1);
      }
      Y_ = std::min(wert(0, 1), Hoehe_) - 1;
      X_ = std::min(wert(1, 1), Breite_) - 1;
      break;
    case 'A':  // the region's margins stop the moves that start inside it
      Y_ = std::max(Y_ - n, Y_ >= Oben_ ? Oben_ : 0);
      break;
    case 'B':
      Y_ = std::min(Y_ + n, Y_ <= Unten_ ? Unten_ : Hoehe_ - 1);
      break;
    case 'C':
      X_ = std::min(X_ + n, Breite_ - 1);
      break;
    case 'D':
      X_ = std::max(X_ - n, 0);
      break;
    case '@':
      // Goes from the right end so that each source is read before it is overwritten. At X_ = 2
      // with n = 3, cell 5 takes cell 2 and cells 2 to 4 become blank; what passes the edge is
      // lost.
      for (int k = Breite_ - 1; k >= X_; --k) {
        zeile[k] = k - n >= X_ ? zeile[k - n] : Leer();
      }
      break;
    case 'P':
      // The rest of the row moves left: in 80 columns with n = 2, cells 78 and 79 become blank.
      for (int k = X_; k < Breite_; ++k) {
        zeile[k] = k + n < Breite_ ? zeile[k + n] : Leer();
      }
      break;
    case 'X':
      std::fill(zeile.begin() + X_, zeile.begin() + std::min(X_ + n, Breite_), Leer());
      break;
    case 'J':
      // Neither form moves the cursor; form 0 erases from the cursor's own cell to the end of the
      // screen.
      if (wert(0, 0) == 2) {
        for (auto& z : Zellen_) {
          std::fill(z.begin(), z.end(), Leer());
        }
      } else if (wert(0, 0) == 0) {
        std::fill(zeile.begin() + X_, zeile.end(), Leer());
        for (int y = Y_ + 1; y < Hoehe_; ++y) {
          std::fill(Zellen_[y].begin(), Zellen_[y].end(), Leer());
        }
      } else {
        ADD_FAILURE() << "CSI " << wert(0, 0) << " J";
      }
      break;
    case 'm':
      Sgr(p);
      break;
    case 'r': {  // the scroll region, at least two rows or all; the cursor goes home
      // CSI 3;10 r gives rows 2 to 9, and without parameters the whole screen. The exception in
      // the test admits 0..0 on a screen of one row. A refused region leaves the old one in force,
      // but the cursor goes home all the same.
      const int oben = wert(0, 1) - 1, unten = std::min(wert(1, Hoehe_), Hoehe_) - 1;
      if (oben >= unten && !(oben == 0 && unten == Hoehe_ - 1)) {
        ADD_FAILURE() << "scroll region " << oben << ".." << unten;
      } else {
        Oben_ = oben;
        Unten_ = unten;
      }
      X_ = 0;
      Y_ = 0;
      break;
    }
    case 'L':
    case 'M':
      // Lines inserted or deleted at the cursor's row, inside the region.
      if (Y_ < Oben_ || Y_ > Unten_) {
        ADD_FAILURE() << name << " outside the scroll region";
      } else {
        // The count is capped at the rows from the cursor to the region's end: in row 8 with
        // Unten_ = 9, n = 5 becomes 2 and both rows turn blank. Rows above the cursor stay.
        Rollen(Y_, Unten_,
               was == 'L' ? std::min(n, Unten_ - Y_ + 1) : -std::min(n, Unten_ - Y_ + 1));
      }
      X_ = 0;
      break;
    default:
      ADD_FAILURE() << "unknown " << name;
  }
  return i + 1;
}

void ModellTerminal::Sgr(std::vector<int> p) {
  // An empty list means a reset, and so does a parameter left out: CSI ;1 m resets first and then
  // sets bold.
  if (p.empty()) {
    p.push_back(0);
  }
  for (std::size_t k = 0; k < p.size(); ++k) {
    const int c = p[k] < 0 ? 0 : p[k];
    if (c == 0) {
      Stand_ = platform::Sgr{};
    } else if (c == 1 || c == 22) {
      Stand_.Fett = c == 1;
    } else if (c == 7 || c == 27) {
      Stand_.Invers = c == 7;
    } else if (c == 10) {
      // the primary font
    } else if (c >= 30 && c <= 37) {
      Stand_.Vorder = c - 30;
    } else if (c >= 90 && c <= 97) {
      // Bright colours follow the eight basic ones, so 91 stores 9, the same number as 38;5;9.
      Stand_.Vorder = c - 90 + 8;
    } else if (c >= 40 && c <= 47) {
      Stand_.Hinter = c - 40;
    } else if (c >= 100 && c <= 107) {
      Stand_.Hinter = c - 100 + 8;
    } else if (c == 39 || c == 49) {
      (c == 39 ? Stand_.Vorder : Stand_.Hinter) = -1;
    } else if ((c == 38 || c == 48) && k + 2 < p.size() && p[k + 1] == 5) {
      (c == 38 ? Stand_.Vorder : Stand_.Hinter) = p[k + 2];
      // Skips the 5 and the colour number, which would otherwise count as codes of their own: the
      // last 7 of 38;5;7 would switch on reverse video.
      k += 2;
    } else {
      ADD_FAILURE() << "SGR " << c;
    }
  }
}

// Gives one byte per cell, so a position in the string is the column. y is not checked and must be
// a row of the screen.
std::string ModellTerminal::Zeile(int y) const {
  std::string aus;
  for (const Zeichen& z : Zellen_[y]) {
    const int c = platform::UnicodeZuCp437(z.Glyphe);
    aus += c < 0 ? '?' : static_cast<char>(c);
  }
  return aus;
}

namespace {

// Colours appear as foreground/background numbers, with -1 for the terminal's default.
std::string Beschreibung(const ModellTerminal::Zeichen& z) {
  return "U+" + std::to_string(z.Glyphe) + " " + std::to_string(z.Stand.Vorder) + "/" +
         std::to_string(z.Stand.Hinter) + (z.Stand.Fett ? "+bold" : "") +
         (z.Stand.Invers ? "+rev" : "");
}

}  // namespace

// Cells are compared first, then the cursor's visibility, then its position, so a message about
// the cursor means that the compared cells agree.
std::string ModellTerminal::Abweichung(const platform::Faehigkeiten& f,
                                       const platform::Bild& bild) const {
  // What each character and each PC colour shows as, worked out once per
  // picture: the soak compares a whole picture at every key.
  static const std::array<char32_t, 256> glyphen = [] {
    std::array<char32_t, 256> g;
    for (int c = 0; c < 256; ++c) {
      g[c] = platform::Cp437ZuUnicode(static_cast<std::uint8_t>(c));
    }
    return g;
  }();
  // Unlike the glyphs, the attributes depend on f, so this table cannot be kept from one call to
  // the next.
  std::array<platform::Sgr, 256> sgr;
  for (int a = 0; a < 256; ++a) {
    sgr[a] = platform::SgrFuer(f, static_cast<std::uint8_t>(a));
  }
  // Only the area common to both screens is compared; cells of a larger terminal outside the
  // picture are not looked at.
  const int hoehe = std::min(Hoehe_, BildschirmHoehe), breite = std::min(Breite_, BildschirmBreite);
  for (int y = 0; y < hoehe; ++y) {
    const std::vector<Zeichen>& zeile = Zellen_[y];
    for (int x = 0; x < breite; ++x) {
      const platform::Zelle& z = bild.Zellen[y][x];
      if (zeile[x].Glyphe != glyphen[z.Zeichen] || !(zeile[x].Stand == sgr[z.Attribut])) {
        const Zeichen soll{glyphen[z.Zeichen], sgr[z.Attribut]};
        return "cell " + std::to_string(x) + "," + std::to_string(y) + ": " +
               Beschreibung(zeile[x]) + " instead of " + Beschreibung(soll);
      }
    }
  }
  // A terminal without a way to hide the cursor always shows it.
  const bool sichtbar = bild.CursorSichtbar || f.CursorAus.empty();
  if (Sichtbar_ != sichtbar) {
    return std::string("the cursor is ") + (Sichtbar_ ? "shown" : "hidden");
  }
  // The position of a cursor the picture hides does not matter. A pending wrap goes unnoticed
  // here, as X_ is the last column with or without it.
  if (bild.CursorSichtbar && (X_ != bild.CursorX || Y_ != bild.CursorY)) {
    return "the cursor is at " + std::to_string(X_) + "," + std::to_string(Y_) + " instead of " +
           std::to_string(bild.CursorX) + "," + std::to_string(bild.CursorY);
  }
  return "";
}

}  // namespace testhilfe
