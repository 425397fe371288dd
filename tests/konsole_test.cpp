/*
 * Checks console output in a framed window by writing text and reading the result back from a
 * headless screen. Each test opens a window, which then receives the text written by TextSchreiben
 * and NeueZeile, and compares screen rows, cell attributes or the cursor with expected values. A
 * table of cases covers wrapping, control codes and scrolling; separate tests cover the title, the
 * bell, colours, a window without inner area and cursor placement. The renderer has to be set
 * before the first window opens, which the fixture does.
 */
#include "platform/konsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"

namespace platform {
namespace {

// A framed window with an inner area of 10 columns by 4 rows at screen
// columns 1 to 10, rows 1 to 4.
FensterDef Def(bool umbruch) {
  // X1 and Y1 keep their defaults, and the tests expect the upper left corner at screen column 0,
  // row 0. Window positions, which count from 1 inside the frame, therefore equal screen positions
  // here.
  FensterDef d;
  d.X2 = 11;
  d.Y2 = 5;
  d.Vordergrund = 0;
  d.Hintergrund = 7;
  d.UmbruchAn = umbruch;
  d.RahmenAn = true;
  // The order is top left, top edge, top right, left side, right side, bottom left, bottom edge,
  // bottom right. The loop copies these 8 characters without the closing NUL.
  const char rahmen[] = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";
  for (int i = 0; i < 8; ++i) {
    d.Rahmen[i] = rahmen[i];
  }
  return d;
}

// Skips the frame in column 0 and takes the 10 inner columns, so blanks at the end of a row count
// in comparisons.
std::string Innen(int y) {
  return Kopflos::Zeile(y).substr(1, 10);
}

class KonsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FensterdienstStarten();
    DarstellungSetzen(&darstellung_);
  }
  // The renderer is a member of the fixture, so it is unregistered here before it is destroyed.
  void TearDown() override { DarstellungSetzen(nullptr); }

