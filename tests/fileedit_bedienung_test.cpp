// kavor-edit's undo and redo, find and replace on the headless screen: the
// text, the mark of unsaved changes, the bell and the status row after each
// step of a key script.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fileedit_lauf.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Oben;
using fileedit_lauf::Zeigt;
using testhilfe::Schnappschuss;

// What one checkpoint <?> must show; a field left empty is not checked.
struct Stand {
  // Compared at every checkpoint, so an empty list means a text without lines, not a skipped
  // check. The strings are code page 437, one byte per character.
  std::vector<std::string> Zeilen;
  std::optional<bool> Marke;           // " * " after the name in the frame
  std::optional<std::string> Meldung;  // the start of the status row (UTF-8)
  // Row, then first and last column, both included: 2:3-7 is five characters in row 2. An empty
  // string demands that nothing is marked, whereas nullopt skips the check.
  std::optional<std::string> Markierung;
  std::uint16_t Spalte = 0;    // 0: not checked
  std::uint32_t ZeilenNr = 0;  // 0: not checked
};

struct Fall {
  const char* Name;
  std::string Datei;  // the file's bytes
  std::string Tasten;
  std::vector<Stand> Halte;  // one per <?>
  int Klingeln = 0;          // bells during the whole run
};

bool Markiert(const Schnappschuss& s) {
  return Oben(s).find(" * ") != std::string::npos;
}

std::string Statusbeginn(const Schnappschuss& s, std::size_t n) {
  return s.StatusZeile().substr(0, n);
}

void Pruefen(const Fall& f) {
  SCOPED_TRACE(f.Name);
  testhilfe::Ordner o;
  o.Schreiben("f.txt", f.Datei);
  // Esc, and N for the question when changes are unsaved.
  const Lauf l = Ausfuehren(o.Pfad("f.txt"), f.Tasten + "<Esc>n");
  // Has to stop here when the counts differ, since the loop uses one index for both lists. ASSERT
  // leaves only Pruefen, and the caller goes on with its next case.
  ASSERT_EQ(l.Halte.size(), f.Halte.size());
  for (std::size_t i = 0; i < f.Halte.size(); ++i) {
    SCOPED_TRACE("Halt " + std::to_string(i));
    const Schnappschuss& s = l.Halte[i];
    const Stand& e = f.Halte[i];
    EXPECT_EQ(s.Zeilen, e.Zeilen);
    if (e.Marke) {
      EXPECT_EQ(Markiert(s), *e.Marke) << Oben(s);
    }
    if (e.Meldung) {
      // The length must be taken after the conversion: ü is two bytes in UTF-8 but one in code
      // page 437, so the length of Meldung itself would cut too much out of the row.
      const std::string m = fileedit::Cp437Text(*e.Meldung);
      EXPECT_EQ(Statusbeginn(s, m.size()), m) << s.StatusZeile();
    }
    if (e.Markierung) {
      EXPECT_EQ(s.Markierung(), *e.Markierung);
    }
    if (e.Spalte != 0) {
      EXPECT_EQ(s.Spalte, e.Spalte);
    }
    if (e.ZeilenNr != 0) {
      EXPECT_EQ(s.ZeilenNr, e.ZeilenNr);
    }
  }
  // Counted over the whole run, including the closing Esc and n; a table entry without Klingeln
  // thus demands that no bell rings.
  EXPECT_EQ(l.Klingeln, f.Klingeln);
}

