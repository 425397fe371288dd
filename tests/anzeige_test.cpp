#include "editor/anzeige.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/sitzung.h"
#include "editor/status.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/szenario.h"
#include "hilfe/terminalbild.h"
#include "hilfe/testfenster.h"
#include "platform/fenster.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using editor::EditorZustand;
using editor::Position;

std::vector<std::string> Nummeriert(int n) {
  std::vector<std::string> z;
  for (int i = 1; i <= n; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  return z;
}

// The state of a session on a text, set up by hand so that single drawing
// operations can be called: line nr in window row, cursor column, offset.
class Anzeige : public ::testing::Test {
 protected:
  void SetUp() override { testhilfe::Vorbereiten({}); }
  void TearDown() override { text::ListeFreigeben(EditorZustand.ErsteZeile); }

  // The first shown line is nr - reihe + 1, so reihe must not exceed nr. The list has to exist
  // before Zeile(nr) walks it, and ZeileHolen comes last because it works on the state filled in
  // here.
  void Einrichten(const std::vector<std::string>& zeilen, std::uint32_t nr, std::uint16_t reihe,
                  std::uint16_t spalte, std::uint16_t versatz = 0,
                  const platform::FensterDef& def = editor::EditFensterDef) {
    auto& z = EditorZustand;
    z.Fenster = platform::FensterOeffnen(def);
    // The frame takes one column on each side and one row above and below, the status row one
    // more: corners 5, 2, 60, 20 give 54 columns and 16 text rows.
    z.Breite = static_cast<std::uint16_t>(def.X2 - def.X1 - 1);
    z.Hoehe = static_cast<std::uint16_t>(def.Y2 - def.Y1 - 2);
    z.Eingabegrenze = z.Breite;
    z.ErsteZeile = testhilfe::ListeBauen(zeilen);
    z.AktZeile = Zeile(nr);
    z.ZeilenNr = nr;
    z.BildZeile = reihe;
    z.Spalte = spalte;
    z.Versatz = versatz;
    text::ZeileHolen();
  }

  static text::TextZeile* Zeile(std::uint32_t nr) {
    text::TextZeile* l = EditorZustand.ErsteZeile;
    for (std::uint32_t i = 1; i < nr; ++i) {
      l = l->Naechste;
    }
    return l;
  }

  // The position of column spalte in line nr, shown in row reihe.
  static Position Bei(std::uint32_t nr, std::uint16_t spalte, std::uint16_t reihe) {
    return {Zeile(nr), spalte, reihe, nr};
  }

  static Position Cursor() {
    Position p;
    editor::PositionMerken(p);
    return p;
  }

  static std::string Reihe(int r) {
    std::string s = testhilfe::Aufnehmen().TextReihe(r);
    // In a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which gives an empty
    // string.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(Anzeige, ReihenUnterDemTextSindLeer) {
  Einrichten({"eins"}, 1, 1, 1);
  editor::BildNeu();
  EXPECT_EQ(Reihe(1), "eins");
  for (int r = 2; r <= 22; ++r) {
    EXPECT_EQ(Reihe(r), "") << r;
  }
}

TEST_F(Anzeige, VersatzVerschiebtJedeReihe) {
  // The offset of 10 hides all of "kurz" and exactly the ten a; the 78 inner columns then show b
  // only.
  Einrichten({"kurz", std::string(10, 'a') + std::string(90, 'b')}, 2, 2, 50, 10);
  editor::BildNeu();
  EXPECT_EQ(Reihe(1), "") << "a line no longer than Versatz is blank";
  EXPECT_EQ(Reihe(2), std::string(78, 'b'));
  EXPECT_EQ(EditorZustand.AltZeilenNr, 2u);
  EXPECT_EQ(EditorZustand.AltBildZeile, 2);
}

TEST_F(Anzeige, BildNeuHoltDenVersatzZumCursor) {
  // Column 79 is one past the 78 columns, so the smallest offset that shows it is 1. Further down,
  // column 12 lies left of offset 40, and 12 - 1 = 11 puts it in the first inner column.
  Einrichten({std::string(100, 'x')}, 1, 1, 79);
  editor::BildNeu();
  EXPECT_EQ(EditorZustand.Versatz, 1);
  EditorZustand.Spalte = 12;
  EditorZustand.Versatz = 40;
  editor::BildNeu();
  EXPECT_EQ(EditorZustand.Versatz, 11);
}

TEST_F(Anzeige, AktZeileZeigenNurBeiSichtbaremCursor) {
  Einrichten({"abc"}, 1, 1, 2);
  editor::BildNeu();
  std::strcpy(EditorZustand.Puffer, "xyz");
  editor::AktZeileZeigen();
  EXPECT_EQ(Reihe(1), "xyz");
  EXPECT_STREQ(EditorZustand.AktZeile->Text, "xyz") << "stored before it is drawn";
  // With offset 0, column 79 is outside the window, so AktZeileZeigen neither stores nor draws.
  // The new text waits in Puffer until Anzeigen shifts the offset to 1 and shows it from its
  // second character.
  EditorZustand.Spalte = 79;
  std::strcpy(EditorZustand.Puffer, "neu");
  editor::AktZeileZeigen();
  EXPECT_EQ(Reihe(1), "xyz");
  EXPECT_STREQ(EditorZustand.AktZeile->Text, "xyz");
  editor::Anzeigen();
  EXPECT_EQ(EditorZustand.Versatz, 1);
  EXPECT_EQ(Reihe(1), "eu");
}

TEST_F(Anzeige, CursorStehtInDerInnenspalteSpalteMinusVersatz) {
  Einrichten(Nummeriert(30), 10, 4, 30, 20);
  editor::Anzeigen();
  const testhilfe::Schnappschuss s = testhilfe::Aufnehmen();
  EXPECT_EQ(s.CursorX, 10);  // frame column 0, inner column 10
  EXPECT_EQ(s.CursorY, 5);   // frame row 0, status row 1, text row 4
  EXPECT_TRUE(s.CursorSichtbar);
}

// A move inside the shown lines and columns redraws no text row; a move
// that changes the first shown line redraws them all.
TEST(AnzeigenSzenario, BewegungImFensterZeichnetKeineReihe) {
  const char fremd[] = "##";
  bool gestoert = false;
  const testhilfe::Fall f{.Name = "Right, Down, dann PgDn",
                          .Vorher = Nummeriert(60),
                          .Tasten = "<Right><Down><?><PgDn><?>"};
  const testhilfe::Ergebnis e = testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss&) {
    // The marks bypass the editor and last until text row 5 is drawn again: still there at the
    // first halt, gone after PgDn. Writing them once keeps a later call from putting them back.
    if (!gestoert) {
      platform::DirektSchreiben(40, 6, fremd, 2);  // text row 5
      gestoert = true;
    }
  });
  ASSERT_EQ(e.Halte.size(), 2u);
  EXPECT_EQ(e.Halte[0].TextReihe(5).substr(39, 2), "##");
  EXPECT_EQ(e.Halte[1].TextReihe(5).substr(39, 2), "  ");
  EXPECT_EQ(e.Halte[1].TextReihe(1).substr(0, 8), "Zeile 23");
}

