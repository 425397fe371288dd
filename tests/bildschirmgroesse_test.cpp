// The screen at sizes other than 80x25: the window service on it, and the
// presenter's way from it to a terminal of that size, cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "hilfe/modellterminal.h"
#include "hilfe/testfenster.h"
#include "platform/bildausgabe.h"
#include "platform/bilduebernahme.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/terminfo.h"

namespace platform {
namespace {

constexpr char Einfach[] = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";

struct Groesse {
  int Breite, Hoehe;
};

constexpr Groesse Groessen[] = {{20, 5},   {40, 8},    {80, 25},   {81, 26},
                                {200, 60}, {400, 150}, {1000, 500}};

std::string Name(const Groesse& g) {
  return std::to_string(g.Breite) + "x" + std::to_string(g.Hoehe);
}

class BildschirmgroesseTest : public ::testing::Test {
 protected:
  void SetUp() override { DarstellungSetzen(&darstellung_); }
  void TearDown() override { FensterdienstStarten(); }

 private:
  Kopflos darstellung_;
};

// A framed window on the screen's edges, titled, with text in its first
// and last inner row.
FensterVerweis Randfenster() {
  const auto x2 = static_cast<std::uint16_t>(BildschirmBreite() - 1);
  const auto y2 = static_cast<std::uint16_t>(BildschirmHoehe() - 1);
  const FensterVerweis w = FensterOeffnen(testhilfe::GelbAufBlau(0, 0, x2, y2));
  TitelSetzen(w, "Mitte", ObenMitte);
  DirektSchreiben(1, 1, "erste", 5);
  DirektSchreiben(static_cast<std::uint16_t>(x2 - 4), static_cast<std::uint16_t>(y2 - 1), "ende",
                  4);
  return w;
}

// The frame of a window with outer corners 0,0 and x2,y2 stands on those
// corners and edges.
void RahmenPruefen(int x2, int y2) {
  EXPECT_EQ(BildschirmZelle(0, 0).Zeichen, static_cast<std::uint8_t>(Einfach[0]));
  EXPECT_EQ(BildschirmZelle(x2, 0).Zeichen, static_cast<std::uint8_t>(Einfach[2]));
  EXPECT_EQ(BildschirmZelle(0, y2).Zeichen, static_cast<std::uint8_t>(Einfach[5]));
  EXPECT_EQ(BildschirmZelle(x2, y2).Zeichen, static_cast<std::uint8_t>(Einfach[7]));
  EXPECT_EQ(BildschirmZelle(x2, y2 / 2 + 1).Zeichen, static_cast<std::uint8_t>(Einfach[4]));
}

TEST_F(BildschirmgroesseTest, FensterdienstArbeitetAufJederGroesse) {
  for (const Groesse& g : Groessen) {
    SCOPED_TRACE(Name(g));
    FensterdienstStarten(g.Breite, g.Hoehe);
    ASSERT_EQ(BildschirmBreite(), g.Breite);
    ASSERT_EQ(BildschirmHoehe(), g.Hoehe);
    FensterDef basis;
    FensterDefLesen(OberstesFenster(), basis);
    EXPECT_EQ(basis.X2, g.Breite - 1);
    EXPECT_EQ(basis.Y2, g.Hoehe - 1);

    Randfenster();
    RahmenPruefen(g.Breite - 1, g.Hoehe - 1);
    const int mitte = (g.Breite - 2 - 5) / 2 + 1;  // the title's inner column
    EXPECT_EQ(Kopflos::Zeile(0).substr(static_cast<std::size_t>(mitte), 5), "Mitte");
    EXPECT_EQ(Kopflos::Zeile(1).substr(1, 5), "erste");
    EXPECT_EQ(Kopflos::Zeile(g.Hoehe - 2).substr(static_cast<std::size_t>(g.Breite - 5), 4),
              "ende");
    EXPECT_EQ(Kopflos::Zeile(0).size(), static_cast<std::size_t>(g.Breite));

    // Corners beyond the screen are cut to its last column and row.
    FensterOeffnen(testhilfe::GelbAufBlau(static_cast<std::uint16_t>(g.Breite - 3), 1, 4000, 4000));
    FensterDef d;
    FensterDefLesen(OberstesFenster(), d);
    EXPECT_EQ(d.X2, g.Breite - 1);
    EXPECT_EQ(d.Y2, g.Hoehe - 1);
    EXPECT_EQ(BildschirmZelle(g.Breite, 0), Zelle{});
    EXPECT_EQ(BildschirmZelle(0, g.Hoehe), Zelle{});
  }
}

TEST_F(BildschirmgroesseTest, GroessenSindBegrenzt) {
  FensterdienstStarten(0, -3);
  EXPECT_EQ(BildschirmBreite(), 1);
  EXPECT_EQ(BildschirmHoehe(), 1);
  BildschirmGroesseSetzen(GroessteBreite + 1, GroessteHoehe + 7);
  EXPECT_EQ(BildschirmBreite(), GroessteBreite);
  EXPECT_EQ(BildschirmHoehe(), GroessteHoehe);
}

// From 80x25 to a new size: the base window fills the new screen, the
// window on the old edges keeps its place and text (cut where the screen is
// smaller), every row counts as changed; moved to the new edges, its frame
// stands there with its text at the same inner positions.
TEST_F(BildschirmgroesseTest, NeueGroesseBehaeltDieFensterUndIhrenInhalt) {
  const Groesse faelle[] = {{120, 40}, {40, 10}, {200, 20}, {60, 60}};
  for (const Groesse& g : faelle) {
    SCOPED_TRACE(Name(g));
    FensterdienstStarten();
    const FensterVerweis w = Randfenster();
    DirektSchreiben(10, 5, "mitten", 6);
    SchadenQuittieren();
    BildschirmGroesseSetzen(g.Breite, g.Hoehe);
    ASSERT_EQ(BildschirmBreite(), g.Breite);
    ASSERT_EQ(BildschirmHoehe(), g.Hoehe);
    for (int y = 0; y < g.Hoehe; ++y) {
      int von = -1, bis = -1;
      ASSERT_TRUE(ZeileGeaendert(y, von, bis)) << "row " << y;
      EXPECT_EQ(von, 0);
      EXPECT_EQ(bis, g.Breite - 1);
    }
    FensterDef basis, d;
    FensterDefLesen(FensterVerweis{w.Nummer - 1}, basis);
    EXPECT_EQ(basis.X2, g.Breite - 1);
    EXPECT_EQ(basis.Y2, g.Hoehe - 1);
    FensterDefLesen(w, d);
    EXPECT_EQ(d.X2, std::min(79, g.Breite - 1));
    EXPECT_EQ(d.Y2, std::min(24, g.Hoehe - 1));
    EXPECT_EQ(Kopflos::Zeile(1).substr(1, 5), "erste");
    EXPECT_EQ(Kopflos::Zeile(5).substr(10, 6), "mitten");
    if (g.Breite > 80) {
      EXPECT_EQ(BildschirmZelle(80, 0), Zelle{}) << "the base window beside it";
    }

    FensterVersetzen(w, 0, 0, static_cast<std::uint16_t>(g.Breite - 1),
                     static_cast<std::uint16_t>(g.Hoehe - 1));
    RahmenPruefen(g.Breite - 1, g.Hoehe - 1);
    EXPECT_EQ(Kopflos::Zeile(1).substr(1, 5), "erste");
    EXPECT_EQ(Kopflos::Zeile(5).substr(10, 6), "mitten");
    EXPECT_EQ(OberstesFenster(), w);
  }
}

// An xterm of breite x hoehe, as the presenter sets it up for its size.
Faehigkeiten Xterm(int breite, int hoehe) {
  Faehigkeiten f;
  std::string fehler;
  EXPECT_TRUE(TerminfoFaehigkeiten("xterm-256color", f, fehler)) << fehler;
  f.Breite = breite;
  const std::string ganz = f.Csr(0, hoehe - 1);
  f.CsrGanz = [ganz] { return ganz; };
  return f;
}

// The screen through the presenter's way onto a model terminal of the
// larger of two sizes, with the screen resized between two pictures: each
// picture shows cell for cell, the first one after the resize from a state
// of the other size.
TEST_F(BildschirmgroesseTest, BildAufJederGroesseUndNachJederAenderung) {
  const Groesse paare[][2] = {{{80, 25}, {200, 60}},  {{200, 60}, {80, 25}},
                              {{20, 5}, {1000, 500}}, {{1000, 500}, {20, 5}},
                              {{120, 40}, {120, 41}}, {{400, 150}, {399, 150}}};
  for (const auto& paar : paare) {
    SCOPED_TRACE(Name(paar[0]) + " -> " + Name(paar[1]));
    const int breite = std::max(paar[0].Breite, paar[1].Breite);
    const int hoehe = std::max(paar[0].Hoehe, paar[1].Hoehe);
    const Faehigkeiten f = Xterm(breite, hoehe);
    testhilfe::ModellTerminal terminal(f, testhilfe::Strenge::JedesTerminal, hoehe);
    Bild bild;
    Bildstand stand;
    auto zeigen = [&] {
      Bildaenderung aenderung;
      BildUebernehmen(bild, !stand.Gueltig, aenderung);
      std::string bytes;
      BildAusgeben(f, bild, stand, bytes, aenderung.Spalten, aenderung.Schuebe);
      return terminal.Zeigen(bytes, bild);
    };

    FensterdienstStarten(paar[0].Breite, paar[0].Hoehe);
    Randfenster();
    EXPECT_EQ(zeigen(), "");
    DirektSchreiben(2, 1, "zweite", 6);
    EXPECT_EQ(zeigen(), "");

    BildschirmGroesseSetzen(paar[1].Breite, paar[1].Hoehe);
    const FensterVerweis w = OberstesFenster();
    FensterVersetzen(w, 0, 0, static_cast<std::uint16_t>(paar[1].Breite - 1),
                     static_cast<std::uint16_t>(paar[1].Hoehe - 1));
    EXPECT_EQ(zeigen(), "");
    ASSERT_EQ(bild.Breite(), paar[1].Breite);
    ASSERT_EQ(bild.Hoehe(), paar[1].Hoehe);
    CursorPositionieren(static_cast<std::uint16_t>(paar[1].Breite - 2),
                        static_cast<std::uint16_t>(paar[1].Hoehe - 2));
    DirektSchreiben(1, static_cast<std::uint16_t>(paar[1].Hoehe - 2), "unten", 5);
    EXPECT_EQ(zeigen(), "");
  }
}

}  // namespace
}  // namespace platform
