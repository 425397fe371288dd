/*
 * Runs typing scenarios in insert and overwrite mode and checks the resulting text, cursor,
 * warning and bell. Two tables of cases, one per mode, go through testhilfe::Pruefen. The last two
 * tests look at the state it returns and compare the edit buffer with the line record, which agree
 * after accepted typing but part when an insertion is refused. The limit on line length, 78 unless
 * F2 sets it to the cursor column, decides many of the edge cases.
 */
#include "editor/eingabe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hilfe/szenario.h"

namespace {

using testhilfe::Fall;

// One character short of the limit of 78, and exactly at it.
const std::string S77(77, 's');
const std::string S78(78, 's');

// Takes s by value, so the shared constants stay as they are. stelle counts from 0: column 20 is
// index 19.
std::string Mit(std::string s, std::size_t stelle, const std::string& einschub) {
  return s.insert(stelle, einschub);
}

// Insertion at the limit: S77 plus x makes 78 characters, puts the cursor in column 79 and shifts
// the window by 1; a further y is refused with warning 4. Trailing blanks do not use up room: 73
// letters and 5 blanks still take an x.
TEST(Eingabe, Einfuegen) {
  // Typing x in column 30 behind 10 characters first fills columns 11 to 29 with 19 blanks. The
  // literals with \x7F are split before the b, which would otherwise be read as part of the hex
  // escape.
  const Fall faelle[] = {
      {.Name = "mitten in der Zeile",
       .Vorher = {"abcdef"},
       .Spalte = 3,
       .Tasten = "xy",
       .Nachher = {{"abxycdef"}},
       .Cursor = {1, 5, 1},
       .Klingeln = 0},
      {.Name = "in die leere Zeile",
       .Vorher = {},
       .Tasten = "Hallo",
       .Nachher = {{"Hallo"}},
       .Cursor = {1, 6, 1},
       .Reihen = {{1, "Hallo"}}},
      {.Name = "bis zur Grenze 78: Spalte 79",
       .Vorher = {S77},
       .Spalte = 78,
       .Tasten = "x",
       .Nachher = {{S77 + "x"}},
       .Cursor = {1, 79, 1},
       .Versatz = 1,
       .Klingeln = 0},
      {.Name = "hinter der Grenze: Warnung 4",
       .Vorher = {S77},
       .Spalte = 78,
       .Tasten = "xy",
       .Nachher = {{S77 + "x"}},
       .Cursor = {1, 79, 1},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 4},
      {.Name = "volle Zeile: Warnung 4 auch in Spalte 10",
       .Vorher = {S78},
       .Spalte = 10,
       .Tasten = "x",
       .Nachher = {{S78}},
       .Cursor = {1, 10, 1},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 4},
      {.Name = "Leerzeichen am Ende zaehlen nicht",
       .Vorher = {std::string(73, 'a') + "     "},
       .Spalte = 20,
       .Tasten = "x",
       .Nachher = {{Mit(std::string(73, 'a'), 19, "x")}},
       .Klingeln = 0},
      {.Name = "weit hinter dem Text: Auffuellen",
       .Vorher = {"0123456789"},
       .Spalte = 30,
       .Tasten = "x",
       .Nachher = {{"0123456789" + std::string(19, ' ') + "x"}},
       .Cursor = {1, 31, 1}},
      {.Name = "Umlaute als Codepage-437-Bytes",
       .Vorher = {""},
       .Tasten = "\x84\x94\x81\xE1<#142>",
       .Nachher = {{"\x84\x94\x81\xE1\x8E"}},
       .Reihen = {{1, "\x84\x94\x81\xE1\x8E"}}},
      {.Name = "das Haus, Zeichen 127, wie jedes andere",
       .Vorher = {"ab"},
       .Spalte = 2,
       .Tasten = "<#127><#127>",
       .Nachher = {{"a\x7F\x7F"
                    "b"}},
       .Cursor = {1, 4, 1},
       .Klingeln = 0,
       .Reihen = {{1,
                   "a\x7F\x7F"
                   "b"}}},
      {.Name = "laengere Zeile als die Grenze nimmt nichts auf",
       .Vorher = {"abcdefghij"},
       .Spalte = 5,
       .Tasten = "<F2><Home>x",
       .Nachher = {{"abcdefghij"}},
       .Eingabegrenze = 5,
       .Hilfe = true,
       .Fehlernummer = 4},
      {.Name = "abgewiesen: F1=HELP bis zur naechsten Taste",
       .Vorher = {S78},
       .Tasten = "x<Right>",
       .Hilfe = false,
       .Klingeln = 1,
       .Fehlernummer = 0},
      {.Name = "in der letzten sichtbaren Spalte: das Fenster rollt seitwaerts",
       .Vorher = {S77},
       .Spalte = 78,
       .Tasten = "x",
       .Cursor = {1, 79, 1},
       .Versatz = 1,
       .Reihen = {{1, std::string(76, 's') + "x"}}},
  };
  for (const Fall& f : faelle) {
    testhilfe::Pruefen(f);
  }
}

// Overwriting is limited by the cursor column, not by the line length: a full line of 78 accepts X
// in column 78, and the Y in column 79 gets warning 3. With the limit set to 5 by F2, VWXYZ
// replaces columns 1 to 5, the ! is refused and fghij stays.
TEST(Eingabe, Ueberschreiben) {
  const Fall faelle[] = {
      {.Name = "ersetzt das Zeichen unter dem Cursor",
       .Vorher = {"abcdef"},
       .Spalte = 3,
       .Tasten = "XY",
       .Nachher = {{"abXYef"}},
       .Cursor = {1, 5, 1},
       .Reihen = {{1, "abXYef"}},
       .EinfuegenAus = true},
      {.Name = "das letzte Zeichen: Laenge bleibt",
       .Vorher = {"abc"},
       .Spalte = 3,
       .Tasten = "X",
       .Nachher = {{"abX"}},
       .EinfuegenAus = true},
      {.Name = "direkt dahinter: haengt an",
       .Vorher = {"abc"},
       .Spalte = 4,
       .Tasten = "X",
       .Nachher = {{"abcX"}},
       .EinfuegenAus = true},
      {.Name = "weit hinter dem Text: Auffuellen",
       .Vorher = {"0123456789"},
       .Spalte = 30,
       .Tasten = "x",
       .Nachher = {{"0123456789" + std::string(19, ' ') + "x"}},
       .EinfuegenAus = true},
      {.Name = "Leerzeichen am Ende bleiben",
       .Vorher = {"ab   "},
       .Spalte = 1,
       .Tasten = "X",
       .Nachher = {{"Xb   "}},
       .EinfuegenAus = true},
      {.Name = "in Spalte Eingabegrenze erlaubt, danach Warnung 3",
       .Vorher = {S78},
       .Spalte = 78,
       .Tasten = "XY",
       .Nachher = {{std::string(77, 's') + "X"}},
       .Cursor = {1, 79, 1},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 3,
       .EinfuegenAus = true},
      {.Name = "laengere Zeile als die Grenze: bis zur Grenze",
       .Vorher = {"abcdefghij"},
       .Spalte = 5,
       .Tasten = "<F2><Home>VWXYZ!",
       .Nachher = {{"VWXYZfghij"}},
       .Cursor = {1, 6, 1},
       .Klingeln = 1,
       .Fehlernummer = 3,
       .EinfuegenAus = true},
      {.Name = "Ins mitten im Tippen",
       .Vorher = {"abcdef"},
       .Tasten = "x<Ins>yz<Ins>w",
       .Nachher = {{"xyzwcdef"}},
       .Modus = "Insert"},
  };
  for (const Fall& f : faelle) {
    testhilfe::Pruefen(f);
  }
}

// Typing keeps the line record up to date: the window is drawn from it.
TEST(Eingabe, SatzFolgtDemPuffer) {
  for (const bool einfuegen : {true, false}) {
    const Fall f{.Name = einfuegen ? "Einfuegen" : "Ueberschreiben",
                 .Vorher = {std::string(60, 's')},
                 .Spalte = 70,
                 .Tasten = "abcd<?>efgh",
                 .EinfuegenAus = !einfuegen};
    const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
    // The stop mark in the keys yields one snapshot, taken after abcd; the index below needs it.
    ASSERT_EQ(e.Halte.size(), 1u);
    // 60 letters and 9 blanks reach column 69; abcdefgh then fills 70 to 77, which leaves the
    // cursor in 78 and the window unshifted.
    const std::string davor = std::string(60, 's') + std::string(9, ' ');
    EXPECT_EQ(e.Halte[0].Satz, davor + "abcd");
    EXPECT_EQ(e.Ende.Satz, davor + "abcdefgh");
    EXPECT_EQ(e.Ende.Satz, e.Ende.Puffer);
    EXPECT_EQ(e.Ende.Spalte, 78);
    EXPECT_EQ(e.Ende.Versatz, 0);
  }
}

// A refused insertion has stripped the trailing blanks from the buffer only.
TEST(Eingabe, AbgewieseneEinfuegungKuerztNurDenPuffer) {
  const Fall f{.Name = "abgewiesen hinter der Grenze",
               .Vorher = {"abc   "},
               .Spalte = 78,
               .Tasten = "<Right>x",
               .Klingeln = 1};
  // Right moves to column 79, so x is refused. The record keeps its three blanks and no longer
  // equals the buffer.
  const testhilfe::Ergebnis e = testhilfe::Pruefen(f);
  EXPECT_EQ(e.Ende.Puffer, "abc");
  EXPECT_EQ(e.Ende.Satz, "abc   ");
}

}  // namespace
