#include "platform/wegwahl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// One picture's writing on a state of known cells, for ways that change
// row 3 and the cursor by hand.
struct Lauf {
  Faehigkeiten F;
  Bild Neu;
  Bildstand Stand;
  std::string Aus = "vorher:";
  Ausgabe A{F, FarbtafelFuer(0), Neu, Stand, Aus, AlleSpalten(Neu)};
  Lauf() {
    Stand.Zellen.assign(StandardHoehe, Zeilenkode(StandardBreite, 7));
    Stand.CursorX = Stand.CursorY = 0;
  }
};

// A way of n bytes that leaves wert in cell 5 of row 3 and the cursor in
// column wert. Each way starts from the state before the ways.
auto Schritte(int n, std::int32_t wert, bool gilt = true) {
  return [=](Ausgabe& w) {
    EXPECT_EQ(w.Stand.Zellen[3][5], 7) << "way " << wert;
    EXPECT_EQ(w.Stand.CursorX, 0) << "way " << wert;
    w.Aus.append(static_cast<std::size_t>(n), 'x');
    w.Stand.Zellen[3][5] = wert;
    w.Stand.CursorX = wert;
    return gilt;
  };
}

TEST(Wegwahl, DerKuerzesteWegMitSeinemStand) {
  Lauf l;
  Wegwahl wahl(l.A, EineZeile(3));
  wahl.Versuchen(Schritte(5, 11));
  wahl.Versuchen(Schritte(3, 12));
  wahl.Versuchen(Schritte(3, 13));         // as short: the first stays
  wahl.Versuchen(Schritte(1, 14, false));  // shorter, but it does not apply
  EXPECT_EQ(wahl.Laenge(), 3u);
  wahl.Nehmen();
  EXPECT_EQ(l.Aus, "vorher:xxx");
  EXPECT_EQ(l.Stand.Zellen[3][5], 12);
  EXPECT_EQ(l.Stand.CursorX, 12);
}

// The state the shortest way left, whether it was tried last or not; the
// state before the ways where none applies.
TEST(Wegwahl, NimmtDenStandDesKuerzestenWoErAuchSteht) {
  struct Fall {
    const char* Name;
    std::vector<std::pair<int, bool>> Wege;  // bytes, whether the way applies
    std::int32_t Danach;                     // cell 5 of row 3 afterwards
  };
  const Fall faelle[] = {
      {"einer", {{4, true}}, 100},
      {"der letzte ist der kuerzeste", {{4, true}, {2, true}}, 101},
      {"der erste ist der kuerzeste", {{2, true}, {4, true}}, 100},
      {"keiner gilt", {{2, false}, {1, false}}, 7},
      {"nur der mittlere gilt", {{1, false}, {3, true}, {1, false}}, 101},
  };
  for (const Fall& f : faelle) {
    Lauf l;
    {
      Wegwahl wahl(l.A, EineZeile(3));
      for (std::size_t i = 0; i < f.Wege.size(); ++i) {
        wahl.Versuchen(
            Schritte(f.Wege[i].first, 100 + static_cast<std::int32_t>(i), f.Wege[i].second));
      }
      wahl.Nehmen();
    }
    EXPECT_EQ(l.Stand.Zellen[3][5], f.Danach) << f.Name;
    EXPECT_EQ(l.Stand.CursorX, f.Danach == 7 ? 0 : f.Danach) << f.Name;
  }
}

// A way after the first is told where it can no longer win.
TEST(Wegwahl, GrenzeIstDerKuerzesteBisher) {
  Lauf l;
  Wegwahl wahl(l.A, EineZeile(3));
  std::size_t grenze = 0;
  wahl.Versuchen([&](Ausgabe& w) {
    grenze = w.Grenze;
    w.Aus = "abcd";
  });
  EXPECT_EQ(grenze, std::string::npos);
  wahl.Versuchen([&](Ausgabe& w) { grenze = w.Grenze; });
  EXPECT_EQ(grenze, 4u);
}

}  // namespace
}  // namespace platform
