#include "platform/bildausgabe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "hilfe/bildvergleich.h"
#include "hilfe/modellterminal.h"

namespace platform {
namespace {

using testhilfe::Unterschiede;

// The capabilities of an ANSI terminal, in the variants the tests need.
struct Art {
  const char* Name;
  int Farben;
  bool Bce;
  bool Einfuegen;               // ICH and DCH
  bool Loeschen;                // ECH
  bool Zeilen;                  // IL and DL
  bool Bereich;                 // a scroll region, IND and RI
  int Breite = StandardBreite;  // columns of the terminal
  bool RcMitSgr = true;         // restoring the cursor restores the attributes
  bool LfMitCr = false;         // the output turns LF into CR LF (ONLCR)
};

constexpr int BreitesTerminal = 100;

std::string Csi(int n, char was) {
  return "\033[" + std::to_string(n) + was;
}

Faehigkeiten Ansi(const Art& art) {
  Faehigkeiten f;
  f.Cup = [](int y, int x) {
    return "\033[" + std::to_string(y + 1) + ';' + std::to_string(x + 1) + 'H';
  };
  f.Cuf = [](int n) { return Csi(n, 'C'); };
  f.Cub = [](int n) { return Csi(n, 'D'); };
  f.Cuu = [](int n) { return Csi(n, 'A'); };
  f.Cud = [](int n) { return Csi(n, 'B'); };
  if (art.Einfuegen) {
    f.Ich = [](int n) { return Csi(n, '@'); };
    f.Dch = [](int n) { return Csi(n, 'P'); };
  }
  if (art.Loeschen) {
    f.Ech = [](int n) { return Csi(n, 'X'); };
  }
  if (art.Zeilen) {
    f.Il = [](int n) { return Csi(n, 'L'); };
    f.Dl = [](int n) { return Csi(n, 'M'); };
    f.Il1 = "\033[L";
    f.Dl1 = "\033[M";
  }
  if (art.Bereich) {
    f.Csr = [](int oben, int unten) {
      return "\033[" + std::to_string(oben + 1) + ';' + std::to_string(unten + 1) + 'r';
    };
    f.CsrGanz = [] { return std::string("\033[1;25r"); };
    f.Ind = "\n";
    f.Ri = "\033M";
  }
  f.Cuf1 = "\033[C";
  f.Cub1 = "\b";
  f.Cuu1 = "\033[A";
  f.Dch1 = art.Einfuegen ? "\033[P" : "";
  f.Sc = "\0337";
  f.Rc = "\0338";
  f.Sgr0 = "\033(B\033[m";
  f.Fett = "\033[1m";
  f.Invers = "\033[7m";
  f.Loeschen = "\033[H\033[2J";
  f.CursorAus = "\033[?25l";
  f.CursorAn = "\033[?12l\033[?25h";
  f.Farben = art.Farben;
  f.Bce = art.Bce;
  f.LfBehaeltSpalte = !art.LfMitCr;
  f.Breite = art.Breite;
  if (art.Farben > 0) {
    f.Setaf = [](int n) { return n < 8 ? Csi(30 + n, 'm') : Csi(90 + n - 8, 'm'); };
    f.Setab = [](int n) { return n < 8 ? Csi(40 + n, 'm') : Csi(100 + n - 8, 'm'); };
  }
  return f;
}

constexpr Art Arten[] = {
    {"xterm", 16, true, true, true, true, true},
    {"acht_ohne_bce", 8, false, true, false, true, true},
    {"einfarbig", 0, true, true, true, true, true},
    {"ohne_einfuegen", 16, true, false, true, true, true},
    {"acht_ohne_bce_mit_ech", 8, false, true, true, true, true},
    {"nur_bereich", 16, true, true, true, false, true},
    {"nur_bereich_acht_ohne_bce", 8, false, true, false, false, true},
    {"nur_zeilen", 16, true, true, true, true, false},
    {"nur_zeilen_einfarbig_ohne_bce", 0, false, true, true, true, false},
    {"ohne_zeilen", 16, true, true, true, false, false},
    {"xterm_breit", 16, true, true, true, true, true, BreitesTerminal},
    {"acht_ohne_bce_breit", 8, false, true, true, true, true, BreitesTerminal},
    {"rc_ohne_sgr", 16, true, true, true, true, true, StandardBreite, false},
    {"lf_mit_cr", 16, true, true, true, true, true, StandardBreite, true, true},
};

// Renders pictures one after another onto two models, one that takes the
// bytes as an xterm does and one that holds them to what every terminal
// does alike, and checks each picture on both.
class Ablauf {
 public:
  explicit Ablauf(const Art& art)
      : F(Ansi(art)),
        Xterm(F, testhilfe::Strenge::WieXterm, StandardHoehe, art.RcMitSgr),
        Jedes(F, testhilfe::Strenge::JedesTerminal, StandardHoehe, art.RcMitSgr) {}

