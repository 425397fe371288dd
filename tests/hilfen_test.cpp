/*
 * Tests the editor's small helpers directly, without running Editieren. They work largely on the
 * global EditorZustand: each test sets the fields a helper reads, calls it and checks the fields
 * or the result. The fixture starts all services afresh first, so no state carries over between
 * tests.
 */
#include "editor/hilfen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hilfe/liste_pruefen.h"
#include "hilfe/szenario.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using editor::EditorZustand;
using editor::Position;

class Hilfen : public ::testing::Test {
 protected:
  // The empty script is enough because no test here waits for a key. The size set here matters to
  // the offset test, whose numbers rest on a width of 78.
  void SetUp() override {
    testhilfe::Vorbereiten({});
    EditorZustand.Hoehe = 22;
    EditorZustand.Breite = 78;
  }
  // Puffer holds text, the cursor stands in column spalte.
  static void Puffer(const char* text, std::uint16_t spalte) {
    std::strcpy(EditorZustand.Puffer, text);
    EditorZustand.Spalte = spalte;
  }
};

// Padding reaches up to the column before the cursor: column 10 gives nine characters, column 1001
// gives 1000. Text already longer than that is left alone.
TEST_F(Hilfen, Auffuellen) {
  Puffer("abc", 10);
  editor::Auffuellen();
  EXPECT_STREQ(EditorZustand.Puffer, "abc      ");
  Puffer("abc", 2);
  editor::Auffuellen();
  EXPECT_STREQ(EditorZustand.Puffer, "abc");
  Puffer("", 1001);
  editor::Auffuellen();
  EXPECT_EQ(std::strlen(EditorZustand.Puffer), 1000u);
}

TEST_F(Hilfen, AuffuellenHinterSpalte1001EndetDasProgramm) {
  // The statement runs in a child process, so neither the exit nor the changed Puffer reaches the
  // other tests.
  EXPECT_EXIT(
      {
        Puffer("abc", 1002);
        editor::Auffuellen();
      },
      ::testing::ExitedWithCode(1), "FEHLER:  Auffuellen ");
}

// Counts leading blanks, but no further than the column before the cursor: with three blanks,
// column 6 gives 3 and column 2 gives 1.
TEST_F(Hilfen, EinrueckTiefeZaehltNurVorDemCursor) {
  struct Fall {
    const char* text;
    std::uint16_t spalte, tiefe;
  };
  for (const Fall& f : {Fall{"   abc", 6, 3}, Fall{"   abc", 2, 1}, Fall{"", 5, 0},
                        Fall{"abc", 3, 0}, Fall{"     ", 1000, 5}}) {
    Puffer(f.text, f.spalte);
    EXPECT_EQ(editor::EinrueckTiefe(), f.tiefe) << f.text << " " << f.spalte;
  }
}

TEST_F(Hilfen, RechtsKuerzen) {
  struct Fall {
    const char* vorher;
    const char* nachher;
  };
  for (const Fall& f : {Fall{"ab  ", "ab"}, Fall{"    ", ""}, Fall{"", ""}, Fall{" a b", " a b"}}) {
    Puffer(f.vorher, 1);
    editor::RechtsKuerzen();
    EXPECT_STREQ(EditorZustand.Puffer, f.nachher);
  }
}

TEST_F(Hilfen, PositionenOrdnen) {
  Position a{nullptr, 5, 1, 3};
  Position b{nullptr, 7, 1, 3};
  editor::PositionenOrdnen(a, b);
  EXPECT_EQ(a.Spalte, 5);
  EXPECT_EQ(b.Spalte, 7);
  Position c{nullptr, 1, 2, 4};
  Position d{nullptr, 9, 1, 3};
  editor::PositionenOrdnen(c, d);
  EXPECT_EQ(c.ZeilenNr, 3u);
  EXPECT_EQ(c.Spalte, 9);
  EXPECT_EQ(d.ZeilenNr, 4u);
  // Line numbers above 65535 keep their order.
  Position e{nullptr, 1, 1, 70000};
  // 70000 cut to 16 bits would be 4464, just below 4465, and the two would wrongly stay unswapped.
  Position f{nullptr, 1, 1, 4465};
  editor::PositionenOrdnen(e, f);
  EXPECT_EQ(e.ZeilenNr, 4465u);
}

// Columns Versatz + 1 to Versatz + 78 are visible. The offset moves only as far as needed: column
// 119 at offset 40 gives 119 - 78 = 41, column 12 gives 12 - 1 = 11.
TEST_F(Hilfen, VersatzAnpassen) {
  struct Fall {
    std::uint16_t versatz, spalte, neu;
  };
  for (const Fall& f : {Fall{0, 78, 0}, Fall{0, 79, 1}, Fall{40, 12, 11}, Fall{40, 41, 40},
                        Fall{40, 118, 40}, Fall{40, 119, 41}, Fall{0, 1000, 922}}) {
    EditorZustand.Versatz = f.versatz;
    EditorZustand.Spalte = f.spalte;
    EXPECT_EQ(editor::SpalteSichtbar(), f.versatz == f.neu);
    editor::VersatzAnpassen();
    EXPECT_EQ(EditorZustand.Versatz, f.neu) << f.versatz << " " << f.spalte;
    EXPECT_TRUE(editor::SpalteSichtbar());
  }
}

TEST_F(Hilfen, VerschobenErstWennDieObersteZeileWechselt) {
  text::TextZeile* text = testhilfe::ListeBauen({"1", "2", "3", "4"});
  // With two rows, the first step down only moves the cursor to row 2; the second has to scroll.
  EditorZustand.Hoehe = 2;
  EditorZustand.ErsteZeile = EditorZustand.AktZeile = text;
  EditorZustand.ZeilenNr = EditorZustand.BildZeile = 1;
  editor::LageMerken();
  EXPECT_FALSE(editor::Verschoben());
  text::NaechsteZeile();
  EXPECT_FALSE(editor::Verschoben()) << "row 2 of 2: the top line is the same";
  text::NaechsteZeile();
  EXPECT_TRUE(editor::Verschoben());
  editor::LageMerken();
  EXPECT_FALSE(editor::Verschoben());
  text::ListeFreigeben(text);
}

TEST_F(Hilfen, PositionMerkenUndSetzen) {
  text::TextZeile* text = testhilfe::ListeBauen({"eins", "zwei"});
  EditorZustand.ErsteZeile = EditorZustand.AktZeile = text;
  EditorZustand.ZeilenNr = 1;
  EditorZustand.BildZeile = 1;
  EditorZustand.Spalte = 3;
  Position p;
  editor::PositionMerken(p);
  EXPECT_EQ(p.Zeile, text);
  EXPECT_EQ(p.Spalte, 3);
  EXPECT_EQ(p.ZeilenNr, 1u);
  // An edit that exists only in Puffer, to show that PositionSetzen loads the new line over it.
  std::strcpy(EditorZustand.Puffer, "geaendert");
  editor::PositionSetzen({text->Naechste, 7, 2, 2});
  EXPECT_EQ(EditorZustand.AktZeile, text->Naechste);
  EXPECT_EQ(EditorZustand.Spalte, 7);
  EXPECT_EQ(EditorZustand.BildZeile, 2);
  EXPECT_EQ(EditorZustand.ZeilenNr, 2u);
  EXPECT_STREQ(EditorZustand.Puffer, "zwei");
  EXPECT_STREQ(text->Text, "eins") << "the line left is not stored";
  text::ListeFreigeben(text);
}

}  // namespace
