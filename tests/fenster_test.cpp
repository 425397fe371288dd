/*
 * Drives the window service on an 80x25 screen and reads the result back from the composed screen,
 * as cells or as rows of text. Each test starts with a fresh service and a headless display from
 * the fixture. The first tests cover drawing, titles, stacking, moving, clipping and colours; the
 * later ones take a snapshot, acknowledge the damage, run an operation and hold the reported
 * column spans and row bands against a second snapshot. Composing the whole stack anew is their
 * reference for what the screen should show. The last tests use handles that are no longer valid
 * and expect the process to end.
 */
#include "platform/fenster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "hilfe/testfenster.h"
#include "platform/darstellung.h"
#include "platform/konsole.h"
#include "platform/kopflos.h"

namespace platform {
namespace {

// In the order of FensterDef's Rahmen: top left, top, top right, left, right, bottom left, bottom,
// bottom right. The loops that copy it stop at 8, which leaves out the terminating NUL.
constexpr char Doppelt[] = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC";  // double-line frame

using testhilfe::GelbAufBlau;

// Columns von .. von + n - 1 of screen row y.
std::string Stueck(int y, int von, int n) {
  // Counts from 0 like the screen, whereas positions inside a window count from 1. A start beyond
  // the row's end makes substr throw; a length beyond it is cut.
  return Kopflos::Zeile(y).substr(von, n);
}

// The service is handed the address of the member darstellung_, so TearDown must take it back
// before the fixture is destroyed.
class FensterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FensterdienstStarten();
    DarstellungSetzen(&darstellung_);
  }
  void TearDown() override { DarstellungSetzen(nullptr); }

  Kopflos darstellung_;
};

TEST_F(FensterTest, StartZeigtNurDasLeereBasisfenster) {
  for (int y = 0; y < StandardHoehe; ++y) {
    EXPECT_EQ(Kopflos::Zeile(y), std::string(80, ' '));
    for (int x = 0; x < StandardBreite; ++x) {
      ASSERT_EQ(BildschirmZelle(x, y).Attribut, 0x07);
    }
  }
  EXPECT_TRUE(OberstesFenster());
  EXPECT_EQ(OberstesFenster(), AktuellesFenster());
  FensterDef d;
  FensterDefLesen(OberstesFenster(), d);
  // Corners are inclusive: X2 = 79 and Y2 = 24 are the last column and row, and without a frame
  // all 80 x 25 cells are inner ones.
  EXPECT_EQ(d.X2, 79);
  EXPECT_EQ(d.Y2, 24);
  EXPECT_FALSE(d.RahmenAn);
  std::uint16_t b = 0, h = 0;
  InnenGroesse(b, h);
  EXPECT_EQ(b, 80);
  EXPECT_EQ(h, 25);
}

TEST_F(FensterTest, OeffnenZeichnetRahmenUndLeeresInneres) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  EXPECT_EQ(AktuellesFenster(), w);
  EXPECT_EQ(OberstesFenster(), w);
  // Columns 5..14 and rows 2..5 make a window of 10 x 4; its frame leaves 8 x 2 inside. The piece
  // read begins at column 4 and is 12 wide, so the blank on each side shows that nothing is drawn
  // beyond the corners.
  EXPECT_EQ(Stueck(2, 4, 12), " \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(Stueck(3, 4, 12), " \xB3        \xB3 ");
  EXPECT_EQ(Stueck(4, 4, 12), " \xB3        \xB3 ");
  EXPECT_EQ(Stueck(5, 4, 12), " \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9 ");
  EXPECT_EQ(Kopflos::Zeile(1), std::string(80, ' '));
  EXPECT_EQ(Kopflos::Zeile(6), std::string(80, ' '));
  EXPECT_EQ(BildschirmZelle(5, 2).Attribut, Attribut(0, 7));
  EXPECT_EQ(BildschirmZelle(14, 5).Attribut, Attribut(0, 7));
  EXPECT_EQ(BildschirmZelle(6, 3).Attribut, Attribut(14, 1));
  EXPECT_EQ(BildschirmZelle(13, 4).Attribut, Attribut(14, 1));
  EXPECT_EQ(BildschirmZelle(4, 3).Attribut, 0x07);
  // A newly opened window is the current one, so the inner size and the cursor read here are its
  // own, with the cursor at 1,1.
  std::uint16_t b = 0, h = 0, x = 0, y = 0;
  InnenGroesse(b, h);
  CursorLesen(x, y);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
}

struct TitelFall {
  TitelLage Lage;
  const char* Titel;
  const char* Oben;   // the top row of the 10 x 4 window
  const char* Unten;  // its bottom row
};

class TitelTest : public FensterTest, public ::testing::WithParamInterface<TitelFall> {};

// Both edges are checked for each position, so that a title at the top is seen to leave the bottom
// frame whole and the other way round. The title takes the frame's colours, not those of the text
// inside.
TEST_P(TitelTest, StehtAnSeinerStelleInDenRahmenfarben) {
  const TitelFall& f = GetParam();
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  TitelSetzen(w, f.Titel, f.Lage);
  EXPECT_EQ(Stueck(2, 5, 10), f.Oben);
  EXPECT_EQ(Stueck(3, 5, 10), "\xB3        \xB3");
  EXPECT_EQ(Stueck(5, 5, 10), f.Unten);
  for (int x = 5; x <= 14; ++x) {
    EXPECT_EQ(BildschirmZelle(x, 2).Attribut, Attribut(0, 7));
    EXPECT_EQ(BildschirmZelle(x, 5).Attribut, Attribut(0, 7));
  }
}

// Top and bottom edge of a frame ten columns wide without a title: two corners around eight edge
// characters, which is also the longest title that fits.
constexpr char ORahmen[] = "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF";
constexpr char URahmen[] = "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TitelFall; without it a failing case would be printed as raw bytes.
void PrintTo(const TitelFall& f, std::ostream* os) {
  *os << static_cast<int>(f.Lage) << " \"" << f.Titel << '"';
}

// Eight columns are free between the corners. A centred title starts after (8 - length) / 2 of
// them: KAVOR leaves 1 on the left and 2 on the right, KAV 2 and 3, so an odd column goes to the
// right. A title that is too long keeps its first eight characters in each position, right-aligned
// ones included. An empty title and KeinTitel leave the frame as it is.
INSTANTIATE_TEST_SUITE_P(
    AlleLagen, TitelTest,
    ::testing::Values(TitelFall{ObenLinks, "KAVOR", "\xDAKAVOR\xC4\xC4\xC4\xBF", URahmen},
                      TitelFall{ObenMitte, "KAVOR", "\xDA\xC4KAVOR\xC4\xC4\xBF", URahmen},
                      TitelFall{ObenRechts, "KAVOR", "\xDA\xC4\xC4\xC4KAVOR\xBF", URahmen},
                      TitelFall{UntenLinks, "KAVOR", ORahmen, "\xC0KAVOR\xC4\xC4\xC4\xD9"},
                      TitelFall{UntenMitte, "KAVOR", ORahmen, "\xC0\xC4KAVOR\xC4\xC4\xD9"},
                      TitelFall{UntenRechts, "KAVOR", ORahmen, "\xC0\xC4\xC4\xC4KAVOR\xD9"},
                      TitelFall{ObenMitte, "KAV", "\xDA\xC4\xC4KAV\xC4\xC4\xC4\xBF", URahmen},
                      TitelFall{ObenMitte, "ABCDEFGH",
                                "\xDA"
                                "ABCDEFGH\xBF",
                                URahmen},
                      TitelFall{ObenLinks, "ABCDEFGHIJK",
                                "\xDA"
                                "ABCDEFGH\xBF",
                                URahmen},
                      TitelFall{ObenMitte, "ABCDEFGHIJK",
                                "\xDA"
                                "ABCDEFGH\xBF",
                                URahmen},
                      TitelFall{ObenRechts, "ABCDEFGHIJK",
                                "\xDA"
                                "ABCDEFGH\xBF",
                                URahmen},
                      TitelFall{UntenRechts, "ABCDEFGHIJK", ORahmen,
                                "\xC0"
                                "ABCDEFGH\xD9"},
                      TitelFall{ObenRechts, "", ORahmen, URahmen},
                      TitelFall{KeinTitel, "KAVOR", ORahmen, URahmen}));

