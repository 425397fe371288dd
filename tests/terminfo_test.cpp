// The renderer with the capabilities of real terminfo entries: pictures and
// the notice of a terminal too small arrive exactly on a model terminal,
// with nothing it does not know and no padding marks.
#include "platform/terminfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "hilfe/modellterminal.h"
#include "platform/bildausgabe.h"
#include "platform/groessenhinweis.h"

namespace platform {
namespace {

using testhilfe::ModellTerminal;
using testhilfe::Strenge;

constexpr const char* Eintraege[] = {
    "xterm",         "xterm-256color", "linux", "screen", "screen-256color",
    "tmux-256color", "vt100",          "vt102", "vt220",  "rxvt"};

Faehigkeiten Laden(const char* name) {
  Faehigkeiten f;
  std::string fehler;
  EXPECT_TRUE(TerminfoFaehigkeiten(name, f, fehler)) << fehler;
  return f;
}

TEST(Terminfo, UnbrauchbareEintraege) {
  struct Fall {
    const char* Name;
    const char* Grund;
  };
  for (const Fall& fall :
       {Fall{"dumb", "das Terminal (TERM=dumb) kann den Cursor nicht setzen"},
        Fall{"gibt-es-nicht", "das Terminal (TERM=gibt-es-nicht) ist unbekannt"}}) {
    Faehigkeiten f;
    std::string fehler;
    EXPECT_FALSE(TerminfoFaehigkeiten(fall.Name, f, fehler)) << fall.Name;
    EXPECT_EQ(fehler, fall.Grund);
  }
}

// vt100 pads cup, sgr0, bold, rev, cuf1, cuu1 and clear with delays that
// would reach the screen as text.
TEST(Terminfo, Vt100OhnePolster) {
  const Faehigkeiten f = Laden("vt100");
  EXPECT_EQ(f.Cup(4, 9), "\033[5;10H");
  EXPECT_EQ(f.Sgr0, "\033[m\017");
  EXPECT_EQ(f.Fett, "\033[1m");
  EXPECT_EQ(f.Invers, "\033[7m");
  EXPECT_EQ(f.Cuf1, "\033[C");
  EXPECT_EQ(f.Cuu1, "\033[A");
  EXPECT_EQ(f.Loeschen, "\033[H\033[J");
}

// The numbers in the capabilities: the usual decimal forms are formatted
// by hand, the others by terminfo; both must give what terminfo gives.
TEST(Terminfo, ZahlenInDenFaehigkeiten) {
  struct Fall {
    const char* Name;
    std::string (*Wert)(const Faehigkeiten&);
    std::string Soll;
  };
  const Fall faelle[] = {
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Cup(0, 0); }, "\033[1;1H"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Cup(24, 79); }, "\033[25;80H"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Cup(30, 120); }, "\033[31;121H"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Cuf(12); }, "\033[12C"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Ech(80); }, "\033[80X"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Csr(2, 23); }, "\033[3;24r"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Setaf(9); }, "\033[91m"},
      {"xterm-256color", [](const Faehigkeiten& f) { return f.Setab(4); }, "\033[44m"},
      {"screen", [](const Faehigkeiten& f) { return f.Setaf(3); }, "\033[33m"},
      {"vt100", [](const Faehigkeiten& f) { return f.Cup(24, 79); }, "\033[25;80H"},
      {"adm3a", [](const Faehigkeiten& f) { return f.Cup(4, 9); }, "\033=$)"},
      {"vt52", [](const Faehigkeiten& f) { return f.Cup(0, 0); }, "\033Y  "},
  };
  for (const Fall& fall : faelle) {
    EXPECT_EQ(fall.Wert(Laden(fall.Name)), fall.Soll) << fall.Name << " " << fall.Soll.substr(1);
  }
}

// The renderer compares ways by the lengths of their capabilities before it
// makes any: a length must be that of the string, across the places where
// a number gains a digit, for decimal forms and for terminfo's.
TEST(Terminfo, LaengenDerFaehigkeiten) {
  for (const char* name : {"xterm-256color", "vt100", "adm3a", "vt52"}) {
    const Faehigkeiten f = Laden(name);
    for (const int a : {0, 8, 9, 10, 98, 99, 100, 998, 999}) {
      for (const int b : {0, 9, 99, 199}) {
        EXPECT_EQ(f.Cup.Laenge(a % 60, b), f.Cup(a % 60, b).size()) << name << " " << a << " " << b;
      }
      if (f.Cuf) {
        EXPECT_EQ(f.Cuf.Laenge(a), f.Cuf(a).size()) << name << " " << a;
      }
    }
  }
}

