// The block commands behind Ctrl-K: marking, copying into the block store,
// deleting, inserting the block store and emptying it.
#include "editor/block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hilfe/szenario.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;

// n must not be negative: the cast would turn it into a huge length and std::string would throw.
// Zero gives an empty string.
std::string X(int n, char c = 'x') {
  return std::string(static_cast<std::size_t>(n), c);
}

// The key name n times, in groups the key language allows.
std::string Mal(const std::string& taste, int n) {
  std::string s;
  // A group holds at most 255 repeats, and the last one takes the rest. Mal("Right", 699) gives
  // "<Right*255><Right*255><Right*189>". A count of zero or less gives an empty script.
  for (; n > 0; n -= 255) {
    s += "<" + taste + "*" + std::to_string(n < 255 ? n : 255) + ">";
  }
  return s;
}

// Lines "Zeile 1" to "Zeile n".
std::vector<std::string> Nummeriert(int n) {
  std::vector<std::string> z;
  for (int i = 1; i <= n; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  return z;
}

// Copies the list from its head along Naechste, so the result outlives the nodes. An empty store
// is a null head and gives an empty vector, while a stored empty line gives one empty string. The
// tests tell these two apart.
std::vector<std::string> AblageLesen() {
  std::vector<std::string> a;
  for (const text::TextZeile* z = editor::EditorZustand.Ablage; z != nullptr; z = z->Naechste) {
    a.emplace_back(z->Text, z->Laenge);
  }
  return a;
}

// Runs the case and hands back the block store as it stood once the
// script was used up, before the session ended and freed it.
std::vector<std::string> AblageNach(const Fall& f) {
  // Unset means no copy has been taken yet. A plain vector could not tell this from a store that
  // was read and found empty.
  std::optional<std::vector<std::string>> ablage;
  testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss&) {
    // The first snapshot with the script used up supplies the copy. Later ones must not replace
    // it, as the store may be gone by then.
    if (testhilfe::SkriptZuEnde() && !ablage) {
      ablage = AblageLesen();
    }
  });
  // The placeholder makes the comparison fail visibly if the end of the script was not seen. An
  // empty vector here would pass for a case that expects Leer.
  return ablage.value_or(std::vector<std::string>{"(nie erreicht)"});
}

// A scenario and, when given, the block store expected at its end.
struct BlockFall {
  Fall Szenario;
  // Without a value the store is not compared at all. In the tables {} leaves it unset, whereas
  // Leer is a set value and demands an empty store.
  std::optional<std::vector<std::string>> Ablage;
};

// When a store is expected the script runs twice, once for the checks on the scenario and once
// more to read the store. A scenario must therefore give the same result on every run.
void Pruefen(const BlockFall& f) {
  testhilfe::Pruefen(f.Szenario);
  if (f.Ablage) {
    EXPECT_EQ(AblageNach(f.Szenario), *f.Ablage) << f.Szenario.Name;
  }
}

const std::vector<std::string> Leer;
// AbcXy depends on these lengths: End on "xy" stops in column 3, Down keeps that column, and four
// steps right reach column 7, the W of "Welt".
const std::vector<std::string> Drei = {"abc", "xy", "Hallo Welt"};
// Fills the block store with "abc" and "xy" and goes to column 7 of
// "Hallo Welt".
const std::string AbcXy = "<Ctrl-K><Down><End>C<Down><Right*4>";