TEST_F(FensterTest, NeuerTitelErsetztDenAltenUndGibtDenRahmenZurueck) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  TitelSetzen(w, "Insert", ObenRechts);
  EXPECT_EQ(Stueck(2, 5, 10), "\xDA\xC4\xC4Insert\xBF");
  // The new title goes to the other edge, so the top edge must get its frame characters back. The
  // same holds below when the shorter "ab" follows "Override": the six columns it no longer covers
  // become frame again.
  TitelSetzen(w, "Override", UntenRechts);
  EXPECT_EQ(Stueck(2, 5, 10), ORahmen);
  EXPECT_EQ(Stueck(5, 5, 10), "\xC0Override\xD9");
  TitelSetzen(w, "ab", UntenRechts);
  // The literal is split before "ab" because a hex escape takes in each hex digit that follows it;
  // written together, the last escape would swallow the a and the b.
  EXPECT_EQ(Stueck(5, 5, 10),
            "\xC0\xC4\xC4\xC4\xC4\xC4\xC4"
            "ab\xD9");
  TitelSetzen(w, "ab", KeinTitel);
  EXPECT_EQ(Stueck(5, 5, 10), URahmen);
}

TEST_F(FensterTest, NebentitelBleibtNebenDemTitelUndUnterIhm) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  NebentitelSetzen(w, "abc", ObenLinks);
  TitelSetzen(w, "Insert", ObenRechts);
  // "Insert" fills the last six of the eight columns and covers the c of "abc". Once the title has
  // moved to the bottom edge the c returns, so the second title is kept whole and just drawn
  // beneath.
  EXPECT_EQ(Stueck(2, 5, 10),
            "\xDA"
            "abInsert\xBF");
  TitelSetzen(w, "Override", UntenRechts);
  EXPECT_EQ(Stueck(2, 5, 10),
            "\xDA"
            "abc\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Stueck(5, 5, 10), "\xC0Override\xD9");
  // Two columns wider: the second title has to be drawn again on the new frame and keeps its left
  // alignment.
  FensterVersetzen(w, 5, 2, 16, 5);
  EXPECT_EQ(Stueck(2, 5, 12),
            "\xDA"
            "abc\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  NebentitelSetzen(w, "", KeinTitel);
  EXPECT_EQ(Stueck(2, 5, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
}

TEST_F(FensterTest, TitelWirdKopiert) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  char titel[] = "KAVOR";
  TitelSetzen(w, titel, ObenLinks);
  titel[0] = 'X';
  // Moving the window draws its frame again. Had the service kept the caller's pointer, the title
  // would now begin with X.
  FensterVersetzen(w, 6, 2, 15, 5);
  EXPECT_EQ(Stueck(2, 6, 10), "\xDAKAVOR\xC4\xC4\xC4\xBF");
}

TEST_F(FensterTest, OhneRahmenIstDasGanzeRechteckInnen) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(10, 3, 14, 4, false));
  std::uint16_t b = 0, h = 0;
  InnenGroesse(b, h);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(h, 2);
  // The inner width is 5, so "abcdefg" loses its last two characters and column 15 stays blank.
  // The title has no frame to stand on and must leave the text in the first row alone.
  DirektSchreiben(1, 1, "abcdefg", 7);
  DirektSchreiben(1, 2, "xy", 2);
  TitelSetzen(w, "T", ObenLinks);
  EXPECT_EQ(Stueck(3, 9, 7), " abcde ");
  EXPECT_EQ(Stueck(4, 9, 7), " xy    ");
  EXPECT_EQ(BildschirmZelle(14, 4).Attribut, Attribut(14, 1));
  EXPECT_EQ(BildschirmZelle(15, 4).Attribut, 0x07);
}