// Padding in all its forms: with tenths, proportional (*), mandatory (/).
TEST(Terminfo, PolsterAllerFormen) {
  struct Fall {
    const char* Name;
    std::string Dch2, Loeschen;
  };
  for (const Fall& fall :
       {Fall{"mac", "\033[P\033[P", "\014"}, Fall{"intext", "\022\022", "\014"},
        Fall{"mm340", "\033#\033#", "\032"}, Fall{"tek4207", "\033[P\033[P", "\033[H\033[J"}}) {
    const Faehigkeiten f = Laden(fall.Name);
    ASSERT_TRUE(f.Dch) << fall.Name;
    EXPECT_EQ(f.Dch(2), fall.Dch2) << fall.Name;
    EXPECT_EQ(f.Loeschen, fall.Loeschen) << fall.Name;
  }
}

TEST(Terminfo, FarbenUndEinfuegen) {
  struct Fall {
    const char* Name;
    int Farben;
    bool Einfuegen;  // ICH and DCH
  };
  for (const Fall& fall :
       {Fall{"xterm-256color", 16, true}, Fall{"xterm", 8, true}, Fall{"linux", 8, true},
        Fall{"vt220", 0, true}, Fall{"vt102", 0, false}, Fall{"vt100", 0, false}}) {
    const Faehigkeiten f = Laden(fall.Name);
    EXPECT_EQ(f.Farben, fall.Farben) << fall.Name;
    EXPECT_EQ(f.Farben > 0, f.Setaf && f.Setab) << fall.Name;
    EXPECT_EQ(f.Ich && f.Dch, fall.Einfuegen) << fall.Name;
  }
}

// Every code page 437 character but '$', so that any "$<" in the output is
// a padding mark.
std::uint8_t Zeichen(std::mt19937& zufall) {
  const auto c = static_cast<std::uint8_t>(zufall() % 256);
  return c == '$' ? ' ' : c;
}

std::uint8_t Farbe(std::mt19937& zufall) {
  constexpr std::uint8_t haeufig[] = {0x70, 0x70, 0x7F, 0x1E, 0x07, 0x30};
  return zufall() % 5 == 0 ? static_cast<std::uint8_t>(zufall() % 256) : haeufig[zufall() % 6];
}

// Rows y..y2 moved up or down by k, new rows where they leave.
void ZeilenVerschieben(Bild& b, int y, int y2, int k, bool hoch, std::mt19937& zufall) {
  for (int n = 0; n <= y2 - y - k; ++n) {
    const int ziel = hoch ? y + n : y2 - n;
    b.Zellen[ziel] = b.Zellen[hoch ? ziel + k : ziel - k];
  }
  for (int n = 0; n < k && n <= y2 - y; ++n) {
    for (Zelle& z : b.Zellen[hoch ? y2 - n : y + n]) {
      z = Zelle{Zeichen(zufall), Farbe(zufall)};
    }
  }
}