  // Fits only the window from Def() with its size unchanged. The 13th character compared in the
  // top and bottom rows is the blank just right of the frame, so output running past the corner
  // shows too.
  void RahmenUnberuehrt() {
    EXPECT_EQ(Kopflos::Zeile(0).substr(0, 13), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF ");
    for (int y = 1; y <= 4; ++y) {
      EXPECT_EQ(BildschirmZelle(0, y).Zeichen, 0xB3);
      EXPECT_EQ(BildschirmZelle(11, y).Zeichen, 0xB3);
    }
    EXPECT_EQ(Kopflos::Zeile(5).substr(0, 13), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9 ");
  }

  Kopflos darstellung_;
};

struct Fall {
  const char* Name;
  // When false, characters past column 10 are dropped until the cursor moves back; when true, they
  // continue in the next row.
  bool Umbruch;
  const char* Text;
  std::vector<std::string> Zeilen;  // the four inner rows
  // Both count from 1 within the window. X is 11 when a row is full: the cursor waits behind the
  // last column, and only a further character wraps or is dropped.
  std::uint16_t X, Y;               // the cursor afterwards
};

// A case shows by its name in test listings.
void PrintTo(const Fall& f, std::ostream* os) {
  *os << f.Name;
}

class KonsoleFallTest : public KonsoleTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(KonsoleFallTest, Schreibt) {
  const Fall& f = GetParam();
  FensterOeffnen(Def(f.Umbruch));
  TextSchreiben(f.Text);
  for (int y = 1; y <= 4; ++y) {
    // Rows count from 1 on the screen, the expected rows from 0.
    EXPECT_EQ(Innen(y), f.Zeilen[y - 1]) << "row " << y;
  }
  std::uint16_t x = 0, y = 0;
  CursorLesen(x, y);
  EXPECT_EQ(x, f.X);
  EXPECT_EQ(y, f.Y);
  RahmenUnberuehrt();
}

const std::string L(10, ' ');

// Two cases worth tracing: in "0123456789XY\nab" without wrapping, XY is dropped at column 11, the
// line feed keeps that column, and so ab is dropped in row 2 as well, leaving the cursor at 11, 2.
// In "\n\n\n0123456789X" with wrapping, the digits fill row 4, X needs a new row, and the scroll
// lifts the digits to row 3. The names become part of the test names, so they must be unique and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KonsoleFallTest,
    ::testing::Values(
        Fall{"Text", false, "abc", {"abc       ", L, L, L}, 4, 1},
        Fall{"VolleZeileLaesstDenCursorDahinter",
             true,
             "0123456789",
             {"0123456789", L, L, L},
             11,
             1},
        Fall{
            "UmbruchAmRechtenRand", true, "0123456789XY", {"0123456789", "XY        ", L, L}, 3, 2},
        Fall{"OhneUmbruchFaelltDerRestWeg", false, "0123456789XYZ", {"0123456789", L, L, L}, 11, 1},
        Fall{"OhneUmbruchBisZumWagenruecklauf",
             false,
             "0123456789XY\rab",
             {"ab23456789", L, L, L},
             3,
             1},
        Fall{"OhneUmbruchAuchNachZeilenvorschubHinterDemRand",
             false,
             "0123456789XY\nab",
             {"0123456789", L, L, L},
             11,
             2},
        Fall{"NeueZeileNachAbgeschnittenerZeile",
             false,
             "0123456789XY\r\nab",
             {"0123456789", "ab        ", L, L},
             3,
             2},
        Fall{"RueckschrittLoescht", false, "abc\bX", {"abX       ", L, L, L}, 4, 1},
        Fall{"ZweiRueckschritte", false, "abc\b\b", {"a         ", L, L, L}, 2, 1},
        Fall{"RueckschrittInSpalteEins", false, "\b\bx", {"x         ", L, L, L}, 2, 1},
        Fall{"RueckschrittHinterDemRand", false, "0123456789\b", {"012345678 ", L, L, L}, 10, 1},
        Fall{"RueckschrittGehtNichtInDieVorigeZeile",
             true,
             "ab\r\n\bc",
             {"ab        ", "c         ", L, L},
             2,
             2},
        Fall{"ZeilenvorschubBehaeltDieSpalte",
             false,
             "ab\ncd",
             {"ab        ", "  cd      ", L, L},
             5,
             2},
        Fall{"Wagenruecklauf", false, "abc\rX", {"Xbc       ", L, L, L}, 2, 1},
        Fall{"SeitenvorschubLoeschtUndGehtNachHause",
             false,
             "abc\r\ndef\fX",
             {"X         ", L, L, L},
             2,
             1},
        Fall{"KlingelnZeigtNichts", false, "a\ab", {"ab        ", L, L, L}, 3, 1},
        Fall{"RollenAmUnterenRand",
             false,
             "1\r\n2\r\n3\r\n4\r\n5",
             {"2         ", "3         ", "4         ", "5         "},
             2,
             4},
        Fall{"ZeilenvorschubRolltAuchOhneUmbruch", false, "1\n\n\n\n\n", {L, L, L, L}, 2, 4},
        Fall{"UmbruchInDerLetztenZeileRollt",
             true,
             "\n\n\n0123456789X",
             {L, L, "0123456789", "X         "},
             2,
             4},
        Fall{"AndereCodesAlsZeichen",
             false,
             "\x01\x09\x0B\x1B\x7F\xFF\xC9",
             {"\x01\x09\x0B\x1B\x7F\xFF\xC9   ", L, L, L},
             8,
             1}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.Name); });

TEST_F(KonsoleTest, WillkommensfensterDesIntros) {
  FensterDef d = Def(true);
  // The frame spans rows 15 to 24 and columns 0 to 75, leaving 8 inner rows of 74 columns.
  d.Y1 = 15;
  d.X2 = 75;
  d.Y2 = 24;
  const char doppelt[] = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC";
  for (int i = 0; i < 8; ++i) {
    d.Rahmen[i] = doppelt[i];
  }
  const FensterVerweis w = FensterOeffnen(d);
  TitelSetzen(w, " KAVOR: Ihr Modula2-Texteditor ", ObenMitte);
  NeueZeile();
  NeueZeile();
  TextSchreiben("              Willkommen zur KAVOR-Demo !");
  NeueZeile();
  NeueZeile();
  TextSchreiben("      Mit [SCROLL LOCK] k\x94nnen Sie die Intro-Fenster \"einfrieren\". ");
  NeueZeile();
  TextSchreiben("            Jede andere Taste startet KAVOR.");
  NeueZeile();
  NeueZeile();
  // Cuts a screen row to the 76 columns of the window, both sides of the frame included.
  const auto zeile = [](int y) { return Kopflos::Zeile(y).substr(0, 76); };
  // The title has 31 characters, so 43 of the 74 cells in the top edge stay free: 21 go to the
  // left and the odd one to the right, making 22.
  EXPECT_EQ(zeile(15), "\xC9" + std::string(21, '\xCD') + " KAVOR: Ihr Modula2-Texteditor " +
                           std::string(22, '\xCD') + "\xBB");
  EXPECT_EQ(zeile(16), "\xBA" + std::string(74, ' ') + "\xBA");
  EXPECT_EQ(zeile(18),
            "\xBA              Willkommen zur KAVOR-Demo !" + std::string(33, ' ') + "\xBA");
  EXPECT_EQ(zeile(20),
            "\xBA      Mit [SCROLL LOCK] k\x94nnen Sie die Intro-Fenster \"einfrieren\". " +
                std::string(7, ' ') + "\xBA");
  EXPECT_EQ(zeile(21),
            "\xBA            Jede andere Taste startet KAVOR." + std::string(30, ' ') + "\xBA");
  EXPECT_EQ(zeile(24), "\xC8" + std::string(74, '\xCD') + "\xBC");
  std::uint16_t x = 0, y = 0;
  CursorLesen(x, y);
  // Seven new lines lead from row 1 to row 8, the last inner row, so nothing has scrolled and the
  // title text rows stay where they were written.
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 8);
}