TEST_F(FensterTest, NachVornUndSchliessenSetzenDenBildschirmNeuZusammen) {
  const FensterVerweis a = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  DirektSchreiben(1, 1, "AAAAAAAA", 8);
  DirektSchreiben(1, 2, "aaaaaaaa", 8);
  // B covers columns 5..14 and rows 1..4, A columns 0..9 and rows 0..3, so they overlap in columns
  // 5..9 of rows 1..3. The other frame characters tell whose cell is on top.
  FensterDef db = GelbAufBlau(5, 1, 14, 4);
  for (int i = 0; i < 8; ++i) {
    db.Rahmen[i] = Doppelt[i];
  }
  FensterVerweis b = FensterOeffnen(db);
  DirektSchreiben(1, 1, "BBBBBBBB", 8);
  EXPECT_EQ(Stueck(1, 0, 15),
            "\xB3"
            "AAAA\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Stueck(2, 0, 15),
            "\xB3"
            "aaaa\xBA"
            "BBBBBBBB\xBA");

  // Closing resets the handle it is given, so a copy is closed and a stays usable for the
  // comparisons.
  FensterVerweis ac = a;
  FensterNachVorn(ac);
  EXPECT_EQ(AktuellesFenster(), a);
  EXPECT_EQ(OberstesFenster(), a);
  EXPECT_EQ(Stueck(1, 0, 15),
            "\xB3"
            "AAAAAAAA\xB3\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Stueck(2, 0, 15),
            "\xB3"
            "aaaaaaaa\xB3"
            "BBBB\xBA");
  // Row 3 is A's bottom edge. To its right, columns 10..13 show B's empty second inner row and
  // column 14 its frame.
  EXPECT_EQ(Stueck(3, 0, 15), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9    \xBA");

  // A was the current window; after closing it, the next one down in the stack, B, becomes current
  // and is shown whole again.
  FensterSchliessen(ac);
  EXPECT_FALSE(ac);
  EXPECT_EQ(AktuellesFenster(), b);
  EXPECT_EQ(Stueck(0, 0, 15), std::string(15, ' '));
  EXPECT_EQ(Stueck(1, 0, 15), "     \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(Stueck(2, 0, 15),
            "     \xBA"
            "BBBBBBBB\xBA");
  EXPECT_EQ(BildschirmZelle(0, 2).Attribut, 0x07);

  // With both windows gone, the base window is current and on top again, and the screen is blank
  // as at the start.
  FensterSchliessen(b);
  for (int y = 0; y < StandardHoehe; ++y) {
    EXPECT_EQ(Kopflos::Zeile(y), std::string(80, ' '));
  }
  EXPECT_EQ(AktuellesFenster(), OberstesFenster());
}

// Each window keeps its own cells, covered or not. While the upper one is open its blank hides the
// n of "unten", hence "oben " with a trailing blank; closing it brings the old text back without
// writing it again.
TEST_F(FensterTest, SchliessenGibtVerdeckteInhalteWiederFrei) {
  FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  DirektSchreiben(1, 1, "unten", 5);
  FensterVerweis oben = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  DirektSchreiben(1, 1, "oben", 4);
  EXPECT_EQ(Stueck(1, 1, 5), "oben ");
  FensterSchliessen(oben);
  EXPECT_EQ(Stueck(1, 1, 5), "unten");
}

TEST_F(FensterTest, NachVornSchreibtDieFolgendeAusgabeInsGehobeneFenster) {
  const FensterVerweis a = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  FensterOeffnen(GelbAufBlau(20, 0, 29, 3));
  FensterNachVorn(a);
  // Raising a window also makes it current: inner position 1,1 is now screen column 1, no longer
  // column 21 of the window opened last.
  DirektSchreiben(1, 1, "x", 1);
  EXPECT_EQ(BildschirmZelle(1, 1).Zeichen, 'x');
  EXPECT_EQ(BildschirmZelle(21, 1).Zeichen, ' ');
}

TEST_F(FensterTest, VersetzenBehaeltInhaltTitelStapelplatzUndAktuellesFenster) {
  const FensterVerweis unten = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  TitelSetzen(unten, "U", ObenLinks);
  DirektSchreiben(1, 1, "inhalt", 6);
  const FensterVerweis oben = FensterOeffnen(GelbAufBlau(30, 0, 39, 3));
  const int bewegungen = darstellung_.Bewegungen();

  // The lower window moves to columns 33..42 while the other one stays on top and current; the
  // display hears of exactly one move.
  FensterVersetzen(unten, 33, 2, 42, 5);
  EXPECT_EQ(darstellung_.Bewegungen(), bewegungen + 1);
  EXPECT_EQ(AktuellesFenster(), oben);
  EXPECT_EQ(OberstesFenster(), oben);
  FensterDef d;
  FensterDefLesen(unten, d);
  EXPECT_EQ(d.X1, 33);
  EXPECT_EQ(d.Y1, 2);
  EXPECT_EQ(d.X2, 42);
  EXPECT_EQ(d.Y2, 5);
  EXPECT_EQ(Stueck(0, 0, 10), std::string(10, ' '));
  EXPECT_EQ(Stueck(1, 0, 10), std::string(10, ' '));
  // The moved window stays beneath the top one.
  EXPECT_EQ(Stueck(2, 30, 13), "\xB3        \xB3\xC4\xC4\xBF");
  // Columns 30..39 show the top window's lower edge. Of the moved window's first inner row only
  // columns 40 and 41 and the frame at 42 are visible.
  EXPECT_EQ(Stueck(3, 30, 13), std::string(URahmen) + "  \xB3");
  EXPECT_EQ(Stueck(4, 30, 13), "   \xB3        \xB3");
  EXPECT_EQ(Stueck(5, 33, 10), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  // Title and text were covered after the move, "inhalt" in columns 34..39 of row 3. Raising the
  // window shows that both moved along with it.
  FensterNachVorn(unten);
  EXPECT_EQ(Stueck(2, 33, 10), "\xDAU\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Stueck(3, 33, 10), "\xB3inhalt  \xB3");
}

// Records, for each move it hears of, the screen cell at the window's old
// top-left corner: the move must not have been made yet.
class Beobachter : public Kopflos {
 public:
  // The base class is called first so that its own count of moves goes on; the test checks that
  // count as well.
  void Bewegung(std::uint32_t fenster) override {
    Kopflos::Bewegung(fenster);
    Fenster.push_back(fenster);
    Ecke.push_back(BildschirmZelle(0, 0).Zeichen);
  }
  std::vector<std::uint32_t> Fenster;
  std::vector<std::uint8_t> Ecke;
};

TEST_F(FensterTest, DarstellerHoertVomZugBevorErGeschieht) {
  Beobachter b;
  DarstellungSetzen(&b);
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  FensterVersetzen(w, 3, 0, 12, 3);
  FensterVersetzen(w, 6, 0, 15, 3);
  EXPECT_EQ(b.Fenster, (std::vector<std::uint32_t>{w.Nummer, w.Nummer}));
  // Before the first move the window's corner still stands at 0,0. Before the second the window is
  // at column 3, and 0,0 has become blank.
  EXPECT_EQ(b.Ecke, (std::vector<std::uint8_t>{0xDA, ' '}));
  EXPECT_EQ(b.Bewegungen(), 2);
  EXPECT_EQ(BildschirmZelle(6, 0).Zeichen, 0xDA);
  // b is local to this test, so the service gets the fixture's display back before b goes out of
  // scope.
  DarstellungSetzen(&darstellung_);
}

TEST_F(FensterTest, VersetzenAufNeueGroesseBehaeltDieInnenpositionen) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  TitelSetzen(w, "T", ObenRechts);
  DirektSchreiben(1, 1, "abcdefgh", 8);
  DirektSchreiben(1, 2, "ABCDEFGH", 8);
  CursorPositionieren(8, 2);
  // From 10 x 4 to 6 x 5 cells, so the inside goes from 8 x 2 to 4 x 3: text keeps its inner
  // positions and is cut to four columns, and the new third row is blank in the window's colours.
  FensterVersetzen(w, 0, 0, 5, 4);
  EXPECT_EQ(Stueck(0, 0, 7), "\xDA\xC4\xC4\xC4T\xBF ");
  EXPECT_EQ(Stueck(1, 0, 7),
            "\xB3"
            "abcd\xB3 ");
  EXPECT_EQ(Stueck(2, 0, 7),
            "\xB3"
            "ABCD\xB3 ");
  EXPECT_EQ(Stueck(3, 0, 7), "\xB3    \xB3 ");
  EXPECT_EQ(Stueck(4, 0, 7), "\xC0\xC4\xC4\xC4\xC4\xD9 ");
  EXPECT_EQ(BildschirmZelle(1, 3).Attribut, Attribut(14, 1));
  std::uint16_t x = 0, y = 0;
  CursorLesen(x, y);
  // Column 8 no longer exists with an inner width of 4. The cursor may stand at most one column
  // behind the last one; its row is still valid and must not change.
  EXPECT_LE(x, 5);
  EXPECT_EQ(y, 2);
}

TEST_F(FensterTest, DirektSchreibenZeigtSteuercodesAlsZeichenUndSchneidetAb) {
  FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  CursorPositionieren(2, 2);
  const std::uint64_t stand = BildschirmStand();
  // The count of 8 decides how much is written, so the NUL in the middle does not end the text and
  // each control code takes one cell instead of acting as a command.
  DirektSchreiben(1, 1, "\x01\x07\x08\x0A\x0D\x1B\x00z", 8);
  EXPECT_GT(BildschirmStand(), stand);
  // The string needs its length of 10 given, as the NUL would otherwise end the expected value
  // early.
  EXPECT_EQ(Stueck(1, 0, 10), std::string("\xB3\x01\x07\x08\x0A\x0D\x1B\x00z\xB3", 10));
  // Six characters from column 6 of 8: three fit, the rest is dropped rather than wrapped or drawn
  // over the frame.
  DirektSchreiben(6, 2, "123456", 6);
  EXPECT_EQ(Stueck(2, 0, 10), "\xB3     123\xB3");
  // Column 9 and rows 0 and 3 lie on the frame, so these three calls draw nothing. Text that
  // begins at column 0 loses just that part: of "uv" the v lands in column 1.
  DirektSchreiben(9, 2, "x", 1);
  DirektSchreiben(1, 0, "x", 1);
  DirektSchreiben(1, 3, "x", 1);
  DirektSchreiben(0, 2, "uv", 2);
  EXPECT_EQ(Stueck(0, 0, 10), ORahmen);
  EXPECT_EQ(Stueck(2, 0, 10), "\xB3v    123\xB3");
  EXPECT_EQ(Stueck(3, 0, 10), URahmen);
  // The cursor is still at 2,2 after all these writes: direct output neither uses nor moves it.
  std::uint16_t x = 0, y = 0;
  CursorLesen(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

TEST_F(FensterTest, DirektSchreibenInDenGegenwaertigenFarben) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  // A cell keeps the colours that held when it was written. TextFarbeSetzen changes the foreground
  // alone, FensterFarbenSetzen both colours, and neither recolours what is there: the unwritten
  // column 4 keeps the opening colours.
  DirektSchreiben(1, 1, "a", 1);
  TextFarbeSetzen(10);
  DirektSchreiben(2, 1, "b", 1);
  FensterFarbenSetzen(w, 0, 7);
  DirektSchreiben(3, 1, "c", 1);
  EXPECT_EQ(BildschirmZelle(1, 1).Attribut, Attribut(14, 1));
  EXPECT_EQ(BildschirmZelle(2, 1).Attribut, Attribut(10, 1));
  EXPECT_EQ(BildschirmZelle(3, 1).Attribut, Attribut(0, 7));
  EXPECT_EQ(BildschirmZelle(4, 1).Attribut, Attribut(14, 1));
  FensterDef d;
  FensterDefLesen(w, d);
  EXPECT_EQ(d.Vordergrund, 0);
  EXPECT_EQ(d.Hintergrund, 7);
}

TEST_F(FensterTest, CursorInBildschirmpositionenNurMitCursorAnSichtbar) {
  FensterDef d = GelbAufBlau(10, 5, 29, 14);
  d.CursorAn = true;
  FensterOeffnen(d);
  // Window corner plus frame plus inner position, counted from 1: 10 + 1 + 2 = 13 across and 5 + 1
  // + 1 = 7 down. The second window's cursor stands at 1,1 and gives 11,6; a position is reported
  // even where the cursor is not visible.
  CursorPositionieren(3, 2);
  int x = 0, y = 0;
  bool sichtbar = false;
  BildschirmCursor(x, y, sichtbar);
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 7);
  EXPECT_TRUE(sichtbar);
  d.CursorAn = false;
  FensterOeffnen(d);
  BildschirmCursor(x, y, sichtbar);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 6);
  EXPECT_FALSE(sichtbar);
}

TEST_F(FensterTest, VerborgeneFensterWerdenNichtGezeichnet) {
  FensterDef d = GelbAufBlau(0, 0, 9, 3);
  // A hidden window becomes current and takes output like any other but shows no cell. Its cursor
  // stays invisible although CursorAn is set; sichtbar starts as true so that the call must have
  // written it.
  d.Verborgen = true;
  d.CursorAn = true;
  const FensterVerweis w = FensterOeffnen(d);
  DirektSchreiben(1, 1, "x", 1);
  EXPECT_EQ(AktuellesFenster(), w);
  EXPECT_EQ(Kopflos::Zeile(0), std::string(80, ' '));
  EXPECT_EQ(Kopflos::Zeile(1), std::string(80, ' '));
  int x = 0, y = 0;
  bool sichtbar = true;
  BildschirmCursor(x, y, sichtbar);
  EXPECT_FALSE(sichtbar);
}

TEST_F(FensterTest, EckenAusserhalbDesBildschirmsWerdenBegrenzt) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(75, 22, 200, 100));
  FensterDef d;
  FensterDefLesen(w, d);
  EXPECT_EQ(d.X2, 79);
  EXPECT_EQ(d.Y2, 24);
  EXPECT_EQ(Stueck(22, 75, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Stueck(24, 75, 5), "\xC0\xC4\xC4\xC4\xD9");
  // The first corner is cut to 79,24. The second, 3,3, would lie before it and is raised to the
  // same cell, so the window never gets a negative size.
  FensterVersetzen(w, 65000, 65000, 3, 3);
  FensterDefLesen(w, d);
  EXPECT_EQ(d.X1, 79);
  EXPECT_EQ(d.X2, 79);
  EXPECT_EQ(d.Y1, 24);
  EXPECT_EQ(d.Y2, 24);
  // Both start at 1 so that the zeros must come from the call. A window of one cell has no inside:
  // the text is dropped, the title finds no room, and the cell shows the lower right corner.
  std::uint16_t b = 1, h = 1;
  InnenGroesse(b, h);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(h, 0);
  DirektSchreiben(1, 1, "x", 1);
  TitelSetzen(w, "T", ObenMitte);
  EXPECT_EQ(BildschirmZelle(79, 24).Zeichen, 0xD9);
}

