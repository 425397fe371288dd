#include "platform/cursorweg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminfo.h"

namespace platform {
namespace {

std::string Csi(int n, char was) {
  return "\033[" + std::to_string(n) + was;
}

// The capabilities of xterm's terminfo entry; LF keeps the column.
Faehigkeiten Xterm() {
  Faehigkeiten f;
  std::string fehler;
  EXPECT_TRUE(TerminfoFaehigkeiten("xterm-256color", f, fehler)) << fehler;
  f.LfBehaeltSpalte = true;
  return f;
}

constexpr std::uint8_t Grau = Attribut(7, 0), Gelb = Attribut(14, 1);

// The terminal shows what the picture wants: "Hallo Welt" in row 3 from
// column 10, grey, the cells of columns 30..39 of row 3 yellow; the rest of
// the screen is grey blanks. The terminal's attributes are grey.
struct Lage {
  Bild Neu;
  Bildstand Stand;
  Lage() {
    for (auto& zeile : Neu.Zellen) {
      std::fill(zeile.begin(), zeile.end(), Zelle{' ', Grau});
    }
    const std::string text = "Hallo Welt";
    for (std::size_t i = 0; i < text.size(); ++i) {
      Neu.Zellen[3][10 + i].Zeichen = static_cast<std::uint8_t>(text[i]);
    }
    for (int x = 30; x < 40; ++x) {
      Neu.Zellen[3][x].Attribut = Gelb;
    }
    Stand.Zellen.assign(StandardHoehe, Zeilenkode(StandardBreite));
    for (int y = 0; y < StandardHoehe; ++y) {
      for (int x = 0; x < StandardBreite; ++x) {
        Stand.Zellen[y][x] = Zellkode(Neu.Zellen[y][x]);
      }
    }
    Stand.Gueltig = true;
    Stand.SgrBekannt = true;
    Stand.Stand = FarbtafelFuer(0)[Grau];
  }
};

struct Fall {
  const char* Name;
  int VonX, VonY, NachX, NachY;
  std::string Weg;
};

TEST(Cursorweg, DerKuerzesteWegZwischenZweiStellen) {
  const Fall faelle[] = {
      {"schon da", 12, 3, 12, 3, ""},
      {"eine Zelle weiter ueber eine richtige", 10, 3, 11, 3, "H"},
      {"drei Zellen weiter ueber richtige", 10, 3, 13, 3, "Hal"},
      {"weiter, als Zellen kuerzer sind", 0, 3, 20, 3, Csi(20, 'C')},
      {"weiter ueber Zellen anderer Farbe", 29, 3, 31, 3, Csi(2, 'C')},
      {"drei zurueck", 20, 3, 17, 3, "\b\b\b"},
      {"vier zurueck: gleich lang, der Befehl", 20, 3, 16, 3, Csi(4, 'D')},
      {"fuenf zurueck", 20, 3, 15, 3, Csi(5, 'D')},
      {"eine Reihe hoch", 12, 5, 12, 4, "\033[A"},
      {"drei Reihen hoch", 12, 8, 12, 5, Csi(3, 'A')},
      {"eine Reihe tiefer", 12, 5, 12, 6, "\n"},
      {"an den Anfang zweier Reihen tiefer", 40, 5, 0, 7, "\r\n\n"},
      {"tiefer und weiter: LF und die Zellen", 10, 2, 12, 3, "\nHa"},
      {"weit weg: absolut", 5, 2, 40, 20, "\033[21;41H"},
  };
  const Faehigkeiten f = Xterm();
  for (const Fall& fall : faelle) {
    Lage l;
    l.Stand.CursorX = fall.VonX;
    l.Stand.CursorY = fall.VonY;
    EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, fall.NachX, fall.NachY), fall.Weg)
        << fall.Name;
  }
}

// Where the terminal could do something else than the renderer counts on,
// no step starts from there.
TEST(Cursorweg, KeinSchrittVonUnsichererLage) {
  const Faehigkeiten f = Xterm();
  {
    Lage l;  // the cursor's column unknown (it waits to wrap): from the margin
    l.Stand.CursorX = -1;
    l.Stand.CursorY = 3;
    EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 11, 3), "\r" + Csi(11, 'C'));
  }
  {
    Lage l;  // the scroll region ends at row 5: LF would scroll, CUD stop there
    l.Stand.BereichOben = 2;
    l.Stand.BereichUnten = 5;
    l.Stand.CursorX = 12;
    l.Stand.CursorY = 5;
    EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 12, 6), "\033[7;13H");
  }
  {
    Lage l;  // the attributes unknown: cells written again may look wrong
    l.Stand.SgrBekannt = false;
    l.Stand.CursorX = 10;
    l.Stand.CursorY = 3;
    EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 11, 3), "\033[C");
  }
  {
    Lage l;  // a cell that is not yet right is not written again as a move
    l.Stand.Zellen[3][10] = Bildstand::Unbekannt;
    l.Stand.CursorX = 10;
    l.Stand.CursorY = 3;
    EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 12, 3), Csi(2, 'C'));
  }
}

// LF only where it keeps the column: where the output makes CR LF of it,
// CUD goes down, and CR LF to the first column.
TEST(Cursorweg, LfNurWoEsDieSpalteBehaelt) {
  Faehigkeiten f = Xterm();
  f.LfBehaeltSpalte = false;
  Lage l;
  l.Stand.CursorX = 12;
  l.Stand.CursorY = 5;
  EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 12, 6), Csi(1, 'B'));
  EXPECT_EQ(Cursorweg(f, FarbtafelFuer(0), l.Stand, l.Neu, 0, 6), "\r\n");
}

}  // namespace
}  // namespace platform
