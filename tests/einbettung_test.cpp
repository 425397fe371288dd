// The editor's hook for the program that embeds it: handlers for the
// commands it leaves without one, a call in every pass of the loop, the
// question on Esc, and the change counter that every text-changing command
// raises and no other command does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/journal.h"
#include "editor/sitzung.h"
#include "hilfe/szenario.h"
#include "platform/fenster.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using editor::Befehl;
using testhilfe::Fall;

// Filled by Merken, one entry for each handler call and in the order of the calls; SetUp empties
// it, so a test sees just its own calls.
std::vector<Befehl> Aufgerufen;
// Runs parallel to Aufgerufen: entry i is the warning number that stood when call i reached its
// handler.
std::vector<std::uint16_t> WarnungBeiAufruf;
int Durchlaeufe = 0;
int Fragen = 0;

// One function serves all the commands a test assigns: it takes no argument and learns from
// editor::LetzterBefehl which of them called it.
void Merken() {
  Aufgerufen.push_back(editor::LetzterBefehl);
  WarnungBeiAufruf.push_back(editor::EditorZustand.Fehlernummer);
}

class Einbettung : public ::testing::Test {
 protected:
  void SetUp() override {
    Aufgerufen.clear();
    WarnungBeiAufruf.clear();
    Durchlaeufe = 0;
    Fragen = 0;
  }
  // The hook is global state. Handlers left in it would run in later tests too, for instance on
  // the F3, F9 and F10 that the change counter's cases press.
  void TearDown() override { editor::Aufrufer = {}; }

  // The handler table is indexed by the command's enum value; commands not named here keep
  // whatever entry they have.
  static void Belegen(std::initializer_list<Befehl> befehle) {
    for (const Befehl b : befehle) {
      editor::Aufrufer.Befehle[static_cast<std::size_t>(b)] = Merken;
    }
  }
};

TEST_F(Einbettung, HandlerFuerBefehleOhneEigenenAusserhalbDesMarkierens) {
  // Zeichen and Rechts get a handler too, to show that it is passed over. The x makes column 2 and
  // Right column 3; Ctrl-K starts marking, F3 does nothing there, the second Right gives column 4
  // and C ends the marking, hence the cursor 1, 4, 1.
  Belegen({Befehl::F1, Befehl::F9, Befehl::F10, Befehl::F3, Befehl::AltF5, Befehl::StrgQ,
           Befehl::Zeichen, Befehl::Rechts});
  testhilfe::Pruefen({.Name = "Handler",
                      .Vorher = {"abc"},
                      .Tasten = "<F1><F9><F10><F3><Alt-F5><Ctrl-Q>x<Right><Ctrl-K><F3><Right>C",
                      .Nachher = {{"xabc"}},
                      .Cursor = {1, 4, 1}});
  EXPECT_EQ(Aufgerufen, (std::vector<Befehl>{Befehl::F1, Befehl::F9, Befehl::F10, Befehl::F3,
                                             Befehl::AltF5, Befehl::StrgQ}))
      << "not for typing or Right, which the editor carries out, nor for F3 while marking";
}

TEST_F(Einbettung, F1BehaeltDieWarnungFuerSeinenHandler) {
  Belegen({Befehl::F1});
  // F2 in column 1 raises warning 3. Both F1 calls must still find it, so the first call does not
  // clear it for the second.
  testhilfe::Pruefen({.Name = "F1 nach F2 in Spalte 1",
                      .Vorher = {"abc"},
                      .Tasten = "<F2><F1><F1>",
                      .Hilfe = true,
                      .Fehlernummer = 3});
  EXPECT_EQ(WarnungBeiAufruf, (std::vector<std::uint16_t>{3, 3}));
}

TEST_F(Einbettung, AnzeigeInJedemDurchlauf) {
  // Waiting points and calls are counted independently, one by the test harness and one here, so a
  // pass without a call or with two would make them differ.
  editor::Aufrufer.Anzeige = [] { ++Durchlaeufe; };
  const testhilfe::Ergebnis e =
      testhilfe::Ausfuehren({.Name = "Anzeige", .Vorher = {"abc"}, .Tasten = "<Right>x<F1>"});
  EXPECT_EQ(Durchlaeufe, e.Wartepunkte);
}

TEST_F(Einbettung, EscEndetErstWennDerAufruferZustimmt) {
  // The first Esc makes Fragen 1, which is not 2, so the session goes on and takes the x; the
  // second makes it 2 and the session ends.
  editor::Aufrufer.Beenden = [] { return ++Fragen == 2; };
  const testhilfe::Ergebnis e = testhilfe::Pruefen(
      {.Name = "Esc", .Vorher = {"abc"}, .Tasten = "<Esc>x<Esc>", .Nachher = {{"xabc"}}});
  EXPECT_EQ(Fragen, 2);
  EXPECT_EQ(e.Wartepunkte, 3) << "the session ends at the second Esc";
}

// The README's embedding: save on F10, ask on Esc only when the text has
// changed since it was saved.
std::uint64_t Gesichert = 0;
std::vector<std::string> Datei;