TEST_F(FensterTest, DasBasisfensterBleibt) {
  FensterVerweis basis = OberstesFenster();
  const FensterVerweis kopie = basis;
  // The caller's handle is reset as after any closing, but the window itself stays at the bottom
  // of the stack and still takes output; being unframed, its position 1,1 is screen cell 0,0.
  FensterSchliessen(basis);
  EXPECT_FALSE(basis);
  EXPECT_EQ(OberstesFenster(), kopie);
  DirektSchreiben(1, 1, "x", 1);
  EXPECT_EQ(BildschirmZelle(0, 0).Zeichen, 'x');
}

TEST_F(FensterTest, BildschirmStandZaehltAenderungenNichtLesen) {
  const std::uint64_t anfang = BildschirmStand();
  BildschirmZelle(0, 0);
  Kopflos::Zeile(3);
  EXPECT_EQ(BildschirmStand(), anfang);
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  const std::uint64_t offen = BildschirmStand();
  EXPECT_GT(offen, anfang);
  // The window is already in front, so no cell changes, yet the count rises. A higher count
  // therefore does not prove a changed cell; the same count is what a reader may take for
  // "unchanged".
  FensterNachVorn(w);
  EXPECT_GT(BildschirmStand(), offen);
}

TEST_F(FensterTest, AusgabeOhneAenderungZaehltNicht) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  TitelSetzen(w, "T", ObenLinks);
  DirektSchreiben(1, 1, "abc", 3);
  CursorPositionieren(2, 1);
  const std::uint64_t stand = BildschirmStand();
  // Writing the same title, text and cursor position again leaves the count alone. A cursor that
  // really moves raises it, although no cell changes.
  TitelSetzen(w, "T", ObenLinks);
  DirektSchreiben(1, 1, "abc", 3);
  CursorPositionieren(2, 1);
  CursorPositionieren(2, 0);  // cut to row 1: the same place
  EXPECT_EQ(BildschirmStand(), stand);
  CursorPositionieren(3, 1);
  EXPECT_GT(BildschirmStand(), stand);
}

TEST_F(FensterTest, TitelEinesVerdecktenFenstersErscheintBeimAufdecken) {
  const FensterVerweis unten = FensterOeffnen(GelbAufBlau(5, 2, 14, 5));
  FensterVerweis oben = FensterOeffnen(GelbAufBlau(0, 0, 20, 10, false));
  SchadenQuittieren();
  // The titled edge lies wholly under the other window, so the change is kept in the window and no
  // row is reported as damaged.
  TitelSetzen(unten, "KAVOR", ObenMitte);
  int von = 0, bis = 0;
  for (int y = 0; y < StandardHoehe; ++y) {
    EXPECT_FALSE(ZeileGeaendert(y, von, bis)) << "row " << y;
  }
  EXPECT_EQ(Stueck(2, 5, 10), std::string(10, ' '));
  FensterSchliessen(oben);
  EXPECT_EQ(Stueck(2, 5, 10), "\xDA\xC4KAVOR\xC4\xC4\xBF");
  // The closed window covered columns 0..20, and its coloured blanks give way on the whole width,
  // so the span is wider than the title that comes to light.
  ASSERT_TRUE(ZeileGeaendert(2, von, bis));
  EXPECT_EQ(von, 0);
  EXPECT_EQ(bis, 20);
}

// The damage the service reports, step by step through a sequence of
// window operations. After each step every cell that differs from the
// screen before lies in the span its row reports, a row without such a
// cell reports nothing, and the screen is the one that composing the whole
// stack anew gives.
using Schirm = std::array<Zelle, StandardBreite * StandardHoehe>;

// Reads by rows through BildschirmZeile; cell x,y is at index y * 80 + x. The damage test compares
// the result with BildschirmZelle, so the two ways of reading are checked against each other.
Schirm Aufnahme() {
  Schirm s;
  for (int y = 0; y < StandardHoehe; ++y) {
    for (int x = 0; x < StandardBreite; ++x) {
      s[static_cast<std::size_t>(y * StandardBreite + x)] = BildschirmZeile(y)[x];
    }
  }
  return s;
}

// Opening a hidden window over the whole screen composes every cell anew
// from the stack; it shows nothing, and closing it gives the current window
// back, so the screen must stay as it is.
void NeuZusammensetzen() {
  FensterDef d = GelbAufBlau(0, 0, 79, 24);
  d.Verborgen = true;
  FensterVerweis w = FensterOeffnen(d);
  FensterSchliessen(w);
}