// A change of the kinds the screen sees: single cells, text moving within
// a row, a window raised, a row blanked, rows moved, and the cursor.
void Aendern(Bild& b, std::mt19937& zufall) {
  const int x = static_cast<int>(zufall() % StandardBreite);
  const int y = static_cast<int>(zufall() % StandardHoehe);
  auto& zeile = b.Zellen[y];
  switch (zufall() % 6) {
    case 0:
      for (int n = static_cast<int>(zufall() % 8); n >= 0; --n) {
        b.Zellen[zufall() % StandardHoehe][zufall() % StandardBreite] =
            Zelle{Zeichen(zufall), Farbe(zufall)};
      }
      break;
    case 1: {
      const int k = 1 + static_cast<int>(zufall() % 4);
      const bool rechts = zufall() % 2 == 0;
      for (int i = 0; i + k < StandardBreite - x; ++i) {
        if (rechts) {
          zeile[StandardBreite - 1 - i] = zeile[StandardBreite - 1 - i - k];
        } else {
          zeile[x + i] = zeile[x + i + k];
        }
      }
      break;
    }
    case 2: {
      const int x2 = x + static_cast<int>(zufall() % (StandardBreite - x));
      const int y2 = y + static_cast<int>(zufall() % (StandardHoehe - y));
      const std::uint8_t farbe = Farbe(zufall);
      for (int yy = y; yy <= y2; ++yy) {
        for (int xx = x; xx <= x2; ++xx) {
          const bool rand = xx == x || xx == x2 || yy == y || yy == y2;
          b.Zellen[yy][xx] = Zelle{rand ? std::uint8_t{0xCD} : std::uint8_t{' '}, farbe};
        }
      }
      break;
    }
    case 3:
      std::fill(zeile.begin() + x, zeile.end(), Zelle{' ', Farbe(zufall)});
      break;
    case 4: {  // often from the top or to the bottom, often the whole screen
      const int y1 = zufall() % 3 == 0 ? 0 : y;
      const int y2 = zufall() % 2 == 0 ? StandardHoehe - 1
                                       : y1 + static_cast<int>(zufall() % (StandardHoehe - y1));
      const int k = 1 + static_cast<int>(zufall() % 3);
      ZeilenVerschieben(b, y1, y2, k, zufall() % 2 == 0, zufall);
      break;
    }
    default:
      break;
  }
  b.CursorX = static_cast<int>(zufall() % StandardBreite);
  b.CursorY = static_cast<int>(zufall() % StandardHoehe);
  b.CursorSichtbar = zufall() % 3 != 0;
}

class TerminfoEintrag : public ::testing::TestWithParam<const char*> {};

// On a terminal of 80 and of 100 columns, of 30 rows, without colours
// (NO_COLOR), and with LF turned into CR LF (no raw output), as an xterm
// takes the bytes and as every terminal does. The whole terminal's scroll
// region is set for its height, as the program does.
TEST_P(TerminfoEintrag, BilderKommenGenauAn) {
  struct Art {
    int Breite, Hoehe;
    bool Farbig, LfMitCr;
  };
  for (const Art art :
       {Art{80, 25, true, false}, Art{100, 25, true, false}, Art{80, 30, true, false},
        Art{80, 25, false, false}, Art{80, 25, true, true}}) {
    Faehigkeiten f = Laden(GetParam());
    f.Breite = art.Breite;
    f.LfBehaeltSpalte = !art.LfMitCr;
    if (f.Csr) {
      const std::string ganz = f.Csr(0, art.Hoehe - 1);
      f.CsrGanz = [ganz] { return ganz; };
    }
    if (!art.Farbig) {
      f.Farben = 0;
      f.Setaf = {};
      f.Setab = {};
    }
    SCOPED_TRACE(std::to_string(art.Breite) + "x" + std::to_string(art.Hoehe) + ", colours " +
                 std::to_string(art.Farbig));
    ModellTerminal xterm(f, Strenge::WieXterm, art.Hoehe);
    ModellTerminal jedes(f, Strenge::JedesTerminal, art.Hoehe);
    Bildstand stand;
    std::mt19937 zufall(
        static_cast<unsigned>(art.Breite + art.Hoehe + art.Farbig + 2 * art.LfMitCr));
    Bild b;
    for (auto& zeile : b.Zellen) {
      for (Zelle& z : zeile) {
        z = Zelle{Zeichen(zufall), 0x70};
      }
    }
    for (int runde = 0; runde < 300 && !HasFailure(); ++runde) {
      Aendern(b, zufall);
      std::string bytes;
      BildAusgeben(f, b, stand, bytes);
      EXPECT_EQ(bytes.find("$<"), std::string::npos) << "round " << runde;
      EXPECT_EQ(xterm.Zeigen(bytes, b), "") << "round " << runde << ", as an xterm";
      EXPECT_EQ(jedes.Zeigen(bytes, b), "") << "round " << runde << ", on every terminal";
      if (runde % 100 == 99) {
        stand = Bildstand{};  // a resize: all anew
      }
    }
  }
}