  // b, told the columns changed and the bands of rows moved since the
  // last picture.
  std::size_t Zeigen(const Bild& b, const GeaenderteSpalten& geaendert = {},
                     const std::vector<Zeilenschub>& schuebe = {}) {
    Bytes.clear();
    BildAusgeben(F, b, Stand, Bytes, geaendert, schuebe);
    EXPECT_EQ(Xterm.Zeigen(Bytes, b), "") << "as an xterm";
    EXPECT_EQ(Jedes.Zeigen(Bytes, b), "") << "on every terminal";
    return Bytes.size();
  }

  Faehigkeiten F;
  testhilfe::ModellTerminal Xterm, Jedes;
  Bildstand Stand;
  std::string Bytes;  // those of the last picture
};

// A text row of the editor's window: frame, 50 to 76 characters of words,
// blanks, frame.
void Textzeile(Bild& b, int y, std::mt19937& zufall) {
  const std::uint8_t text = Attribut(0, 7), rahmen = Attribut(15, 7);
  const char* woerter[] = {"der", "die", "und", "nicht", "Fenster", "Zeile", "ein", "mit"};
  b.Zellen[y][0] = Zelle{0xBA, rahmen};
  b.Zellen[y][StandardBreite - 1] = Zelle{0xBA, rahmen};
  std::string s;
  const std::size_t laenge = 50 + zufall() % 27;
  while (s.size() < laenge) {
    s += woerter[zufall() % 8];
    s += ' ';
  }
  s.resize(laenge);
  for (int x = 1; x < StandardBreite - 1; ++x) {
    const std::size_t i = static_cast<std::size_t>(x - 1);
    b.Zellen[y][x] = Zelle{static_cast<std::uint8_t>(i < s.size() ? s[i] : ' '), text};
  }
}

constexpr int ErsteTextzeile = 1, LetzteTextzeile = StandardHoehe - 2;

// The editor's screen: a status row, a framed text window in black on
// light grey, a bottom frame.
Bild Editorbild(std::mt19937& zufall) {
  Bild b;
  const std::uint8_t rahmen = Attribut(15, 7), status = Attribut(0, 3);
  for (int x = 0; x < StandardBreite; ++x) {
    b.Zellen[0][x] = Zelle{' ', status};
    b.Zellen[StandardHoehe - 1][x] = Zelle{0xCD, rahmen};
  }
  const char* zeile = "Zeile 12 Spalte 34 Einf";
  for (int x = 0; zeile[x] != '\0'; ++x) {
    b.Zellen[0][x + 1] = Zelle{static_cast<std::uint8_t>(zeile[x]), status};
  }
  for (int y = ErsteTextzeile; y <= LetzteTextzeile; ++y) {
    Textzeile(b, y, zufall);
  }
  b.CursorX = 20;
  b.CursorY = 5;
  b.CursorSichtbar = true;
  return b;
}

// Rows oben..unten of columns links..rechts moved by k rows (down when
// k > 0); the rows left behind keep what they had.
void Verschieben(Bild& b, int oben, int unten, int k, int links = 0,
                 int rechts = StandardBreite - 1) {
  const Bild alt = b;
  for (int y = oben; y <= unten; ++y) {
    if (y + k >= 0 && y + k < StandardHoehe) {
      for (int x = links; x <= rechts; ++x) {
        b.Zellen[y + k][x] = alt.Zellen[y][x];
      }
    }
  }
}

// A character typed at column x of row y: the rest of the text moves right
// up to the frame.
void Tippen(Bild& b, int x, int y, char c) {
  for (int i = StandardBreite - 2; i > x; --i) {
    b.Zellen[y][i] = b.Zellen[y][i - 1];
  }
  b.Zellen[y][x].Zeichen = static_cast<std::uint8_t>(c);
}

void Streichen(Bild& b, int x, int y) {
  for (int i = x; i < StandardBreite - 2; ++i) {
    b.Zellen[y][i] = b.Zellen[y][i + 1];
  }
  b.Zellen[y][StandardBreite - 2].Zeichen = ' ';
}

class Bildausgabe : public ::testing::TestWithParam<Art> {};

// Random pictures and random changes of the kinds the screen sees: cells,
// runs, inserts and deletes within a row, windows raised, whole pictures.
TEST_P(Bildausgabe, ZufaelligeBilderKommenGenauAn) {
  Ablauf a(GetParam());
  std::mt19937 zufall(42);
  Bild b = Editorbild(zufall);
  a.Zeigen(b);
  const std::uint8_t zeichen[] = {' ', 'a', 'b', 0xBA, 0x01, 0x7F, 0xB0, 0x00, 0x0D, 0x1B};
  for (int runde = 0; runde < 400 && !::testing::Test::HasFailure(); ++runde) {
    const int art = static_cast<int>(zufall() % 7);
    const int y = static_cast<int>(zufall() % StandardHoehe);
    const int x = static_cast<int>(zufall() % StandardBreite);
    const auto attribut = static_cast<std::uint8_t>(zufall() % 4 == 0 ? zufall() % 256 : 0x70);
    auto& zeile = b.Zellen[y];
    if (art == 0) {
      for (int n = static_cast<int>(zufall() % 6); n >= 0; --n) {
        b.Zellen[zufall() % StandardHoehe][zufall() % StandardBreite] =
            Zelle{zeichen[zufall() % 10], attribut};
      }
    } else if (art == 1 || art == 2) {
      const int ende = x + static_cast<int>(zufall() % (StandardBreite - x));
      const int k = 1 + static_cast<int>(zufall() % 5);
      for (int i = ende; i >= x + k && art == 1; --i) {
        zeile[i] = zeile[i - k];
      }
      for (int i = x; i + k <= ende && art == 2; ++i) {
        zeile[i] = zeile[i + k];
      }
      for (int i = 0; i < k; ++i) {
        zeile[std::min(art == 1 ? x + i : ende - i, StandardBreite - 1)] =
            Zelle{zeichen[zufall() % 10], attribut};
      }
    } else if (art == 3) {
      const int x2 = x + static_cast<int>(zufall() % (StandardBreite - x));
      const int y2 = y + static_cast<int>(zufall() % (StandardHoehe - y));
      for (int yy = y; yy <= y2; ++yy) {
        for (int xx = x; xx <= x2; ++xx) {
          b.Zellen[yy][xx] =
              Zelle{(xx == x || xx == x2) ? std::uint8_t{0xBA} : std::uint8_t{' '}, attribut};
        }
      }
    } else if (art == 4) {
      for (int i = x; i < StandardBreite; ++i) {
        zeile[i] = Zelle{' ', attribut};
      }
    } else if (art == 5) {
      b = Editorbild(zufall);
    }
    b.CursorX = static_cast<int>(zufall() % StandardBreite);
    b.CursorY = static_cast<int>(zufall() % StandardHoehe);
    b.CursorSichtbar = zufall() % 3 != 0;
    a.Zeigen(b);
    if (runde % 97 == 0) {
      a.Stand = Bildstand{};  // a resize: all anew
    }
  }
}

// The editor's own cases, each checked on the model and held to the bytes
// it takes on an xterm (measured: a cursor move 3, a status digit in
// its own colours 19, a typed character with the status digit after it 40,
// a deleted one 39, a page 67 per row). A character's row is written first
// and the status row from the cursor's place: a few bytes more than
// writing the rows in order, for composing the row once instead of twice.
TEST_P(Bildausgabe, EditorfaelleKommenGenauAn) {
  Ablauf a(GetParam());
  const bool xterm = std::string(GetParam().Name) == "xterm";
  std::mt19937 zufall(7);
  Bild b = Editorbild(zufall);
  a.Zeigen(b);

  b.CursorX = 21;
  const std::size_t bewegung = a.Zeigen(b);
  b.Zellen[0][8] = Zelle{'3', b.Zellen[0][8].Attribut};
  const std::size_t ziffer = a.Zeigen(b);
  Tippen(b, 21, 5, 'x');
  b.Zellen[0][17] = Zelle{'5', b.Zellen[0][17].Attribut};
  b.CursorX = 22;
  const std::size_t getippt = a.Zeigen(b);
  Streichen(b, 21, 5);
  b.Zellen[0][17] = Zelle{'4', b.Zellen[0][17].Attribut};
  b.CursorX = 21;
  const std::size_t gestrichen = a.Zeigen(b);
  Bild seite = Editorbild(zufall);
  seite.Zellen[0] = b.Zellen[0];
  seite.CursorX = b.CursorX;
  const std::size_t blaettern = a.Zeigen(seite);
  b = seite;
  // Sideways: every text row moves by 10 columns.
  for (int y = 1; y < StandardHoehe - 1; ++y) {
    for (int x = 1; x < StandardBreite - 11; ++x) {
      b.Zellen[y][x] = b.Zellen[y][x + 10];
    }
  }
  a.Zeigen(b);
  // A window raised over the middle, then closed again.
  Bild fenster = b;
  for (int y = 8; y < 16; ++y) {
    for (int x = 20; x < 60; ++x) {
      fenster.Zellen[y][x] =
          Zelle{(x == 20 || x == 59) ? std::uint8_t{0xB3} : std::uint8_t{' '}, Attribut(14, 1)};
    }
  }
  fenster.CursorSichtbar = false;
  a.Zeigen(fenster);
  a.Zeigen(b);
  if (xterm) {
    EXPECT_LE(bewegung, 4u);
    EXPECT_LE(ziffer, 20u);
    EXPECT_LE(getippt, 40u);
    EXPECT_LE(gestrichen, 39u);
    EXPECT_LE(blaettern, 68u * (StandardHoehe - 2));
  }
}

// Rows oben..unten moved by k rows (down when k > 0), new text in the rows
// they leave.
void Rollen(Bild& b, int oben, int unten, int k, std::mt19937& zufall) {
  Verschieben(b, oben, unten, k);
  const int von = k > 0 ? oben : unten + k + 1, bis = k > 0 ? oben + k - 1 : unten;
  for (int y = std::max(von, 0); y <= std::min(bis, StandardHoehe - 1); ++y) {
    Textzeile(b, y, zufall);
  }
}

// Rows kept, dropped and added at random: each new row is the next old
// row, or an old row is skipped, or a new row of text comes in. Several
// bands move by different distances at once.
void Umordnen(Bild& b, std::mt19937& zufall) {
  const Bild alt = b;
  int i = 0;
  for (int j = 0; j < StandardHoehe; ++j) {
    while (i < StandardHoehe - 1 && zufall() % 6 == 0) {
      ++i;
    }
    if (i == StandardHoehe || zufall() % 6 == 0) {
      Textzeile(b, j, zufall);
    } else {
      b.Zellen[j] = alt.Zellen[i++];
    }
  }
}

// Bands of rows moved by random distances, whole or only in a window's
// columns, or several at once, with new rows and random edits on top: the
// whole screen is right after every picture.
TEST_P(Bildausgabe, VerschobeneZeilenKommenGenauAn) {
  Ablauf a(GetParam());
  std::mt19937 zufall(99);
  Bild b = Editorbild(zufall);
  a.Zeigen(b);
  for (int runde = 0; runde < 600 && !::testing::Test::HasFailure(); ++runde) {
    const int oben = static_cast<int>(zufall() % StandardHoehe);
    const int unten = oben + static_cast<int>(zufall() % (StandardHoehe - oben));
    const int k = static_cast<int>(zufall() % 11) - 5;
    const int art = static_cast<int>(zufall() % 4);
    if (art == 0) {
      const int links = static_cast<int>(zufall() % StandardBreite);
      Verschieben(b, oben, unten, k, links,
                  links + static_cast<int>(zufall() % (StandardBreite - links)));
    } else if (art == 1) {
      Verschieben(b, oben, unten, k);
    } else if (art == 2) {
      Rollen(b, oben, unten, k, zufall);
    } else {
      Umordnen(b, zufall);
    }
    for (int n = static_cast<int>(zufall() % 4); n > 0; --n) {
      b.Zellen[zufall() % StandardHoehe][zufall() % StandardBreite] =
          Zelle{static_cast<std::uint8_t>('a' + zufall() % 26),
                static_cast<std::uint8_t>(zufall() % 3 == 0 ? zufall() % 256 : 0x70)};
    }
    if (zufall() % 5 == 0) {
      Tippen(b, 1 + static_cast<int>(zufall() % 70), static_cast<int>(zufall() % StandardHoehe),
             'x');
    }
    b.CursorX = static_cast<int>(zufall() % StandardBreite);
    b.CursorY = static_cast<int>(zufall() % StandardHoehe);
    b.CursorSichtbar = zufall() % 4 != 0;
    a.Zeigen(b);
    if (runde % 101 == 100) {
      a.Stand = Bildstand{};
    }
  }
}

// Told which columns changed, the renderer writes the very bytes it writes
// when it compares every cell: for edits of one row, of a few, and for rows
// moved (where it must look at all rows again).
TEST_P(Bildausgabe, GeaenderteZeilenGebenDieselbenBytes) {
  const Faehigkeiten f = Ansi(GetParam());
  std::mt19937 zufall(17);
  Bild b = Editorbild(zufall);
  Bildstand alle, nur;
  std::string bytesAlle, bytesNur;
  BildAusgeben(f, b, alle, bytesAlle);
  BildAusgeben(f, b, nur, bytesNur);
  for (int runde = 0; runde < 300 && !::testing::Test::HasFailure(); ++runde) {
    const Bild vorher = b;
    const int art = static_cast<int>(zufall() % 3);
    if (art == 0) {
      Tippen(b, 1 + static_cast<int>(zufall() % 70), static_cast<int>(zufall() % StandardHoehe),
             'x');
    } else if (art == 1) {
      for (int n = 1 + static_cast<int>(zufall() % 4); n > 0; --n) {
        Textzeile(b, static_cast<int>(zufall() % StandardHoehe), zufall);
      }
    } else {
      Umordnen(b, zufall);
    }
    b.CursorX = static_cast<int>(zufall() % StandardBreite);
    b.CursorY = static_cast<int>(zufall() % StandardHoehe);
    const GeaenderteSpalten geaendert = Unterschiede(vorher, b);
    bytesAlle.clear();
    bytesNur.clear();
    BildAusgeben(f, b, alle, bytesAlle);
    BildAusgeben(f, b, nur, bytesNur, geaendert);
    EXPECT_EQ(bytesNur, bytesAlle) << "round " << runde;
    EXPECT_EQ(nur.Zellen, alle.Zellen) << "round " << runde;
  }
}

// The editor's commands that move rows, each checked on the model and held
// to about the bytes of the rows that are really new (measured on an xterm;
// writing the rows where they are takes 800 to 1,400).
TEST_P(Bildausgabe, ZeilenbewegungenDesEditors) {
  Ablauf a(GetParam());
  std::mt19937 zufall(5);
  Bild b = Editorbild(zufall);
  a.Zeigen(b);
  const int oben = ErsteTextzeile, unten = LetzteTextzeile;
  struct Fall {
    const char* Name;
    std::function<void()> Aendern;
    std::size_t Hoechstens;          // bytes on an xterm
    std::function<void()> Vorher{};  // a picture shown first, not counted
  };
  Bild fenster;  // a window over the middle, which stays while the text moves
  const std::vector<Fall> faelle = {
      {"Runter in der letzten Zeile", [&] { Rollen(b, oben + 1, unten, -1, zufall); }, 128},
      {"Hoch in der ersten Zeile", [&] { Rollen(b, oben, unten - 1, 1, zufall); }, 135},
      {"Enter in der Mitte",
       [&] {
         Verschieben(b, 11, unten - 1, 1);
         for (int x = 1; x < StandardBreite - 1; ++x) {
           const bool rest = x + 19 < StandardBreite - 1;
           b.Zellen[11][x] = rest ? b.Zellen[10][x + 19] : Zelle{' ', Attribut(0, 7)};
           b.Zellen[10][x].Zeichen = x < 20 ? b.Zellen[10][x].Zeichen : std::uint8_t{' '};
         }
         b.CursorX = 1;
         b.CursorY = 11;
       },
       126},
      {"Strg-Y in der Mitte", [&] { Rollen(b, 11, unten, -1, zufall); }, 128},
      {"Entf verbindet",
       [&] {
         for (int x = 60; x < StandardBreite - 1; ++x) {
           b.Zellen[10][x] = b.Zellen[11][x - 59];
         }
         Rollen(b, 12, unten, -1, zufall);
       },
       164},
      {"Block eingefuegt", [&] { Rollen(b, 8, unten - 3, 3, zufall); }, 300},
      {"Block entfernt", [&] { Rollen(b, 11, unten, -5, zufall); }, 472},
      {"Rollen unter einem Fenster",
       [&] {
         Rollen(b, oben + 1, unten, -1, zufall);
         for (int y = 8; y < 16; ++y) {
           for (int x = 20; x < 60; ++x) {
             b.Zellen[y][x] = fenster.Zellen[y][x];
           }
         }
       },
       162,
       [&] {
         for (int y = 8; y < 16; ++y) {
           for (int x = 20; x < 60; ++x) {
             b.Zellen[y][x] = Zelle{(x == 20 || x == 59) ? std::uint8_t{0xB3} : std::uint8_t{' '},
                                    Attribut(14, 1)};
           }
         }
         fenster = b;
       }},
  };
  const Art& art = GetParam();
  char status = '0';
  for (const Fall& f : faelle) {
    if (f.Vorher) {
      f.Vorher();
      a.Zeigen(b);
    }
    f.Aendern();
    b.Zellen[0][8].Zeichen = static_cast<std::uint8_t>(++status);
    const std::size_t bytes = a.Zeigen(b);
    if (std::string(art.Name) == "xterm") {
      EXPECT_LE(bytes, f.Hoechstens) << f.Name;
    } else if (art.Zeilen || art.Bereich) {
      // Other colours and means cost more, but far from a rewrite.
      EXPECT_LE(bytes, f.Hoechstens * 17 / 10) << f.Name;
    }
  }
}

// The characters of row y of a text window up to its last non-blank.
std::size_t Textlaenge(const Bild& b, int y) {
  std::size_t laenge = 0;
  for (int x = 1; x < StandardBreite - 1; ++x) {
    laenge = b.Zellen[y][x].Zeichen != ' ' ? static_cast<std::size_t>(x) : laenge;
  }
  return laenge;
}

// The scroll region a scroll leaves set for the next: the text scrolled
// again at the window's edge, with the cursor there; and each picture that
// must not trust it: rows moved outside it, the state forgotten by a
// resize, moves across its margins. Every picture is checked on the model;
// on an xterm a repeated scroll costs the new row's characters and a few
// bytes more (measured: 27 at the bottom, 33 at the top, where the cursor
// comes from the bottom).
TEST_P(Bildausgabe, RollbereichBleibtStehen) {
  const Art& art = GetParam();
  const bool xterm = std::string(art.Name) == "xterm";
  std::mt19937 zufall(11);
  const int oben = ErsteTextzeile, unten = LetzteTextzeile;
  struct Fall {
    const char* Name;
    std::function<void(Bild&)> Aendern;
    std::size_t Zuschlag = 0;  // bytes beyond the new row's characters on an xterm
  };
  const std::vector<Fall> faelle = {
      {"Runter in der letzten Zeile",
       [&](Bild& b) {
         Rollen(b, oben + 1, unten, -1, zufall);
         b.CursorX = 1;
         b.CursorY = unten;
       },
       27},
      {"Hoch in der ersten Zeile",
       [&](Bild& b) {
         Rollen(b, oben, unten - 1, 1, zufall);
         b.CursorX = 1;
         b.CursorY = oben;
       },
       33},
      // Short bands, the first with the status row.
      {"Zeilen ausserhalb des Bereichs",
       [&](Bild& b) {
         for (int y = 0; y + 1 < StandardHoehe - 1; y += 4) {
           Rollen(b, y, y + 1, -1, zufall);
         }
       }},
      {"Neues Bild nach dem Vergessen", [&](Bild& b) { b = Editorbild(zufall); }},
      {"CR LF ueber den unteren Rand",
       [&](Bild& b) {
         for (const int y : {unten - 1, unten, unten + 1}) {
           b.Zellen[y][0].Zeichen = 'a';
         }
         b.CursorX = 0;
         b.CursorY = unten + 1;
       }},
      {"Hoch ueber den oberen Rand",
       [&](Bild& b) {
         b.Zellen[oben + 1][40].Zeichen = 'b';
         b.Zellen[oben - 1][40].Zeichen = 'c';
         b.CursorX = 40;
         b.CursorY = oben - 1;
       }},
  };
  for (const Fall& fall : faelle) {
    for (int runde = 0; runde < 3 && !HasFailure(); ++runde) {
      SCOPED_TRACE(std::string(fall.Name) + ", round " + std::to_string(runde));
      Ablauf a(art);
      Bild b = Editorbild(zufall);
      a.Zeigen(b);
      // A region left set: the window scrolled twice at its bottom.
      for (int n = 0; n < 2; ++n) {
        Rollen(b, oben + 1, unten, -1, zufall);
        b.CursorX = 1;
        b.CursorY = unten;
        a.Zeigen(b);
      }
      if (art.Bereich) {
        EXPECT_EQ(a.Stand.BereichOben, oben);
        EXPECT_EQ(a.Stand.BereichUnten, unten);
      }
      if (std::string(fall.Name) == "Neues Bild nach dem Vergessen") {
        a.Stand = Bildstand{};
      }
      fall.Aendern(b);
      const std::size_t bytes = a.Zeigen(b);
      if (xterm && fall.Zuschlag > 0) {
        EXPECT_LE(bytes, Textlaenge(b, b.CursorY) + fall.Zuschlag);
      }
    }
  }
}

// The picture alt with the bands moved, as the presenter's copy is before
// it copies the cells changed (Nur), and the same with new text in the
// rows that came free (Neu).
struct Geschoben {
  Bild Nur, Neu;
};

Geschoben Schieben(const Bild& alt, const std::vector<Zeilenschub>& schuebe, std::mt19937& zufall) {
  Geschoben g{alt, alt};
  for (const Zeilenschub& s : schuebe) {
    BandSchieben(g.Nur.Zellen, s);
    BandSchieben(g.Neu.Zellen, s);
    const int frei = s.Weite > 0 ? s.Oben : s.Unten + s.Weite + 1;
    for (int y = frei; y < frei + std::abs(s.Weite); ++y) {
      Textzeile(g.Neu, y, zufall);
    }
  }
  return g;
}

// Whether the bytes scroll rows: a scroll region other than the whole
// terminal, or lines inserted or deleted.
bool Rollt(const std::string& bytes) {
  static const std::regex bereich(R"(\x1b\[(\d+);(\d+)r)"), zeilen(R"(\x1b\[\d*[LM])");
  for (std::sregex_iterator i(bytes.begin(), bytes.end(), bereich), ende; i != ende; ++i) {
    if ((*i)[1] != "1" || (*i)[2] != std::to_string(StandardHoehe)) {
      return true;
    }
  }
  return std::regex_search(bytes, zeilen);
}

// The capabilities of the art without a scroll region and line commands:
// every row is written where it stands.
Art OhneRollen(Art art) {
  art.Zeilen = false;
  art.Bereich = false;
  return art;
}

// Told of the bands the window service moved, the renderer takes them as
// the rows' alignment: the terminal shows the new picture exactly, and a
// one-row scroll of the text window takes a scroll and a fraction of the
// bytes of writing the rows (measured on an xterm: 96 to 164 bytes against
// 900 to 1,650).
TEST_P(Bildausgabe, BaenderKommenGenauAn) {
  const Art& art = GetParam();
  const int oben = ErsteTextzeile, unten = LetzteTextzeile;
  struct Fall {
    const char* Name;
    std::vector<Zeilenschub> Schuebe;
    bool EineZeile = false;  // a one-row scroll of the text band
    std::function<void(Bild&)> Aendern = [](Bild&) {};
  };
  const std::vector<Fall> faelle = {
      {"Runter in der letzten Zeile", {{oben, unten, -1}}, true},
      {"Hoch in der ersten Zeile", {{oben, unten, 1}}, true},
      {"Strg-Y in der Mitte", {{11, unten, -1}}, true},
      {"Enter in der Mitte",
       {{11, unten, 1}},
       true,
       [](Bild& b) {
         for (int x = 20; x < StandardBreite - 1; ++x) {
           b.Zellen[10][x].Zeichen = ' ';
         }
       }},
      {"Block eingefuegt", {{8, unten, 3}}},
      {"Block entfernt", {{11, unten, -5}}},
      {"Ein Band ueber den ganzen Schirm", {{0, StandardHoehe - 1, -2}}},
      {"Zwei Baender nacheinander", {{oben, unten, -1}, {5, 15, 2}}},
      {"Band, dann in den verschobenen Zeilen getippt",
       {{oben, unten, -1}},
       true,
       [](Bild& b) {
         Tippen(b, 30, 7, 'x');
         Streichen(b, 5, 20);
         b.Zellen[0][8].Zeichen = '9';
       }},
      {"Ein Band von zwei Zeilen", {{12, 13, 1}}},
  };
  std::mt19937 zufall(31);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Ablauf a(art), schreiben(OhneRollen(art));
    const Bild b = Editorbild(zufall);
    a.Zeigen(b);
    schreiben.Zeigen(b);
    Geschoben g = Schieben(b, f.Schuebe, zufall);
    f.Aendern(g.Neu);
    const std::size_t bytes = a.Zeigen(g.Neu, Unterschiede(g.Nur, g.Neu), f.Schuebe);
    const std::size_t geschrieben = schreiben.Zeigen(g.Neu);
    if (f.EineZeile && (art.Zeilen || art.Bereich)) {
      EXPECT_TRUE(Rollt(a.Bytes)) << "no scroll in " << bytes << " bytes";
      EXPECT_LT(bytes * 4, geschrieben);
    }
  }
}

// Bands that do not fit the picture are not taken: every column is checked
// as if none were told, so the picture comes right even told of no change.
TEST_P(Bildausgabe, UngueltigeBaenderFallenZurueck) {
  const int unten = LetzteTextzeile;
  const std::vector<std::vector<Zeilenschub>> faelle = {
      {{-1, 5, 1}},
      {{20, StandardHoehe, -1}},
      {{5, 7, 3}},
      {{5, 7, -3}},
      {{9, 5, 1}},
      {{3, 9, 0}},
      {{ErsteTextzeile, unten, -1}, {0, StandardHoehe + 5, 1}},
  };
  std::mt19937 zufall(37);
  for (const std::vector<Zeilenschub>& schuebe : faelle) {
    SCOPED_TRACE("first band " + std::to_string(schuebe[0].Oben) + ".." +
                 std::to_string(schuebe[0].Unten) + " by " + std::to_string(schuebe[0].Weite));
    Ablauf a(GetParam());
    Bild b = Editorbild(zufall);
    a.Zeigen(b);
    Rollen(b, ErsteTextzeile, unten, -1, zufall);
    Tippen(b, 12, 4, 'y');
    a.Zeigen(b, GeaenderteSpalten(StandardHoehe, KeineSpalten), schuebe);
  }
}

// While the terminal's state is unknown, or no columns are told, the bands
// are not taken either: the whole picture is checked.
TEST_P(Bildausgabe, OhneBekanntenStandKeineBaender) {
  std::mt19937 zufall(41);
  const std::vector<Zeilenschub> schuebe = {{ErsteTextzeile, LetzteTextzeile, -1}};
  for (const bool unbekannt : {true, false}) {
    SCOPED_TRACE(unbekannt ? "state unknown" : "no columns told");
    Ablauf a(GetParam());
    const Bild b = Editorbild(zufall);
    a.Zeigen(b);
    if (unbekannt) {
      a.Stand = Bildstand{};
    }
    // Told of a scroll that did not happen: the rows changed otherwise.
    Bild neu = b;
    Umordnen(neu, zufall);
    a.Zeigen(neu,
             unbekannt ? Unterschiede(Schieben(b, schuebe, zufall).Nur, neu) : GeaenderteSpalten{},
             schuebe);
  }
}

// Random bands, one to three a picture, with new text in the rows that
// come free and random edits on top, the damage told as the presenter
// tells it: every picture comes exactly.
TEST_P(Bildausgabe, ZufaelligeBaenderKommenGenauAn) {
  Ablauf a(GetParam());
  std::mt19937 zufall(43);
  Bild b = Editorbild(zufall);
  a.Zeigen(b);
  for (int runde = 0; runde < 300 && !HasFailure(); ++runde) {
    SCOPED_TRACE("round " + std::to_string(runde));
    std::vector<Zeilenschub> schuebe;
    for (int n = 1 + static_cast<int>(zufall() % 3); n > 0; --n) {
      const int oben = static_cast<int>(zufall() % (StandardHoehe - 1));
      const int unten = oben + 1 + static_cast<int>(zufall() % (StandardHoehe - oben - 1));
      const int weit = 1 + static_cast<int>(zufall() % std::min(6, unten - oben));
      schuebe.push_back({oben, unten, zufall() % 2 == 0 ? weit : -weit});
    }
    Geschoben g = Schieben(b, schuebe, zufall);
    for (int n = static_cast<int>(zufall() % 5); n > 0; --n) {
      g.Neu.Zellen[zufall() % StandardHoehe][zufall() % StandardBreite] =
          Zelle{static_cast<std::uint8_t>('a' + zufall() % 26),
                static_cast<std::uint8_t>(zufall() % 3 == 0 ? zufall() % 256 : 0x70)};
    }
    g.Neu.CursorX = static_cast<int>(zufall() % StandardBreite);
    g.Neu.CursorY = static_cast<int>(zufall() % StandardHoehe);
    g.Neu.CursorSichtbar = zufall() % 4 != 0;
    a.Zeigen(g.Neu, Unterschiede(g.Nur, g.Neu), schuebe);
    b = g.Neu;
    if (runde % 101 == 100) {
      a.Stand = Bildstand{};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Arten, Bildausgabe, ::testing::ValuesIn(Arten),
                         [](const auto& info) { return std::string(info.param.Name); });

// Attributes change only where the colours do: a row of one colour takes a
// single SGR, and an unchanged picture takes no byte at all.
TEST(BildausgabeSgr, NurBeiWechsel) {
  Ablauf a(Arten[0]);
  Bild b;
  for (auto& zeile : b.Zellen) {
    std::fill(zeile.begin(), zeile.end(), Zelle{'a', Attribut(0, 7)});
  }
  const std::size_t voll = a.Zeigen(b);
  // Every cell once, a CR LF per row, the scroll region reset, the clear
  // and one SGR.
  EXPECT_LE(voll, 30u + a.F.CsrGanz().size() +
                      static_cast<std::size_t>((StandardBreite + 2) * StandardHoehe));
  EXPECT_EQ(a.Zeigen(b), 0u);
}

TEST(BildausgabeSgr, FarbenDerArten) {
  Faehigkeiten f;
  f.Farben = 16;
  EXPECT_TRUE((SgrFuer(f, Attribut(14, 1)) == Sgr{false, false, 11, 4}));
  f.Farben = 8;
  EXPECT_TRUE((SgrFuer(f, Attribut(14, 12)) == Sgr{true, false, 3, 1}));
  f.Farben = 0;
  EXPECT_TRUE((SgrFuer(f, Attribut(15, 7)) == Sgr{true, true, -1, -1}));
  EXPECT_TRUE((SgrFuer(f, Attribut(7, 8)) == Sgr{false, false, -1, -1}));
  EXPECT_TRUE((SgrFuer(f, Attribut(0, 9)) == Sgr{false, true, -1, -1}));
}

}  // namespace
}  // namespace platform
