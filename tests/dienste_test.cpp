/*
 * Drives the keyboard, waiting, scroll lock, nesting lock and program exit services against a
 * headless display with a scripted clock. Each fixture test starts with an empty keyboard and a
 * fresh Kopflos; events put into it become keys once the clock, moved on by Warten or a blocking
 * TasteLesen, reaches their time. Calls that end the process run as death tests, which compare
 * exit status and stderr.
 */
#include "platform/dienste.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/darstellung.h"
#include "platform/kopflos.h"
#include "platform/tastatur.h"

namespace platform {
namespace {

class DiensteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TastaturLeeren();
    DarstellungSetzen(&darstellung_);
  }
  // Detaches the display before darstellung_ is destroyed, so that the service keeps no pointer to
  // it.
  void TearDown() override {
    DarstellungSetzen(nullptr);
    TastaturLeeren();
  }

  Kopflos darstellung_;
};

TEST_F(DiensteTest, TastenKommenInIhrerReihenfolge) {
  EXPECT_FALSE(TasteGedrueckt());
  // The 0 must come out as a value of its own, not be taken for an empty queue.
  darstellung_.Tasten({'a', 0, 0x3B, 0x1B});
  EXPECT_TRUE(TasteGedrueckt());
  EXPECT_TRUE(TasteGedrueckt());  // asking removes nothing
  EXPECT_EQ(TasteLesen(), 'a');
  EXPECT_EQ(TasteLesen(), 0);
  EXPECT_EQ(TasteLesen(), 0x3B);
  EXPECT_TRUE(TasteGedrueckt());
  EXPECT_EQ(TasteLesen(), 0x1B);
  EXPECT_FALSE(TasteGedrueckt());
  EXPECT_EQ(darstellung_.Zeit(), 0u);
}

TEST_F(DiensteTest, TasteGedruecktSiehtNurTastenDerenZeitGekommenIst) {
  darstellung_.Ereignisse({{100, {'x'}, -1}});
  EXPECT_FALSE(TasteGedrueckt());
  Warten(50);
  EXPECT_FALSE(TasteGedrueckt());
  // The clock reaches 50 + 50 = 100, and an event due at exactly that time counts.
  Warten(50);
  EXPECT_TRUE(TasteWartet());
  EXPECT_EQ(TasteLesen(), 'x');
  EXPECT_EQ(darstellung_.Wartezeiten(), (std::vector<unsigned>{50, 50}));
  EXPECT_EQ(darstellung_.Zeit(), 100u);
}

TEST_F(DiensteTest, TasteLesenWartetBisZurNaechstenTaste) {
  // The list is out of time order: 40 is served first, and of the two events at 250 the one listed
  // first, 'b'.
  darstellung_.Ereignisse({{250, {'b'}, -1}, {40, {'a'}, -1}, {250, {'c'}, -1}});
  EXPECT_EQ(TasteLesen(), 'a');
  EXPECT_EQ(darstellung_.Zeit(), 40u);
  EXPECT_EQ(TasteLesen(), 'b');
  EXPECT_EQ(TasteLesen(), 'c');
  EXPECT_EQ(darstellung_.Zeit(), 250u);
  // A blocking read moves the clock without an entry here; Warten leaves one even for 0.
  EXPECT_TRUE(darstellung_.Wartezeiten().empty());
  EXPECT_EQ(darstellung_.Ausstehend(), 0u);
}

TEST_F(DiensteTest, WartenNullKehrtSofortZurueckUndHoltTasten) {
  darstellung_.Tasten({'q'});
  Warten(0);
  EXPECT_TRUE(TasteWartet());
  EXPECT_EQ(darstellung_.Zeit(), 0u);
  EXPECT_EQ(darstellung_.Wartezeiten(), (std::vector<unsigned>{0}));
}

TEST_F(DiensteTest, TastenNachSpaeterenEreignissenKommenSofort) {
  darstellung_.Ereignisse({{500, {'s'}, -1}});
  Warten(100);
  // At clock 100 this key is due at once and overtakes 's', which waits for 500.
  darstellung_.Tasten({'t'});
  EXPECT_EQ(TasteLesen(), 't');
  EXPECT_EQ(TasteLesen(), 's');
}