// Characters typed in a row are one step: one F9 takes back xy. A cursor key or saving ends the
// step. The mark follows the saved text, not the number of steps: after x, F10, y the first F9
// reaches the saved xabc and clears the mark, the second goes back past it and sets it again. A
// new edit drops what could be redone.
const Fall Rueckgaengig[] = {
    {.Name = "Tippen zurueck und wieder vor",
     .Datei = "abc\n",
     .Tasten = "xy<?><F9><?><Alt-F9><?>",
     .Halte = {{{"xyabc"}, true}, {{"abc"}, false}, {{"xyabc"}, true}}},
    {.Name = "Strg-Y",
     .Datei = "abc\ndef\n",
     .Tasten = "<Ctrl-Y><?><F9><?><Alt-F9><?>",
     .Halte = {{{"def"}, true}, {{"abc", "def"}, false}, {{"def"}, true}}},
    {.Name = "F8",
     .Datei = "aaa bbb ccc ddd\n",
     .Tasten = "<Right*8><F2><Home><F8><?><F9><?><Alt-F9><?>",
     .Halte = {{{"aaa  bbb ", "ccc ddd ", ""}, true},
               {{"aaa bbb ccc ddd"}, false},
               {{"aaa  bbb ", "ccc ddd ", ""}, true}}},
    {.Name = "Zurueck ueber den gespeicherten Stand",
     .Datei = "abc\n",
     .Tasten = "x<F10>y<?><F9><?><F9><?><Alt-F9><?>",
     .Halte = {{{"xyabc"}, true}, {{"xabc"}, false}, {{"abc"}, true}, {{"xabc"}, false}}},
    {.Name = "Nichts zurueck",
     .Datei = "abc\n",
     .Tasten = "<F9><?>",
     .Halte = {{{"abc"}, false, "Zeile/Spalte"}},
     .Klingeln = 1},
    {.Name = "Ueber das aelteste und das neueste hinaus",
     .Datei = "abc\n",
     .Tasten = "x<F9><F9><?><Alt-F9><Alt-F9><?>",
     .Halte = {{{"abc"}, false}, {{"xabc"}, true}},
     .Klingeln = 2},
    {.Name = "Neue Aenderung verwirft das Wiederholbare",
     .Datei = "abc\n",
     .Tasten = "x<F9>y<Alt-F9><?>",
     .Halte = {{{"yabc"}, true}},
     .Klingeln = 1},
    {.Name = "Strg-Q W wiederholt, gross und klein",
     .Datei = "abc\n",
     .Tasten = "x<Home>y<F9><F9><Ctrl-Q>w<?><Ctrl-Q>W<?>",
     .Halte = {{{"xabc"}, true}, {{"yxabc"}, true}}},
    {.Name = "Strg-Q mit anderer Taste klingelt",
     .Datei = "abc\n",
     .Tasten = "<Ctrl-Q>x<?><Ctrl-Q><Right><?>",
     .Halte = {{{"abc"}, false}, {{"abc"}, false, {}, {}, 1}},
     .Klingeln = 2},
};

// The last case shows that Ctrl-Q swallows a second key it does not know: after Right the cursor
// is still in column 1.
TEST(Rueckgaengig, Faelle) {
  for (const Fall& f : Rueckgaengig) {
    Pruefen(f);
  }
}

// Esc asks nothing once undo has brought the saved text back.
TEST(Rueckgaengig, EscOhneFrageNachRueckgaengigBisZumGespeicherten) {
  testhilfe::Ordner o;
  o.Schreiben("f.txt", "abc\n");
  const Lauf l = Ausfuehren(o.Pfad("f.txt"), "xy<Left>z<F9><F9><Esc>");
  EXPECT_TRUE(l.ZuEnde);
  // Seven keys, seven waits: x, y, Left, z, F9, F9, Esc. A question would need one more wait for
  // its answer. Left splits the typing into two steps, hence the two F9.
  EXPECT_EQ(l.Wartepunkte, 7) << "no question asked";
  EXPECT_EQ(o.Lesen("f.txt"), "abc\n");
}

// "grüße" in code page 437, as typed.
const std::string Gruesse =
    "gr\x81\xE1"
    "e";
// The bytes on disk, in UTF-8. The literal is broken before E and e because a hex escape takes in
// every hex digit that follows it.
const std::string Datei =
    "abc\nx GR\xC3\x9C\xC3\x9F"
    "E x gr\xC3\xBC\xC3\x9F"
    "e\n";
// The same lines as the editor holds them. With one byte per character, the columns of row 2 can
// be counted here: x stands in 1 and 9, the two spellings of the word in 3-7 and 11-15.
const std::vector<std::string> Text = {"abc",
                                       "x GR\x9A\xE1"
                                       "E x gr\x81\xE1"
                                       "e"};