// C pressed directly after Ctrl-K splits the line at the cursor and puts the stored lines between
// the halves. The cursor, given as line, column and window row, stays at the split. A second
// insertion therefore splits "Hallo " at its end, and the empty right half appears as "" between
// the two copies. With an empty store the split alone remains.
TEST(Ablage, EinfuegenLeerenUndAbbrechen) {
  const BlockFall faelle[] = {
      {{.Name = "leere Ablage: nur geteilt",
        .Vorher = {"abcdef"},
        .Tasten = "<Right*3><Ctrl-K>C",
        .Nachher = {{"abc", "def"}},
        .Cursor = {1, 4, 1},
        .Klingeln = 0},
       Leer},
      {{.Name = "zwei Zeilen zwischen Hallo· und Welt",
        .Vorher = Drei,
        .Tasten = AbcXy + "<Ctrl-K>C",
        .Nachher = {{"abc", "xy", "Hallo ", "abc", "xy", "Welt"}},
        .Cursor = {3, 7, 3},
        .Klingeln = 0},
       {{"abc", "xy"}}},
      {{.Name = "zweimal eingefuegt",
        .Vorher = Drei,
        .Tasten = AbcXy + "<Ctrl-K>C<Ctrl-K>c",
        .Nachher = {{"abc", "xy", "Hallo ", "abc", "xy", "", "abc", "xy", "Welt"}},
        .Cursor = {3, 7, 3}},
       {{"abc", "xy"}}},
      {{.Name = "Ctrl-K Y leert, Ctrl-K C teilt dann nur",
        .Vorher = Drei,
        .Tasten = AbcXy + "<Ctrl-K>y<Ctrl-K>C",
        .Nachher = {{"abc", "xy", "Hallo ", "Welt"}},
        .Cursor = {3, 7, 3}},
       Leer},
      {{.Name = "Ctrl-K Esc aendert nichts, die Sitzung geht weiter",
        .Vorher = {"abc"},
        .Tasten = "<Right><Ctrl-K><Esc>x",
        .Nachher = {{"axbc"}},
        .Cursor = {1, 3, 1},
        .Hilfe = false,
        .Klingeln = 0},
       Leer},
      {{.Name = "die Ablage bleibt ueber andere Befehle hinweg",
        .Vorher = Drei,
        .Tasten = AbcXy + "<Enter>neu<F7><Ctrl-Y><Ctrl-Home><Home><Ctrl-K>C",
        .Nachher = {{"", "abc", "xy", "abc", "xy", "Hallo ", ""}}},
       {{"abc", "xy"}}},
      // Del at the end of the last line refuses and leaves the trailing
      // blanks only in the stored line; the block commands work on the
      // line as the user sees it.
      {{.Name = "nach Warnung 4: geteilt wird die Zeile ohne ihre Blanks",
        .Vorher = {"abc   "},
        .Tasten = "<End><Del><Left*2><Ctrl-K>C",
        .Nachher = {{"abc", ""}},
        .Cursor = {1, 5, 1}},
       Leer},
      {{.Name = "nach Warnung 4: kopiert wird die Zeile ohne ihre Blanks",
        .Vorher = {"abc   "},
        .Tasten = "<End><Del><Left*3><Ctrl-K>xC"},
       {{""}}},
  };
  for (const BlockFall& f : faelle) {
    Pruefen(f);
  }
}

