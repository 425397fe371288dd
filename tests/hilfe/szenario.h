// Scenario tests: the editor runs in-process on the headless presenter with
// a key script, and the test asserts what follows.
//
// A case is one row of a table, written with designated initializers (the
// fields in the order below; leave out what you do not want checked):
//
//   const testhilfe::Fall faelle[] = {
//       {.Name = "Einfuegen mitten in der Zeile",
//        .Vorher = {"abcdef"},
//        .Tasten = "<Right*2>xy",
//        .Nachher = {{"abxycdef"}},
//        .Cursor = {1, 5, 1}},             // line 1, column 5, row 1
//       {.Name = "Warnung und F1=HELP",
//        .Vorher = {"abc"},
//        .Tasten = "<Left><F2>",
//        .Hilfe = true,
//        .Klingeln = 1},
//   };
//   TEST(Eingabe, Faelle) { for (const auto& f : faelle) testhilfe::Pruefen(f); }
//
// Pruefen runs the case and checks every expectation given with EXPECT_*
// (each failure names the case). Ausfuehren runs it and hands back the
// Ergebnis for checks of your own.
//
// The run: everything is started afresh (window service, EditorZustand
// defaults, key mapping, word characters, keyboard queue, memory budget, a
// new headless presenter); the text is built with ListeBauen of
// hilfe/liste_pruefen.h (an empty Vorher passes no text at all, {""} one
// empty line); the caller's window of Fenster is opened when given; then
// editor::Editieren(Spalte, BildZeile, ZeilenNr, text) runs.
//
// Keys are handed over one key at a time: each time the editor waits for a
// key, the invariant checker runs (every broken invariant is a test
// failure, with the keys so far), and the next key of the script is put into
// the keyboard queue. Once the script is used up, the runner answers every
// further wait with Esc until Editieren returns (an Esc inside a block
// command ends only that command). So a script normally does NOT end in
// <Esc>: the state checked ("Ende") is the one at the first wait after the
// script's last key, with the screen as the user sees it then (a block
// still being marked shows its marking). When the script itself ends the
// session with <Esc>, Ende is the state after Editieren has returned.
//
// The key language (see Tasten()):
//   abc         plain characters are typed as they stand (code page 437
//               bytes; an umlaut as "\x84", or <#132>)
//   <Name>      a key: Enter Esc BS Tab Del Ins Up Down Left Right Home End
//               PgUp PgDn Ctrl-Left Ctrl-Right Ctrl-Home Ctrl-End Ctrl-PgUp
//               Ctrl-PgDn Ctrl-Enter Mitte (keypad centre) Paste-Enter
//               (a line break of pasted text) F1..F10
//               Shift-F1..F10 Ctrl-F1..F10 Alt-F1..F10 Ctrl-A..Ctrl-Z
//               (Ctrl-K, Ctrl-Q, Ctrl-Y ...)
//   <Name*5>    the key five times; <x*3> also repeats a character
//   <#NN>       the single byte NN (decimal), as a key with a character code
//   <0:NN>      a key without a character code: byte 0, then scan code NN
//   <<          the character '<'
//   <?>         no key: a checkpoint; the state at the next wait is kept in
//               Ergebnis::Halte, in script order
//
// Marking is read from the cell colours: a cell is marked when it is drawn
// white on black (the marking colours), see Schnappschuss::Markierung.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fenster.h"
#include "text/zeile.h"

// A case leaves out the fields it does not check; every field has its
// default. GCC 12 still warns for each field left out of a designated
// initializer, so the warning is off wherever the tables are written.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace testhilfe {

// Turns a script of the key language above into PC key bytes, one entry
// per key; a checkpoint <?> is an empty entry. A script error is a test
// failure (and gives no keys).
std::vector<std::vector<std::uint8_t>> Tasten(std::string_view skript);

// Where the cursor is: line number, column, window text row. 0 = not checked.
struct Ort {
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0;
  std::uint16_t BildZeile = 0;
};