// The search ignores case, for ü and Ü too, and puts the cursor on the first character of the
// match. From 2:3, F6 goes to 2:11, then wraps to 2:3 with a message. Where zz is typed but given
// up with Esc, F6 still looks for x and goes from column 1 to 9.
const Fall Suchen[] = {
    {.Name = "F5 mit Umlaut im anderen Fall, markiert bis zur naechsten Taste",
     .Datei = Datei,
     .Tasten = "<F5>" + Gruesse + "<Enter><?><Right><?>",
     .Halte = {{Text, false, "Zeile/Spalte/Eingabegrenze:2/3/", "2:3-7", 3},
               {Text, false, {}, "", 4}}},
    {.Name = "F6 weiter und ueber das Ende hinweg",
     .Datei = Datei,
     .Tasten = "<F5>" + Gruesse + "<Enter><F6><?><F6><?><F6><?>",
     .Halte = {{Text, {}, "Zeile/Spalte/Eingabegrenze:2/11/", "2:11-15", 11},
               {Text, {}, "vom Anfang an gesucht", "2:3-7", 3},
               {Text, {}, "Zeile/Spalte", "2:11-15", 11}}},
    {.Name = "Nicht gefunden",
     .Datei = Datei,
     .Tasten = "<F5>zz<Enter><?>",
     .Halte = {{Text, {}, "nicht gefunden", "", 1}},
     .Klingeln = 1},
    {.Name = "F6 ohne Suchtext fragt wie F5",
     .Datei = Datei,
     .Tasten = "<F6>x<Enter><?>",
     .Halte = {{Text, {}, {}, "2:1-1", 1}}},
    {.Name = "F5 bietet den letzten Text an; Rueck und Esc",
     .Datei = Datei,
     .Tasten = "<F5>ab<Enter><F5><BS><BS>x<Enter><?><F5>zz<Esc><F6><?>",
     .Halte = {{Text, {}, {}, "2:1-1", 1}, {Text, {}, {}, "2:9-9", 9}}},
    {.Name = "Strg-Q F",
     .Datei = Datei,
     .Tasten = "<Ctrl-Q>f" + Gruesse + "<Enter><?>",
     .Halte = {{Text, {}, {}, "2:3-7", 3}}},
};

TEST(Suchen, Faelle) {
  for (const Fall& f : Suchen) {
    Pruefen(f);
  }
}

// x stands in columns 3, 7 and 11, so a search for it meets three matches.
const std::string Zeile = "a x b x c x\n";

// Matches never reached are not counted: after J and Esc the message says 1 and 0, though two were
// left. A replacement equal to the match makes no undo step, so F9 afterwards rings. A line may
// hold 1000 characters: x and 997 a are 998, and yyyy for x would make 1001, so that match is
// skipped with a bell.
const Fall Ersetzen[] = {
    {.Name = "Frage auf der Statuszeile, der Fund markiert",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>x<Enter>yy<Enter><?><Esc><?>",
     .Halte = {{{"a x b x c x"}, false, "Ersetzen? (J)a (N)ein (A)lle (Esc)", "1:3-3"},
               {{"a x b x c x"}, false, "0 ersetzt, 0 übersprungen", ""}}},
    {.Name = "J N J",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>x<Enter>yy<Enter>jnj<?>",
     .Halte = {{{"a yy b x c yy"}, true, "2 ersetzt, 1 übersprungen"}}},
    {.Name = "J N N",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>x<Enter>yy<Enter>jnn<?>",
     .Halte = {{{"a yy b x c x"}, true, "1 ersetzt, 2 übersprungen"}}},
    {.Name = "J und Esc",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>x<Enter>yy<Enter>j<Esc><?>",
     .Halte = {{{"a yy b x c x"}, true, "1 ersetzt, 0 übersprungen"}}},
    {.Name = "N und A",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>X<Enter>yy<Enter>na<?>",
     .Halte = {{{"a x b yy c yy"}, true, "2 ersetzt, 1 übersprungen"}}},
    {.Name = "Alle als ein Schritt zurueck und vor",
     .Datei = Zeile + "x\n",
     .Tasten = "<Alt-F5>x<Enter>yy<Enter>a<?><F9><?><Alt-F9><?>",
     .Halte = {{{"a yy b yy c yy", "yy"}, true, "4 ersetzt, 0 übersprungen"},
               {{"a x b x c x", "x"}, false},
               {{"a yy b yy c yy", "yy"}, true}}},
    {.Name = "Gleicher Ersatz nicht gezaehlt, zurueck an den Anfang",
     .Datei = "xx\nAB ab\n",
     .Tasten = "<Alt-F5>ab<Enter>AB<Enter>a<?><F9><?>",
     .Halte = {{{"xx", "AB AB"}, true, "1 ersetzt, 0 übersprungen"},
               {{"xx", "AB ab"}, false, std::nullopt, std::nullopt, 1, 1}}},
    {.Name = "Nur gleicher Ersatz: keine Aenderung",
     .Datei = "xx\nAB\n",
     .Tasten = "<Alt-F5>ab<Enter>AB<Enter>j<?><F9><?>",
     .Halte = {{{"xx", "AB"}, false, "0 ersetzt, 0 übersprungen"}, {{"xx", "AB"}, false}},
     .Klingeln = 1},
    {.Name = "Zu lang: uebersprungen und gezaehlt",
     .Datei = "x" + std::string(997, 'a') + "\nx\n",
     .Tasten = "<Alt-F5>x<Enter>yyyy<Enter>a<?>",
     .Halte = {{{"x" + std::string(997, 'a'), "yyyy"}, true, "1 ersetzt, 1 übersprungen"}},
     .Klingeln = 1},
    {.Name = "Zu lang mit J klingelt gleich",
     .Datei = "x" + std::string(997, 'a') + "\nx\n",
     .Tasten = "<Alt-F5>x<Enter>yyyy<Enter>n<?>j<?>",
     .Halte = {{{"x" + std::string(997, 'a'), "x"}, false, "Ersetzen?"},
               {{"x" + std::string(997, 'a'), "x"}, false, "0 ersetzt, 2 übersprungen"}},
     .Klingeln = 1},
    {.Name = "Nicht gefunden",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>q<Enter>z<Enter><?>",
     .Halte = {{{"a x b x c x"}, false, "nicht gefunden"}},
     .Klingeln = 1},
    {.Name = "Esc beim Ersatz",
     .Datei = Zeile,
     .Tasten = "<Alt-F5>x<Enter>yy<Esc><?>",
     .Halte = {{{"a x b x c x"}, false, "Zeile/Spalte"}}},
    {.Name = "Strg-Q A",
     .Datei = Zeile,
     .Tasten = "<Ctrl-Q>Ax<Enter><Enter>a<?>",
     .Halte = {{{"a  b  c "}, true, "3 ersetzt, 0 übersprungen"}}},
};