// The notice inside the terminal, however small: nothing addressed
// outside it, every cell cleared, each row centred, in the terminal's own
// colours with the headline bold, and the cursor hidden. It ends with what
// Esc does, which depends on unsaved work.
TEST_P(TerminfoEintrag, GroessenhinweisBleibtImTerminal) {
  const Faehigkeiten f = Laden(GetParam());
  struct Groesse {
    int Spalten, Zeilen;
    bool Ganz;  // room for every row of the notice
    bool Ungesichert;
    int BrauchtSpalten = StandardBreite, BrauchtZeilen = StandardHoehe;
  };
  for (const Groesse g :
       {Groesse{80, 24, true, false}, Groesse{60, 10, true, false}, Groesse{79, 25, true, false},
        Groesse{120, 20, true, false}, Groesse{30, 6, false, false}, Groesse{12, 3, false, false},
        Groesse{1, 1, false, false}, Groesse{80, 24, true, true}, Groesse{60, 10, true, true},
        Groesse{30, 6, false, true}, Groesse{60, 7, false, true, 40, 8},
        Groesse{45, 30, false, false, 46, 31}, Groesse{200, 10, true, true, 120, 40}}) {
    SCOPED_TRACE(std::to_string(g.Spalten) + "x" + std::to_string(g.Zeilen) +
                 (g.Ungesichert ? " ungesichert" : ""));
    Faehigkeiten klein = f;
    klein.Breite = g.Spalten;
    ModellTerminal schirm(klein, Strenge::WieXterm, g.Zeilen);
    std::string bytes;
    GroessenhinweisAusgeben(f, g.Spalten, g.Zeilen, g.BrauchtSpalten, g.BrauchtZeilen,
                            g.Ungesichert, bytes);
    EXPECT_EQ(bytes.find("$<"), std::string::npos);
    EXPECT_EQ(schirm.Anwenden(bytes), "");
    const int breite = std::min(g.Spalten, g.BrauchtSpalten);
    std::vector<std::string> texte;
    int erste = -1;
    for (int y = 0; y < g.Zeilen; ++y) {
      const std::string zeile = schirm.Zeile(y);
      const std::size_t links = zeile.find_first_not_of(' ');
      for (int x = 0; x < g.Spalten; ++x) {
        const Sgr& s = schirm.Bei(x, y).Stand;
        EXPECT_TRUE(s.Vorder < 0 && s.Hinter < 0 && !s.Invers) << "colour at " << x << "," << y;
        if (g.Ganz) {
          EXPECT_EQ(s.Fett, texte.empty() && links != std::string::npos &&
                                x >= static_cast<int>(links) &&
                                x <= static_cast<int>(zeile.find_last_not_of(' ')))
              << "bold at " << x << "," << y;
        }
      }
      if (links == std::string::npos) {
        continue;
      }
      const std::string text = zeile.substr(links, zeile.find_last_not_of(' ') + 1 - links);
      EXPECT_EQ(static_cast<int>(links), (breite - static_cast<int>(text.size())) / 2) << text;
      erste = erste < 0 ? y : erste;
      texte.push_back(text);
    }
    if (!f.CursorAus.empty()) {
      EXPECT_FALSE(schirm.Sichtbar());
    }
    ASSERT_FALSE(texte.empty());
    if (g.Ganz) {
      std::vector<std::string> soll = {"Das Terminal ist zu klein.",
                                       "Gebraucht werden " + std::to_string(g.BrauchtSpalten) +
                                           " Spalten und " + std::to_string(g.BrauchtZeilen) +
                                           " Zeilen,",
                                       "vorhanden sind " + std::to_string(g.Spalten) +
                                           " Spalten und " + std::to_string(g.Zeilen) + " Zeilen.",
                                       "Bitte das Terminal vergr\x94\xE1"
                                       "ern."};
      if (g.Ungesichert) {
        soll.emplace_back(
            "Es gibt ungespeicherte \x8E"
            "nderungen:");
        soll.emplace_back(
            "Speichern und Beenden erst im gr\x94\xE1"
            "eren Terminal.");
      } else {
        soll.emplace_back("Esc beendet das Programm.");
      }
      EXPECT_EQ(texte, soll);
      const int zeilen = static_cast<int>(soll.size()) + 2;  // with two blank rows
      EXPECT_EQ(erste, (std::min(g.Zeilen, StandardHoehe) - zeilen) / 2);
    } else {
      EXPECT_EQ(std::string("Das Terminal ist zu klein.").rfind(texte[0], 0), 0u) << texte[0];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Eintraege, TerminfoEintrag, ::testing::ValuesIn(Eintraege),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace platform
