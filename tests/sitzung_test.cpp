/*
 * Runs whole editing sessions on the headless display, with keys from a script. A Fall holds the
 * text, start values, keys and window together with the expected results; Pruefen plays it and
 * returns an Ergebnis, whose Ende is the state at the end of the session, for further checks. The
 * screen and the editor's globals are read after the session has returned, so they show what it
 * left behind. The last two tests call Editieren directly, because they need two sessions in a row
 * or a caller that owns the window.
 */
#include "editor/sitzung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hilfe/liste_pruefen.h"
#include "hilfe/szenario.h"
#include "hilfe/testfenster.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;
using testhilfe::GelbAufBlau;

constexpr char Doppelt[] = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC";

// The text of a line names its number, so an expected screen row shows which line was scrolled
// there.
std::vector<std::string> Nummeriert(int n) {
  std::vector<std::string> z;
  for (int i = 1; i <= n; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  return z;
}

// Status(7, 1, 78) gives "Zeile/Spalte/Eingabegrenze:7/1/78", the complete status text before a
// narrow window cuts it.
std::string Status(unsigned zeile, unsigned spalte, unsigned grenze) {
  return "Zeile/Spalte/Eingabegrenze:" + std::to_string(zeile) + "/" + std::to_string(spalte) +
         "/" + std::to_string(grenze);
}

TEST(EditorStarten, Startregeln) {
  // Cursor is line, column and screen row, in that order. The column is limited by the input limit
  // and not by the text, so 500 in "abc" becomes 78.
  const Fall faelle[] = {
      {.Name = "leerer Text: eine leere Zeile, Startwerte unbenutzt",
       .Spalte = 5,
       .BildZeile = 3,
       .ZeilenNr = 9,
       .Nachher = {{""}},
       .Cursor = {1, 1, 1},
       .Status = Status(1, 1, 78),
       .Modus = "Insert"},
      {.Name = "Demo-Start: Spalte 1, Reihe 2, Zeile 7",
       .Vorher = Nummeriert(30),
       .Spalte = 1,
       .BildZeile = 2,
       .ZeilenNr = 7,
       .Cursor = {7, 1, 2},
       .Eingabegrenze = 78,
       .Status = Status(7, 1, 78),
       .Hilfe = false,
       .Modus = "Insert",
       .Klingeln = 0,
       .Reihen = {{1, "Zeile 6"}, {2, "Zeile 7"}, {22, "Zeile 27"}}},
      {.Name = "Startzeile 0 ist Zeile 1",
       .Vorher = Nummeriert(5),
       .BildZeile = 4,
       .ZeilenNr = 0,
       .Cursor = {1, 1, 1}},
      {.Name = "Startzeile hinter dem Ende: die letzte Zeile",
       .Vorher = Nummeriert(3),
       .BildZeile = 9,
       .ZeilenNr = 40,
       .Cursor = {3, 1, 3},
       .Reihen = {{1, "Zeile 1"}, {3, "Zeile 3"}, {4, ""}}},
      {.Name = "Startreihe 0 ist Reihe 1",
       .Vorher = Nummeriert(10),
       .BildZeile = 0,
       .ZeilenNr = 7,
       .Cursor = {7, 1, 1},
       .Reihen = {{1, "Zeile 7"}}},
      {.Name = "Startreihe hoechstens Hoehe",
       .Vorher = Nummeriert(40),
       .BildZeile = 30,
       .ZeilenNr = 30,
       .Cursor = {30, 1, 22},
       .Reihen = {{1, "Zeile 9"}, {22, "Zeile 30"}}},
      {.Name = "Startspalte 0 ist Spalte 1", .Vorher = {"abc"}, .Spalte = 0, .Cursor = {1, 1, 1}},
      {.Name = "Startspalte hoechstens Eingabegrenze",
       .Vorher = {"abc"},
       .Spalte = 500,
       .Cursor = {1, 78, 1},
       .Versatz = 0},
      {.Name = "Startzeilennummer ueber 65535 (32 Bit)",
       .Vorher = Nummeriert(70000),
       .BildZeile = 5,
       .ZeilenNr = 69999,
       .Cursor = {69999, 1, 5},
       .Status = Status(69999, 1, 78),
       .Reihen = {{1, "Zeile 69995"}}},
  };
  for (const Fall& f : faelle) {
    testhilfe::Pruefen(f);
  }
}

// F2 takes columns 2 to 999 as the new input limit. The cursor starts in column 1, so 998 steps
// right reach 999, which is accepted, and 999 steps reach 1000, which is refused. A refusal rings
// once, sets error number 3, shows the help hint and keeps the old limit of 78.
TEST(Befehlsschleife, ModusGrenzeUndWarnungen) {
  // The hint stays while F1 is pressed and goes with the next other key, even one that has no
  // effect; the error number is cleared along with it. In the case with F4 the single ring comes
  // from F2, as keys that aren't allowed are silent.
  const Fall faelle[] = {
      {.Name = "Ins schaltet auf Override",
       .Vorher = {"abc"},
       .Tasten = "<Ins>",
       .Modus = "Override"},
      {.Name = "Ins zweimal: wieder Insert",
       .Vorher = {"abc"},
       .Tasten = "<Ins><Ins>",
       .Modus = "Insert"},
      {.Name = "F2 in Spalte 2 setzt die Grenze",
       .Vorher = {"abc"},
       .Tasten = "<Right><F2>",
       .Eingabegrenze = 2,
       .Status = Status(1, 2, 2),
       .Hilfe = false,
       .Klingeln = 0},
      {.Name = "F2 in Spalte 1 warnt",
       .Vorher = {"abc"},
       .Tasten = "<F2>",
       .Eingabegrenze = 78,
       .Status = Status(1, 1, 78),
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 3},
      {.Name = "F2 in Spalte 999 setzt 999",
       .Vorher = {"abc"},
       .Tasten = "<Right*998><F2>",
       .Eingabegrenze = 999,
       .Status = Status(1, 999, 999),
       .Klingeln = 0},
      {.Name = "F2 in Spalte 1000 warnt",
       .Vorher = {"abc"},
       .Tasten = "<Right*999><F2>",
       .Eingabegrenze = 78,
       .Hilfe = true,
       .Klingeln = 1},
      {.Name = "F1=HELP bleibt unter F1",
       .Vorher = {"abc"},
       .Tasten = "<F2><F1><F1><F1>",
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 3},
      {.Name = "F1=HELP geht mit der naechsten Taste",
       .Vorher = {"abc"},
       .Tasten = "<F2><F1><Right>",
       .Status = Status(1, 2, 78),
       .Hilfe = false,
       .Fehlernummer = 0},
      {.Name = "F1=HELP geht auch mit einer nicht erlaubten Taste",
       .Vorher = {"abc"},
       .Tasten = "<F2><F4>",
       .Hilfe = false,
       .Klingeln = 1,
       .Fehlernummer = 0},
      {.Name = "nicht erlaubte Befehle bleiben still",
       .Vorher = {"abc"},
       .Tasten = "<F3><F4><F5><F6><Alt-F1><Alt-F3><Alt-F10><Ctrl-Q><Tab><Shift-F1><Ctrl-F1><0:30>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 1, 1},
       .Hilfe = false,
       .Modus = "Insert",
       .Klingeln = 0},
      {.Name = "F1, F9, F10 tun nichts",
       .Vorher = {"abc"},
       .Tasten = "<F1><F9><F10>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 1, 1},
       .Klingeln = 0},
  };
  for (const Fall& f : faelle) {
    testhilfe::Pruefen(f);
  }
}

TEST(Befehlsverteiler, MerktBefehlUndZeichenUndEscGehtNichtHindurch) {
  // Esc stands in the middle of the script on purpose: y and z behind it must neither be read nor
  // reach the text.
  const Fall f{.Name = "Esc beendet sofort", .Vorher = {"abc"}, .Tasten = "x<Right><Esc>yz"};
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  EXPECT_EQ(e.Ende.Zeilen, std::vector<std::string>{"xabc"});
  EXPECT_TRUE(testhilfe::SkriptZuEnde() == false) << "Tasten nach Esc bleiben ungelesen";
  // Still the key before Esc, because Esc ends the session without being recorded as a command.
  EXPECT_EQ(editor::LetzterBefehl, editor::Befehl::Rechts);
  EXPECT_EQ(editor::LetztesZeichen, 'x') << "die Schleife behaelt das letzte Zeichen";
  EXPECT_EQ(std::string(editor::ZeichenText), "x");
}

// Columns 10 to 50 leave 50 - 10 - 1 = 39 inside the frame, which also becomes the input limit.
// Rows 5 to 15 are 11, less two for the frame and one for the status line, which makes 8 text
// rows. The first of them is screen row 5 + 2 = 7, with its text from column 11.
TEST(FensterEinrichten, EigenesFensterWirdBenutztUndBleibtOffen) {
  const Fall f{.Name = "gerahmtes Fenster des Aufrufers",
               .Vorher = {"eins", "zwei"},
               .Tasten = "<Down>",
               .Cursor = {2, 1, 2},
               .Eingabegrenze = 39,
               .Status = Status(2, 1, 39),
               .Modus = "Insert",
               .Reihen = {{1, "eins"}, {2, "zwei"}, {8, ""}},
               .Fenster = GelbAufBlau(10, 5, 50, 15)};
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  EXPECT_EQ(e.Ende.Hoehe, 8);
  EXPECT_EQ(e.Ende.Breite, 39);
  EXPECT_TRUE(e.FensterOffen);
  // The window keeps the last picture of the text; the mode word stays.
  EXPECT_EQ(platform::Kopflos::Zeile(7).substr(11, 4), "eins");
  // The mode word stands at the right end of the top frame row, just before the corner in column
  // 50: 50 - 6 = 44.
  EXPECT_EQ(platform::Kopflos::Zeile(5).substr(44, 6), "Insert");
}

// The lower bound for a usable window: 3 columns less the frame leave one, and 4 rows less frame
// and status line leave one. Moving down has to scroll, so the one text cell shows the "d" of the
// second line, and the status line is cut to its first letter.
TEST(FensterEinrichten, KleinstesFenster3mal4) {
  const Fall f{.Name = "3 x 4: eine Spalte, eine Textreihe",
               .Vorher = {"abc", "def"},
               .Tasten = "<Down>",
               .Cursor = {2, 1, 1},
               .Reihen = {{1, "d"}},
               .Fenster = GelbAufBlau(30, 10, 32, 13)};
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  EXPECT_EQ(e.Ende.Breite, 1);
  EXPECT_EQ(e.Ende.Hoehe, 1);
  EXPECT_EQ(e.Ende.StatusZeile(), "Z");
  EXPECT_TRUE(e.FensterOffen);
}

// When the caller's window can't be used, the session opens a full-screen window of its own and
// closes it at the end.
TEST(FensterEinrichten, UngeeignetesFensterGibtEinVollbildfenster) {
  struct Art {
    const char* name;
    platform::FensterDef def;
  };
  // Here a single condition fails per entry: no frame, columns 10 to 11 being one too few, or rows
  // 5 to 7 being one too few.
  const Art arten[] = {
      {"ohne Rahmen", GelbAufBlau(10, 5, 50, 15, false)},
      {"nur 2 breit", GelbAufBlau(10, 5, 11, 15)},
      {"nur 3 hoch", GelbAufBlau(10, 5, 50, 7)},
  };
  for (const Art& a : arten) {
    SCOPED_TRACE(a.name);
    const Fall f{.Name = a.name,
                 .Vorher = {"abc"},
                 .Eingabegrenze = 78,
                 .Status = Status(1, 1, 78),
                 .Fenster = a.def};
    const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
    // Ende was recorded while the session's own window was still open, hence the full-screen
    // corners 0, 79 and 24. The screen row read at the end of the loop is what remains after it
    // was closed.
    EXPECT_EQ(e.Ende.Fenster.X1, 0);
    EXPECT_EQ(e.Ende.Fenster.X2, 79);
    EXPECT_EQ(e.Ende.Fenster.Y2, 24);
    EXPECT_EQ(e.Ende.Bildzeile(0).substr(0, 1), std::string(1, Doppelt[0]));
    // 25 screen rows less two for the frame and one for the status line.
    EXPECT_EQ(e.Ende.Hoehe, 22);
    // Closed again: the caller's window is on top and the screen is its own.
    EXPECT_TRUE(e.FensterOffen);
    EXPECT_EQ(platform::Kopflos::Zeile(1).find("Zeile/"), std::string::npos);
  }
}

TEST(FensterEinrichten, BasisfensterGibtDasEditfensterDasWiederGeschlossenWird) {
  const Fall f{.Name = "nur das Basisfenster", .Vorher = {"abc"}, .Modus = "Insert"};
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  EXPECT_EQ(e.Ende.Fenster.Vordergrund, 0);
  EXPECT_EQ(e.Ende.Fenster.Hintergrund, 7);
  // The row has to come to 80 characters: a corner, 72 of the frame, the 6 of "Insert" and the
  // other corner.
  EXPECT_EQ(e.Ende.Bildzeile(0), std::string("\xC9") + std::string(72, '\xCD') + "Insert\xBB");
  EXPECT_EQ(e.Ende.Bild[2][1].Attribut, platform::Attribut(0, 7));
  // The frame has the two colours of the text area swapped.
  EXPECT_EQ(e.Ende.Bild[0][0].Attribut, platform::Attribut(7, 0));
  // Blank again after the session, in the frame row as well as in the first text row: the window
  // it opened is gone.
  EXPECT_EQ(platform::Kopflos::Zeile(0), std::string(80, ' '));
  EXPECT_EQ(platform::Kopflos::Zeile(2), std::string(80, ' '));
}

TEST(FensterEinrichten, SchmalesFensterKuerztStatusUndHinweis) {
  // F2 in column 1 is refused, which is the way to get the help hint onto the status line.
  const Fall f{.Name = "Breite 10",
               .Vorher = {"abc"},
               .Tasten = "<F2>",
               .Fenster = GelbAufBlau(0, 0, 11, 6)};
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  // Ten columns are shared: the hint begins in the sixth and is cut to "F1=HE", leaving the first
  // five characters of the status text visible.
  EXPECT_EQ(e.Ende.StatusZeile(), "ZeileF1=HE");
}

// Two sessions in one program: the second one starts in the typing mode
// in which the first ended.
TEST(Editieren, ZweiteSitzungBehaeltDenModus) {
  // One script for both sessions: Ins and Esc are used up by the first, and x is left for the
  // second. Preparing isn't repeated in between, so nothing but the sessions themselves can change
  // the mode.
  testhilfe::Vorbereiten(testhilfe::Tasten("<Ins><Esc>x"));
  text::TextZeile* a = testhilfe::ListeBauen({"abc"});
  editor::Editieren(1, 1, 1, a);
  EXPECT_FALSE(editor::EditorZustand.EinfuegeModus);
  text::TextZeile* b = testhilfe::ListeBauen({"abc"});
  editor::Editieren(1, 1, 1, b);
  // In override mode x replaces the a; insert mode would have given "xabc".
  EXPECT_STREQ(b->Text, "xbc");
  // The global now points to the second text, so the first can be freed only through the pointer
  // kept here.
  EXPECT_EQ(editor::EditorZustand.ErsteZeile, b);
  text::ListeFreigeben(a);
  text::ListeFreigeben(b);
}

// An embedding program edits in a framed window of its own, smaller than
// the screen, and learns the text's first line from EditorZustand.
TEST(Editieren, EinbettendesProgrammLiestErsteZeile) {
  testhilfe::Vorbereiten(testhilfe::Tasten("neu<Esc>"));
  platform::FensterVerweis w = platform::FensterOeffnen(GelbAufBlau(5, 3, 44, 12));
  // Without a text the session creates the first line itself. The caller has no pointer to it, so
  // it takes it from ErsteZeile and has to free it.
  editor::Editieren(1, 1, 1, nullptr);
  text::TextZeile* erste = editor::EditorZustand.ErsteZeile;
  // Stops the test here, since the lines below follow the pointer.
  ASSERT_NE(erste, nullptr);
  EXPECT_STREQ(erste->Text, "neu");
  EXPECT_EQ(erste->Vorige, nullptr);
  EXPECT_EQ(erste->Naechste, nullptr);
  EXPECT_EQ(platform::OberstesFenster(), w) << "the caller's window stays open";
  // Frame and status line take rows 3 and 4, so the text begins in row 5, one column right of the
  // frame in column 5.
  EXPECT_EQ(platform::Kopflos::Zeile(5).substr(6, 3), "neu");
  // 44 - 5 - 1 = 38 columns inside the frame; the 10 rows from 3 to 12, less three, give a height
  // of 7.
  EXPECT_EQ(editor::EditorZustand.Breite, 38);
  EXPECT_EQ(editor::EditorZustand.Hoehe, 7);
  text::ListeFreigeben(erste);
}

}  // namespace
