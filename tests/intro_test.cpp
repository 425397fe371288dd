#include "main/intro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/darstellung.h"
#include "platform/dienste.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/tastatur.h"

namespace demo {
namespace {

using platform::Attribut;
using platform::FensterDef;
using platform::FensterVerweis;
using platform::Kopflos;
using platform::StandardBreite;
using platform::StandardHoehe;

using Bild = std::array<platform::Zelle, StandardBreite * StandardHoehe>;

Bild BildAufnehmen() {
  Bild bild;
  for (int y = 0; y < StandardHoehe; ++y) {
    for (int x = 0; x < StandardBreite; ++x) {
      bild[static_cast<std::size_t>(y * StandardBreite + x)] = platform::BildschirmZelle(x, y);
    }
  }
  return bild;
}

const platform::Zelle& ZelleBei(const Bild& bild, int x, int y) {
  return bild[static_cast<std::size_t>(y * StandardBreite + x)];
}

// Columns von .. von + n - 1 of row y as code page 437 bytes.
std::string Stueck(const Bild& bild, int y, int von, int n) {
  std::string s;
  for (int x = von; x < von + n; ++x) {
    s += static_cast<char>(ZelleBei(bild, x, y).Zeichen);
  }
  return s;
}

// The headless presenter, watching the intro: at every wait it keeps what
// the intro has made so far, and before every window move the window's
// definition.
class Beobachter : public Kopflos {
 public:
  struct Halt {
    unsigned Dauer = 0;
    unsigned Sperre = 0;  // depth of the scheduler lock
    FensterVerweis Oben;
    FensterDef ObenDef;
    std::uint64_t Stand = 0;
    int Bewegungen = 0;  // window moves so far
    Bild Schirm;
  };

  void Warten(unsigned n) override {
    // A fault that keeps the intro from ending must end the test instead.
    if (Halte.size() > 20000) {
      platform::ProgrammAbbruch("Intro endet nicht");
    }
    Halt h;
    h.Dauer = n;
    h.Sperre = platform::SperrTiefe();
    h.Oben = platform::OberstesFenster();
    platform::FensterDefLesen(h.Oben, h.ObenDef);
    h.Stand = platform::BildschirmStand();
    h.Bewegungen = Bewegungen();
    h.Schirm = BildAufnehmen();
    Halte.push_back(h);
    Kopflos::Warten(n);
  }

  void Bewegung(std::uint32_t fenster) override {
    FensterDef d;
    platform::FensterDefLesen(FensterVerweis{fenster}, d);
    Wege[fenster].push_back(d);
    Kopflos::Bewegung(fenster);
  }

  // Reports on stderr how far the intro got when the program ends.
  void Beenden() override {
    FensterDef oben;
    platform::FensterDefLesen(platform::OberstesFenster(), oben);
    std::fprintf(stderr, "Ende nach %zu Wartezeiten, oben %s\n", Halte.size(),
                 oben.RahmenAn ? "ein Fenster" : "das Basisfenster");
  }

