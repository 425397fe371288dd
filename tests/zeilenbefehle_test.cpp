// Enter, Del, Backspace and Ctrl-Y in the running editor.
#include "editor/zeilenbefehle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hilfe/szenario.h"
#include "platform/tastendecoder.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;
using testhilfe::Pruefen;

// The key name n times, in groups the key language allows.
std::string Mal(const std::string& taste, int n) {
  // An n of zero or less leaves the loop unentered and gives an empty script, so the keys around
  // it stand alone.
  std::string s;
  // Each pass takes up to 255 presses off n. For n = 999 the groups are 255, 255, 255 and 234,
  // after which n is -21 and the loop ends.
  for (; n > 0; n -= 255) {
    s += "<" + taste + "*" + std::to_string(n < 255 ? n : 255) + ">";
  }
  return s;
}

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string X(int n, char c = 'x') {
  return std::string(static_cast<std::size_t>(n), c);
}

// The keys of text pasted in brackets, as the key decoder gives them, in
// the key language.
std::string Eingefuegt(const std::string& text) {
  // ESC [200~ and ESC [201~ are the terminal's marks around pasted text. Without them the decoder
  // would see typed keys, and the line breaks in text would be ordinary Enters.
  const std::string bytes = "\033[200~" + text + "\033[201~";
  platform::TastenDecoder d;
  platform::TastenDecoder::Ausgabe aus;
  // Both decoder calls write into the same aus, so whatever the timeout still hands out is turned
  // into script text together with the rest.
  d.Eingeben(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), aus);
  d.Zeitablauf(aus);
  std::string skript;
  for (std::size_t i = 0; i < aus.Bytes.size(); ++i) {
    // A 0 byte announces a key of two bytes, and ++i consumes the second one here. The bytes 0, 72
    // become <0:72>, while a plain 65 becomes <#65>. A 0 at the very end has no partner and goes
    // out as <#0>.
    if (aus.Bytes[i] == 0 && i + 1 < aus.Bytes.size()) {
      skript += "<0:" + std::to_string(aus.Bytes[++i]) + ">";
    } else {
      skript += "<#" + std::to_string(aus.Bytes[i]) + ">";
    }
  }
  return skript;
}