// Stands in for writing a file: it walks the list from l along Naechste to the null at its end and
// copies each line by its length. Clearing first leaves just the latest save in Datei.
bool DateiSchreiben(const text::TextZeile* l) {
  Datei.clear();
  for (; l != nullptr; l = l->Naechste) {
    Datei.emplace_back(l->Text, l->Laenge);
  }
  return true;
}

// The order matters: ZeileSichern runs before the list is walked, and the counter is read last, so
// that Gesichert belongs to the text that was written.
void Speichern() {
  text::ZeileSichern();
  if (DateiSchreiben(editor::EditorZustand.ErsteZeile)) {
    Gesichert = editor::Aenderungen();
  }
}

// Returns true on both paths, so Esc ends the session either way. With equal counters the right
// side is not evaluated; otherwise it raises Fragen, which stands for the question a real program
// would ask.
bool Beenden() {
  return editor::Aenderungen() == Gesichert || ++Fragen > 0;
}

struct Sitzungsende {
  const char* Tasten;
  int Fragen;  // how often Esc asked
  std::vector<std::string> Datei;
};

// The last case deletes the x and types it again: the text equals the saved one, yet Esc asks,
// because the counter records changes and does not compare texts. Moves, a double Ins and F2 after
// the save do not ask.
TEST_F(Einbettung, SpeichernUndFragenWieImReadme) {
  const Sitzungsende faelle[] = {
      {"<Esc>", 0, {}},
      {"x<Esc>", 1, {}},
      {"x<F10><Esc>", 0, {"xabc"}},
      {"x<F10>y<Esc>", 1, {"xabc"}},
      {"x<F10><End><Left><Ins><Ins><F2><Esc>", 0, {"xabc"}},
      {"x<F10><BS>x<Esc>", 1, {"xabc"}},
  };
  for (const Sitzungsende& f : faelle) {
    SCOPED_TRACE(f.Tasten);
    Fragen = 0;
    Datei.clear();
    editor::Aufrufer.Befehle[static_cast<std::size_t>(Befehl::F10)] = Speichern;
    editor::Aufrufer.Beenden = Beenden;
    // The counter runs on from one session to the next, so each case takes its present value as
    // the saved state; otherwise Esc alone would already ask.
    Gesichert = editor::Aenderungen();
    testhilfe::Ausfuehren({.Name = f.Tasten, .Vorher = {"abc"}, .Tasten = f.Tasten});
    EXPECT_EQ(Fragen, f.Fragen);
    EXPECT_EQ(Datei, f.Datei);
  }
}

// Geaendert holds for both the counter and the text, so a case must not change the text and then
// change it back.
struct Aenderung {
  const char* Name;
  std::vector<std::string> Vorher;
  const char* Tasten;
  bool Geaendert;
};

// A paragraph of 40 lines, too long for the journal's copy of the old
// lines when it keeps no steps: it compares a checksum instead.
std::vector<std::string> LangerAbsatz() {
  return std::vector<std::string>(40, "ein Absatz aus vielen Woertern, die F7 neu umbricht");
}

const Aenderung Aenderungen[] = {
    {"Einfuegen", {"abc"}, "x", true},
    {"Ueberschreiben", {"abc"}, "<Ins>x", true},
    {"Entf", {"abc"}, "<Del>", true},
    {"Entf verbindet", {"abc", "def"}, "<End><Del>", true},
    {"Entf hinter dem Ende fuellt auf und verbindet", {"abc", "def"}, "<End><Right*3><Del>", true},
    {"Rueck", {"abc"}, "<End><BS>", true},
    {"Rueck in Spalte 1", {"abc", "def"}, "<Down><BS>", true},
    {"Enter", {"abc"}, "<Enter>", true},
    {"Strg-Y", {"abc", "def"}, "<Ctrl-Y>", true},
    {"F7", {"eins zwei", "drei"}, "<F7>", true},
    {"F7 auf langem Absatz", LangerAbsatz(), "<F7>", true},
    {"F7 auf langem Absatz hinter der Eingabegrenze", LangerAbsatz(), "<Right*5><F2><Right><F7>",
     false},
    {"Block loeschen", {"abc", "def"}, "<Ctrl-K><Down>Y", true},
    {"Block einfuegen", {"abc"}, "<Ctrl-K><End>C<Ctrl-K>C", true},
    {"abgewiesenes Einfuegen kuerzt Leerzeichen am Ende", {"ab  "}, "<F2><Right><F2>x", true},
    {"Bewegungen", {"abc def", "ghi"}, "<Right*9><Down><Ctrl-End><PgUp><Ctrl-Left><Home>", false},
    {"Einfg zweimal", {"abc"}, "<Ins><Ins>", false},
    {"F2", {"abc"}, "<F2><Right><F2>", false},
    {"Block kopieren", {"abc", "def"}, "<Ctrl-K><Down>C", false},
    {"Ablage leeren", {"abc"}, "<Ctrl-K>Y", false},
    {"Markieren abgebrochen", {"abc"}, "<Ctrl-K><Right><Esc>", false},
    {"Rueck am Textanfang", {"abc"}, "<BS>", false},
    {"Rueck hinter dem Ende", {"abc"}, "<End><Right*2><BS>", false},
    {"Entf am Textende", {"abc"}, "<End><Del>", false},
    {"Tasten ohne Befehl", {"abc"}, "<F3><F9><F10><Alt-F1><Ctrl-Q><Tab>", false},
};