  std::vector<Halt> Halte;
  std::map<std::uint32_t, std::vector<FensterDef>> Wege;
};

// The wait before raise n (from 1) in ms.
unsigned Hebewartezeit(int n) {
  if (n <= 45) {
    return static_cast<unsigned>(1000 - 20 * n);
  }
  return n <= 144 ? static_cast<unsigned>(145 - n) : 1;
}

// The fake time at which n raises are done.
std::uint64_t NachHebungen(int n) {
  std::uint64_t t = 0;
  for (int i = 1; i <= n; ++i) {
    t += Hebewartezeit(i);
  }
  return t;
}

std::vector<unsigned> Hebewartezeiten(int n) {
  std::vector<unsigned> w;
  for (int i = 1; i <= n; ++i) {
    w.push_back(Hebewartezeit(i));
  }
  return w;
}

std::vector<unsigned> Folge(std::initializer_list<std::vector<unsigned>> teile) {
  std::vector<unsigned> w;
  for (const auto& t : teile) {
    w.insert(w.end(), t.begin(), t.end());
  }
  return w;
}

const std::vector<unsigned> Schliesswartezeiten(31, 10);

struct Farben {
  platform::Farbe V, H, RV, RH;  // text, background, frame text, frame background
};

constexpr Farben FarbigeFenster[8] = {{15, 0, 7, 2}, {14, 1, 7, 1}, {13, 2, 7, 2}, {12, 3, 7, 3},
                                      {11, 4, 7, 4}, {10, 5, 7, 5}, {9, 6, 7, 6},  {8, 7, 0, 7}};
constexpr Farben MonoFenster[2] = {{0, 7, 0, 7}, {15, 0, 7, 0}};

Farben FarbenVon(int i, bool mono) {
  return mono ? MonoFenster[i % 2] : FarbigeFenster[i % 8];
}

constexpr char EinfacherRahmen[] = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";

// A small window in full at x, y of the screen.
void KleinesFensterPruefen(const Bild& bild, int x, int y, Farben f) {
  SCOPED_TRACE("Fenster bei " + std::to_string(x) + "," + std::to_string(y));
  EXPECT_EQ(Stueck(bild, y, x, 10), "\xDA\xC4KAVOR\xC4\xC4\xBF");
  EXPECT_EQ(Stueck(bild, y + 1, x, 10), "\xB3 Text-  \xB3");
  EXPECT_EQ(Stueck(bild, y + 2, x, 10), "\xB3 Editor \xB3");
  EXPECT_EQ(Stueck(bild, y + 3, x, 10), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  for (int dy = 0; dy < 4; ++dy) {
    for (int dx = 0; dx < 10; ++dx) {
      const bool rahmen = dy == 0 || dy == 3 || dx == 0 || dx == 9;
      EXPECT_EQ(ZelleBei(bild, x + dx, y + dy).Attribut,
                rahmen ? Attribut(f.RV, f.RH) : Attribut(f.V, f.H))
          << "Zelle " << dx << "," << dy;
    }
  }
}

constexpr char Willkommen[] = "              Willkommen zur KAVOR-Demo !";
constexpr char Einfrieren[] =
    "      Mit [SCROLL LOCK] k\x94nnen Sie die Intro-Fenster \"einfrieren\". ";
constexpr char Start[] = "            Jede andere Taste startet KAVOR.";
static_assert(sizeof Willkommen - 1 == 41);
static_assert(sizeof Einfrieren - 1 == 67);
static_assert(sizeof Start - 1 == 44);

// The welcome window in rows 15 to 24, the screen's last four columns blank.
void WillkommenPruefen(const Bild& bild, bool mono) {
  const std::string titel = " KAVOR: Ihr Modula2-Texteditor ";
  EXPECT_EQ(Stueck(bild, 15, 0, 76),
            "\xC9" + std::string(21, '\xCD') + titel + std::string(22, '\xCD') + "\xBB");
  const std::string innen[8] = {"", "", Willkommen, "", Einfrieren, Start, "", ""};
  for (int r = 1; r <= 8; ++r) {
    std::string zeile = innen[r - 1];
    zeile.resize(74, ' ');
    EXPECT_EQ(Stueck(bild, 15 + r, 0, 76), "\xBA" + zeile + "\xBA") << "innere Zeile " << r;
  }
  EXPECT_EQ(Stueck(bild, 24, 0, 76), "\xC8" + std::string(74, '\xCD') + "\xBC");
  const std::uint8_t rahmen = mono ? Attribut(0, 7) : Attribut(1, 7);
  for (int y = 15; y <= 24; ++y) {
    for (int x = 0; x < StandardBreite; ++x) {
      const bool imRahmen = y == 15 || y == 24 || x == 0 || x == 75;
      const std::uint8_t a = x > 75 ? 0x07 : imRahmen ? rahmen : Attribut(15, 0);
      ASSERT_EQ(ZelleBei(bild, x, y).Attribut, a) << "Zelle " << x << "," << y;
    }
    EXPECT_EQ(Stueck(bild, y, 76, 4), "    ");
  }
}

class IntroTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::DarstellungSetzen(nullptr);
    platform::TastaturLeeren();
  }

  // Everything afresh, with these events for the intro.
  Beobachter& Starten(std::vector<Kopflos::Ereignis> ereignisse, unsigned modus = 3) {
    platform::FensterdienstStarten();
    platform::TastaturLeeren();
    b_ = std::make_unique<Beobachter>();
    b_->Videomodus(modus);
    b_->Ereignisse(std::move(ereignisse));
    platform::DarstellungSetzen(b_.get());
    return *b_;
  }