// The steps are plain function pointers and cannot capture anything, which is why the window
// handles they share are globals.
struct Schritt {
  const char* Name;
  bool Aendert;  // whether the screen changes
  void (*Tun)();
};

// Set by the steps that open the windows and reset by those that close them; C is used for several
// windows one after the other.
FensterVerweis A, B, C;

// The steps build on each other and must run in this order: each acts on the stack, the texts and
// the current window that the steps before it left behind.
const Schritt Schritte[] = {
    {"A oeffnen", true, [] { A = FensterOeffnen(GelbAufBlau(2, 1, 30, 10)); }},
    {"in A schreiben", true,
     [] {
       DirektSchreiben(1, 1, "Zeile eins", 10);
       DirektSchreiben(3, 4, "vier", 4);
     }},
    {"dasselbe noch einmal", false,
     [] {
       DirektSchreiben(1, 1, "Zeile eins", 10);
       DirektSchreiben(3, 4, "vier", 4);
     }},
    {"ein Zeichen anders", true, [] { DirektSchreiben(1, 1, "Zeile zwei", 10); }},
    {"Titel von A", true, [] { TitelSetzen(A, "Alpha", ObenMitte); }},
    {"derselbe Titel", false, [] { TitelSetzen(A, "Alpha", ObenMitte); }},
    {"C ueber der Mitte von A oben", true, [] { C = FensterOeffnen(GelbAufBlau(12, 0, 18, 3)); }},
    {"Titel von A links und rechts von C", true,
     [] { TitelSetzen(A, "Ein Titel ueber die ganze Breite", ObenLinks); }},
    {"C ueber A schliessen", true, [] { FensterSchliessen(C); }},
    {"B halb ueber A", true,
     [] {
       FensterDef d = GelbAufBlau(20, 5, 50, 15);
       for (int i = 0; i < 8; ++i) {
         d.Rahmen[i] = Doppelt[i];
       }
       // Needed by the later console step, whose text has to wrap at the inner width of this
       // window.
       d.UmbruchAn = true;
       B = FensterOeffnen(d);
     }},
    {"in B schreiben", true, [] { DirektSchreiben(1, 1, "BBBBBBBBBBBBBBBBBBBBBBBBBBBBB", 29); }},
    {"Titel von A halb unter B", true, [] { TitelSetzen(A, "Ein langer Titel", UntenRechts); }},
    {"C deckt A unten zu", true, [] { C = FensterOeffnen(GelbAufBlau(0, 8, 35, 12, false)); }},
    {"Titel von A ganz verdeckt", false, [] { TitelSetzen(A, "Verdeckt", UntenMitte); }},
    {"C schliessen", true, [] { FensterSchliessen(C); }},
    {"A nach vorn", true, [] { FensterNachVorn(A); }},
    {"A ist schon vorn", false, [] { FensterNachVorn(A); }},
    {"B unter A versetzen", true, [] { FensterVersetzen(B, 10, 6, 40, 16); }},
    {"B auf neue Groesse", true, [] { FensterVersetzen(B, 40, 12, 60, 20); }},
    {"verborgenes C", false,
     [] {
       FensterDef d = GelbAufBlau(0, 0, 79, 24);
       d.Verborgen = true;
       C = FensterOeffnen(d);
       // Text placed directly and text sent through the console, line break included, both go to
       // the hidden window and must leave the screen as it is.
       DirektSchreiben(1, 1, "unsichtbar", 10);
       TextSchreiben("auch\r\nnicht");
     }},
    {"verborgenes C schliessen", false, [] { FensterSchliessen(C); }},
    {"B nach vorn, die Konsole bricht um und rollt", true,
     [] {
       FensterNachVorn(B);
       // Two full inner rows of B for each line.
       TextSchreiben("zwei Reihen voll: umbrechen und rollen");
       // B now has 19 x 7 inner cells and each line is 38 characters long. Seven lines need
       // fourteen rows, so the window has to scroll.
       for (int i = 0; i < 6; ++i) {
         TextSchreiben("\r\nzwei Reihen voll: umbrechen und rollen");
       }
     }},
    {"die Konsole loescht B", true, [] { TextSchreiben("\f"); }},
    {"nur der Cursor", false, [] { CursorPositionieren(5, 3); }},
    {"B und A schliessen", true,
     [] {
       FensterSchliessen(B);
       FensterSchliessen(A);
     }},
    {"ins Basisfenster schreiben", true, [] { DirektSchreiben(1, 1, "Basis", 5); }},
    {"Basisfenster versetzen", true, [] { FensterVersetzen(OberstesFenster(), 10, 5, 40, 15); }},
    {"Neustart", true, [] { FensterdienstStarten(); }},
};

TEST_F(FensterTest, SchadenUmfasstJedeGeaenderteZelle) {
  for (const Schritt& s : Schritte) {
    SCOPED_TRACE(s.Name);
    // Acknowledged before the snapshot is taken, so the damage read after the step belongs to this
    // step alone.
    SchadenQuittieren();
    const Schirm vorher = Aufnahme();
    const std::uint64_t stand = BildschirmStand();
    s.Tun();
    const Schirm nachher = Aufnahme();
    EXPECT_EQ(nachher != vorher, s.Aendert);
    // Checked in one direction only: a changed screen must raise the count, but a step that
    // changes no cell may raise it as well.
    if (nachher != vorher) {
      EXPECT_GT(BildschirmStand(), stand);
    }
    for (int y = 0; y < StandardHoehe; ++y) {
      int von = -1, bis = -1;
      const bool gemeldet = ZeileGeaendert(y, von, bis);
      bool geaendert = false;
      for (int x = 0; x < StandardBreite; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * StandardBreite + x);
        ASSERT_EQ(nachher[i], BildschirmZelle(x, y));
        if (nachher[i] != vorher[i]) {
          geaendert = true;
          EXPECT_TRUE(gemeldet && von <= x && x <= bis) << "cell " << x << "," << y;
        }
      }
      // Reporting too little would leave old cells on the terminal. This branch and the next check
      // the other side, that no unchanged row is reported and that a span is no wider than its
      // changes.
      if (!geaendert) {
        EXPECT_FALSE(gemeldet) << "row " << y << ": " << von << ".." << bis;
      } else if (gemeldet) {
        // No step writes a cell back: the span ends at changed cells.
        const std::size_t zeile = static_cast<std::size_t>(y * StandardBreite);
        EXPECT_NE(nachher[zeile + von], vorher[zeile + von]) << "row " << y << " from " << von;
        EXPECT_NE(nachher[zeile + bis], vorher[zeile + bis]) << "row " << y << " to " << bis;
      }
    }
    // The step's damage is cleared so that what is read below comes from composing anew, which
    // must find each cell already right.
    SchadenQuittieren();
    NeuZusammensetzen();
    EXPECT_TRUE(Aufnahme() == nachher) << "differs from the screen composed anew";
    int von = 0, bis = 0;
    for (int y = 0; y < StandardHoehe; ++y) {
      EXPECT_FALSE(ZeileGeaendert(y, von, bis)) << "composing anew changed row " << y;
    }
  }
}

// Moving inner rows (ZeilenVerschieben). Each inner row of the window is
// filled with one character across its width; after the move, row k shows
// Danach[k - 1] (' ': blank in the window's colours).

// Inner rows 1.. of the current window, each filled with its character.
void ZeilenFuellen(const std::string& zeichen) {
  // Filling over the full inner width makes a row recognisable by any of its cells, so a move that
  // loses a column is noticed too.
  std::uint16_t b = 0, h = 0;
  InnenGroesse(b, h);
  for (std::size_t k = 0; k < zeichen.size(); ++k) {
    const std::string zeile(b, zeichen[k]);
    DirektSchreiben(1, static_cast<std::uint16_t>(k + 1), zeile.c_str(), b);
  }
}