TEST_F(DiensteTest, RollenEreignisseSchaltenScrollLockOhneTaste) {
  darstellung_.Ereignisse({{100, {}, 1}, {300, {}, 0}});
  EXPECT_FALSE(RollenAktiv());
  Warten(100);
  EXPECT_TRUE(RollenAktiv());
  EXPECT_FALSE(TasteGedrueckt());
  // Clock 250 lies between the two events, so the state from 100 still holds.
  Warten(150);
  EXPECT_TRUE(RollenAktiv());
  Warten(50);
  EXPECT_FALSE(RollenAktiv());
  EXPECT_FALSE(TasteGedrueckt());
}

TEST_F(DiensteTest, VideoModusKommtVomDarsteller) {
  EXPECT_EQ(VideoModus(), 3u);
  darstellung_.Videomodus(7);
  EXPECT_EQ(VideoModus(), 7u);
}

TEST_F(DiensteTest, SperreZaehltVerschachtelt) {
  ASSERT_EQ(SperrTiefe(), 0u);
  Sperren();
  Sperren();
  EXPECT_EQ(SperrTiefe(), 2u);
  Entsperren();
  EXPECT_EQ(SperrTiefe(), 1u);
  Entsperren();
  EXPECT_EQ(SperrTiefe(), 0u);
  // One call too many leaves the depth at 0 instead of wrapping the unsigned count.
  Entsperren();
  EXPECT_EQ(SperrTiefe(), 0u);
}

TEST_F(DiensteTest, EndeDesTastenskriptsBeendetDasWarten) {
  darstellung_.Tasten({'a'});
  EXPECT_EQ(TasteLesen(), 'a');
  EXPECT_EXIT(TasteLesen(), ::testing::ExitedWithCode(1), "Tastenskript zu Ende");
}

TEST(Darstellung, OhneDarstellerHaengtNichts) {
  DarstellungSetzen(nullptr);
  TastaturLeeren();
  EXPECT_FALSE(TasteGedrueckt());
  Warten(10);
  EXPECT_EXIT(TasteLesen(), ::testing::ExitedWithCode(1), "Tastenskript zu Ende");
}

// Writes a mark on stderr each time it is shut down.
class Protokoll : public Kopflos {
 public:
  explicit Protokoll(bool abbrechen) : abbrechen_(abbrechen) {}
  void Beenden() override {
    std::fputs("Ende#", stderr);
    if (abbrechen_) {
      ProgrammAbbruch("innen");
    }
  }

 private:
  bool abbrechen_;
};

TEST(Darstellung, ProgrammEndeBeendetDenDarstellerUndGibtDenStatus) {
  Protokoll p(false);
  DarstellungSetzen(&p);
  EXPECT_EXIT(ProgrammEnde(0), ::testing::ExitedWithCode(0), "^Ende#$");
  EXPECT_EXIT(ProgrammEnde(3), ::testing::ExitedWithCode(3), "^Ende#$");
  DarstellungSetzen(nullptr);
}

TEST(Darstellung, ProgrammAbbruchMeldetEineZeile) {
  Protokoll p(false);
  DarstellungSetzen(&p);
  EXPECT_EXIT(ProgrammAbbruch("FEHLER: top"), ::testing::ExitedWithCode(1), "^Ende#FEHLER: top\n$");
  // Code page 437 letters arrive as UTF-8, control codes as their glyphs.
  EXPECT_EXIT(ProgrammAbbruch("k\x94nnen\nzwei"), ::testing::ExitedWithCode(1),
              "^Ende#k\xC3\xB6nnen\xE2\x97\x99zwei\n$");
  DarstellungSetzen(nullptr);
}

TEST(Darstellung, AbbruchBeimBeendenBeendetNurEinmal) {
  Protokoll p(true);
  DarstellungSetzen(&p);
  // ProgrammEnde(0) calls Beenden, which calls ProgrammAbbruch("innen"): that must not call
  // Beenden again, and its status 1 replaces the requested 0.
  EXPECT_EXIT(ProgrammEnde(0), ::testing::ExitedWithCode(1), "^Ende#innen\n$");
  DarstellungSetzen(nullptr);
}

}  // namespace
}  // namespace platform
