// The presenter's copy of the composed screen: after each step the picture
// equals the screen in every cell and in its cursor, the columns reported
// are those the step changed, and the damage is acknowledged.
#include "platform/bilduebernahme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hilfe/terminalbild.h"
#include "hilfe/testfenster.h"

namespace platform {
namespace {

// The first cell or the cursor in which bild differs from the screen;
// empty when they agree.
std::string Unterschied(const Bild& bild) {
  for (int y = 0; y < StandardHoehe; ++y) {
    for (int x = 0; x < StandardBreite; ++x) {
      if (!(bild.Zellen[y][x] == BildschirmZelle(x, y))) {
        return "cell " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  int x = 0, y = 0;
  bool sichtbar = false;
  BildschirmCursor(x, y, sichtbar);
  if (bild.CursorX != x || bild.CursorY != y || bild.CursorSichtbar != sichtbar) {
    return "the cursor";
  }
  return "";
}

// A picture that matches no screen: every cell and the cursor wrong.
Bild Fremd() {
  Bild b;
  for (auto& zeile : b.Zellen) {
    std::fill(zeile.begin(), zeile.end(), Zelle{'?', 0xFF});
  }
  b.CursorX = b.CursorY = 99;
  b.CursorSichtbar = true;
  return b;
}

// Nothing changed.
GeaenderteSpalten Keine() {
  return GeaenderteSpalten(StandardHoehe, KeineSpalten);
}

// The columns spalten of rows von..bis changed.
GeaenderteSpalten Zeilen(int von, int bis, Spalten spalten) {
  GeaenderteSpalten a = Keine();
  for (int y = von; y <= bis; ++y) {
    a[y] = spalten;
  }
  return a;
}

// The columns copied; the bands moved in schuebe.
GeaenderteSpalten Uebernehmen(Bild& bild, bool ganz, std::vector<Zeilenschub>* schuebe = nullptr) {
  Bildaenderung aenderung;
  BildUebernehmen(bild, ganz, aenderung);
  if (schuebe != nullptr) {
    *schuebe = aenderung.Schuebe;
  }
  return aenderung.Spalten;
}

TEST(Bilduebernahme, GanzKopiertJedeZeile) {
  FensterdienstStarten();
  DirektSchreiben(3, 7, "abc", 3);
  ZeilenVerschieben(2, 9, 1);
  Bild bild = Fremd();
  std::vector<Zeilenschub> schuebe;
  EXPECT_EQ(Uebernehmen(bild, true, &schuebe), AlleSpalten(bild));
  EXPECT_TRUE(schuebe.empty()) << "a whole picture moves nothing";
  EXPECT_EQ(Unterschied(bild), "");
  EXPECT_EQ(Uebernehmen(bild, false), Keine()) << "the damage acknowledged";
}

TEST(Bilduebernahme, NurDieGeaendertenZeilen) {
  FensterdienstStarten();
  struct Fall {
    const char* Name;
    std::function<void()> Schritt;
    GeaenderteSpalten Geaendert;
    std::vector<Zeilenschub> Schuebe = {};
  };
  const auto ganzeBreite = [](FensterDef d) {
    d.X1 = 0;
    d.X2 = StandardBreite - 1;
    return d;
  };
  const Fall faelle[] = {
      {"nichts", [] {}, Keine()},
      {"Text in Zeile 6", [] { DirektSchreiben(3, 7, "abc", 3); }, Zeilen(6, 6, {2, 4})},
      {"derselbe Text noch einmal", [] { DirektSchreiben(3, 7, "abc", 3); }, Keine()},
      {"ein Zeichen davon anders", [] { DirektSchreiben(3, 7, "aXc", 3); }, Zeilen(6, 6, {3, 3})},
      {"Zeilen 4 bis 9 zwei hinab: zwei kommen frei",
       [] { ZeilenVerschieben(5, 10, 2); },
       Zeilen(4, 5, {0, StandardBreite - 1}),
       {{4, 9, 2}}},
      {"hinauf, dann in der verschobenen Zeile geschrieben",
       [] {
         ZeilenVerschieben(2, 20, -3);
         DirektSchreiben(1, 6, "Z", 1);
       },
       [] {
         GeaenderteSpalten g = Zeilen(17, 19, {0, StandardBreite - 1});
         g[5] = {0, 0};
         return g;
       }(),
       {{1, 19, -3}}},
      {"Fenster geoeffnet", [] { FensterOeffnen(testhilfe::GelbAufBlau(5, 2, 14, 5)); },
       Zeilen(2, 5, {5, 14})},
      {"in einem schmalen Fenster: nur Zellen",
       [] {
         DirektSchreiben(1, 1, "ab", 2);
         ZeilenVerschieben(1, 2, 1);
       },
       Zeilen(3, 4, {6, 7})},
      {"nur der Cursor", [] { CursorPositionieren(4, 2); }, Keine()},
      {"Fenster geschlossen",
       [] {
         FensterVerweis w = OberstesFenster();
         FensterSchliessen(w);
       },
       Zeilen(2, 5, {5, 14})},
      {"ein breites Fenster mit Rahmen",
       [&] { FensterOeffnen(ganzeBreite(testhilfe::GelbAufBlau(0, 10, 0, 20))); },
       Zeilen(10, 20, {0, StandardBreite - 1})},
      {"seine Zeilen hinauf: ein Band, das Geschriebene zieht mit",
       [] {
         DirektSchreiben(1, 3, "xy", 2);
         ZeilenVerschieben(2, 9, -1);
       },
       [] {
         GeaenderteSpalten g = Zeilen(19, 19, {0, StandardBreite - 1});
         g[12] = {1, 2};
         return g;
       }(),
       {{12, 19, -1}}},
      {"siebzehnmal hinauf, je ein Zeichen in der letzten Zeile: das letzte Mal nur Zellen",
       [] {
         for (char c = 'a'; c < 'a' + 17; ++c) {
           DirektSchreiben(1, 9, &c, 1);
           ZeilenVerschieben(1, 9, -1);
         }
       },
       Zeilen(11, 19, {0, StandardBreite - 1}),
       std::vector<Zeilenschub>(16, Zeilenschub{11, 19, -1})},
      {"ein verborgenes Fenster: nichts zu sehen",
       [&] {
         FensterDef d = ganzeBreite(testhilfe::GelbAufBlau(0, 3, 0, 12));
         d.Verborgen = true;
         FensterOeffnen(d);
         DirektSchreiben(1, 2, "xy", 2);
         ZeilenVerschieben(1, 9, 2);
         FensterVerweis w = OberstesFenster();
         FensterSchliessen(w);
       },
       Keine()},
  };
  Bild bild = Fremd();
  Uebernehmen(bild, true);
  for (const Fall& f : faelle) {
    f.Schritt();
    std::vector<Zeilenschub> schuebe;
    EXPECT_EQ(Uebernehmen(bild, false, &schuebe), f.Geaendert) << f.Name;
    EXPECT_EQ(schuebe, f.Schuebe) << f.Name;
    EXPECT_EQ(Unterschied(bild), "") << f.Name;
    EXPECT_EQ(Uebernehmen(bild, false), Keine()) << f.Name << ": the damage acknowledged";
  }
}

// A NUL in black on black reaches the terminal as the blank in black it
// shows, also over cells the renderer does not know: its cell's code is
// the one that stands for an unknown cell.
TEST(Bilduebernahme, NulInSchwarzAlsLeere) {
  FensterdienstStarten();
  FensterDef d = testhilfe::GelbAufBlau(2, 2, 40, 6, false);
  d.Vordergrund = d.Hintergrund = 0;
  FensterOeffnen(d);
  // Too many to be written again on the cursor's way from a to b.
  const std::string text = "a" + std::string(20, '\0') + "b";
  DirektSchreiben(1, 1, text.data(), static_cast<std::uint16_t>(text.size()));
  ASSERT_EQ(BildschirmZelle(3, 2), (Zelle{0, 0}));
  testhilfe::TerminalBild terminal;
  EXPECT_EQ(terminal.Zeigen(), "");
  Bild bild = Fremd();
  Uebernehmen(bild, true);
  EXPECT_EQ(bild.Zellen[2][3], (Zelle{' ', 0}));
  EXPECT_EQ(bild.Zellen[2][2], (Zelle{'a', 0}));
}

}  // namespace
}  // namespace platform
