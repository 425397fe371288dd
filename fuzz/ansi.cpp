#include "ansi.h"

#include <string>

namespace fuzz {

namespace {

// Byte 0
constexpr std::uint8_t Farben8 = 1, Farben16 = 2;  // bits 0-1: none, 8, 16 (3: 16)
constexpr std::uint8_t Bce = 1 << 2;
constexpr std::uint8_t Cuf = 1 << 3, Cub = 1 << 4, Cuu = 1 << 5, Cud = 1 << 6;
constexpr std::uint8_t Ech = 1 << 7;
// Byte 1
constexpr std::uint8_t IchDchParameter = 1, IchDchSchritte = 2;  // bits 0-1 (3: parameter)
constexpr std::uint8_t Cuf1 = 1 << 2;
constexpr std::uint8_t Cub1Bs = 1 << 3, Cub1Csi = 2 << 3;  // bits 3-4 (3: BS)
constexpr std::uint8_t Cuu1 = 1 << 5;
// Bits 6-7: cursor visibility as xterm, the Linux console or screen, or none.
constexpr std::uint8_t CursorArt = 3 << 6;
constexpr std::uint8_t CursorXterm = 1 << 6, CursorLinux = 2 << 6, CursorScreen = 3 << 6;
// Byte 2: bits 0-1 the form of SGR 0 (as in xterm's, screen's, vt220's
// descriptions), bit 2 that of clearing, bit 3 the colours as 38;5;n, bit 4
// the single step up as reverse index (screen, tmux), bits 5-7 the columns
// beyond 80, in fours.
constexpr const char* Sgr0Formen[] = {"\033[m", "\033(B\033[m", "\033[m\017", "\033[m\033(B"};
constexpr std::uint8_t LoeschenOhne2 = 1 << 2;
constexpr std::uint8_t Farben256 = 1 << 3;
constexpr std::uint8_t Cuu1Ri = 1 << 4;
// Byte 3: lines inserted and deleted, the scroll region with IND and RI,
// IND as ESC D rather than LF, LF left alone by the output.
constexpr std::uint8_t IlDl = 1, Bereich = 1 << 1, IndEscD = 1 << 2, LfRoh = 1 << 3;

std::string Csi(int n, char was) {
  return "\033[" + std::to_string(n) + was;
}

platform::Parameter1 Parameter(char was) {
  return [was](int n) { return Csi(n, was); };
}

// Without the parameterised form, the single step repeated, as the
// terminal does it for such a description.
platform::Parameter1 Schritte(const char* schritt) {
  const std::string s = schritt;
  return [s](int n) {
    std::string aus;
    for (int i = 0; i < n; ++i) {
      aus += s;
    }
    return aus;
  };
}

// Colour n (0..15) as SGR: 30 + n or 90 + n - 8 (basis 30 or 40), or as
// 38;5;n.
platform::Parameter1 Farbe(int basis, bool form256) {
  if (form256) {
    return [basis](int n) {
      return "\033[" + std::to_string(basis + 8) + ";5;" + std::to_string(n) + "m";
    };
  }
  return [basis](int n) { return n < 8 ? Csi(basis + n, 'm') : Csi(basis + 60 + n - 8, 'm'); };
}

}  // namespace

platform::Faehigkeiten Ansi(const AnsiBytes& b) {
  platform::Faehigkeiten f;
  f.Cup = [](int y, int x) {
    return "\033[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  };
  struct Einstellig {
    std::uint8_t Bit;
    platform::Parameter1 platform::Faehigkeiten::*Feld;
    char Was;
  };
  for (const Einstellig& e : {Einstellig{Cuf, &platform::Faehigkeiten::Cuf, 'C'},
                              Einstellig{Cub, &platform::Faehigkeiten::Cub, 'D'},
                              Einstellig{Cuu, &platform::Faehigkeiten::Cuu, 'A'},
                              Einstellig{Cud, &platform::Faehigkeiten::Cud, 'B'},
                              Einstellig{Ech, &platform::Faehigkeiten::Ech, 'X'}}) {
    if (b[0] & e.Bit) {
      f.*e.Feld = Parameter(e.Was);
    }
  }
  if (b[1] & IchDchParameter) {
    f.Ich = Parameter('@');
    f.Dch = Parameter('P');
  } else if (b[1] & IchDchSchritte) {
    f.Ich = Schritte("\033[@");
    f.Dch = Schritte("\033[P");
  }
  if (b[1] & Cuf1) {
    f.Cuf1 = "\033[C";
  }
  f.Cub1 = (b[1] & Cub1Bs) ? "\b" : (b[1] & Cub1Csi) ? "\033[D" : "";
  if (b[1] & Cuu1) {
    f.Cuu1 = (b[2] & Cuu1Ri) ? "\033M" : "\033[A";
  }
  switch (b[1] & CursorArt) {
    case CursorXterm:
      f.CursorAus = "\033[?25l";
      f.CursorAn = "\033[?12l\033[?25h";
      break;
    case CursorLinux:
      f.CursorAus = "\033[?25l\033[?1c";
      f.CursorAn = "\033[?25h\033[?0c";
      break;
    case CursorScreen:
      f.CursorAus = "\033[?25l";
      f.CursorAn = "\033[34h\033[?25h";
      break;
  }
  f.Sgr0 = Sgr0Formen[b[2] & 3];
  f.Fett = "\033[1m";
  f.Invers = "\033[7m";
  f.Loeschen = (b[2] & LoeschenOhne2) ? "\033[H\033[J" : "\033[H\033[2J";
  f.Farben = (b[0] & Farben16) ? 16 : (b[0] & Farben8) ? 8 : 0;
  f.Bce = (b[0] & Bce) != 0;
  f.Breite = 80 + 4 * (b[2] >> 5);
  if (b[3] & IlDl) {
    f.Il = Parameter('L');
    f.Dl = Parameter('M');
    f.Il1 = "\033[L";
    f.Dl1 = "\033[M";
  }
  if (b[3] & Bereich) {
    f.Csr = [](int oben, int unten) {
      return "\033[" + std::to_string(oben + 1) + ';' + std::to_string(unten + 1) + 'r';
    };
    f.CsrGanz = [] { return std::string("\033[r"); };
    f.Ind = (b[3] & IndEscD) ? "\033D" : "\n";
    f.Ri = "\033M";
  }
  f.LfBehaeltSpalte = (b[3] & LfRoh) != 0;
  if (f.Farben > 0) {
    f.Setaf = Farbe(30, (b[2] & Farben256) != 0);
    f.Setab = Farbe(40, (b[2] & Farben256) != 0);
  }
  return f;
}

AnsiBytes AnsiWieImTest(int farben, bool bce, bool einfuegen, bool loeschen, bool zeilen,
                        bool bereich) {
  AnsiBytes b{};
  b[0] = static_cast<std::uint8_t>((farben >= 16 ? Farben16
                                    : farben > 0 ? Farben8
                                                 : 0) |
                                   (bce ? Bce : 0) | Cuf | Cub | Cuu | Cud | (loeschen ? Ech : 0));
  b[1] = static_cast<std::uint8_t>((einfuegen ? IchDchParameter : 0) | Cuf1 | Cub1Bs | Cuu1 |
                                   CursorXterm);
  b[2] = 1;  // SGR 0 as ESC ( B ESC [ m
  b[3] = static_cast<std::uint8_t>((zeilen ? IlDl : 0) | (bereich ? Bereich : 0) | LfRoh);
  return b;
}

}  // namespace fuzz