// The screen vorher as the presenter moves its copy by the bands: the
// rows that come free hold what moved out.
Schirm Geschoben(Schirm s, const std::vector<Zeilenschub>& schuebe) {
  // The bands are applied in the order they were recorded, as each one moves what the earlier ones
  // left. For rows 4..7 by 1, rows 4..6 go to 5..7 and the old row 7 turns up in row 4, where its
  // stale cells have to be overwritten.
  for (const Zeilenschub& b : schuebe) {
    const auto anfang = s.begin() + b.Oben * StandardBreite;
    const auto ende = s.begin() + (b.Unten + 1) * StandardBreite;
    const int weit = std::abs(b.Weite) * StandardBreite;
    // The third argument's neighbour decides the direction: rotate brings its middle iterator to
    // the front, so moving down starts with the last rows of the band and moving up with the row
    // that becomes the first.
    std::rotate(anfang, b.Weite > 0 ? ende - weit : anfang + weit, ende);
  }
  return s;
}

// The damage against vorher, the screen at the last SchadenQuittieren: a
// row that came free in a band reports every column, and every other cell
// that differs from vorher moved by the bands lies in the span its row
// reports.
void SchadenPruefen(const Schirm& vorher) {
  const std::vector<Zeilenschub>& schuebe = BildschirmSchuebe();
  const Schirm erwartet = Geschoben(vorher, schuebe), jetzt = Aufnahme();
  // The rows that came free, moved on by the bands after theirs.
  std::vector<bool> frei(StandardHoehe, false);
  for (const Zeilenschub& b : schuebe) {
    const auto anfang = frei.begin() + b.Oben, ende = frei.begin() + b.Unten + 1;
    // The marks take the same rotation as the rows, then the newly freed rows are marked. With a
    // negative Weite, subtracting it steps forward from the start of the band.
    std::rotate(anfang, b.Weite > 0 ? ende - b.Weite : anfang - b.Weite, ende);
    // Moving down frees the rows at the top of the band, moving up those at its bottom: rows 3..8
    // by -2 free 8 - 2 + 1 = 7 and 8.
    const int erste = b.Weite > 0 ? b.Oben : b.Unten + b.Weite + 1;
    std::fill_n(frei.begin() + erste, std::abs(b.Weite), true);
  }
  for (int y = 0; y < StandardHoehe; ++y) {
    int von = -1, bis = -1;
    const bool gemeldet = ZeileGeaendert(y, von, bis);
    // A freed row must be reported in full even where its cells happen to match, because what the
    // terminal holds there after the move is left to chance.
    if (frei[static_cast<std::size_t>(y)]) {
      EXPECT_TRUE(gemeldet && von == 0 && bis == StandardBreite - 1) << "freed row " << y;
    }
    for (int x = 0; x < StandardBreite; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * StandardBreite + x);
      if (jetzt[i] != erwartet[i]) {
        EXPECT_TRUE(gemeldet && von <= x && x <= bis) << "cell " << x << "," << y;
      }
    }
  }
}

// The window's own cells: inner row k shows danach[k - 1] across.
void InnenPruefen(const std::string& danach) {
  // InnenZeigt compares colours as well as characters, so this check works only while the output
  // colours are still those the rows were filled in.
  std::uint16_t b = 0, h = 0;
  InnenGroesse(b, h);
  ASSERT_EQ(h, danach.size());
  for (std::size_t k = 0; k < danach.size(); ++k) {
    const std::string zeile(b, danach[k]);
    EXPECT_TRUE(InnenZeigt(1, static_cast<std::uint16_t>(k + 1), zeile.c_str(), b))
        << "inner row " << k + 1 << " of the window";
  }
}

// The screen: inner row k of the window shows danach[k - 1] in the
// window's colours, every other cell (the frame beside the rows included)
// as before.
void SchirmPruefen(const FensterDef& d, const Schirm& vorher, const std::string& danach) {
  // Works out the inner rectangle from the corners: with a frame it begins one cell further in on
  // each side, without one at the corners themselves.
  const int rand = d.RahmenAn ? 1 : 0;
  const int links = d.X1 + rand, rechts = d.X2 - rand, oben = d.Y1 + rand;
  const Schirm jetzt = Aufnahme();
  for (int y = 0; y < StandardHoehe; ++y) {
    // Inner row counted from 0; it is negative above the inside, and both ends are tested before
    // it is used as an index into danach.
    const int k = y - oben;
    for (int x = 0; x < StandardBreite; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * StandardBreite + x);
      if (k >= 0 && k < static_cast<int>(danach.size()) && x >= links && x <= rechts) {
        EXPECT_EQ(jetzt[i], (Zelle{static_cast<std::uint8_t>(danach[k]), Attribut(14, 1)}))
            << "cell " << x << "," << y;
      } else {
        EXPECT_EQ(jetzt[i], vorher[i]) << "cell " << x << "," << y;
      }
    }
  }
}

FensterDef Verborgen(FensterDef d) {
  d.Verborgen = true;
  return d;
}

// Von and Bis are inner rows counted from 1, while the bands in Schuebe are screen rows counted
// from 0.
struct SchubFall {
  const char* Name;
  FensterDef Def;
  int Von, Bis, Weite;
  const char* Danach;
  std::vector<Zeilenschub> Schuebe;  // in screen rows
};

TEST_F(FensterTest, ZeilenVerschiebenImFensterUndAufDemSchirm) {
  // Six inner rows each: framed on screen rows 3..8, unframed on 2..7.
  const FensterDef breit = GelbAufBlau(0, 2, 79, 9), breitOhne = GelbAufBlau(0, 2, 79, 7, false);
  const FensterDef schmal = GelbAufBlau(10, 2, 30, 9),
                   schmalOhne = GelbAufBlau(10, 2, 30, 7, false);
  // The framed window begins at row 2, so inner row 1 is screen row 3 and a move of inner rows
  // 2..5 gives band 4..7. Rows outside the window are cut first: 0..99 becomes 1..6 and gives band
  // 3..8. A move by the band's height or more leaves blank rows and no band, as nothing is left to
  // move. Narrow windows give none either, since whole screen rows would carry along the cells
  // beside the window.
  const SchubFall faelle[] = {
      {"gerahmt, hinab", breit, 2, 5, 1, "1 2346", {{4, 7, 1}}},
      {"gerahmt, hinauf um zwei", breit, 1, 6, -2, "3456  ", {{3, 8, -2}}},
      {"gerahmt, bis auf eine Zeile hinab", breit, 1, 6, 5, "     1", {{3, 8, 5}}},
      {"um die Hoehe des Bandes: alles leer", breit, 1, 6, 6, "      ", {}},
      {"weiter als das Band hinauf", breit, 3, 4, -9, "12  56", {}},
      {"weiter als das Band hinab", breit, 1, 6, 40, "      ", {}},
      {"von 0 bis hinter die letzte Zeile", breit, 0, 99, 1, " 12345", {{3, 8, 1}}},
      {"von 0 an hinauf", breit, 0, 3, -1, "23 456", {{3, 5, -1}}},
      {"bis hinter die letzte Zeile hinauf", breit, 5, 99, -1, "12346 ", {{7, 8, -1}}},
      {"Weite 0", breit, 1, 6, 0, "123456", {}},
      {"von hinter bis", breit, 5, 2, 1, "123456", {}},
      {"ganz unter dem Fenster", breit, 7, 9, 1, "123456", {}},
      {"ohne Rahmen, hinauf", breitOhne, 1, 6, -1, "23456 ", {{2, 7, -1}}},
      {"ohne Rahmen, um zwei hinab", breitOhne, 2, 6, 2, "1  234", {{3, 7, 2}}},
      {"schmal gerahmt: nur Zellen", schmal, 2, 5, 1, "1 2346", {}},
      {"schmal ohne Rahmen: nur Zellen", schmalOhne, 1, 6, -2, "3456  ", {}},
  };
  for (const SchubFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    FensterdienstStarten();
    FensterOeffnen(f.Def);
    ZeilenFuellen("123456");
    const Schirm vorher = Aufnahme();
    SchadenQuittieren();
    // The same move is then checked three ways: in the window's own cells, on the screen, and as
    // the bands and spans that a presenter would work from.
    ZeilenVerschieben(static_cast<std::uint16_t>(f.Von), static_cast<std::uint16_t>(f.Bis),
                      f.Weite);
    InnenPruefen(f.Danach);
    SchirmPruefen(f.Def, vorher, f.Danach);
    EXPECT_EQ(BildschirmSchuebe(), f.Schuebe);
    SchadenPruefen(vorher);
    // What the window holds is what the screen shows.
    const Schirm jetzt = Aufnahme();
    // Acknowledging also empties the list of bands, not just the column spans; a band applied
    // twice would move the rows twice.
    SchadenQuittieren();
    EXPECT_TRUE(BildschirmSchuebe().empty()) << "acknowledged";
    NeuZusammensetzen();
    EXPECT_TRUE(Aufnahme() == jetzt) << "differs from the screen composed anew";
  }
}