// A cursor key after Ctrl-K starts the marking, and C then copies instead of inserting. That is
// why the one-character cases step right and back first. Both ends belong to the block: from
// column 2, three steps right take columns 2 to 5, "bcde". The direction of marking makes no
// difference, and a new copy replaces the old store.
TEST(Block, KopierenInDieAblage) {
  const BlockFall faelle[] = {
      {{.Name = "dreimal rechts: vier Zeichen",
        .Vorher = {"abcdefgh"},
        .Tasten = "<Right><Ctrl-K><Right*3>C",
        .Nachher = {{"abcdefgh"}},
        .Cursor = {1, 5, 1},
        .Klingeln = 0,
        .Markierung = ""},
       {{"bcde"}}},
      {{.Name = "rechts und links: das eine Zeichen",
        .Vorher = {"abcdefgh"},
        .Tasten = "<Right><Ctrl-K><Right><Left>C",
        .Cursor = {1, 2, 1}},
       {{"b"}}},
      {{.Name = "hinter dem Zeilenende: eine leere Zeile",
        .Vorher = {"ab"},
        .Tasten = "<Right*4><Ctrl-K><Right><Left>C"},
       {{""}}},
      {{.Name = "ueber zwei Zeilen",
        .Vorher = {"Hallo Welt", "foo bar"},
        .Tasten = "<Right*6><Ctrl-K><Down><Left*4>C",
        .Nachher = {{"Hallo Welt", "foo bar"}},
        .Cursor = {2, 3, 2}},
       {{"Welt", "foo"}}},
      {{.Name = "nach oben markiert: derselbe Block",
        .Vorher = {"Hallo Welt", "foo bar"},
        .ZeilenNr = 2,
        .Tasten = "<Right*2><Ctrl-K><Up><Right*4>C",
        .Cursor = {1, 7, 1}},
       {{"Welt", "foo"}}},
      {{.Name = "Blockende hinter dem Zeilenende nimmt die Zeile bis zum Ende",
        .Vorher = {"abc", "defgh", "ijk"},
        .Tasten = "<Right><Ctrl-K><Down><End><Right*3>C"},
       {{"bc", "defgh"}}},
      {{.Name = "F3 zeigt nur, Ctrl-K F3 C nimmt ein Zeichen",
        .Vorher = {"abc"},
        .Tasten = "<Right><Ctrl-K><F3><Alt-F3>C",
        .Klingeln = 0},
       {{"b"}}},
      {{.Name = "ein neuer Block ersetzt die Ablage",
        .Vorher = {"abcdef"},
        .Tasten = "<Ctrl-K><Right>C<Right*3><Ctrl-K><Right>C"},
       {{"ef"}}},
  };
  for (const BlockFall& f : faelle) {
    Pruefen(f);
  }
}

// Y removes both end characters and all between, puts the cursor at the start of the block
// whichever way it was marked, and leaves the store as it was. From "abcdef", columns 2 to 4 go
// and "aef" stays. The remains of the first and last line are joined if they fit: 699 and 700
// characters do not, so those stay two lines.
TEST(Block, Loeschen) {
  // Deleting from column 5 of the third line to column 5 of the fifth leaves "0123" and "  XYZ".
  // The expected "0123XYZ" shows that leading blanks of the second remainder are dropped when the
  // lines are joined.
  const std::vector<std::string> fuenf = {"l1",         "l2",         "0123456789",
                                          "abcdefghij", "abcd   XYZ", "l6"};
  const BlockFall faelle[] = {
      {{.Name = "in einer Zeile",
        .Vorher = {"abcdef"},
        .Tasten = "<Right><Ctrl-K><Right*2>Y",
        .Nachher = {{"aef"}},
        .Cursor = {1, 2, 1}},
       Leer},
      {{.Name = "in einer Zeile nach links markiert",
        .Vorher = {"abcdef"},
        .Tasten = "<Right*3><Ctrl-K><Left*2>y",
        .Nachher = {{"aef"}},
        .Cursor = {1, 2, 1}},
       {}},
      {{.Name = "in einer Zeile hinter dem Ende: nichts",
        .Vorher = {"abc"},
        .Tasten = "<Right*5><Ctrl-K><Right>Y",
        .Nachher = {{"abc"}},
        .Cursor = {1, 6, 1}},
       {}},
      {{.Name = "von Spalte 5 in Zeile 3 bis Spalte 5 in Zeile 5",
        .Vorher = fuenf,
        .Spalte = 5,
        .BildZeile = 3,
        .ZeilenNr = 3,
        .Tasten = "<Ctrl-K><Down*2>Y",
        .Nachher = {{"l1", "l2", "0123XYZ", "l6"}},
        .Cursor = {3, 5, 3},
        .Klingeln = 0},
       {}},
      {{.Name = "dasselbe nach oben markiert",
        .Vorher = fuenf,
        .Spalte = 5,
        .BildZeile = 5,
        .ZeilenNr = 5,
        .Tasten = "<Ctrl-K><Up*2>Y",
        .Nachher = {{"l1", "l2", "0123XYZ", "l6"}},
        .Cursor = {3, 5, 3}},
       {}},
      {{.Name = "Hallo·Welt und foo·bar",
        .Vorher = {"Hallo Welt", "foo bar"},
        .Tasten = "<Right*6><Ctrl-K><Down><Left*4>Y",
        .Nachher = {{"Hallo bar"}},
        .Cursor = {1, 7, 1}},
       {}},
      {{.Name = "das Blockende hinter dem Zeilenende",
        .Vorher = {"abc", "defgh", "ijk"},
        .Tasten = "<Right><Ctrl-K><Down><End><Right*3>Y",
        .Nachher = {{"a", "ijk"}},
        .Cursor = {1, 2, 1}},
       {}},
      {{.Name = "die Reste passen nicht in eine Zeile: sie bleiben zwei",
        .Vorher = {X(800), X(800, 'y')},
        .Tasten = Mal("Right", 699) + "<Ctrl-K><Down>" + Mal("Left", 600) + "Y",
        .Nachher = {{X(699), X(700, 'y')}},
        .Cursor = {1, 700, 1},
        .Klingeln = 0},
       {}},
      {{.Name = "die Ablage bleibt beim Loeschen",
        .Vorher = {"abcdef"},
        .Tasten = "<Ctrl-K><Right>C<Right*3><Ctrl-K><Right>Y",
        .Nachher = {{"abcd"}}},
       {{"ab"}}},
  };
  for (const BlockFall& f : faelle) {
    Pruefen(f);
  }
}