// Output of another into a text row is written over when the window is
// redrawn, also where the row's line moves with the text by a row.
TEST(AnzeigenSzenario, FremdeAusgabeWeichtBeimRollen) {
  const char fremd[] = "##";
  struct Fall {
    const char* Tasten;
    int Vor;  // the key wait before the last key
  };
  for (const Fall& fall :
       {Fall{"<Down*21><Down>", 22}, Fall{"<Down*4><Ctrl-Y>", 5}, Fall{"<Down*5><Enter>", 6}}) {
    SCOPED_TRACE(fall.Tasten);
    int warten = 0;
    const testhilfe::Fall f{.Name = "Rollen", .Vorher = Nummeriert(60), .Tasten = fall.Tasten};
    const testhilfe::Ergebnis e = testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss&) {
      if (++warten == fall.Vor) {
        platform::DirektSchreiben(40, 11, fremd, 2);  // text row 10
      }
    });
    ASSERT_GT(warten, fall.Vor);
    for (int r = 1; r <= e.Ende.Hoehe; ++r) {
      EXPECT_EQ(e.Ende.TextReihe(r).find('#'), std::string::npos) << "text row " << r;
    }
  }
}

// What one key left: the bands of rows the window service moved for it
// and the screen after it.
struct Nachzug {
  std::vector<platform::Zeilenschub> Schuebe;
  testhilfe::Schnappschuss Nachher;
};