// Checks two things for each case: the counter rose exactly when expected, and the final text
// differs from the first exactly then. The second guards the table itself against a case whose
// keys do not do what its name says.
TEST(Aenderungszaehler, SteigtGenauBeiAenderungenDesTextes) {
  for (const Aenderung& a : Aenderungen) {
    const std::uint64_t vorher = editor::Aenderungen();
    const testhilfe::Ergebnis e =
        testhilfe::Ausfuehren({.Name = a.Name, .Vorher = a.Vorher, .Tasten = a.Tasten});
    EXPECT_EQ(editor::Aenderungen() > vorher, a.Geaendert) << a.Name;
    EXPECT_EQ(e.Ende.Zeilen != a.Vorher, a.Geaendert) << a.Name << ": the case itself";
  }
}

// The caller moves the session's window to other corners (on F3) and tells
// the editor: the text is drawn in the new size, the cursor stays on its
// line and column and in sight, an input limit at the inner width follows
// it, one set with F2 stays.
platform::FensterDef Ziel;

// A handler takes no arguments, so the corners come from Ziel. The window is moved first, because
// FensterGeaendert has the editor follow a size that must already be in force.
void Versetzen() {
  platform::FensterVersetzen(platform::OberstesFenster(), Ziel.X1, Ziel.Y1, Ziel.X2, Ziel.Y2);
  editor::FensterGeaendert();
}

TEST_F(Einbettung, FensterGeaendertFolgtDerNeuenGroesse) {
  struct Groessenfall {
    testhilfe::Fall Fall;
    platform::FensterDef Ziel;
  };
  const std::vector<std::string> text = {
      "eins",  "zwei",   "drei",     "vier",     "fuenf",
      "sechs", "sieben", "acht",     "neun",     "zehn",
      "elf",   "zwoelf", "dreizehn", "vierzehn", "fuenfzehn " + std::string(60, 'x')};
  const platform::FensterDef klein = {
      .X1 = 0, .Y1 = 0, .X2 = 39, .Y2 = 9, .CursorAn = true, .RahmenAn = true};
  const platform::FensterDef gross = {
      .X1 = 0, .Y1 = 0, .X2 = 79, .Y2 = 24, .CursorAn = true, .RahmenAn = true};
  const Groessenfall faelle[] = {
      {{.Name = "kleiner: die Zeile rueckt in die letzte Reihe",
        .Vorher = text,
        .Tasten = "<Down*13><Right*4><F3>y",
        .Nachher =
            [&] {
              std::vector<std::string> t = text;
              t[13].insert(4, "y");
              return t;
            }(),
        .Cursor = {14, 6, 7},
        .Versatz = 0,
        .Eingabegrenze = 38,
        .Reihen = {{1, "acht"}, {7, "vieryzehn"}}},
       klein},
      {{.Name = "kleiner: die Spalte bleibt in Sicht",
        .Vorher = text,
        .Tasten = "<Down*14><End><F3>",
        .Cursor = {15, 71, 7},
        .Versatz = 33,
        .Eingabegrenze = 38},
       klein},
      {{.Name = "kleiner: eine Grenze von F2 bleibt",
        .Vorher = text,
        .Tasten = "<Right*19><F2><F3>",
        .Cursor = {1, 20, 1},
        .Eingabegrenze = 20},
       klein},
      {{.Name = "groesser",
        .Vorher = text,
        .Tasten = "<Down*6><F3>",
        .Cursor = {7, 1, 7},
        .Eingabegrenze = 78,
        .Reihen = {{1, "eins"}, {15, "fuenfzehn " + std::string(60, 'x')}},
        .Fenster = klein},
       gross},
  };
  editor::Aufrufer.Befehle[static_cast<std::size_t>(Befehl::F3)] = Versetzen;
  for (const Groessenfall& f : faelle) {
    // Must be set before the session runs, since F3 reads it in the middle of the keys.
    Ziel = f.Ziel;
    const testhilfe::Ergebnis e = testhilfe::Pruefen(f.Fall);
    // With X1 and Y1 at 0 the frame takes two columns, so X2 = 39 leaves 38. The text has one row
    // less than the frame leaves: Y2 = 9 gives 7.
    EXPECT_EQ(e.Ende.Breite, f.Ziel.X2 - 1) << f.Fall.Name;
    EXPECT_EQ(e.Ende.Hoehe, f.Ziel.Y2 - 2) << f.Fall.Name;
    EXPECT_TRUE(e.Ende.CursorSichtbar) << f.Fall.Name;
    EXPECT_LT(e.Ende.CursorX, f.Ziel.X2) << f.Fall.Name;
    EXPECT_LT(e.Ende.CursorY, f.Ziel.Y2) << f.Fall.Name;
  }
}

}  // namespace