  // Runs the intro with 'x' arriving when n windows have been raised.
  Beobachter& NachHebungenLaufen(int n, unsigned modus = 3) {
    Beobachter& b = Starten({{NachHebungen(n), {'x'}, -1}}, modus);
    IntroZeigen();
    return b;
  }

  std::unique_ptr<Beobachter> b_;
};

std::vector<std::uint8_t> Rest() {
  std::vector<std::uint8_t> rest;
  while (platform::TasteWartet()) {
    rest.push_back(platform::TasteLesen());
  }
  return rest;
}

TEST_F(IntroTest, WartezeitenWerdenKuerzerBisEineMillisekunde) {
  const Beobachter& b = NachHebungenLaufen(150);
  const std::vector<unsigned>& w = b.Wartezeiten();
  ASSERT_EQ(w.size(), 150u + 31u);
  const std::pair<int, unsigned> stellen[] = {{0, 980},  {1, 960}, {2, 940}, {43, 120},
                                              {44, 100}, {45, 99}, {46, 98}, {142, 2},
                                              {143, 1},  {144, 1}, {149, 1}, {150, 10}};
  for (const auto& [i, ms] : stellen) {
    EXPECT_EQ(w[static_cast<std::size_t>(i)], ms) << "Wartezeit " << i;
  }
  EXPECT_EQ(w, Folge({Hebewartezeiten(150), Schliesswartezeiten}));
}

// A key ends the raising at the next test, after the window raised
// behind the wait in which it arrived.
TEST_F(IntroTest, TasteBeendetDasHochhebenBeimNaechstenBlick) {
  const struct {
    int Hebungen;
    std::uint64_t Zeit;
  } faelle[] = {{0, 0},
                {1, 1},
                {1, NachHebungen(1)},
                {2, NachHebungen(1) + 1},
                {45, NachHebungen(45)},
                {46, NachHebungen(45) + 1},
                {146, NachHebungen(146)}};
  for (const auto& f : faelle) {
    SCOPED_TRACE("Taste bei " + std::to_string(f.Zeit) + " ms");
    const Beobachter& b = Starten({{f.Zeit, {'a'}, -1}});
    IntroZeigen();
    EXPECT_EQ(b.Wartezeiten(), Folge({Hebewartezeiten(f.Hebungen), Schliesswartezeiten}));
    EXPECT_EQ(b.Zeit(), NachHebungen(f.Hebungen) + 310);
  }
}

TEST_F(IntroTest, FensterKommenInTabellenreihenfolgeNachVorn) {
  const Beobachter& b = NachHebungenLaufen(61);
  ASSERT_EQ(b.Halte.size(), 61u + 31u);
  // Before the first raise the welcome window is on top.
  EXPECT_EQ(b.Halte[0].ObenDef.Y1, 15);
  // Halt k shows the window that raise k brought to the top.
  std::set<std::uint32_t> fenster;
  for (int k = 1; k <= 30; ++k) {
    fenster.insert(b.Halte[static_cast<std::size_t>(k)].Oben.Nummer);
  }
  EXPECT_EQ(fenster.size(), 30u);
  for (int k = 1; k <= 61 - 30; ++k) {
    EXPECT_EQ(b.Halte[static_cast<std::size_t>(k + 30)].Oben,
              b.Halte[static_cast<std::size_t>(k)].Oben)
        << "Hebung " << k + 30;
  }
  for (int k = 1; k <= 61; ++k) {
    const FensterDef& d = b.Halte[static_cast<std::size_t>(k)].ObenDef;
    EXPECT_EQ(d.Vordergrund, FarbigeFenster[(k - 1) % 30 % 8].V) << "Hebung " << k;
  }
}

// The thirty windows in their colours, each seen whole when it was raised,
// and the welcome window, in both display modes.
TEST_F(IntroTest, FensterUndFarbenInBeidenDarstellungen) {
  for (const bool mono : {false, true}) {
    SCOPED_TRACE(mono ? "einfarbig" : "farbig");
    const Beobachter& b = NachHebungenLaufen(31, mono ? 7 : 3);
    WillkommenPruefen(b.Halte[0].Schirm, mono);
    std::set<std::pair<int, int>> ecken;
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE("Fenster " + std::to_string(i));
      const Beobachter::Halt& h = b.Halte[static_cast<std::size_t>(i + 1)];
      const FensterDef& d = h.ObenDef;
      const Farben f = FarbenVon(i, mono);
      EXPECT_LE(d.X1, 65);
      EXPECT_LE(d.Y1, 11);
      EXPECT_EQ(d.X2, d.X1 + 9);
      EXPECT_EQ(d.Y2, d.Y1 + 3);
      EXPECT_EQ(d.Vordergrund, f.V);
      EXPECT_EQ(d.Hintergrund, f.H);
      EXPECT_EQ(d.RahmenVordergrund, f.RV);
      EXPECT_EQ(d.RahmenHintergrund, f.RH);
      EXPECT_TRUE(d.RahmenAn);
      EXPECT_FALSE(d.CursorAn);
      EXPECT_FALSE(d.UmbruchAn);
      EXPECT_FALSE(d.Verborgen);
      EXPECT_EQ(std::string(d.Rahmen), EinfacherRahmen);
      ecken.insert({d.X1, d.Y1});
      KleinesFensterPruefen(h.Schirm, d.X1, d.Y1, f);
      // The welcome window below the small ones stays whole.
      EXPECT_EQ(Stueck(h.Schirm, 18, 0, 42), Stueck(b.Halte[0].Schirm, 18, 0, 42));
    }
    EXPECT_EQ(ecken.size(), 30u);
  }
}

