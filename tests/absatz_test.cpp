// Paragraph reformatting with F7 and F8, and the justification of one line.
#include "editor/absatz.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "hilfe/szenario.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;
using testhilfe::Pruefen;

// The keys that set the input limit to column n (2 to 999) with F2; the
// cursor is left in column n.
std::string Grenze(int n) {
  // The cursor must start in column 1, so n - 1 presses reach column n. Runs are capped at 255: n
  // = 20 gives <Right*19><F2>, n = 999 three runs of 255 and one of 233.
  std::string s;
  for (int rest = n - 1; rest > 0; rest -= 255) {
    s += "<Right*" + std::to_string(rest < 255 ? rest : 255) + ">";
  }
  return s + "<F2>";
}

// The first three lines form the paragraph; the empty line ends it, so Rest must stay as it is.
// Reformatting keeps the indent of two blanks but closes up the gap of three after "der".
const std::vector<std::string> Beispiel = {"  Die erste Zeile eines", "Absatzes, der   neu",
                                           "umbrochen wird.", "", "Rest"};

// The trailing blank counts towards the limit. At limit 20 the first line becomes 18 characters
// long; "eines" would make it 24, so it moves down. F8 spreads the missing two blanks over the two
// gaps, one each, while the single gap of the next line takes both. The last line is not
// stretched.
TEST(Absatz, UmbrechenUndBlocksatz) {
  const Fall faelle[] = {
      {.Name = "F7 mit Grenze 20",
       .Vorher = Beispiel,
       .Tasten = Grenze(20) + "<F7>",
       .Nachher = {{"  Die erste Zeile ", "  eines Absatzes, ", "  der neu umbrochen ", "  wird. ",
                    "", "Rest"}},
       .Cursor = {1, 20, 1},
       .Klingeln = 0},
      {.Name = "F8 mit Grenze 20",
       .Vorher = Beispiel,
       .Tasten = Grenze(20) + "<F8>",
       .Nachher = {{"  Die  erste  Zeile ", "  eines   Absatzes, ", "  der neu umbrochen ",
                    "  wird. ", "", "Rest"}},
       .Cursor = {1, 20, 1},
       .Reihen = {{1, "  Die  erste  Zeile"}, {4, "  wird."}, {6, "Rest"}}},
      {.Name = "F7 zweimal gibt dieselben Zeilen",
       .Vorher = Beispiel,
       .Tasten = Grenze(20) + "<F7><F7>",
       .Nachher = {{"  Die erste Zeile ", "  eines Absatzes, ", "  der neu umbrochen ", "  wird. ",
                    "", "Rest"}}},
      {.Name = "F8 zweimal gibt dieselben Zeilen",
       .Vorher = Beispiel,
       .Tasten = Grenze(20) + "<F8><F8>",
       .Nachher = {{"  Die  erste  Zeile ", "  eines   Absatzes, ", "  der neu umbrochen ",
                    "  wird. ", "", "Rest"}}},
      {.Name = "am Textende folgt eine neue leere Zeile",
       .Vorher = {"eins zwei drei", "vier"},
       .Tasten = Grenze(12) + "<F7>",
       .Nachher = {{"eins zwei ", "drei vier ", ""}}},
      {.Name = "der Einzug der ersten Zeile gilt fuer alle",
       .Vorher = {"  aa bb", "      cc dd", "ee"},
       .Tasten = Grenze(10) + "<F7>",
       .Nachher = {{"  aa bb ", "  cc dd ", "  ee ", ""}}},
      {.Name = "mitten im Absatz: die Zeilen darueber bleiben",
       .Vorher = {"null", "eins zwei drei", "vier fuenf sechs", "sieben acht", "", "x"},
       .BildZeile = 3,
       .ZeilenNr = 3,
       .Tasten = Grenze(12) + "<F7>",
       .Nachher = {{"null", "eins zwei drei", "vier fuenf ", "sechs ", "sieben acht ", "", "x"}},
       .Cursor = {3, 12, 3},
       .Reihen = {{1, "null"}, {3, "vier fuenf"}, {5, "sieben acht"}}},
      {.Name = "eine Zeile aus Blanks beendet den Absatz",
       .Vorher = {"aa bb cc", "   ", "dd"},
       .Tasten = Grenze(5) + "<F7>",
       .Nachher = {{"aa ", "bb ", "cc ", "   ", "dd"}}},
      {.Name = "ein einzelnes Wort wird nicht gedehnt",
       .Vorher = {"Donau und", "x"},
       .Tasten = Grenze(8) + "<F8>",
       .Nachher = {{"Donau ", "und x ", ""}}},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

// Warning 4 comes after work has been done: the lines completed before the overlong word stay
// reformatted, and the text from that word on is kept. Warnings 2 and 3 change nothing. Indent and
// trailing blank count with the first word, so 3 + 9 + 1 = 13 exceeds the limit of 12. The extra
// Right puts the cursor in column 21, past the limit of 20.
TEST(Absatz, WarnungenUndNichtsZuTun) {
  const Fall faelle[] = {
      {.Name = "ein spaeteres Wort passt in keine Zeile: Warnung 4",
       .Vorher = {"eins zwei", "Donaudampfschiff und", "mehr"},
       .Tasten = Grenze(12) + "<F7>",
       .Nachher = {{"eins zwei ", "Donaudampfschiff und", "mehr"}},
       .Cursor = {1, 12, 1},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 4,
       .Reihen = {{1, "eins zwei"}, {2, "Donaudampfschiff und"}}},
      {.Name = "das zu lange Wort in der ersten Zeile: Warnung 4",
       .Vorher = {"ab Donaudampfschiffahrt cd", "ef"},
       .Tasten = Grenze(12) + "<F8>",
       .Nachher = {{"ab ", "Donaudampfschiffahrt cd", "ef"}},
       .Fehlernummer = 4},
      {.Name = "das erste Wort passt nicht: Warnung 2",
       .Vorher = {"eins", "Donaudampfschiff und", "mehr"},
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = Grenze(12) + "<F7>",
       .Nachher = {{"eins", "Donaudampfschiff und", "mehr"}},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 2},
      {.Name = "der Einzug zaehlt zum ersten Wort: Warnung 2",
       .Vorher = {"   abcdefghi"},
       .Tasten = Grenze(12) + "<F7>",
       .Nachher = {{"   abcdefghi"}},
       .Fehlernummer = 2},
      {.Name = "Cursor rechts der Eingabegrenze: Warnung 3",
       .Vorher = Beispiel,
       .Tasten = Grenze(20) + "<Right><F8>",
       .Nachher = Beispiel,
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 3},
      {.Name = "leere Zeile: nichts, kein Klingeln",
       .Vorher = {"", "abc def"},
       .Tasten = "<F7>",
       .Nachher = {{"", "abc def"}},
       .Klingeln = 0},
      {.Name = "Zeile aus Blanks: nichts, kein Klingeln",
       .Vorher = {"    ", "abc def"},
       .Tasten = "<F8>",
       .Nachher = {{"    ", "abc def"}},
       .Klingeln = 0},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

// A realistic paragraph: the words must come out in order, every line
// within the limit, the breaks greedy, and F8 must widen the gaps evenly.

const char* const Text[] = {
    "   Die W\x81rde des Menschen ist unantastbar. Sie zu achten",
    "und zu sch\x81tzen ist Verpflichtung    aller staatlichen Gewalt.",
    "  Das Deutsche Volk bekennt sich darum zu unverletzlichen und",
    "unver\x84u\xE1"
    "erlichen Menschenrechten als Grundlage jeder menschlichen",
    "Gemeinschaft, des Friedens und der Gerechtigkeit in der Welt.",
    "",
    "Artikel 2",
};
// The leading blanks of Text[0], which every reformatted line must take over whatever its source
// line had.
constexpr std::size_t Einzug = 3;

std::vector<std::string> Woerter(const std::string& zeile) {
  // Extraction skips runs of blanks, so indent and gap widths drop out and the F7 and F8 forms of
  // a line compare equal. An empty line gives an empty vector.
  std::istringstream s(zeile);
  std::vector<std::string> w;
  for (std::string wort; s >> wort;) {
    w.push_back(wort);
  }
  return w;
}

// The sizes of the gaps between the words of a line.
std::vector<std::size_t> Luecken(const std::string& zeile) {
  std::vector<std::size_t> l;
  std::size_t i = zeile.find_first_not_of(' ');
  // i is the start of a word, ende the blank after it. Neither the indent nor the trailing blank
  // is counted: "  a   b  c " gives 3 and 2. With one word or none the searches end in npos and
  // the result is empty.
  while (true) {
    const std::size_t ende = zeile.find(' ', i);
    const std::size_t naechstes = zeile.find_first_not_of(' ', ende);
    if (naechstes == std::string::npos) {
      return l;
    }
    l.push_back(naechstes - ende);
    i = naechstes;
  }
}

testhilfe::Ergebnis Formatieren(int grenze, const char* taste) {
  const std::vector<std::string> vorher(std::begin(Text), std::end(Text));
  return testhilfe::Ausfuehren(
      {.Name = taste, .Vorher = vorher, .Tasten = Grenze(grenze) + "<" + taste + ">"});
}

TEST(Absatz, DeutscherAbsatzBeiMehrerenGrenzen) {
  std::vector<std::string> alleWoerter;
  for (const char* z : Text) {
    for (const std::string& w : Woerter(z)) {
      alleWoerter.push_back(w);
    }
  }
  alleWoerter.resize(alleWoerter.size() - 2);  // "Artikel 2" is not part of it
  // Even the smallest limit holds the longest word: 3 for the indent, 16 letters and the trailing
  // blank make 20. A longer word would end the run in a warning.
  for (const int grenze : {24, 33, 47, 60, 78, 150}) {
    SCOPED_TRACE("Grenze " + std::to_string(grenze));
    const std::vector<std::string> flatter = Formatieren(grenze, "F7").Ende.Zeilen;
    const std::vector<std::string> block = Formatieren(grenze, "F8").Ende.Zeilen;
    // These two must stop the test before any indexing: equal sizes make block[i] valid, and at
    // least three lines keep the unsigned size() - 2 from wrapping or giving 0.
    ASSERT_EQ(flatter.size(), block.size());
    ASSERT_GE(flatter.size(), 3u);
    const std::size_t n = flatter.size() - 2;  // the new lines, before "" and "Artikel 2"
    EXPECT_EQ(flatter[n], "");
    EXPECT_EQ(flatter[n + 1], "Artikel 2");
    std::vector<std::string> gefunden;
    for (std::size_t i = 0; i < n; ++i) {
      const std::string& f = flatter[i];
      const std::string& b = block[i];
      SCOPED_TRACE("Zeile " + std::to_string(i + 1) + ": " + b);
      EXPECT_EQ(f.find_first_not_of(' '), Einzug);
      EXPECT_EQ(b.find_first_not_of(' '), Einzug);
      EXPECT_EQ(f.back(), ' ');
      EXPECT_EQ(b.back(), ' ');
      EXPECT_NE(b[b.size() - 2], ' ') << "genau ein Blank am Ende";
      EXPECT_LE(f.size(), static_cast<std::size_t>(grenze));
      EXPECT_EQ(Woerter(f), Woerter(b)) << "F8 bricht wie F7 um";
      for (const std::size_t l : Luecken(f)) {
        EXPECT_EQ(l, 1u);
      }
      // f already ends in a blank, so the next word needs its own length plus one. The last line
      // is left out because the empty line after it has no word for front().
      if (i + 1 < n) {
        const std::size_t naechstes = Woerter(flatter[i + 1]).front().size();
        EXPECT_GT(f.size() + naechstes + 1, static_cast<std::size_t>(grenze))
            << "das naechste Wort haette noch gepasst";
      }
      const std::vector<std::size_t> luecken = Luecken(b);
      // A stretched line must reach the limit exactly. Widths that never grow to the right, with
      // the first at most one above the others, mean that the remainder goes to the leftmost gaps,
      // one blank each.
      if (i + 1 < n && !luecken.empty()) {
        EXPECT_EQ(b.size(), static_cast<std::size_t>(grenze));
        for (std::size_t k = 1; k < luecken.size(); ++k) {
          EXPECT_LE(luecken[k], luecken[k - 1]) << "links die breiteren Luecken";
          EXPECT_LE(luecken[0], luecken[k] + 1) << "Luecken gleichmaessig";
        }
      } else {
        EXPECT_EQ(b, f) << "nicht gedehnt";
      }
      for (const std::string& w : Woerter(f)) {
        gefunden.push_back(w);
      }
    }
    // Comparing the whole sequence across the lines finds a word that was lost, doubled or moved.
    EXPECT_EQ(gefunden, alleWoerter);
  }
}

TEST(Blocksatz, VerteiltDieBlanksVonLinks) {
  struct Fall {
    std::uint16_t Grenze;
    const char* Vorher;
    const char* Nachher;
  };
  // At limit 12 the 8 characters lack 4 blanks for 3 gaps: one each, and the one left over goes to
  // the first, giving 3, 2 and 2. At limit 15, 5 blanks give 3, 3 and 2. A line without a gap, at
  // the limit or beyond it comes back unchanged.
  const Fall faelle[] = {
      {12, "a b c d ", "a   b  c  d "}, {15, "  a b c d ", "  a   b   c  d "},
      {10, "ab cd ", "ab     cd "},     {20, "  Wort ", "  Wort "},
      {8, "abc def ", "abc def "},      {6, "abc def ", "abc def "},
  };
  for (const Fall& f : faelle) {
    // Blocksatz takes the limit from the shared state, so it must be set before the call. Text and
    // Laenge have to agree going in, and both are updated in place.
    editor::EditorZustand.Eingabegrenze = f.Grenze;
    editor::Zeilenbau zeile;
    std::strcpy(zeile.Text, f.Vorher);
    zeile.Laenge = static_cast<std::uint16_t>(std::strlen(f.Vorher));
    editor::Blocksatz(zeile);
    EXPECT_STREQ(zeile.Text, f.Nachher) << f.Vorher << " bei Grenze " << f.Grenze;
    EXPECT_EQ(zeile.Laenge, std::strlen(f.Nachher));
  }
}

TEST(Blocksatz, FuelltBisZurGrenze1000) {
  editor::EditorZustand.Eingabegrenze = editor::ZeilenGrenze;
  editor::Zeilenbau zeile;
  // The 4 characters grow by 996 blanks, all in the one gap: 1 + 997 + 1 + 1 = 1000.
  std::strcpy(zeile.Text, "a b ");
  zeile.Laenge = 4;
  editor::Blocksatz(zeile);
  EXPECT_EQ(zeile.Laenge, editor::ZeilenGrenze);
  EXPECT_EQ(std::string(zeile.Text), "a" + std::string(997, ' ') + "b ");
}

TEST(WortVorhanden, PruefungDesWortesBeendetDasProgramm) {
  // The block runs in a child process, so its state does not reach later tests. WortVorhanden
  // itself must end that process with code 1 and the message on stderr; a normal return fails the
  // test.
  EXPECT_EXIT(
      {
        testhilfe::Vorbereiten({});
        editor::EditorZustandTyp& z = editor::EditorZustand;
        text::ZeileAnlegen(z.ErsteZeile, " abc");
        z.AktZeile = z.ErsteZeile;
        z.Hoehe = 22;
        std::uint16_t p = 0;
        std::uint16_t w = 0;
        editor::WortVorhanden(p, w);
      },
      ::testing::ExitedWithCode(1), "FEHLER: WortVorhanden");
}

}  // namespace