// Runs the case with a terminal presenter after every key, its picture
// checked on model terminals (which acknowledges the damage and the bands).
std::vector<Nachzug> Nachzuege(const testhilfe::Fall& f) {
  testhilfe::TerminalBild terminal;
  std::vector<Nachzug> folge;
  testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& s) {
    folge.push_back({platform::BildschirmSchuebe(), s});
    EXPECT_EQ(terminal.Zeigen(), "") << "at key wait " << folge.size();
  });
  return folge;
}

// Every screen row a band moved shows after the key what its row before
// the move showed: a band moves rows that show the same lines again.
void BaenderPruefen(const testhilfe::Schnappschuss& vorher, const Nachzug& z) {
  std::vector<int> quelle(platform::StandardHoehe);
  for (int y = 0; y < platform::StandardHoehe; ++y) {
    quelle[y] = y;
  }
  for (const platform::Zeilenschub& s : z.Schuebe) {
    const std::vector<int> alt = quelle;
    for (int y = s.Oben; y <= s.Unten; ++y) {
      const int von = y - s.Weite;
      quelle[y] = von >= s.Oben && von <= s.Unten ? alt[von] : -1;
    }
  }
  for (int y = 0; y < platform::StandardHoehe; ++y) {
    if (quelle[y] >= 0 && quelle[y] != y) {
      EXPECT_EQ(z.Nachher.Bildzeile(y), vorher.Bildzeile(quelle[y]))
          << "screen row " << y << " moved from " << quelle[y];
    }
  }
}

