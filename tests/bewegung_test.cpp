/*
 * Drives the editor with scripted keys and checks where the cursor lands. Most tests are tables of
 * cases: a text, a starting line, column and row, the keys, then the expected cursor as line,
 * column, row, in places with the sideways offset and the text of single window rows. The tables
 * pass through one helper to the scenario runner. The last tests call the editor directly: one
 * builds the global editor state by hand for a check that ends the program, the others work on the
 * set of word characters, which must be prepared before it is asked.
 */
#include "editor/bewegung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hilfe/szenario.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;

std::vector<std::string> Nummeriert(int n) {
  std::vector<std::string> z;
  for (int i = 1; i <= n; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  return z;
}

// Runs the cases in table order. The loop does not look at results, so a failed expectation in one
// case leaves the later ones to run.
void AllePruefen(const std::vector<Fall>& faelle) {
  for (const Fall& f : faelle) {
    testhilfe::Pruefen(f);
  }
}

// Longer than the 78 columns of a text row and than the entry limit of 78, so a move along it has
// to change the offset. It has no blanks, so it adds no indentation.
const std::string Hundert(100, 'h');

// Home goes to the first character that is not blank, but never to the right: with "   abc" column
// 6 becomes 4, while column 2 stays. End goes one column past the last character, blanks included,
// so "ab  " gives 5, but at most one past the entry limit, 78 + 1 = 79. Up and Down keep the
// column even where the new line is shorter, and do nothing at the first and last line.
TEST(Bewegung, ZeichenUndZeile) {
  // A cursor to the right of the window pulls the offset along so that it stands in inner column
  // 78: column 79 needs offset 1, column 1000 needs 922. Right stops at column 1000 without
  // padding the line, which is still "abc" afterwards. In the Home case the cursor first gets to
  // 60 + 40 = 100, and Home must bring the offset back to 0.
  AllePruefen({
      {.Name = "Home in die Einrueckung",
       .Vorher = {"   abc"},
       .Spalte = 6,
       .Tasten = "<Home>",
       .Cursor = {1, 4, 1}},
      {.Name = "Home in der Einrueckung bleibt",
       .Vorher = {"   abc"},
       .Spalte = 2,
       .Tasten = "<Home>",
       .Cursor = {1, 2, 1}},
      {.Name = "Home in leerer Zeile",
       .Vorher = {""},
       .Spalte = 10,
       .Tasten = "<Home>",
       .Cursor = {1, 1, 1}},
      {.Name = "Home ohne Einrueckung",
       .Vorher = {"abc def"},
       .Spalte = 6,
       .Tasten = "<Home>",
       .Cursor = {1, 1, 1}},
      {.Name = "End hinter das Ende", .Vorher = {"abcde"}, .Tasten = "<End>", .Cursor = {1, 6, 1}},
      {.Name = "End zaehlt Leerzeichen am Ende",
       .Vorher = {"ab  "},
       .Tasten = "<End>",
       .Cursor = {1, 5, 1}},
      {.Name = "End hoechstens hinter die Eingabegrenze",
       .Vorher = {Hundert},
       .Tasten = "<End>",
       .Cursor = {1, 79, 1},
       .Versatz = 1,
       .Reihen = {{1, std::string(78, 'h')}}},
      {.Name = "Home rollt seitwaerts zurueck",
       .Vorher = {"abc" + Hundert},
       .Spalte = 60,
       .Tasten = "<Right*40><Home>",
       .Cursor = {1, 1, 1},
       .Versatz = 0,
       .Reihen = {{1, "abc" + std::string(75, 'h')}}},
      {.Name = "Right bis Spalte 1000 laesst die Zeile",
       .Vorher = {"abc"},
       .Tasten = "<Right*1005>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 1000, 1},
       .Versatz = 922,
       .Status = "Zeile/Spalte/Eingabegrenze:1/1000/78",
       .Klingeln = 0},
      {.Name = "Left bis Spalte 1",
       .Vorher = {"abc"},
       .Spalte = 3,
       .Tasten = "<Left*5>",
       .Cursor = {1, 1, 1},
       .Klingeln = 0},
      {.Name = "Up in Zeile 1 tut nichts",
       .Vorher = {"abc", "def"},
       .Spalte = 2,
       .Tasten = "<Up>",
       .Cursor = {1, 2, 1},
       .Klingeln = 0},
      {.Name = "Down in der letzten Zeile tut nichts",
       .Vorher = {"abc", "def"},
       .ZeilenNr = 2,
       .Tasten = "<Down>",
       .Cursor = {2, 1, 1},
       .Klingeln = 0},
      {.Name = "Down behaelt die Spalte in kuerzerer Zeile",
       .Vorher = {"abcdef", "ab"},
       .Spalte = 5,
       .Tasten = "<Down>",
       .Nachher = {{"abcdef", "ab"}},
       .Cursor = {2, 5, 2}},
      {.Name = "Up behaelt die Spalte",
       .Vorher = {"ab", "abcdef"},
       .Spalte = 6,
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<Up>",
       .Cursor = {1, 6, 1}},
      {.Name = "Down in der letzten Reihe rollt",
       .Vorher = Nummeriert(30),
       .BildZeile = 22,
       .ZeilenNr = 22,
       .Tasten = "<Down>",
       .Cursor = {23, 1, 22},
       .Reihen = {{1, "Zeile 2"}, {22, "Zeile 23"}}},
      {.Name = "Up in der ersten Reihe rollt",
       .Vorher = Nummeriert(30),
       .BildZeile = 1,
       .ZeilenNr = 10,
       .Tasten = "<Up>",
       .Cursor = {9, 1, 1},
       .Reihen = {{1, "Zeile 9"}, {22, "Zeile 30"}}},
  });
}

TEST(Bewegung, Seiten) {
  AllePruefen({
      {.Name = "PgDn von Zeile 5 in Reihe 5",
       .Vorher = Nummeriert(40),
       .BildZeile = 5,
       .ZeilenNr = 5,
       .Tasten = "<PgDn>",
       .Cursor = {27, 1, 5},
       .Reihen = {{1, "Zeile 23"}, {5, "Zeile 27"}}},
      {.Name = "PgDn am Ende haelt in der letzten Zeile",
       .Vorher = Nummeriert(25),
       .BildZeile = 20,
       .ZeilenNr = 20,
       .Tasten = "<PgDn>",
       .Cursor = {25, 1, 20}},
      {.Name = "PgUp von Zeile 30 in Reihe 5",
       .Vorher = Nummeriert(40),
       .BildZeile = 5,
       .ZeilenNr = 30,
       .Tasten = "<PgUp>",
       .Cursor = {8, 1, 5}},
      {.Name = "PgUp haelt, wenn Zeile 1 oben steht",
       .Vorher = Nummeriert(40),
       .BildZeile = 5,
       .ZeilenNr = 10,
       .Tasten = "<PgUp>",
       .Cursor = {5, 1, 5},
       .Reihen = {{1, "Zeile 1"}}},
      {.Name = "PgUp, PgDn behalten die Spalte",
       .Vorher = Nummeriert(60),
       .Spalte = 4,
       .BildZeile = 3,
       .ZeilenNr = 30,
       .Tasten = "<PgUp><PgDn><PgDn>",
       .Cursor = {52, 4, 3}},
      {.Name = "Ctrl-Home: Zeile 1 in Reihe 1, Spalte bleibt",
       .Vorher = Nummeriert(40),
       .Spalte = 7,
       .BildZeile = 5,
       .ZeilenNr = 30,
       .Tasten = "<Ctrl-Home>",
       .Cursor = {1, 7, 1},
       .Reihen = {{1, "Zeile 1"}}},
      {.Name = "Ctrl-End laesst die Reihe",
       .Vorher = Nummeriert(25),
       .Spalte = 2,
       .BildZeile = 3,
       .ZeilenNr = 3,
       .Tasten = "<Ctrl-End>",
       .Cursor = {25, 2, 3},
       .Reihen = {{1, "Zeile 23"}, {3, "Zeile 25"}, {4, ""}, {22, ""}}},
      {.Name = "Ctrl-PgUp in Reihe 1 der letzten Zeile tut nichts",
       .Vorher = Nummeriert(10),
       .BildZeile = 1,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-PgUp>",
       .Cursor = {10, 1, 1}},
      {.Name = "Ctrl-PgUp: Text eine Reihe hoch",
       .Vorher = Nummeriert(40),
       .BildZeile = 5,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-PgUp>",
       .Cursor = {10, 1, 4},
       .Reihen = {{1, "Zeile 7"}}},
      {.Name = "Ctrl-PgUp in Reihe 1: naechste Zeile",
       .Vorher = Nummeriert(40),
       .BildZeile = 1,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-PgUp>",
       .Cursor = {11, 1, 1},
       .Reihen = {{1, "Zeile 11"}}},
      {.Name = "Ctrl-PgDn mit Zeile 1 oben tut nichts",
       .Vorher = Nummeriert(40),
       .BildZeile = 3,
       .ZeilenNr = 3,
       .Tasten = "<Ctrl-PgDn>",
       .Cursor = {3, 1, 3}},
      {.Name = "Ctrl-PgDn: Text eine Reihe runter",
       .Vorher = Nummeriert(40),
       .BildZeile = 5,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-PgDn>",
       .Cursor = {10, 1, 6},
       .Reihen = {{1, "Zeile 5"}}},
      {.Name = "Ctrl-PgDn in der letzten Reihe: vorige Zeile",
       .Vorher = Nummeriert(40),
       .BildZeile = 22,
       .ZeilenNr = 30,
       .Tasten = "<Ctrl-PgDn>",
       .Cursor = {29, 1, 22},
       .Reihen = {{1, "Zeile 8"}}},
  });
}

// Ctrl-Left passes over the word the cursor is in and goes to the start of the one before: in
// "eins zwei drei" column 12 leads to 6. Behind the text the last word is passed over as well, so
// column 10 of "abc def" leads to 1, not 5. From column 1 the search goes on in the lines above
// and takes the last word found there. With no word left it ends in column 1.
TEST(Bewegung, Woerter) {
  // The cases on this text start in its second line. No line follows, so Ctrl-Right must end here:
  // behind the 7 characters in column 8, or where it is if the cursor is already further right.
  const std::vector<std::string> zwei = {"vorher da", "abc def"};
  // The literal with \xE1 is split before the "e" because a hex escape takes every hex digit that
  // follows, and "e" is one. Its two bytes above 0x7F end the word "Gr", so the next word starts
  // at the "e" in column 5.
  AllePruefen({
      {.Name = "Ctrl-Left auf dem e",
       .Vorher = {"abc def"},
       .Spalte = 6,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Left auf dem d",
       .Vorher = {"abc def"},
       .Spalte = 5,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Left hinter dem Text",
       .Vorher = {"abc def"},
       .Spalte = 10,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Left aus Spalte 1 zum letzten Wort davor",
       .Vorher = {"eins zwei", "", "-- !!", "drei"},
       .BildZeile = 4,
       .ZeilenNr = 4,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 6, 1}},
      {.Name = "Ctrl-Left am Textanfang: Spalte 1",
       .Vorher = {"   abc"},
       .Spalte = 3,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Left ueber Woerter",
       .Vorher = {"eins zwei drei"},
       .Spalte = 14,
       .Tasten = "<Ctrl-Left><Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Left in der Zeile",
       .Vorher = {"eins zwei drei"},
       .Spalte = 12,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 6, 1}},
      {.Name = "Ctrl-Right von Spalte 2",
       .Vorher = zwei,
       .Spalte = 2,
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<Ctrl-Right>",
       .Cursor = {2, 5, 2}},
      {.Name = "Ctrl-Right in der letzten Zeile: hinter den Text",
       .Vorher = zwei,
       .Spalte = 5,
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<Ctrl-Right>",
       .Cursor = {2, 8, 2}},
      {.Name = "Ctrl-Right weiter rechts bleibt",
       .Vorher = zwei,
       .Spalte = 30,
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<Ctrl-Right>",
       .Cursor = {2, 30, 2}},
      {.Name = "Ctrl-Right in die naechste Zeile",
       .Vorher = {"abc def", "xy"},
       .Spalte = 5,
       .Tasten = "<Ctrl-Right>",
       .Cursor = {2, 1, 2}},
      {.Name = "Ctrl-Right ueber leere und wortlose Zeilen",
       .Vorher = {"abc", "", "  !!", "  xy z"},
       .Tasten = "<Ctrl-Right>",
       .Cursor = {4, 3, 4}},
      {.Name = "Bindestrich trennt Woerter",
       .Vorher = {"a-b"},
       .Tasten = "<Ctrl-Right>",
       .Cursor = {1, 3, 1}},
      {.Name = "Umlaute trennen Woerter",
       .Vorher = {"Gr\x94\xE1"
                  "e x"},
       .Tasten = "<Ctrl-Right>",
       .Cursor = {1, 5, 1}},
      {.Name = "Ctrl-Left vor ein Wort nach Umlaut",
       .Vorher = {"Gr\x94\xE1"
                  "e x"},
       .Spalte = 5,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {1, 1, 1}},
      {.Name = "Ctrl-Right rollt das Fenster mit",
       .Vorher = Nummeriert(30),
       .Spalte = 7,
       .BildZeile = 22,
       .ZeilenNr = 22,
       .Tasten = "<Ctrl-Right>",
       .Cursor = {23, 1, 22},
       .Reihen = {{22, "Zeile 23"}}},
      {.Name = "Ctrl-Left rollt das Fenster mit",
       .Vorher = Nummeriert(30),
       .BildZeile = 1,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-Left>",
       .Cursor = {9, 7, 1},
       .Reihen = {{1, "Zeile 9"}}},
  });
}