// Only the video modes 0, 2, 5, 6 and 7 are black and white.
TEST_F(IntroTest, EinfarbigeVideomodi) {
  for (unsigned modus = 0; modus <= 8; ++modus) {
    SCOPED_TRACE("Videomodus " + std::to_string(modus));
    const bool mono = modus == 0 || modus == 2 || modus == 5 || modus == 6 || modus == 7;
    const Beobachter& b = NachHebungenLaufen(2, modus);
    EXPECT_EQ(ZelleBei(b.Halte[0].Schirm, 0, 15).Attribut, mono ? 0x70 : 0x71);
    for (int i = 0; i < 2; ++i) {
      const FensterDef& d = b.Halte[static_cast<std::size_t>(i + 1)].ObenDef;
      EXPECT_EQ(Attribut(d.Vordergrund, d.Hintergrund),
                Attribut(FarbenVon(i, mono).V, FarbenVon(i, mono).H));
    }
  }
}

TEST_F(IntroTest, SammelnBringtAlleFensterNachSpalte29Bis35UndZeile5) {
  for (const int hebungen : {0, 37}) {
    SCOPED_TRACE(std::to_string(hebungen) + " Hebungen");
    const Beobachter& b = NachHebungenLaufen(hebungen);
    const auto n = static_cast<std::size_t>(hebungen);
    ASSERT_EQ(b.Halte.size(), n + 31);
    // No wait while the windows move: all moves lie between the last raise
    // and the first close.
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(b.Halte[i].Bewegungen, 0);
    }
    EXPECT_GT(b.Bewegungen(), 0);
    EXPECT_EQ(b.Halte[n].Bewegungen, b.Bewegungen());

    // The closing shows every window, top first: the thirty small ones
    // where the gathering left them, and the welcome window unmoved.
    std::map<std::uint32_t, FensterDef> endlage;
    for (std::size_t j = n; j < n + 31; ++j) {
      endlage[b.Halte[j].Oben.Nummer] = b.Halte[j].ObenDef;
    }
    ASSERT_EQ(endlage.size(), 31u);
    int klein = 0;
    for (const auto& [nummer, d] : endlage) {
      if (d.Y1 == 15) {
        EXPECT_EQ(d.X1, 0);
        EXPECT_EQ(d.X2, 75);
        EXPECT_EQ(d.Y2, 24);
        continue;
      }
      ++klein;
      EXPECT_GE(d.X1, 29);
      EXPECT_LE(d.X1, 35);
      EXPECT_EQ(d.Y1, 5);
      EXPECT_EQ(d.X2, d.X1 + 9);
      EXPECT_EQ(d.Y2, 8);
      // Each move: 3 columns towards 29..35 and 1 row towards row 5, as
      // far as the window is not there yet.
      std::vector<FensterDef> weg;
      if (b.Wege.count(nummer) == 1) {
        weg = b.Wege.at(nummer);
      }
      weg.push_back(d);
      for (std::size_t s = 1; s < weg.size(); ++s) {
        const FensterDef& v = weg[s - 1];
        const int dx = v.X1 < 29 ? 3 : v.X1 > 35 ? -3 : 0;
        const int dy = v.Y1 < 5 ? 1 : v.Y1 > 5 ? -1 : 0;
        EXPECT_EQ(weg[s].X1, v.X1 + dx) << "Schritt " << s;
        EXPECT_EQ(weg[s].Y1, v.Y1 + dy) << "Schritt " << s;
        EXPECT_EQ(weg[s].X2, weg[s].X1 + 9) << "Schritt " << s;
        EXPECT_EQ(weg[s].Y2, weg[s].Y1 + 3) << "Schritt " << s;
      }
    }
    EXPECT_EQ(klein, 30);

    // The screen after the gathering: the cluster in rows 5 to 8 of
    // columns 29 to 44, the window on top whole, the rest of the top blank.
    // Without a raise the welcome window is on top and window 29 next.
    const Beobachter::Halt& gesammelt = b.Halte[n];
    const FensterDef& oben = b.Halte[hebungen == 0 ? n + 1 : n].ObenDef;
    const int i = hebungen == 0 ? 29 : (hebungen - 1) % 30;
    KleinesFensterPruefen(gesammelt.Schirm, oben.X1, oben.Y1, FarbenVon(i, false));
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < StandardBreite; ++x) {
        if (y >= 5 && y <= 8 && x >= 29 && x <= 44) {
          continue;
        }
        ASSERT_EQ(ZelleBei(gesammelt.Schirm, x, y), platform::Zelle{}) << x << "," << y;
      }
    }
    WillkommenPruefen(gesammelt.Schirm, false);
  }
}