// Full rows of the marking from row von to row bis, as Markierung gives them.
std::string Voll(int von, int bis) {
  // Rows are separated by one blank, with none at either end: Voll(1, 2) is "1:1-78 2:1-78".
  // Callers add the partly marked first or last row themselves, including the blank between.
  std::string s;
  for (int r = von; r <= bis; ++r) {
    s += (s.empty() ? "" : " ") + std::to_string(r) + ":1-78";
  }
  return s;
}

TEST(Block, UeberDenFensterrandHinaus) {
  const std::vector<std::string> vierzig = Nummeriert(40);
  std::vector<std::string> ohne = {"Zeile 1", "Zeile 5"};
  for (int i = 36; i <= 40; ++i) {
    ohne.push_back("Zeile " + std::to_string(i));
  }
  std::vector<std::string> kopie = {"2"};
  for (int i = 3; i <= 34; ++i) {
    kopie.push_back("Zeile " + std::to_string(i));
  }
  kopie.push_back("Zeile 3");
  std::vector<std::string> oben = {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zele 30"};
  for (int i = 31; i <= 40; ++i) {
    oben.push_back("Zeile " + std::to_string(i));
  }
  // The copy of that block starts with "Zeile 5" from column 3 and ends with the first three
  // characters of "Zeile 30".
  std::vector<std::string> obenKopie = {"ile 5"};
  for (int i = 6; i <= 29; ++i) {
    obenKopie.push_back("Zeile " + std::to_string(i));
  }
  obenKopie.push_back("Zei");

  const BlockFall faelle[] = {
      {{.Name = "nach unten ueber den unteren Rand: Markierung",
        .Vorher = vierzig,
        .Spalte = 7,
        .BildZeile = 2,
        .ZeilenNr = 2,
        .Tasten = "<Ctrl-K><Down*33>",
        .Cursor = {35, 7, 22},
        .Markierung = Voll(1, 21) + " 22:1-7",
        .Reihen = {{1, "Zeile 14"}, {22, "Zeile 35"}}},
       {}},
      {{.Name = "nach unten ueber den unteren Rand: kopiert",
        .Vorher = vierzig,
        .Spalte = 7,
        .BildZeile = 2,
        .ZeilenNr = 2,
        .Tasten = "<Ctrl-K><Down*33>C",
        .Nachher = vierzig,
        .Cursor = {35, 7, 22},
        .Markierung = ""},
       kopie},
      {{.Name = "nach unten ueber den unteren Rand: geloescht",
        .Vorher = vierzig,
        .Spalte = 7,
        .BildZeile = 2,
        .ZeilenNr = 2,
        .Tasten = "<Ctrl-K><Down*33>Y",
        .Nachher = ohne,
        .Cursor = {2, 7, 2},
        .Markierung = "",
        .Reihen = {{1, "Zeile 1"}, {2, "Zeile 5"}, {3, "Zeile 36"}, {8, ""}}},
       {}},
      {{.Name = "nach oben ueber den oberen Rand: Markierung",
        .Vorher = vierzig,
        .Spalte = 3,
        .BildZeile = 11,
        .ZeilenNr = 30,
        .Tasten = "<Ctrl-K><Up*25>",
        .Cursor = {5, 3, 1},
        .Markierung = "1:3-78 " + Voll(2, 22),
        .Reihen = {{1, "Zeile 5"}, {22, "Zeile 26"}}},
       {}},
      {{.Name = "nach oben ueber den oberen Rand: geloescht",
        .Vorher = vierzig,
        .Spalte = 3,
        .BildZeile = 11,
        .ZeilenNr = 30,
        .Tasten = "<Ctrl-K><Up*25>Y",
        .Nachher = oben,
        .Cursor = {5, 3, 1}},
       {}},
      {{.Name = "nach oben ueber den oberen Rand: kopiert",
        .Vorher = vierzig,
        .Spalte = 3,
        .BildZeile = 11,
        .ZeilenNr = 30,
        .Tasten = "<Ctrl-K><Up*25>C",
        .Nachher = vierzig},
       obenKopie},
      {{.Name = "derselbe Block nach unten markiert: geloescht",
        .Vorher = vierzig,
        .Spalte = 3,
        .BildZeile = 5,
        .ZeilenNr = 5,
        .Tasten = "<Ctrl-K><Down*25>Y",
        .Nachher = oben,
        .Cursor = {5, 3, 5}},
       {}},
      {{.Name = "derselbe Block nach unten markiert: kopiert",
        .Vorher = vierzig,
        .Spalte = 3,
        .BildZeile = 5,
        .ZeilenNr = 5,
        .Tasten = "<Ctrl-K><Down*25>C"},
       obenKopie},
  };
  for (const BlockFall& f : faelle) {
    Pruefen(f);
  }
}

// A key the block command does not accept rings the bell with warning 12 but ends neither the
// command nor the anchor. In the case with four such keys the bell rings four times, and the next
// step right still marks from column 2 to 4, "bcd". A line whose marking continues below is marked
// to the window edge, hence "1:3-78"; the last one stops at the cursor.
TEST(Block, MarkierungUndWarnung12) {
  const BlockFall faelle[] = {
      {{.Name = "die Markierung folgt dem Cursor",
        .Vorher = {"abcdefgh", "ijk"},
        .Tasten = "<Right*2><Ctrl-K><Right*3>",
        .Cursor = {1, 6, 1},
        .Klingeln = 0,
        .Markierung = "1:3-6"}},
      {{.Name = "F3 zeigt den Block aus einem Zeichen",
        .Vorher = {"abc"},
        .Tasten = "<Ctrl-K><F3>",
        .Markierung = "1:1-1"}},
      {{.Name = "ueber zwei Zeilen bis hinter das Ende",
        .Vorher = {"abcdefgh", "ijk"},
        .Tasten = "<Right*2><Ctrl-K><Down><End>",
        .Markierung = "1:3-78 2:1-4"}},
      {{.Name = "Ctrl-K x: Warnung 12, nichts gezeigt, markiert wird trotzdem",
        .Vorher = {"abcdef"},
        .Tasten = "<Ctrl-K>x",
        .Nachher = {{"abcdef"}},
        .Klingeln = 1,
        .Fehlernummer = 12,
        .Markierung = ""}},
      {{.Name = "Ctrl-K x, dann markiert vom Anker aus",
        .Vorher = {"abcdef"},
        .Tasten = "<Right><Ctrl-K>x<Right*2>C",
        .Cursor = {1, 4, 1},
        .Hilfe = true,
        .Klingeln = 1},
       {{"bcd"}}},
      {{.Name = "Ctrl-K Enter",
        .Vorher = {"abc", "def"},
        .Tasten = "<Ctrl-K><Enter><Right>C",
        .Nachher = {{"abc", "def"}},
        .Klingeln = 1},
       {{"ab"}}},
      {{.Name = "Ctrl-K Bild runter",
        .Vorher = {"abc", "def"},
        .Tasten = "<Ctrl-K><PgDn><Right>C",
        .Nachher = {{"abc", "def"}},
        .Cursor = {1, 2, 1},
        .Klingeln = 1},
       {{"ab"}}},
      {{.Name = "Ctrl-K Entf",
        .Vorher = {"abc", "def"},
        .Tasten = "<Ctrl-K><Del><Right>C",
        .Nachher = {{"abc", "def"}},
        .Klingeln = 1},
       {{"ab"}}},
      {{.Name = "Bild hoch, Ctrl-Bild runter, Zeichen beim Markieren: Warnung 12",
        .Vorher = {"abcdef", "ghi"},
        .Tasten = "<Right><Ctrl-K><Right><PgUp><Ctrl-PgDn>q<Ctrl-PgUp><Right>C",
        .Nachher = {{"abcdef", "ghi"}},
        .Cursor = {1, 4, 1},
        .Klingeln = 4},
       {{"bcd"}}},
      {{.Name = "F1=HELP erst nach dem Ende des Blockbefehls",
        .Vorher = {"abc"},
        .Tasten = "<Ctrl-K><Right><PgDn><Esc>",
        .Nachher = {{"abc"}},
        .Cursor = {1, 2, 1},
        .Hilfe = true,
        .Markierung = ""}},
      {{.Name = "F1=HELP bis zur naechsten Taste",
        .Vorher = {"abc"},
        .Tasten = "<Ctrl-K><Right><PgDn><Esc><Right>",
        .Hilfe = false}},
  };
  for (const BlockFall& f : faelle) {
    Pruefen(f);
  }
}

// Bytes one line of n characters takes from the memory service.
std::size_t Zeilenkosten(int n) {
  // The cost is measured rather than calculated, so the memory limits below follow any change in
  // how a line is stored.
  const std::size_t vorher = platform::SpeicherBelegt();
  text::TextZeile* z = nullptr;
  text::ZeileAnlegen(z, X(n).c_str());
  // Taken before the line is freed, as the difference would otherwise miss its cost. Freeing it
  // afterwards keeps the measurement from using up memory itself.
  const std::size_t kosten = platform::SpeicherBelegt() - vorher;
  text::ListeFreigeben(z);
  return kosten;
}

// Nine lines "1111...", "2222...", ... of 900 characters, and "ziel".
std::vector<std::string> NeunUndZiel() {
  std::vector<std::string> t;
  // A different digit in each line lets the tests see which line a copy came from, and so notice
  // gaps or a wrong order.
  for (char c = '1'; c <= '9'; ++c) {
    t.push_back(X(900, c));
  }
  t.push_back("ziel");
  return t;
}

TEST(Block, EinfuegenBeiSpeichermangelEndetMitWarnung0) {
  const std::vector<std::string> vorher = NeunUndZiel();
  const std::size_t zeile = Zeilenkosten(900);
  // The block store gets the nine long lines and "z"; then memory is cut
  // down so that only two or three copies fit above the reserve.
  bool gekuerzt = false;
  const testhilfe::Ergebnis e = testhilfe::Ausfuehren(
      {.Name = "Speichermangel beim Einfuegen",
       .Vorher = vorher,
       .Tasten = "<Ctrl-K><Down*9>C<Ctrl-K>C"},
      [&](const testhilfe::Schnappschuss&) {
        // The cut waits until the store exists, so that copying itself is not short of memory. It
        // happens once, because a limit set anew from the memory in use would grow with every
        // inserted line.
        if (!gekuerzt && editor::EditorZustand.Ablage != nullptr) {
          // Beyond the reserve there is room for two and a half long lines, plus a line of four
          // characters for the split-off "ziel".
          platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 10000 + 2 * zeile +
                                         zeile / 2 + Zeilenkosten(4));
          gekuerzt = true;
        }
      });
  const testhilfe::Schnappschuss& s = e.Ende;
  EXPECT_EQ(s.Klingeln, 1);
  EXPECT_EQ(s.Fehlernummer, 0);
  // Unlike warning 12, this one leaves no help hint in the status line.
  EXPECT_EQ(s.StatusZeile().find("F1=HELP"), std::string::npos);
  // The text: the nine lines, the split "ziel" around the copies made.
  ASSERT_GE(s.Zeilen.size(), vorher.size() + 2);
  // The ten original lines count as eleven once "ziel" is split, and the rest are copies: 13 lines
  // mean two. The assertion above keeps this unsigned subtraction from wrapping.
  const std::size_t kopien = s.Zeilen.size() - vorher.size() - 1;
  EXPECT_GE(kopien, 1u);
  EXPECT_LT(kopien, 10u) << "die Ablage hat zehn Zeilen, nicht alle passten";
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(s.Zeilen[i], vorher[i]);
  }
  // The left half of the split is empty because the cursor stood in column 1. The copies follow
  // from index 10.
  EXPECT_EQ(s.Zeilen[9], "");
  for (std::size_t k = 0; k < kopien; ++k) {
    // Insertion keeps the order of the store and stops at the first line that does not fit, so the
    // copies match the first originals without a gap.
    EXPECT_EQ(s.Zeilen[10 + k], vorher[k]) << "Kopie " << k + 1;
  }
  EXPECT_EQ(s.Zeilen.back(), "ziel");
  EXPECT_EQ(s.ZeilenNr, 10u);
  EXPECT_EQ(s.Spalte, 1);
}