// Lines "Zeile 1" to "Zeile n".
std::vector<std::string> Nummeriert(int n) {
  std::vector<std::string> z;
  // Counting from 1 makes the number in the text equal to the line number before the test's keys
  // run, so an expected row such as "Zeile 11" tells directly which line is shown there.
  for (int i = 1; i <= n; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  return z;
}

TEST(Enter, TeiltDieZeileUndUebernimmtDenEinzug) {
  // Cursor gives line number, column and window row. A script starts in column 1 unless Spalte
  // says otherwise, so n times Right ends in column n + 1: eight presses reach the d of "    abc
  // def" in column 9, eight characters stay above, and the rest moves down behind the four blanks
  // of the indentation. In column 30 of a ten-character line the upper part is filled with 19
  // blanks to 29 characters, which is why End then finds column 30.
  const Fall faelle[] = {
      {.Name = "in Spalte 1 rueckt die ganze Zeile nach unten",
       .Vorher = {"abc", "def"},
       .Tasten = "<Enter>",
       .Nachher = {{"", "abc", "def"}},
       .Cursor = {2, 1, 2}},
      {.Name = "auf dem d von ····abc·def",
       .Vorher = {"    abc def"},
       .Tasten = Mal("Right", 8) + "<Enter>",
       .Nachher = {{"    abc ", "    def"}},
       .Cursor = {2, 5, 2}},
      {.Name = "hinter dem Ende von ··abc",
       .Vorher = {"  abc"},
       .Tasten = "<End><Enter>",
       .Nachher = {{"  abc", "  "}},
       .Cursor = {2, 3, 2}},
      {.Name = "in Spalte 30 einer Zeile von 10 Zeichen",
       .Vorher = {"abcdefghij"},
       .Tasten = Mal("Right", 29) + "<Enter>",
       .Nachher = {{"abcdefghij" + X(19, ' '), ""}},
       .Cursor = {2, 1, 2}},
      {.Name = "Ende findet danach Spalte 30",
       .Vorher = {"abcdefghij"},
       .Tasten = Mal("Right", 29) + "<Enter><Up><End>",
       .Cursor = {1, 30, 1}},
      {.Name = "im Einzug bleibt der Cursor stehen",
       .Vorher = {"    abc"},
       .Tasten = "<Right*2><Enter>",
       .Nachher = {{"  ", "    abc"}},
       .Cursor = {2, 3, 2}},
      {.Name = "Blanks am Zeilenende zaehlen nicht",
       .Vorher = {"ab   ", "z"},
       .Tasten = "<Right><Enter>",
       .Nachher = {{"a", "b", "z"}},
       .Cursor = {2, 1, 2}},
      {.Name = "in der letzten Zeile wird sie die vorletzte",
       .Vorher = {"a", "bc"},
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<Right><Enter>",
       .Nachher = {{"a", "b", "c"}},
       .Cursor = {3, 1, 3}},
      {.Name = "in Spalte 1000 einer Zeile von 1000 Zeichen",
       .Vorher = {X(1000)},
       .Tasten = Mal("Right", 999) + "<Enter>",
       .Nachher = {{X(999), "x"}},
       .Cursor = {2, 1, 2},
       .Versatz = 0},
  };
  // Each case brings its own text and keys, and a field it leaves out takes the default of Fall. A
  // case can therefore be added or moved without regard to its neighbours.
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

// A line break of pasted text splits the line as it stands, without the
// indentation of the line above: the text comes out as it was pasted.
TEST(Enter, EingefuegterTextKommtWieEingefuegt) {
  // For the input limit, F2 in column 5 sets it to 5: of "abcdefg" the first five characters go
  // in, f and g ring once each, and the break still opens a new line for "xy". In overwrite mode X
  // replaces the b, the break moves the c down, and Y replaces it there, so neither letter is
  // left. CR LF counts as one break, hence four lines from three pairs. The last case shows that
  // the suppressed indentation ends with the paste.
  const Fall faelle[] = {
      {.Name = "eingerueckte Zeilen behalten ihren Einzug",
       .Vorher = {""},
       .Tasten = Eingefuegt("  eins\n  zwei\n  drei"),
       .Nachher = {{"  eins", "  zwei", "  drei"}},
       .Cursor = {3, 7, 3}},
      {.Name = "CR LF, leere Zeilen, tieferer Einzug",
       .Vorher = {""},
       .Tasten = Eingefuegt("  a\r\n\r\n    b\r\n"),
       .Nachher = {{"  a", "", "    b", ""}},
       .Cursor = {4, 1, 4}},
      {.Name = "mitten in einer eingerueckten Zeile",
       .Vorher = {"    xy"},
       .Spalte = 6,
       .Tasten = Eingefuegt("1\n2"),
       .Nachher = {{"    x1", "2y"}},
       .Cursor = {2, 2, 2}},
      {.Name = "Blanks hinter dem Cursor bleiben hinter dem Eingefuegten",
       .Vorher = {"ab  cd"},
       .Spalte = 3,
       .Tasten = Eingefuegt("X\nY"),
       .Nachher = {{"abX", "Y  cd"}},
       .Cursor = {2, 2, 2}},
      {.Name = "die Eingabegrenze gilt weiter",
       .Vorher = {""},
       .Tasten = "<Right*4><F2><Left*4>" + Eingefuegt("abcdefg\nxy"),
       .Nachher = {{"abcde", "xy"}},
       .Cursor = {2, 3, 2},
       .Eingabegrenze = 5,
       .Klingeln = 2},
      {.Name = "im Ueberschreibmodus",
       .Vorher = {"  abc"},
       .Spalte = 4,
       .Tasten = Eingefuegt("X\nY"),
       .Nachher = {{"  aX", "Y"}},
       .Cursor = {2, 2, 2},
       .EinfuegenAus = true},
      {.Name = "Paste-Enter im Skript",
       .Vorher = {"  a"},
       .Tasten = "<End><Paste-Enter>b",
       .Nachher = {{"  a", "b"}},
       .Cursor = {2, 2, 2}},
      {.Name = "ein getipptes Enter danach zieht wieder ein",
       .Vorher = {"  a"},
       .Tasten = "<End>" + Eingefuegt("x\n") + "<Up><End><Enter>b",
       .Nachher = {{"  ax", "  b", ""}},
       .Cursor = {2, 4, 2}},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

TEST(Enter, InDerLetztenFensterreiheRolltDasFenster) {
  Pruefen({.Name = "Enter in Reihe 22",
           .Vorher = Nummeriert(30),
           .BildZeile = 22,
           .ZeilenNr = 22,
           .Tasten = "<End><Enter>x",
           .Cursor = {23, 2, 22},
           .Reihen = {{1, "Zeile 2"}, {21, "Zeile 22"}, {22, "x"}}});
}

TEST(Enter, PruefungDerSpalteBeendetDasProgramm) {
  // The block runs in a child process, since the call under test ends the program; the editor
  // state set here does not reach the other tests. The state is built by hand because it puts the
  // column two beyond the line limit without going through the keys. Exit code 1 and the message
  // on the error output must both match.
  EXPECT_EXIT(
      {
        testhilfe::Vorbereiten({});
        editor::EditorZustandTyp& z = editor::EditorZustand;
        text::ZeileAnlegen(z.ErsteZeile, "abc");
        z.AktZeile = z.ErsteZeile;
        z.Hoehe = 22;
        z.Spalte = editor::ZeilenGrenze + 2;
        editor::ZeileEinfuegen();
      },
      ::testing::ExitedWithCode(1), "FEHLER: ZeileEinfuegen");
}

TEST(Del, LoeschtOderVerbindet) {
  // Behind the last visible character Del joins the next line, whose leading blanks are dropped,
  // after filling up to the cursor: "abc" in column 6 gets two blanks, and "   def" follows as
  // "def". The limit cases sit on both sides of 1000 characters: 600 + 400 fits, 600 + 401 does
  // not, and 401 with a leading blank counts as 400. Filling counts too, so column 801 means 800
  // characters and leaves room for exactly 200.
  const Fall faelle[] = {
      {.Name = "ein Zeichen, der Cursor bleibt",
       .Vorher = {"abcdef"},
       .Tasten = "<Right*2><Del>",
       .Nachher = {{"abdef"}},
       .Cursor = {1, 3, 1}},
      {.Name = "auf einem Blank am Zeilenende verbindet",
       .Vorher = {"abc  ", "def"},
       .Tasten = "<Right*3><Del>",
       .Nachher = {{"abcdef"}},
       .Cursor = {1, 4, 1}},
      {.Name = "hinter dem Ende von abc in Spalte 6",
       .Vorher = {"abc", "   def", "ghi"},
       .Tasten = "<Right*5><Del>",
       .Nachher = {{"abc  def", "ghi"}},
       .Cursor = {1, 6, 1},
       .Klingeln = 0},
      {.Name = "am Ende der letzten Zeile: Warnung 4",
       .Vorher = {"abc", "def"},
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<End><Del>",
       .Nachher = {{"abc", "def"}},
       .Cursor = {2, 4, 2},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 4},
      {.Name = "eine leere Folgezeile verschwindet",
       .Vorher = {"abc", "", "def"},
       .Tasten = "<End><Del>",
       .Nachher = {{"abc", "def"}}},
      {.Name = "600 und 400 Zeichen ergeben 1000",
       .Vorher = {X(600), X(400, 'y')},
       .Tasten = Mal("Right", 600) + "<Del>",
       .Nachher = {{X(600) + X(400, 'y')}},
       .Klingeln = 0},
      {.Name = "600 und 401 Zeichen passen nicht",
       .Vorher = {X(600), X(401, 'y')},
       .Tasten = Mal("Right", 600) + "<Del>",
       .Nachher = {{X(600), X(401, 'y')}},
       .Cursor = {1, 601, 1},
       .Hilfe = true,
       .Fehlernummer = 4},
      {.Name = "401 Zeichen mit einem Blank vorn passen",
       .Vorher = {X(600), " " + X(400, 'y')},
       .Tasten = Mal("Right", 600) + "<Del>",
       .Nachher = {{X(600) + X(400, 'y')}},
       .Klingeln = 0},
      {.Name = "aufgefuellt bis Spalte 800 und 200 Zeichen ergeben 1000",
       .Vorher = {"abc", X(200, 'y')},
       .Tasten = Mal("Right", 800) + "<Del>",
       .Nachher = {{"abc" + X(797, ' ') + X(200, 'y')}},
       .Cursor = {1, 801, 1},
       .Klingeln = 0},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

// Whether the join fits is decided from the line as the user sees it, not
// from the stored record.
TEST(Del, VerbindenEntscheidetDieZeileWieSieDerBenutzerSieht) {
  // Enter in column 1000 stores "abc" filled up to 999 characters. Counted from that record,
  // "hello" would give 1004 and be refused; counted as seen, it is 3 + 5 = 8 and fits. In column
  // 802 the filling alone makes 801 characters, and 200 more exceed the limit by one. The third
  // case moves down after the warning, so that blanks left in the edited line would show up in the
  // stored text.
  const Fall faelle[] = {
      {.Name = "gespeicherte Blanks am Ende verhindern das Verbinden nicht",
       .Vorher = {"abc"},
       .Tasten = Mal("Right", 999) + "<Enter>hello<Up><Home><Right*3><Del>",
       .Nachher = {{"abchello"}},
       .Cursor = {1, 4, 1},
       .Hilfe = false,
       .Klingeln = 0},
      {.Name = "weit rechts: nichts wird aufgefuellt, Warnung 4",
       .Vorher = {"abc", X(200, 'y')},
       .Tasten = Mal("Right", 801) + "<Del>",
       .Nachher = {{"abc", X(200, 'y')}},
       .Cursor = {1, 802, 1},
       .Hilfe = true,
       .Klingeln = 1,
       .Fehlernummer = 4},
      {.Name = "nach der Warnung ist auch die gespeicherte Zeile nicht aufgefuellt",
       .Vorher = {"abc", X(200, 'y')},
       .Tasten = Mal("Right", 801) + "<Del><Down>",
       .Nachher = {{"abc", X(200, 'y')}}},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

TEST(Backspace, LoeschtLinksOderReichtInDieVorigeZeile) {
  const Fall faelle[] = {
      {.Name = "in Spalte 5 von abcdef",
       .Vorher = {"abcdef"},
       .Tasten = "<Right*4><BS>",
       .Nachher = {{"abcef"}},
       .Cursor = {1, 4, 1}},
      {.Name = "hinter dem Ende nur nach links",
       .Vorher = {"abc"},
       .Tasten = "<Right*5><BS>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 5, 1}},
      {.Name = "ein Blank am Ende wird geloescht wie jedes Zeichen",
       .Vorher = {"ab "},
       .Tasten = "<Right*3><BS>",
       .Nachher = {{"ab"}},
       .Cursor = {1, 3, 1}},
      {.Name = "unter abc: das c geht, def bleibt",
       .Vorher = {"abc", "def"},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"ab", "def"}},
       .Cursor = {1, 3, 1}},
      {.Name = "unter abc·: die Zeilen werden eins",
       .Vorher = {"abc ", "def"},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"abcdef"}},
       .Cursor = {1, 4, 1}},
      {.Name = "···def unter einer leeren Zeile",
       .Vorher = {"", "   def", "ghi"},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"def", "ghi"}},
       .Cursor = {1, 1, 1}},
      {.Name = "leere Zeile unter abc geht, die Zeile danach bleibt",
       .Vorher = {"abc", "", "xyz"},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"ab", "xyz"}},
       .Cursor = {1, 3, 1}},
      {.Name = "leere Zeile unter leerer Zeile",
       .Vorher = {"", "", "xyz"},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"", "xyz"}},
       .Cursor = {1, 1, 1}},
      {.Name = "leere letzte Zeile unter abc",
       .Vorher = {"abc", ""},
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{"ab", ""}},
       .Cursor = {1, 3, 1}},
      {.Name = "Spalte 1 der ersten Zeile: nichts, kein Klingeln",
       .Vorher = {"abc"},
       .Tasten = "<BS>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 1, 1},
       .Klingeln = 0},
      {.Name = "unter einer Zeile laenger als die Eingabegrenze: nichts",
       .Vorher = {X(79), "def"},
       .BildZeile = 2,
       .ZeilenNr = 2,
       .Tasten = "<BS>",
       .Nachher = {{X(79), "def"}},
       .Cursor = {2, 1, 2},
       .Klingeln = 0},
      {.Name = "ueber leere Zeilen am Anfang des Textes",
       .Vorher = {"", "", "abc"},
       .ZeilenNr = 3,
       .Tasten = "<BS*3>",
       .Nachher = {{"abc"}},
       .Cursor = {1, 1, 1},
       .Klingeln = 0},
      {.Name = "ueber leere Zeilen am Ende des Textes",
       .Vorher = {"abc", "", "", ""},
       .ZeilenNr = 4,
       .Tasten = "<BS*3>",
       .Nachher = {{"ab", ""}},
       .Cursor = {1, 3, 1},
       .Klingeln = 0},
      {.Name = "in der ersten Fensterreihe rollt das Fenster",
       .Vorher = Nummeriert(30),
       .BildZeile = 1,
       .ZeilenNr = 10,
       .Tasten = "<BS>",
       .Cursor = {9, 7, 1},
       .Reihen = {{1, "Zeile"}, {2, "Zeile 10"}}},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