// The rows that come free take the colours output is written in now; the
// rows moved keep theirs, on the screen as in the window, whether the
// screen moves a band or takes the cells.
TEST_F(FensterTest, FreieZeilenInDenGegenwaertigenFarben) {
  // Both windows have six inner rows and the same first screen row, so one set of expectations
  // fits the path through a band as well as the one through cells.
  for (const FensterDef& d : {GelbAufBlau(0, 2, 79, 9), GelbAufBlau(10, 2, 30, 9)}) {
    SCOPED_TRACE(d.X1 == 0 ? "full width" : "narrow");
    FensterdienstStarten();
    const FensterVerweis w = FensterOeffnen(d);
    ZeilenFuellen("123456");
    // Sets 2 on 4, then the foreground alone to 12, so freed rows must come out as 12 on 4.
    FensterFarbenSetzen(w, 2, 4);
    TextFarbeSetzen(12);
    ZeilenVerschieben(1, 6, -2);
    const int links = d.X1 + 1, rechts = d.X2 - 1;
    for (int k = 1; k <= 6; ++k) {
      // After moving up by two, inner row 1 holds the old row 3: '2' + 1 is '3', and row 4 holds
      // '6'. Rows 5 and 6 came free.
      const Zelle soll = k <= 4 ? Zelle{static_cast<std::uint8_t>('2' + k), Attribut(14, 1)}
                                : Zelle{' ', Attribut(12, 4)};
      for (int x = links; x <= rechts; ++x) {
        ASSERT_EQ(BildschirmZelle(x, 2 + k), soll) << "inner row " << k << ", column " << x;
      }
      // Only the rows in the colours of now show their text so.
      const std::string zeile(static_cast<std::size_t>(rechts - links + 1), soll.Zeichen);
      EXPECT_EQ(InnenZeigt(1, static_cast<std::uint16_t>(k), zeile.c_str(),
                           static_cast<std::uint16_t>(zeile.size())),
                k > 4)
          << "inner row " << k;
    }
  }
}

// A row's mark is new whenever its cells change, the same when they do
// not, and moves with the row.
TEST_F(FensterTest, InnenStaendeFolgenDenReihen) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 11, 6));  // 10 x 5 inner cells
  DirektSchreiben(1, 2, "abc", 3);
  std::vector<std::uint64_t> vorher, nachher;
  InnenStaende(vorher);
  ASSERT_EQ(vorher.size(), 5u);
  // Three of the five rows look alike, being blank since opening, and still have different marks:
  // a mark identifies a row's state in time and not its content. Zero is not used as one.
  EXPECT_EQ(std::set<std::uint64_t>(vorher.begin(), vorher.end()).size(), 5u) << "all differ";
  EXPECT_EQ(std::count(vorher.begin(), vorher.end(), 0u), 0);
  struct Fall {
    const char* Name;
    std::function<void()> Tun;
    std::vector<int> Quelle;  // inner row k (from 0) has the mark row Quelle[k] had; -1: new
  };
  // Indexes count from 0 here. Moving inner rows 2..5 up by one gives index 1 the mark of index 2,
  // and index 4 a new one. Moving the window without resizing keeps all marks; one column more
  // renews them all.
  const Fall faelle[] = {
      {"derselbe Text", [] { DirektSchreiben(1, 2, "abc", 3); }, {0, 1, 2, 3, 4}},
      {"anderer Text", [] { DirektSchreiben(2, 2, "x", 1); }, {0, -1, 2, 3, 4}},
      {"hoch", [] { ZeilenVerschieben(2, 5, -1); }, {0, 2, 3, 4, -1}},
      {"runter um zwei", [] { ZeilenVerschieben(1, 4, 2); }, {-1, -1, 0, 1, 4}},
      {"gerollt", [] { InnenRollen(); }, {1, 2, 3, 4, -1}},
      {"geloescht", [] { InnenLoeschen(); }, {-1, -1, -1, -1, -1}},
      {"versetzt", [&] { FensterVersetzen(w, 2, 2, 13, 8); }, {0, 1, 2, 3, 4}},
      {"groesser", [&] { FensterVersetzen(w, 2, 2, 14, 8); }, {-1, -1, -1, -1, -1}},
  };
  for (const Fall& f : faelle) {
    // The cases run on the same window one after another, so the marks to compare with are read
    // again before each.
    InnenStaende(vorher);
    f.Tun();
    InnenStaende(nachher);
    ASSERT_EQ(nachher.size(), f.Quelle.size()) << f.Name;
    for (std::size_t k = 0; k < nachher.size(); ++k) {
      const int q = f.Quelle[k];
      if (q >= 0) {
        EXPECT_EQ(nachher[k], vorher[static_cast<std::size_t>(q)]) << f.Name << ", row " << k;
      } else {
        // A new mark must not equal any earlier one, including those of other rows, or the row
        // could be taken for one that has moved.
        EXPECT_EQ(std::count(vorher.begin(), vorher.end(), nachher[k]), 0)
            << f.Name << ", row " << k << " has an old mark";
        EXPECT_NE(nachher[k], 0u) << f.Name;
      }
    }
  }
}

TEST_F(FensterTest, InnenZeigtVergleichtZeichenFarbenUndGrenzen) {
  FensterOeffnen(GelbAufBlau(0, 0, 11, 4));  // 10 x 3 inner cells
  DirektSchreiben(2, 1, "abc", 3);
  struct Fall {
    std::uint16_t X, Y;
    const char* S;
    bool Zeigt;
  };
  // The inside is 10 x 3. Cells never written count as blanks. Three characters from column 8 just
  // fit, from column 9 they do not; rows 0 and 4 and column 0 lie outside, and eleven blanks are
  // one too many for an empty row.
  const Fall faelle[] = {
      {2, 1, "abc", true},          {2, 1, "abd", false}, {1, 1, " abc", true},
      {8, 1, "   ", true},          {9, 1, "   ", false}, {0, 1, " abc", false},
      {2, 0, "abc", false},         {2, 4, "   ", false}, {1, 3, "          ", true},
      {1, 2, "           ", false},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(InnenZeigt(f.X, f.Y, f.S, static_cast<std::uint16_t>(std::strlen(f.S))), f.Zeigt)
        << f.X << "," << f.Y << " \"" << f.S << '"';
  }
  // The text on the screen is unchanged, but the comparison uses the colours output is written in
  // now, so the answer turns to false.
  TextFarbeSetzen(10);
  EXPECT_FALSE(InnenZeigt(2, 1, "abc", 3)) << "written in other colours";
}

