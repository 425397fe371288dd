#include "platform/wegwahl.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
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
auto Schritte(int n, platform::Kode wert, bool gilt = true) {
  return [=](Ausgabe& w) {
    EXPECT_EQ(w.Stand.Zellen[3][5], 7) << "way " << wert;
    EXPECT_EQ(w.Stand.CursorX, 0) << "way " << wert;
    w.Aus.append(static_cast<std::size_t>(n), 'x');
    ZeileAendern(w, 3)[5] = wert;
    w.Stand.CursorX = wert;
    return gilt;
  };
}

TEST(Wegwahl, DerKuerzesteWegMitSeinemStand) {
  Lauf l;
  Wegwahl wahl(l.A);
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
    platform::Kode Danach;                   // cell 5 of row 3 afterwards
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
      Wegwahl wahl(l.A);
      for (std::size_t i = 0; i < f.Wege.size(); ++i) {
        wahl.Versuchen(
            Schritte(f.Wege[i].first, 100 + static_cast<platform::Kode>(i), f.Wege[i].second));
      }
      wahl.Nehmen();
    }
    EXPECT_EQ(l.Stand.Zellen[3][5], f.Danach) << f.Name;
    EXPECT_EQ(l.Stand.CursorX, f.Danach == 7 ? 0 : f.Danach) << f.Name;
  }
}

// A way of up to allein bytes keeps its rows aside, so that the next way
// starts from the state before the ways (which Schritte checks); one that
// grows past it is the only way and is taken as it stands.
TEST(Wegwahl, UeberDerGrenzeAlleinGenommen) {
  struct Fall {
    int Erster, Zweiter;  // bytes of the ways; 0: no second way
    platform::Kode Danach;
    const char* Aus;
  };
  const Fall faelle[] = {
      {4, 1, 101, "vorher:x"},
      {5, 0, 100, "vorher:xxxxx"},
  };
  for (const Fall& f : faelle) {
    Lauf l;
    {
      Wegwahl wahl(l.A, 4);
      wahl.Versuchen(Schritte(f.Erster, 100));
      if (f.Zweiter > 0) {
        wahl.Versuchen(Schritte(f.Zweiter, 101));
      }
      wahl.Nehmen();
    }
    EXPECT_EQ(l.Stand.Zellen[3][5], f.Danach) << f.Erster;
    EXPECT_EQ(l.Aus, f.Aus) << f.Erster;
  }
}

// A way after the first is told where it can no longer win.
TEST(Wegwahl, GrenzeIstDerKuerzesteBisher) {
  Lauf l;
  Wegwahl wahl(l.A);
  std::size_t grenze = 0;
  wahl.Versuchen([&](Ausgabe& w) {
    grenze = w.Grenze;
    w.Aus = "abcd";
  });
  EXPECT_EQ(grenze, std::string::npos);
  wahl.Versuchen([&](Ausgabe& w) { grenze = w.Grenze; });
  EXPECT_EQ(grenze, 4u);
}

// Ways planned at random, run twice: through the ways' notes of changes,
// and on copies of the state, each way from its own copy of the state
// before it. A way writes cells, moves bands of rows and tries ways of its
// own, as a picture tries ways for its rows; on both runs the same way
// must win and leave the same cells.
struct Plan {
  struct Schritt {
    int Art;  // 0: a cell written, 1: a band moved, 2: ways of its own
    int Y, X, Wert;
    Zeilenschub Schub;
    std::vector<std::unique_ptr<Plan>> Wege;
  };
  int Bytes = 0;
  bool Gilt = true;
  std::vector<Schritt> Schritte;
};

constexpr int PlanHoehe = 9, PlanBreite = 4;

std::unique_ptr<Plan> Planen(std::mt19937& zufall, int tiefe) {
  auto wurf = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  auto plan = std::make_unique<Plan>();
  plan->Bytes = wurf(6);
  plan->Gilt = wurf(5) != 0;
  const int schritte = wurf(6);
  for (int i = 0; i < schritte; ++i) {
    Plan::Schritt s;
    s.Art = tiefe > 0 ? wurf(3) : wurf(2);
    s.Y = wurf(PlanHoehe);
    s.X = wurf(PlanBreite);
    s.Wert = 1000 + static_cast<int>(zufall() % 9000);
    const int oben = wurf(PlanHoehe), unten = oben + wurf(PlanHoehe - oben);
    const int hoehe = unten - oben + 1;
    s.Schub = {oben, unten, hoehe == 1 ? 0 : (1 + wurf(hoehe - 1)) * (wurf(2) != 0 ? 1 : -1)};
    if (s.Art == 1 && s.Schub.Weite == 0) {
      s.Art = 0;
    }
    for (int w = s.Art == 2 ? 1 + wurf(3) : 0; w > 0; --w) {
      s.Wege.push_back(Planen(zufall, tiefe - 1));
    }
    plan->Schritte.push_back(std::move(s));
  }
  return plan;
}