// The bands that one key leaves, in screen rows (the text rows 1..22 of
// the edit window are screen rows 2..23), and the picture on the terminal
// after it.
TEST(AnzeigenSzenario, ZeilenZiehenAlsBandNach) {
  std::vector<std::string> absatz = Nummeriert(40);
  absatz.insert(absatz.begin() + 2, {"aa bb", "cc dd", "ee", "ff gg", ""});
  struct Fall {
    testhilfe::Fall Lauf;
    std::vector<platform::Zeilenschub> Schuebe;  // for its last key
  };
  const Fall faelle[] = {
      {{.Name = "Runter in der letzten Reihe",
        .Vorher = Nummeriert(40),
        .BildZeile = 22,
        .ZeilenNr = 22,
        .Tasten = "<Down>"},
       {{2, 23, -1}}},
      {{.Name = "Hoch in der ersten Reihe",
        .Vorher = Nummeriert(40),
        .BildZeile = 1,
        .ZeilenNr = 10,
        .Tasten = "<Up>"},
       {{2, 23, 1}}},
      {{.Name = "Enter in der Mitte",
        .Vorher = Nummeriert(40),
        .Spalte = 3,
        .BildZeile = 10,
        .ZeilenNr = 10,
        .Tasten = "<Enter>"},
       {{12, 23, 1}}},
      {{.Name = "Strg-Y in der Mitte",
        .Vorher = Nummeriert(40),
        .BildZeile = 10,
        .ZeilenNr = 10,
        .Tasten = "<Ctrl-Y>"},
       {{11, 23, -1}}},
      {{.Name = "F8: vier Zeilen werden eine",
        .Vorher = absatz,
        .BildZeile = 3,
        .ZeilenNr = 3,
        .Tasten = "<F8>"},
       {{5, 23, -3}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Lauf.Name);
    const std::vector<Nachzug> folge = Nachzuege(f.Lauf);
    ASSERT_GE(folge.size(), 2u);
    EXPECT_EQ(folge[1].Schuebe, f.Schuebe);
    BaenderPruefen(folge[0].Nachher, folge[1]);
  }
}

// Paragraphs whose lines are built anew, the old ones freed while the new
// ones are made, and blocks and lines moved: whatever bands the keys
// leave move only rows that show their lines again, and the terminal
// shows every picture right.
TEST(AnzeigenSzenario, BaenderBewegenNurGleicheZeilen) {
  std::vector<std::string> text;
  for (int i = 0; i < 12; ++i) {
    text.push_back("wort" + std::to_string(i) + " und noch ein paar worte mehr fuer die zeile");
  }
  text.push_back("");
  for (const std::string& z : Nummeriert(30)) {
    text.push_back(z);
  }
  // A paragraph already broken as F7 breaks it: each new line takes the
  // words of one old line and is made just after that line was freed; where
  // the allocator hands the record out again, the lines seem to have moved
  // one row down, but the rows show other text.
  std::vector<std::string> umbrochen;
  for (int i = 10; i < 40; ++i) {
    const std::string wort = "w" + std::to_string(i) + std::string(17, 'a' + i % 26);
    umbrochen.push_back(wort + " " + wort + " " + wort + " ");
  }
  const testhilfe::Fall faelle[] = {
      {.Name = "F7 auf einem schon umbrochenen Absatz", .Vorher = umbrochen, .Tasten = "<F7>"},
      {.Name = "F8 mit neuen Zeilen", .Vorher = text, .Tasten = "<Right*40><F2><Home><F8>"},
      {.Name = "F7, dann F8 auf demselben Absatz",
       .Vorher = text,
       .Spalte = 30,
       .Tasten = "<F2><F7><Left*15><F2><F8><Down*3><Ctrl-Y><Up><Enter>"},
      {.Name = "Block kopiert, eingefuegt, geloescht, ueber den Rand markiert",
       .Vorher = text,
       .BildZeile = 10,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-K><Down*3>C<Up*3><Ctrl-K>C<Ctrl-K><Down*3>Y<Down*15><Ctrl-K><Down*5>C"
                 "<PgDn><PgUp><Ctrl-K><Down*2><Up*8>Y"},
  };
  for (const testhilfe::Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    const std::vector<Nachzug> folge = Nachzuege(f);
    for (std::size_t i = 1; i < folge.size(); ++i) {
      SCOPED_TRACE("key wait " + std::to_string(i + 1));
      BaenderPruefen(folge[i - 1].Nachher, folge[i]);
    }
  }
}

// After every key the text rows show the text from the line in the first
// row on, whatever the key changed: redrawing the window writes the rows
// that show other text than before, and only those, so a row left alone
// that should have changed shows here. Long lines move the offset.
TEST(AnzeigenSzenario, JedeReiheZeigtNachJederTasteIhreZeile) {
  std::vector<std::string> text;
  for (int i = 0; i < 14; ++i) {
    text.push_back("wort" + std::to_string(i) + " und noch ein paar worte mehr fuer die zeile");
  }
  text.push_back("");
  text.push_back(std::string(120, 'l') + " lang");
  for (const std::string& z : Nummeriert(40)) {
    text.push_back(z);
  }
  const testhilfe::Fall faelle[] = {
      {.Name = "Tippen, Zeilen teilen und entfernen, rollen",
       .Vorher = text,
       .BildZeile = 20,
       .ZeilenNr = 20,
       .Tasten = "<Down*3>ab<Enter><Enter>cd<BS*3><Ctrl-Y><Ctrl-Y><Del><Up*25><Down*30>xy"
                 "<Ctrl-PgUp*3><Ctrl-PgDn*2><PgDn><PgUp><Ctrl-End><Up><Enter><Ctrl-Home>"},
      {.Name = "Absaetze und Bloecke",
       .Vorher = text,
       .Tasten = "<Right*40><F2><Home><F8><Down*2><F7><Ctrl-K><Down*3>C<Up*3><Ctrl-K>C"
                 "<Ctrl-K><Down*3>Y<Down*15><Ctrl-K><Down*5>C<PgDn><Ctrl-K><Down*2><Up*8>Y"},
      {.Name = "Lange Zeile: der Versatz wandert",
       .Vorher = text,
       .BildZeile = 16,
       .ZeilenNr = 16,
       .Tasten = "<End><Up><Down><Enter><Up><End>x<Down*2><Home><Ctrl-Y><Up><End><Del>"},
  };
  for (const testhilfe::Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    int taste = 0;
    testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& s) {
      ++taste;
      const std::size_t oben = s.ZeilenNr - s.BildZeile;  // the first row's line, from 0
      for (int r = 1; r <= s.Hoehe; ++r) {
        const std::size_t i = oben + static_cast<std::size_t>(r - 1);
        std::string soll = i < s.Zeilen.size() && s.Zeilen[i].size() > s.Versatz
                               ? s.Zeilen[i].substr(s.Versatz, s.Breite)
                               : "";
        soll.resize(s.Breite, ' ');
        EXPECT_EQ(s.TextReihe(r), soll) << "text row " << r << " at key wait " << taste;
      }
    });
  }
}