TEST_F(FensterTest, ZeilenVerschiebenImVerborgenenFensterZeigtNichts) {
  const Schirm vorher = Aufnahme();
  FensterOeffnen(Verborgen(GelbAufBlau(0, 2, 79, 9)));
  ZeilenFuellen("123456");
  SchadenQuittieren();
  // The window's own rows move, 2 giving way to 3 and so on, but neither a band nor a changed
  // column may be reported, since nothing of it is on the screen.
  ZeilenVerschieben(2, 6, -1);
  InnenPruefen("13456 ");
  EXPECT_TRUE(Aufnahme() == vorher);
  EXPECT_TRUE(BildschirmSchuebe().empty());
  int von = 0, bis = 0;
  for (int y = 0; y < StandardHoehe; ++y) {
    EXPECT_FALSE(ZeileGeaendert(y, von, bis)) << "row " << y;
  }
}

// Sixteen bands are recorded between two pictures; the seventeenth move
// reaches the screen as changed cells.
TEST_F(FensterTest, NachSechzehnBaendernNurNochZellen) {
  const FensterDef d = GelbAufBlau(0, 1, 79, 22);  // 20 inner rows, screen rows 2..21
  FensterOeffnen(d);
  ZeilenFuellen("ABCDEFGHIJKLMNOPQRST");
  const Schirm vorher = Aufnahme();
  SchadenQuittieren();
  for (int n = 1; n <= 17; ++n) {
    ZeilenVerschieben(1, 20, -1);
    // The list grows with each move up to 16 and then stays there; the later move must neither add
    // an entry nor push out an old one.
    const std::size_t erwartet = n <= 16 ? static_cast<std::size_t>(n) : 16;
    ASSERT_EQ(BildschirmSchuebe().size(), erwartet) << "move " << n;
  }
  for (const Zeilenschub& s : BildschirmSchuebe()) {
    EXPECT_EQ(s, (Zeilenschub{2, 21, -1}));
  }
  // Seventeen rows up leaves R, S and T of the twenty letters, followed by seventeen blank rows.
  const std::string danach = "RST" + std::string(17, ' ');
  InnenPruefen(danach);
  SchirmPruefen(d, vorher, danach);
  // Applies the sixteen recorded bands to the old screen; what the last move changed beyond that
  // has to lie in the reported spans.
  SchadenPruefen(vorher);
}

// Moves of every kind, in full-width and narrow windows, mixed with
// writes: after each step the damage and the bands bring the screen of the
// last acknowledgement to the screen now, and the screen is the one the
// stack composes.
TEST_F(FensterTest, ZufaelligeVerschiebungenHaltenDenSchadenRichtig) {
  // The fixed seed gives the same sequence in each run, so a failure can be repeated by its round
  // number.
  std::mt19937 zufall(23);
  // The three windows overlap, two of them at full width and one narrow; raising them changes
  // which one takes the output and how much of it is covered.
  const FensterVerweis fenster[] = {FensterOeffnen(GelbAufBlau(0, 0, 79, 24)),
                                    FensterOeffnen(GelbAufBlau(0, 3, 79, 20, false)),
                                    FensterOeffnen(GelbAufBlau(5, 6, 40, 18))};
  Schirm vorher = Aufnahme();
  SchadenQuittieren();
  // Stops after the first failing round, as later rounds would start from the same wrong state and
  // only repeat the failure.
  for (int runde = 0; runde < 400 && !HasFailure(); ++runde) {
    SCOPED_TRACE("round " + std::to_string(runde));
    const unsigned art = zufall() % 8;
    // Of eight kinds four move rows, three write and one raises a window. Ranges may begin at row
    // 0 and reach past the window's end, and distances run from -6 to 6, with 0 among them.
    if (art < 4) {
      const auto von = static_cast<std::uint16_t>(zufall() % 25);
      const auto bis = static_cast<std::uint16_t>(von + zufall() % 25);
      ZeilenVerschieben(von, bis, static_cast<int>(zufall() % 13) - 6);
    } else if (art < 7) {
      const std::string s(1 + zufall() % 30, static_cast<char>('a' + zufall() % 26));
      DirektSchreiben(static_cast<std::uint16_t>(1 + zufall() % 60),
                      static_cast<std::uint16_t>(1 + zufall() % 24), s.c_str(),
                      static_cast<std::uint16_t>(s.size()));
    } else {
      FensterNachVorn(fenster[zufall() % 3]);
    }
    SchadenPruefen(vorher);
    const Schirm jetzt = Aufnahme();
    NeuZusammensetzen();
    EXPECT_TRUE(Aufnahme() == jetzt) << "differs from the screen composed anew";
    // Composing anew in between must not lose or spoil the damage still waiting, so it is checked
    // a second time.
    SchadenPruefen(vorher);
    // Acknowledged in about one round of five, so that bands and spans of several rounds pile up
    // and have to fit together.
    if (zufall() % 5 == 0) {
      vorher = Aufnahme();
      SchadenQuittieren();
    }
  }
}
using Bedienung = void (*)(FensterVerweis);

// Name also becomes part of the test's name in GoogleTest and so may hold only letters, digits and
// underscores.
struct UngueltigFall {
  const char* Name;
  Bedienung Tun;
};

void PrintTo(const UngueltigFall& f, std::ostream* os) {
  *os << f.Name;
}

class UngueltigesFensterTest : public FensterTest,
                               public ::testing::WithParamInterface<UngueltigFall> {};

TEST_P(UngueltigesFensterTest, BeendetDasProgramm) {
  FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  // Closing resets w, so the number of the closed window has to be kept in a copy first.
  const FensterVerweis alt = w;
  FensterSchliessen(w);
  const Bedienung tun = GetParam().Tun;
  // EXPECT_EXIT runs the call in a child process, so this one survives the exit. Tried are the
  // handle of a closed window, the default one that names no window, and a number far beyond those
  // given out.
  EXPECT_EXIT(tun(alt), ::testing::ExitedWithCode(1), "Window, Fatal error : Invalid window");
  EXPECT_EXIT(tun(FensterVerweis{}), ::testing::ExitedWithCode(1),
              "Window, Fatal error : Invalid window");
  EXPECT_EXIT(tun(FensterVerweis{0xFFFFFFF0u}), ::testing::ExitedWithCode(1),
              "Window, Fatal error : Invalid window");
}

INSTANTIATE_TEST_SUITE_P(
    AlleBedienungen, UngueltigesFensterTest,
    ::testing::Values(
        UngueltigFall{"Schliessen", [](FensterVerweis w) { FensterSchliessen(w); }},
        UngueltigFall{"NachVorn", [](FensterVerweis w) { FensterNachVorn(w); }},
        UngueltigFall{"Titel", [](FensterVerweis w) { TitelSetzen(w, "T", ObenLinks); }},
        UngueltigFall{"DefLesen",
                      [](FensterVerweis w) {
                        FensterDef d;
                        FensterDefLesen(w, d);
                      }},
        UngueltigFall{"Versetzen", [](FensterVerweis w) { FensterVersetzen(w, 1, 1, 5, 5); }},
        UngueltigFall{"Farben", [](FensterVerweis w) { FensterFarbenSetzen(w, 1, 2); }}),
    [](const ::testing::TestParamInfo<UngueltigFall>& i) { return std::string(i.param.Name); });

TEST_F(FensterTest, NeustartMachtAlteVerweiseUngueltig) {
  const FensterVerweis w = FensterOeffnen(GelbAufBlau(0, 0, 9, 3));
  const FensterVerweis basis = OberstesFenster();
  FensterdienstStarten();
  // The new base window has another number than the old one. Were numbers given out again after a
  // restart, an old handle could silently reach a new window.
  EXPECT_NE(OberstesFenster(), basis);
  EXPECT_EQ(Kopflos::Zeile(0), std::string(80, ' '));
  EXPECT_EXIT(FensterNachVorn(w), ::testing::ExitedWithCode(1),
              "Window, Fatal error : Invalid window");
}

}  // namespace
}  // namespace platform