void Ausfuehren(Ausgabe& w, const Plan& plan);

// The ways of wege through Wegwahl; the cursor's column tells the way.
void Waehlen(Ausgabe& a, const std::vector<std::unique_ptr<Plan>>& wege) {
  Wegwahl wahl(a);
  for (const auto& weg : wege) {
    wahl.Versuchen([&](Ausgabe& w) {
      Ausfuehren(w, *weg);
      return weg->Gilt;
    });
  }
  wahl.Nehmen();
}

void Ausfuehren(Ausgabe& w, const Plan& plan) {
  w.Aus.append(static_cast<std::size_t>(plan.Bytes), 'x');
  for (const Plan::Schritt& s : plan.Schritte) {
    if (s.Art == 0) {
      ZeileAendern(w, s.Y)[s.X] = s.Wert;
      w.Stand.CursorX = s.Wert;
    } else if (s.Art == 1) {
      ZeilenSchieben(w, s.Schub);
    } else {
      Waehlen(w, s.Wege);
    }
  }
}

// The same on copies: the bytes appended, the state left.
void Nachrechnen(Bildstand& stand, std::string& aus, const Plan& plan);

void NachrechnenWaehlen(Bildstand& stand, std::string& aus,
                        const std::vector<std::unique_ptr<Plan>>& wege) {
  bool gefunden = false;
  Bildstand bester;
  std::string besteBytes;
  for (const auto& weg : wege) {
    Bildstand kopie = stand;
    std::string bytes;
    Nachrechnen(kopie, bytes, *weg);
    if (weg->Gilt && (!gefunden || bytes.size() < besteBytes.size())) {
      gefunden = true;
      bester = std::move(kopie);
      besteBytes = std::move(bytes);
    }
  }
  if (gefunden) {
    stand = std::move(bester);
    aus += besteBytes;
  }
}

void Nachrechnen(Bildstand& stand, std::string& aus, const Plan& plan) {
  aus.append(static_cast<std::size_t>(plan.Bytes), 'x');
  for (const Plan::Schritt& s : plan.Schritte) {
    if (s.Art == 0) {
      stand.Zellen[s.Y][s.X] = s.Wert;
      stand.CursorX = s.Wert;
    } else if (s.Art == 1) {
      BandSchieben(stand.Zellen, s.Schub);
    } else {
      NachrechnenWaehlen(stand, aus, s.Wege);
    }
  }
}

TEST(Wegwahl, VerschachtelteWegeMitBaendernWieAufKopien) {
  std::mt19937 zufall(20270103);
  for (int fall = 0; fall < 400; ++fall) {
    std::vector<std::unique_ptr<Plan>> wege;
    for (int w = 1 + static_cast<int>(zufall() % 4); w > 0; --w) {
      wege.push_back(Planen(zufall, 2));
    }
    Faehigkeiten f;
    Bild neu(PlanBreite, PlanHoehe);
    Bildstand stand;
    for (int y = 0; y < PlanHoehe; ++y) {
      stand.Zellen.push_back(Zeilenkode(PlanBreite, y * 10));
      stand.Zellen.back()[0] = y;  // each row told apart
    }
    stand.CursorX = stand.CursorY = 0;
    Bildstand erwartet = stand;
    std::string aus, erwartetAus;
    Ausgabe a(f, FarbtafelFuer(0), neu, stand, aus, AlleSpalten(neu));
    Waehlen(a, wege);
    NachrechnenWaehlen(erwartet, erwartetAus, wege);
    ASSERT_EQ(aus, erwartetAus) << "case " << fall;
    ASSERT_EQ(stand.Zellen, erwartet.Zellen) << "case " << fall;
    ASSERT_EQ(stand.CursorX, erwartet.CursorX) << "case " << fall;
  }
}

}  // namespace
}  // namespace platform