TEST_F(Anzeige, StatuszeileMitGrossenZahlen) {
  Einrichten({"x"}, 1, 1, 1000);
  // StatusZeigen prints the fields as they stand, so no text of that length is needed. The label's
  // 27 characters and 15 for the numbers leave 36 of 78 blank. 4000000000 exceeds the signed
  // 32-bit range and would show up a signed conversion.
  EditorZustand.ZeilenNr = 12345;
  EditorZustand.Eingabegrenze = 1000;
  editor::StatusZeigen();
  std::string s = testhilfe::Aufnehmen().StatusZeile();
  EXPECT_EQ(s, "Zeile/Spalte/Eingabegrenze:12345/1000/1000" + std::string(36, ' '));
  EditorZustand.ZeilenNr = 4000000000u;
  editor::StatusZeigen();
  s = testhilfe::Aufnehmen().StatusZeile();
  EXPECT_EQ(s.substr(0, 47), "Zeile/Spalte/Eingabegrenze:4000000000/1000/1000");
}

TEST_F(Anzeige, ModuswortImRahmen) {
  Einrichten({"x"}, 1, 1, 1);
  // Word and line share the 78 columns between the corners: 72 + 6 at the top, 70 + 8 at the
  // bottom. A change of mode must also restore the line on the edge that loses its word.
  const std::string oben = std::string("\xC9") + std::string(72, '\xCD') + "Insert\xBB";
  const std::string unten = std::string("\xC8") + std::string(70, '\xCD') + "Override\xBC";
  editor::ModusZeigen();
  testhilfe::Schnappschuss s = testhilfe::Aufnehmen();
  EXPECT_EQ(s.Bildzeile(0), oben);
  EXPECT_EQ(s.Bildzeile(24), std::string("\xC8") + std::string(78, '\xCD') + "\xBC");
  EXPECT_EQ(s.Bild[0][73].Attribut, platform::Attribut(7, 0));
  EditorZustand.EinfuegeModus = false;
  editor::ModusZeigen();
  s = testhilfe::Aufnehmen();
  EXPECT_EQ(s.Bildzeile(0), std::string("\xC9") + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(s.Bildzeile(24), unten);
}

TEST_F(Anzeige, MeldungAmRechtenEnde) {
  Einrichten({"x"}, 1, 1, 1);
  editor::StatusZeigen();
  // The message ends in the last inner column, 72 + 7 - 1 = 78. StatusZeigen wipes it, so a
  // message must be written after the status.
  editor::MeldungZeigen("F1=HELP");
  const std::string s = testhilfe::Aufnehmen().Bildzeile(1);
  EXPECT_EQ(s.substr(72, 7), "F1=HELP");
  editor::StatusZeigen();
  EXPECT_EQ(testhilfe::Aufnehmen().Bildzeile(1).find("F1"), std::string::npos);
}

// markierung lists row:first-last for each marked window row, in inner columns counted from 1 with
// the offset taken off. ankerReihe can be out of date once the window has scrolled.
struct Markierfall {
  const char* name;
  std::vector<std::string> text;
  std::uint32_t nr;  // the cursor: line, row, column; the offset
  std::uint16_t reihe, spalte, versatz;
  std::uint32_t ankerNr;  // the anchor: line, column, its row when it was set
  std::uint16_t ankerSpalte, ankerReihe;
  const char* markierung;
};

TEST_F(Anzeige, BlockSeiteAusgeben) {
  const std::string lang(200, 'l');
  const Markierfall faelle[] = {
      {"Anker ueber dem Fenster", Nummeriert(60), 25, 6, 10, 0, 5, 3, 5,
       "1:1-78 2:1-78 3:1-78 4:1-78 5:1-78 6:1-10"},
      {"Anker unter dem Fenster", Nummeriert(60), 25, 6, 10, 0, 50, 3, 22,
       "6:10-78 7:1-78 8:1-78 9:1-78 10:1-78 11:1-78 12:1-78 13:1-78 14:1-78 15:1-78 16:1-78 "
       "17:1-78 18:1-78 19:1-78 20:1-78 21:1-78 22:1-78"},
      {"Anker unter dem kurzen Text", Nummeriert(8), 2, 2, 4, 0, 9, 1, 9,
       "2:4-78 3:1-78 4:1-78 "
       "5:1-78 6:1-78 7:1-78 8:1-78"},
      {"abwaerts im Fenster", Nummeriert(30), 5, 5, 2, 0, 3, 5, 3, "3:5-78 4:1-78 5:1-2"},
      {"aufwaerts im Fenster", Nummeriert(30), 3, 3, 5, 0, 5, 2, 5, "3:5-78 4:1-78 5:1-2"},
      {"gleiche Stelle: ein Zeichen", Nummeriert(5), 2, 2, 7, 0, 2, 7, 2, "2:7-7"},
      {"in einer Zeile, Leerzeichen hinter dem Ende", {"abc"}, 1, 1, 10, 0, 1, 2, 1, "1:2-10"},
      {"in einer Zeile, Anker links ausserhalb", {lang}, 1, 1, 50, 20, 1, 5, 1, "1:1-30"},
      {"in einer Zeile, Anker rechts ausserhalb", {lang}, 1, 1, 50, 0, 1, 100, 1, "1:50-78"},
      {"in einer Zeile: die Reihe der Zeile, nicht die alte des Ankers", Nummeriert(30), 10, 4, 3,
       0, 10, 5, 22, "4:3-5"},
      {"ueber Zeilen, Anker links ausserhalb",
       {lang, lang, lang},
       3,
       3,
       30,
       20,
       1,
       5,
       1,
       "1:1-78 2:1-78 3:1-10"},
      {"ueber Zeilen, Cursor rechts vom Anker ausserhalb",
       {lang, lang},
       1,
       1,
       50,
       0,
       2,
       100,
       2,
       "1:50-78 2:1-78"},
  };
  for (const Markierfall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    Einrichten(f.text, f.nr, f.reihe, f.spalte, f.versatz);
    editor::BlockSeiteAusgeben(Bei(f.ankerNr, f.ankerSpalte, f.ankerReihe), Cursor());
    const testhilfe::Schnappschuss s = testhilfe::Aufnehmen();
    EXPECT_EQ(s.Markierung(), f.markierung);
    // Every row still shows its line; the status row is written.
    for (int r = 1; r <= 22; ++r) {
      // Counted back from the cursor's line: 25 - 6 + 1 = 20 for row 1. Rows past the end of the
      // text must be blank, as must a line that ends left of the offset.
      const std::uint32_t nr = f.nr - f.reihe + r;
      const std::string zeile = nr <= f.text.size() ? f.text[nr - 1] : "";
      const std::string sichtbar = zeile.size() > f.versatz ? zeile.substr(f.versatz, 78) : "";
      EXPECT_EQ(s.TextReihe(r), sichtbar + std::string(78 - sichtbar.size(), ' ')) << r;
    }
    EXPECT_EQ(s.StatusZeile().substr(0, 27), "Zeile/Spalte/Eingabegrenze:");
    EXPECT_EQ(s.CursorX, f.spalte - f.versatz);
    EXPECT_EQ(s.CursorY, f.reihe + 1);
    // The window's own colours are back for everything drawn afterwards.
    platform::FensterDef d;
    platform::FensterDefLesen(EditorZustand.Fenster, d);
    EXPECT_EQ(d.Vordergrund, 0);
    EXPECT_EQ(d.Hintergrund, 7);
    TearDown();
  }
}

// In a window of the caller's own colours the marking gives them back.
TEST_F(Anzeige, MarkierungGibtDieFarbenDesFenstersZurueck) {
  Einrichten(Nummeriert(10), 3, 3, 4, 0, testhilfe::GelbAufBlau(5, 2, 60, 20));
  editor::BildNeu();  // drawn once: the rows are then known to show their lines
  editor::BlockSeiteAusgeben(Bei(2, 2, 2), Cursor());
  testhilfe::Schnappschuss s = testhilfe::Aufnehmen();
  EXPECT_EQ(s.Markierung(), "2:2-54 3:1-4");
  EXPECT_EQ(s.Bild[5][6].Attribut, platform::Attribut(14, 1));   // row 2, column 1
  EXPECT_EQ(s.Bild[6][10].Attribut, platform::Attribut(14, 1));  // row 3, column 5
  EXPECT_EQ(s.Bild[6][9].Attribut, platform::Attribut(15, 0));   // row 3, column 4
  editor::BildNeu();
  s = testhilfe::Aufnehmen();
  EXPECT_EQ(s.Markierung(), "");
  for (int x = 6; x < 60; ++x) {
    ASSERT_EQ(s.Bild[5][x].Attribut, platform::Attribut(14, 1)) << x;
  }
}

// New colours of the window show in every row at the next redraw, though
// the rows show the same lines as before.
TEST_F(Anzeige, NeueFarbenZeigenSichInJederReihe) {
  Einrichten(Nummeriert(10), 3, 3, 4, 0, testhilfe::GelbAufBlau(5, 2, 60, 20));
  editor::BildNeu();
  platform::FensterFarbenSetzen(EditorZustand.Fenster, 10, 4);
  editor::BildNeu();
  const testhilfe::Schnappschuss s = testhilfe::Aufnehmen();
  for (int y = 5; y < 19; ++y) {
    for (int x = 6; x < 60; ++x) {
      ASSERT_EQ(s.Bild[y][x].Attribut, platform::Attribut(10, 4)) << x << "," << y;
    }
  }
}

// Ctrl-K on a line, Down until the window scrolls, Up back, Left: the block
// within that line is drawn in the row where the line now stands.
TEST(AnzeigenSzenario, BlockInEinerZeileNachDemRollen) {
  const testhilfe::Fall f{.Name = "Markierung nach dem Rollen",
                          .Vorher = Nummeriert(40),
                          .Spalte = 5,
                          .BildZeile = 20,
                          .ZeilenNr = 20,
                          .Tasten = "<Ctrl-K><Down*3><Up*3><Left>",
                          .Cursor = {20, 4, 19},
                          .Markierung = "19:4-5"};
  testhilfe::Pruefen(f);
}

TEST_F(Anzeige, BlockSeiteAusgebenVerlangtDenCursorInDerAktuellenZeile) {
  EXPECT_EXIT(
      {
        Einrichten(Nummeriert(5), 2, 2, 1);
        editor::BlockSeiteAusgeben(Bei(1, 1, 1), Bei(3, 1, 3));
      },
      ::testing::ExitedWithCode(1), "FEHLER: BlockSeiteAusgeben");
}

TEST_F(Anzeige, AuschnittVerlangtDenCursorImFenster) {
  EXPECT_EXIT(
      {
        Einrichten(Nummeriert(60), 30, 5, 1);
        Position von;
        Position bis;
        editor::AuschnittErmitteln(Bei(30, 1, 5), Bei(50, 1, 5), von, bis);
      },
      ::testing::ExitedWithCode(1), "FEHLER: AuschnittErmitteln");
}

TEST_F(Anzeige, AuschnittOrdnetUndBegrenzt) {
  Einrichten(Nummeriert(60), 30, 5, 7);
  Position von, bis;
  editor::AuschnittErmitteln(Bei(2, 9, 2), Cursor(), von, bis);
  EXPECT_EQ(von.ZeilenNr, 26u);
  EXPECT_EQ(von.Spalte, 1);
  EXPECT_EQ(von.Zeile, Zeile(26));
  EXPECT_EQ(bis.ZeilenNr, 30u);
  editor::AuschnittErmitteln(Bei(59, 9, 2), Cursor(), von, bis);
  EXPECT_EQ(von.ZeilenNr, 30u);
  EXPECT_EQ(bis.ZeilenNr, 47u);
  EXPECT_EQ(bis.Spalte, 78);
  EXPECT_EQ(bis.BildZeile, 22);
}

}  // namespace