TEST(Ersetzen, Faelle) {
  for (const Fall& f : Ersetzen) {
    Pruefen(f);
  }
}

// "Größe Übung ça" in code page 437: the words begin in columns 1, 7 and 13.
const std::string Umlautzeile =
    "Gr\x94\xE1"
    "e \x9A"
    "bung \x87"
    "a";

// From the last word Ctrl-Right goes to column 15, just behind the 14 characters. In the second
// case the keys lead to 7, 13 and by Left to the gap in 12, from where Ctrl-Left finds 7 and then
// 1. The Greek letters and the digit form one word in columns 1-3, so the next begins in 5.
const Fall Woerter[] = {
    {.Name = "Strg-Rechts ueber Umlaute und ss",
     .Datei = "Gr\xC3\xB6\xC3\x9F"
              "e \xC3\x9C"
              "bung \xC3\xA7"
              "a\n",
     .Tasten = "<Ctrl-Right><?><Ctrl-Right><?><Ctrl-Right><?>",
     .Halte = {{{Umlautzeile}, false, {}, {}, 7},
               {{Umlautzeile}, false, {}, {}, 13},
               {{Umlautzeile}, false, {}, {}, 15}}},
    {.Name = "Strg-Links von der Luecke vor ca",
     .Datei = "Gr\xC3\xB6\xC3\x9F"
              "e \xC3\x9C"
              "bung \xC3\xA7"
              "a\n",
     .Tasten = "<Ctrl-Right><Ctrl-Right><Left><Ctrl-Left><?><Ctrl-Left><?>",
     .Halte = {{{Umlautzeile}, false, {}, {}, 7}, {{Umlautzeile}, false, {}, {}, 1}}},
    {.Name = "Griechisch und Ziffern",
     .Datei = "\xCE\xB1\xCF\x80"
              "2 \xCE\xA3x\n",
     .Tasten = "<Ctrl-Right><?>",
     .Halte = {{{"\xE0\xE3"
                 "2 \xE4x"},
                false,
                {},
                {},
                5}}},
};

TEST(Woerter, UmlauteSindWortzeichen) {
  for (const Fall& f : Woerter) {
    Pruefen(f);
  }
}

// Trailing blanks stay until the user's own edit removes or moves them, and
// a refused key changes neither the text nor its mark; the demo cuts them
// as the editor always has (Demo: its text after the same keys).
struct Leerfall {
  Fall Datei;
  std::vector<std::string> Demo;
};

// 1 + 999 characters fill the line up to its limit of 1000, so a typed x finds room only if a
// trailing blank goes: xa and 998 blanks are 1000 again.
const std::string Tausend = "a" + std::string(999, ' ');