TEST_F(KonsoleTest, KlingelnLaeutetBeimDarsteller) {
  FensterOeffnen(Def(false));
  // The x between the bells shows that printable text neither rings nor resets the count.
  TextSchreiben("\a\ax\a");
  EXPECT_EQ(darstellung_.Klingelzahl(), 3);
}

TEST_F(KonsoleTest, NeueZeileGehtAnDenAnfangDerNaechstenZeile) {
  FensterOeffnen(Def(false));
  TextSchreiben(" Text- ");
  NeueZeile();
  // The leading blank must land in column 1, which shows that the new line returned to the start
  // of the row and did not just move down.
  TextSchreiben(" Editor");
  EXPECT_EQ(Innen(1), " Text-    ");
  EXPECT_EQ(Innen(2), " Editor   ");
}

TEST_F(KonsoleTest, SchreibtInDenGegenwaertigenFarben) {
  FensterOeffnen(Def(false));
  TextSchreiben("a");
  TextFarbeSetzen(15);
  TextSchreiben("b\r\n\r\n\r\n\r\n");  // the last line feed scrolls in a blank row
  // Three line feeds reach row 4 and the fourth scrolls. The row that comes in takes the current
  // colour 15, not the 0 the window was opened with.
  EXPECT_EQ(BildschirmZelle(1, 4).Attribut, Attribut(15, 7));
  TextSchreiben("\f");
  EXPECT_EQ(BildschirmZelle(1, 1).Attribut, Attribut(15, 7));
  // The opposite corner shows that the form feed recolours the whole inner area, not just the cell
  // at the cursor.
  EXPECT_EQ(BildschirmZelle(10, 4).Attribut, Attribut(15, 7));
}

TEST_F(KonsoleTest, VorigeFarbenBleibenBeimSchreiben) {
  FensterOeffnen(Def(false));
  TextSchreiben("a");
  TextFarbeSetzen(12);
  TextSchreiben("b");
  // A colour change applies to later output only; the a already on the screen keeps foreground 0.
  EXPECT_EQ(BildschirmZelle(1, 1).Attribut, Attribut(0, 7));
  EXPECT_EQ(BildschirmZelle(2, 1).Attribut, Attribut(12, 7));
}

TEST_F(KonsoleTest, FensterOhneInnenflaecheBleibtHeil) {
  FensterDef d = Def(true);
  // With both corners this close the frame is 2 by 2 cells and has no inner cell. Text, line feed,
  // backspace and form feed must then leave all four corners and the cells beside them untouched.
  d.X2 = 1;
  d.Y2 = 1;
  FensterOeffnen(d);
  TextSchreiben("abc\r\n\b\fxyz");
  NeueZeile();
  EXPECT_EQ(Kopflos::Zeile(0).substr(0, 3), "\xDA\xBF ");
  EXPECT_EQ(Kopflos::Zeile(1).substr(0, 3), "\xC0\xD9 ");
}

TEST_F(KonsoleTest, CursorPositionierenSetztDieAusgabestelle) {
  FensterOeffnen(Def(false));
  // The column comes first, then the row: x lands in column 4 of row 3, behind three blanks.
  CursorPositionieren(4, 3);
  TextSchreiben("xy");
  EXPECT_EQ(Innen(3), "   xy     ");
}

}  // namespace
}  // namespace platform