// Home is needed after F2 because Backspace reaches the line above only from column 1. The blank
// behind the 500 characters is gone afterwards although the join is refused, and the cursor stays
// above, in column 501, instead of returning to the second line.
TEST(Backspace, VerbindenZuLangGibtWarnung4) {
  // The limit goes up to 999 with F2, so that the 501 characters above are
  // within it; 500 and 600 characters do not fit into one line.
  Pruefen({.Name = "500 Zeichen und ein Blank ueber 600 Zeichen",
           .Vorher = {X(500) + " ", X(600, 'y')},
           .ZeilenNr = 2,
           .Tasten = Mal("Right", 998) + "<F2><Home><BS>",
           .Nachher = {{X(500), X(600, 'y')}},
           .Cursor = {1, 501, 1},
           .Eingabegrenze = 999,
           .Hilfe = true,
           .Fehlernummer = 4});
}

TEST(StrgY, EntferntDieZeile) {
  const Fall faelle[] = {
      {.Name = "die einzige Zeile",
       .Vorher = {"abc"},
       .Tasten = "<Ctrl-Y>",
       .Nachher = {{""}},
       .Cursor = {1, 1, 1}},
      {.Name = "die letzte Zeile eines laengeren Textes",
       .Vorher = {"a", "b", "c"},
       .BildZeile = 3,
       .ZeilenNr = 3,
       .Tasten = "<Ctrl-Y>",
       .Nachher = {{"a", "b", ""}},
       .Cursor = {3, 1, 3}},
      {.Name = "die erste Zeile; die Spalte bleibt",
       .Vorher = {"abcdef", "b"},
       .Tasten = "<Right*4><Ctrl-Y>",
       .Nachher = {{"b"}},
       .Cursor = {1, 5, 1}},
      {.Name = "ungespeicherte Eingaben gehen mit",
       .Vorher = {"a", "b"},
       .Tasten = "xyz<Ctrl-Y>",
       .Nachher = {{"b"}}},
      {.Name = "in der Mitte; die Zeilen darunter ruecken nach",
       .Vorher = Nummeriert(30),
       .BildZeile = 5,
       .ZeilenNr = 10,
       .Tasten = "<Ctrl-Y>",
       .Cursor = {10, 1, 5},
       .Reihen = {{1, "Zeile 6"}, {4, "Zeile 9"}, {5, "Zeile 11"}, {22, "Zeile 28"}}},
  };
  for (const Fall& f : faelle) {
    Pruefen(f);
  }
}

}  // namespace
