// The presenter's copy of the composed screen: after each step the picture
// equals the screen in every cell and in its cursor, the columns reported
// are those the step changed, and the damage is acknowledged.
#include "platform/bilduebernahme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

TEST(Bilduebernahme, GanzKopiertJedeZeile) {
  FensterdienstStarten();
  DirektSchreiben(3, 7, "abc", 3);
  Bild bild = Fremd();
  EXPECT_EQ(BildUebernehmen(bild, true), AlleSpalten(bild));
  EXPECT_EQ(Unterschied(bild), "");
  EXPECT_EQ(BildUebernehmen(bild, false), Keine()) << "the damage acknowledged";
}

TEST(Bilduebernahme, NurDieGeaendertenZeilen) {
  FensterdienstStarten();
  struct Fall {
    const char* Name;
    std::function<void()> Schritt;
    GeaenderteSpalten Geaendert;
  };
  const Fall faelle[] = {
      {"nichts", [] {}, Keine()},
      {"Text in Zeile 6", [] { DirektSchreiben(3, 7, "abc", 3); }, Zeilen(6, 6, {2, 4})},
      {"derselbe Text noch einmal", [] { DirektSchreiben(3, 7, "abc", 3); }, Keine()},
      {"ein Zeichen davon anders", [] { DirektSchreiben(3, 7, "aXc", 3); }, Zeilen(6, 6, {3, 3})},
      {"Fenster geoeffnet", [] { FensterOeffnen(testhilfe::GelbAufBlau(5, 2, 14, 5)); },
       Zeilen(2, 5, {5, 14})},
      {"nur der Cursor", [] { CursorPositionieren(4, 2); }, Keine()},
      {"Fenster geschlossen",
       [] {
         FensterVerweis w = OberstesFenster();
         FensterSchliessen(w);
       },
       Zeilen(2, 5, {5, 14})},
  };
  Bild bild = Fremd();
  BildUebernehmen(bild, true);
  for (const Fall& f : faelle) {
    f.Schritt();
    EXPECT_EQ(BildUebernehmen(bild, false), f.Geaendert) << f.Name;
    EXPECT_EQ(Unterschied(bild), "") << f.Name;
    EXPECT_EQ(BildUebernehmen(bild, false), Keine()) << f.Name << ": the damage acknowledged";
  }
}

}  // namespace
}  // namespace platform