// The stack after the raising decides the closing order: the last raised
// window first, the welcome window last once every window was raised.
TEST_F(IntroTest, SchliessenOberstesZuerstMitZehnMillisekunden) {
  const Beobachter& b = NachHebungenLaufen(37);
  std::vector<FensterVerweis> intro;  // the small windows in table order
  for (std::size_t k = 1; k <= 30; ++k) {
    intro.push_back(b.Halte[k].Oben);
  }
  std::vector<FensterVerweis> erwartet;
  for (int i = 6; i >= 0; --i) {
    erwartet.push_back(intro[static_cast<std::size_t>(i)]);
  }
  for (int i = 29; i >= 7; --i) {
    erwartet.push_back(intro[static_cast<std::size_t>(i)]);
  }
  erwartet.push_back(b.Halte[0].Oben);
  std::vector<FensterVerweis> geschlossen;
  for (std::size_t j = 37; j < b.Halte.size(); ++j) {
    EXPECT_EQ(b.Halte[j].Dauer, 10u);
    geschlossen.push_back(b.Halte[j].Oben);
  }
  EXPECT_EQ(geschlossen, erwartet);

  // Only the base window is left, and the screen is blank.
  FensterDef d;
  platform::FensterDefLesen(platform::OberstesFenster(), d);
  EXPECT_FALSE(d.RahmenAn);
  EXPECT_EQ(d.X2, 79);
  EXPECT_EQ(d.Y2, 24);
  EXPECT_EQ(platform::AktuellesFenster(), platform::OberstesFenster());
  for (int y = 0; y < StandardHoehe; ++y) {
    EXPECT_EQ(Kopflos::Zeile(y), std::string(80, ' '));
    for (int x = 0; x < StandardBreite; ++x) {
      ASSERT_EQ(Kopflos::AttributBei(x, y), 0x07);
    }
  }
}