// Here memory is short from the start. Copying keeps the first and last line of the block and as
// many middle ones as fit, and gives no warning, whereas insertion stops with one.
TEST(Block, KopierenBeiSpeichermangelLaesstMittlereZeilenAus) {
  const std::vector<std::string> vorher = NeunUndZiel();
  const std::size_t zeile = Zeilenkosten(900);
  std::vector<std::string> ablage;
  bool genommen = false;
  const testhilfe::Ergebnis e =
      testhilfe::Ausfuehren({.Name = "Speichermangel beim Kopieren",
                             .Vorher = vorher,
                             .Tasten = "<Right*4><Ctrl-K><Down*9>C",
                             .FreierSpeicher = 10000 + 3 * zeile + zeile / 2},
                            [&](const testhilfe::Schnappschuss&) {
                              // The store is read in the same run that yields the final state,
                              // while the session still holds it. The flag keeps later snapshots
                              // from overwriting the copy.
                              if (testhilfe::SkriptZuEnde() && !genommen) {
                                ablage = AblageLesen();
                                genommen = true;
                              }
                            });
  EXPECT_EQ(e.Ende.Klingeln, 0) << "still";
  EXPECT_EQ(e.Ende.Zeilen, vorher);
  ASSERT_GE(ablage.size(), 3u);
  EXPECT_LT(ablage.size(), 10u) << "es fehlen mittlere Zeilen";
  // Four steps right put the anchor in column 5, so 896 of the 900 characters are copied. The
  // cursor ends just behind "ziel", which is therefore taken whole.
  EXPECT_EQ(ablage.front(), X(896, '1'));
  EXPECT_EQ(ablage.back(), "ziel");
  // Leaves out the first and last line, checked above. At least three lines are assured, so one or
  // more middle lines are compared; they must be the earliest ones in order, which means the later
  // ones are missing.
  for (std::size_t k = 1; k + 1 < ablage.size(); ++k) {
    EXPECT_EQ(ablage[k], vorher[k]) << "mittlere Zeile " << k;
  }
}

}  // namespace