// The state at one key wait (or after the end of the session).
struct Schnappschuss {
  // The text from EditorZustand.ErsteZeile on; the current line as Puffer
  // holds it (Puffer is the current line while it is edited).
  std::vector<std::string> Zeilen;
  std::string Puffer;
  std::string Satz;  // the current line's record, as the window is drawn from it
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0, BildZeile = 0, Versatz = 0, Eingabegrenze = 0;
  std::uint16_t Hoehe = 0, Breite = 0;
  bool EinfuegeModus = true;
  std::uint16_t Fehlernummer = 0;
  int Klingeln = 0;  // bells since the start of the run
  // The screen, and the window the editor works in (its definition).
  platform::Zelle Bild[platform::StandardHoehe][platform::StandardBreite];
  platform::FensterDef Fenster;
  int CursorX = 0, CursorY = 0;  // hardware cursor, screen positions
  bool CursorSichtbar = false;

  // Screen row y (0..24) as code page 437 bytes.
  std::string Bildzeile(int y) const;
  // Inner row 1 of the window, all Breite characters.
  std::string StatusZeile() const;
  // Text row r (1..Hoehe) as shown, all Breite characters.
  std::string TextReihe(int r) const;
  // The frame rows between the corners (top or bottom).
  std::string RahmenOben() const;
  std::string RahmenUnten() const;
  // The marked cells of the text rows, as runs of inner columns:
  // "2:5-9 3:1-78" (text row 2, columns 5 to 9; row 3, columns 1 to 78);
  // empty when nothing is marked.
  std::string Markierung() const;
};

struct Ergebnis {
  Schnappschuss Ende;
  std::vector<Schnappschuss> Halte;  // one per <?>, in order
  int Wartepunkte = 0;               // key waits of the run
  bool FensterOffen = false;         // a caller's window is still open and on top afterwards
};

struct Fall {
  const char* Name = "";
  std::vector<std::string> Vorher;  // the text; empty: no text (none)
  std::uint16_t Spalte = 1;         // the start values for Editieren
  std::uint16_t BildZeile = 1;
  std::uint32_t ZeilenNr = 1;
  std::string Tasten;
  // Expectations at Ende; a field left empty is not checked.
  std::optional<std::vector<std::string>> Nachher;  // the whole text
  Ort Cursor;
  std::optional<int> Versatz;
  std::optional<int> Eingabegrenze;
  // The status row with a trailing "F1=HELP" cut off and trailing blanks
  // removed, e.g. "Zeile/Spalte/Eingabegrenze:7/1/78".
  std::optional<std::string> Status;
  std::optional<bool> Hilfe;         // the status row ends in "F1=HELP"
  std::optional<std::string> Modus;  // "Insert" (top frame) or "Override" (bottom frame)
  std::optional<int> Klingeln;       // bells during the whole run
  std::optional<int> Fehlernummer;
  std::optional<std::string> Markierung;  // as Schnappschuss::Markierung
  // Text rows as shown, trailing blanks removed: {row, text}.
  std::vector<std::pair<int, std::string>> Reihen;
  // Set-up beyond the text:
  std::optional<platform::FensterDef> Fenster;  // a window of the caller, opened before
  std::optional<std::size_t> FreierSpeicher;    // bytes left in the budget once the text is built
  bool EinfuegenAus = false;                    // start in overwrite mode
  bool EndLeerBehalten = false;                 // the embedding's Einbettung::EndLeerBehalten
};

// Runs the case; every broken invariant at a key wait is a test failure.
// jedeTaste, when given, runs at every key wait after the invariant check.
Ergebnis Ausfuehren(const Fall& f, const std::function<void(const Schnappschuss&)>& jedeTaste = {});
// Runs the case and checks each expectation it gives.
Ergebnis Pruefen(const Fall& f);

// The lower level, for tests that drive a run themselves (the soak, the
// benchmarks): starts every service afresh, with a new headless presenter
// that hands out the keys given, one entry at each key wait, and answers
// with Esc when they are used up. jedeTaste runs at every key wait, before
// the next key is handed out; halt is TRUE when a checkpoint (an empty
// entry) stands right before that key. ListeBauen of hilfe/liste_pruefen.h
// builds the text.
void Vorbereiten(std::vector<std::vector<std::uint8_t>> tasten,
                 std::function<void(bool halt)> jedeTaste = {});
// TRUE once every key of the script has been handed out.
bool SkriptZuEnde();
// The keys not yet handed out are dropped: from the next wait on, the
// runner answers with Esc.
void SkriptBeenden();
// The state now.
Schnappschuss Aufnehmen();
// The bells rung since Vorbereiten.
int Klingelzahl();

}  // namespace testhilfe