// Scroll Lock holds the raising, with the scheduler lock held, polling
// every 10 ms; a key is looked at only before a freeze, never during one.
TEST_F(IntroTest, RollenFriertDasHochhebenEin) {
  const std::uint64_t t3 = NachHebungen(3);
  const struct {
    const char* Name;
    std::vector<Kopflos::Ereignis> Ereignisse;
    std::vector<unsigned> Wartezeiten;
    std::size_t Von, Bis;  // the waits of the freeze
  } faelle[] = {
      {"Taste im Einfrieren",
       {{t3, {}, 1}, {t3 + 25, {'a'}, -1}, {t3 + 100, {}, 0}},
       Folge({Hebewartezeiten(3), std::vector<unsigned>(10, 10), {920}, Schliesswartezeiten}),
       3,
       13},
      {"Rollen von Anfang an",
       {{0, {}, 1}, {2500, {'a'}, -1}, {5000, {}, 0}},
       Folge({std::vector<unsigned>(500, 10), {980}, Schliesswartezeiten}),
       0,
       500},
      {"Rollen ein und aus gibt keine Taste",
       {{t3, {}, 1}, {t3 + 30, {}, 0}, {NachHebungen(5) + 30, {'a'}, -1}},
       Folge({Hebewartezeiten(3), {10, 10, 10}, {920, 900}, Schliesswartezeiten}),
       3,
       6},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    const Beobachter& b = Starten(f.Ereignisse);
    IntroZeigen();
    ASSERT_EQ(b.Wartezeiten(), f.Wartezeiten);
    for (std::size_t j = 0; j < b.Halte.size(); ++j) {
      const bool eingefroren = j >= f.Von && j < f.Bis;
      EXPECT_EQ(b.Halte[j].Sperre, eingefroren ? 1u : 0u) << "Wartezeit " << j;
      if (eingefroren) {
        // Nothing changes on the screen while frozen.
        EXPECT_EQ(b.Halte[j].Stand, b.Halte[f.Von].Stand) << "Wartezeit " << j;
      }
    }
    EXPECT_EQ(platform::SperrTiefe(), 0u);
    EXPECT_EQ(Rest(), std::vector<std::uint8_t>{});
  }
}

TEST_F(IntroTest, VonAnfangAnEingefrorenBleibenAlle31FensterOffen) {
  // The screen with all 31 windows open, before the first raise.
  const Bild offen = NachHebungenLaufen(1).Halte[0].Schirm;
  const Beobachter& b = Starten({{0, {}, 1}, {2500, {'a'}, -1}, {5000, {}, 0}});
  IntroZeigen();
  ASSERT_GE(b.Halte.size(), 500u);
  for (std::size_t j = 0; j < 500; ++j) {
    EXPECT_EQ(b.Halte[j].ObenDef.Y1, 15) << "Wartezeit " << j;
    EXPECT_TRUE(b.Halte[j].Schirm == offen) << "Wartezeit " << j;
  }
  WillkommenPruefen(offen, false);
}

// Any key but Esc returns; the key that ended the intro is read whole, a
// key typed after it stays for the editor.
TEST_F(IntroTest, AndereTasteKehrtZurueck) {
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Taste;
    std::vector<std::uint8_t> Danach;  // arrives during the closing
    std::vector<std::uint8_t> Rest;
  } faelle[] = {
      {"Buchstabe", {'a'}, {}, {}},
      {"Eingabe", {13}, {}, {}},
      {"F1", {0, 0x3B}, {}, {}},
      {"Pfeil hoch", {0, 0x48}, {}, {}},
      {"Scancode 27 ist kein Esc", {0, 27}, {}, {}},
      {"Taste ohne Befehl", {0, 0}, {}, {}},
      {"zwei Tasten auf einmal", {'a', 0, 0x3B}, {}, {0, 0x3B}},
      {"F1, dann ein Buchstabe", {0, 0x3B}, {'x'}, {'x'}},
      {"Buchstabe, dann F1", {'a'}, {0, 0x3B}, {0, 0x3B}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<Kopflos::Ereignis> e = {{NachHebungen(4), f.Taste, -1}};
    if (!f.Danach.empty()) {
      e.push_back({NachHebungen(4) + 55, f.Danach, -1});
    }
    Beobachter& b = Starten(e);
    IntroZeigen();
    EXPECT_EQ(b.Wartezeiten(), Folge({Hebewartezeiten(4), Schliesswartezeiten}));
    EXPECT_EQ(b.Ausstehend(), 0u);
    EXPECT_EQ(Rest(), f.Rest);
  }
}

// Esc ends the program with status 0, but only after the gathering and the
// closing, with the presenter shut down.
TEST_F(IntroTest, EscBeendetDasProgrammNachDemSchliessen) {
  const std::vector<std::uint8_t> faelle[] = {{27}, {27, 'x'}};
  for (const auto& taste : faelle) {
    EXPECT_EXIT(
        {
          Starten({{NachHebungen(2), taste, -1}});
          IntroZeigen();
        },
        ::testing::ExitedWithCode(0), "Ende nach 33 Wartezeiten, oben das Basisfenster");
  }
}

}  // namespace
}  // namespace demo