// A cursor in column 0 cannot arise from input; the check ends the program.
TEST(BewegungDeathTest, WortNachRechtsInSpalte0) {
  // The statement runs in a child process, so the hand-made state and its line never reach the
  // other tests. The line is fetched while AktZeile already points to it, and column 0 is set
  // last, just before the call. Both the exit code 1 and the message on stderr must match.
  EXPECT_EXIT(
      {
        testhilfe::Vorbereiten({});
        editor::EditorZustand.Hoehe = 22;
        text::ZeileAnlegen(editor::EditorZustand.ErsteZeile, "abc");
        editor::EditorZustand.AktZeile = editor::EditorZustand.ErsteZeile;
        text::ZeileHolen();
        editor::EditorZustand.Spalte = 0;
        editor::WortNachRechts();
      },
      ::testing::ExitedWithCode(1), "FEHLER: WortNachRechts: x>0");
}

TEST(Wortzeichen, ZiffernUndLateinischeBuchstaben) {
  // The set outlives a single test, so it is prepared here first; otherwise characters added by
  // another test could still be in it.
  editor::BewegungVorbereiten();
  // Counts in unsigned so that all 256 values are reached and a failure prints the number. Where
  // char is signed, the cast makes values from 128 on negative, and the lookup has to cope with
  // them too.
  for (unsigned c = 0; c < 256; ++c) {
    // The ranges are written out because the answer of std::isalnum depends on the locale, while
    // the set is expected to hold just these 62 characters.
    const bool wort = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    EXPECT_EQ(editor::IstWortzeichen(static_cast<char>(c)), wort) << c;
  }
}

// A caller's characters join the set; the others stay as they were, and
// preparing anew gives the plain set back.
TEST(Wortzeichen, DerAufruferErweitert) {
  editor::BewegungVorbereiten();
  // Three characters: the underscore is not a hex digit, so it ends the second escape and counts
  // by itself.
  editor::WortzeichenHinzufuegen("\x84\xE1_");
  for (unsigned c = 0; c < 256; ++c) {
    const bool wort = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      c == 0x84 || c == 0xE1 || c == '_';
    EXPECT_EQ(editor::IstWortzeichen(static_cast<char>(c)), wort) << c;
  }
  // Preparing must clear the set, not just add the plain characters again, or 0x84 would still be
  // a word character.
  editor::BewegungVorbereiten();
  EXPECT_FALSE(editor::IstWortzeichen('\x84'));
}

}  // namespace