// For Del on the last blank, End and Left lead to column 4: the editor deletes that blank and
// leaves one, while the demo has cut the line to ab, so that Del pulls up the next line and gives
// "ab cd". Backspace below a trailing blank removes the blank and leaves the cursor in its column
// 3 instead of joining the lines. Behind the end of a line the demo fills in blanks up to the
// cursor, the editor adds none.
const Leerfall Endleerzeichen[] = {
    {{.Name = "Tippen und Backspace vorn",
      .Datei = "text  \n",
      .Tasten = "x<?><BS><?>",
      .Halte = {{{"xtext  "}, true}, {{"text  "}, true}}},
     {"text"}},
    {{.Name = "Enter vorn",
      .Datei = "Zeile  \nweiter\n",
      .Tasten = "<Enter><?>",
      .Halte = {{{"", "Zeile  ", "weiter"}, true}}},
     {"", "Zeile", "weiter"}},
    {{.Name = "Entf vorn", .Datei = "text  \n", .Tasten = "<Del><?>", .Halte = {{{"ext  "}, true}}},
     {"ext"}},
    {{.Name = "Entf auf dem letzten Leerzeichen",
      .Datei = "ab  \ncd\n",
      .Tasten = "<End><Left><Del><?>",
      .Halte = {{{"ab ", "cd"}, true}}},
     {"ab cd"}},
    {{.Name = "Backspace in Spalte 1 unter einem Leerzeichen",
      .Datei = "ab \ncd\n",
      .Tasten = "<Down><BS><?>",
      .Halte = {{{"ab", "cd"}, true, {}, {}, 3}}},
     {"abcd"}},
    {{.Name = "an der Zeilengrenze faellt ein Leerzeichen",
      .Datei = Tausend + "\n",
      .Tasten = "x<?>",
      .Halte = {{{"xa" + std::string(998, ' ')}, true}}},
     {"xa"}},
    {{.Name = "Enter hinter dem Ende",
      .Datei = "  langes Wort\nab\n",
      .Tasten = "<End><Down><Enter><?>",
      .Halte = {{{"  langes Wort", "ab", ""}, true}}},
     {"  langes Wort", "ab           ", ""}},
    {{.Name = "F7 auf einer leeren Zeile hinter dem Ende",
      .Datei = "\nx\n",
      .Tasten = "<Right*4><F7><?>",
      .Halte = {{{"", "x"}, false}}},
     {"    ", "x"}},
    {{.Name = "abgelehntes Zeichen hinter der Eingabegrenze",
      .Datei = "abc  \n",
      .Tasten = "<Right><Right><F2><End>x<?>",
      .Halte = {{{"abc  "}, false}},
      .Klingeln = 1},
     {"abc"}},
    {{.Name = "abgelehntes Entf am Textende",
      .Datei = "abc  \n",
      .Tasten = "<End><Del><?>",
      .Halte = {{{"abc  "}, false}},
      .Klingeln = 1},
     {"abc"}},
};

TEST(Endleerzeichen, BleibenBisZurEigenenAenderung) {
  for (const Leerfall& f : Endleerzeichen) {
    Pruefen(f.Datei);
  }
}

// The component alone: without the option (the demo) it cuts them.
TEST(Endleerzeichen, KomponenteMitUndOhneOption) {
  for (const Leerfall& f : Endleerzeichen) {
    std::string tasten = f.Datei.Tasten;
    // The component gets keys only, so each checkpoint mark, three characters long, is taken out
    // of the script.
    for (std::size_t i; (i = tasten.find("<?>")) != std::string::npos;) {
      tasten.erase(i, 3);
    }
    std::vector<std::string> vorher;
    // Splits the bytes into lines. Text behind the last line end would be lost, so each file in
    // the table must end with one.
    for (std::size_t a = 0, e; (e = f.Datei.Datei.find('\n', a)) != std::string::npos; a = e + 1) {
      vorher.push_back(f.Datei.Datei.substr(a, e - a));
    }
    for (const bool behalten : {false, true}) {
      testhilfe::Fall fall;
      fall.Name = f.Datei.Name;
      fall.Vorher = vorher;
      fall.Tasten = tasten;
      fall.EndLeerBehalten = behalten;
      // The lines of the last checkpoint are the final text, since no key follows it in these
      // scripts.
      fall.Nachher = behalten ? f.Datei.Halte.back().Zeilen : f.Demo;
      testhilfe::Pruefen(fall);
    }
  }
}

TEST(Hilfe, NenntDieNeuenTasten) {
  testhilfe::Ordner o;
  o.Schreiben("f.txt", "abc\n");
  const Lauf l = Ausfuehren(o.Pfad("f.txt"), "<F1><?> ");
  ASSERT_EQ(l.Halte.size(), 1u);
  for (const char* t :
       {"F9           Rückgängig", "Alt-F9             Wiederholen", "F5           Suchen",
        "F6                 Weitersuchen", "Alt-F5       Suchen und ersetzen",
        "Strg-Q A, F, S, W  wie Alt-F5, F5, Alt-F10, Alt-F9",
        "Alt-F10            Speichern unter"}) {
    EXPECT_TRUE(Zeigt(l.Halte[0], t)) << t;
  }
}

}  // namespace
