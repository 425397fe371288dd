// The change journal against the commands that change the text: random
// typing in both modes, Enter, Del, Backspace, Ctrl-Y, F7 and F8, block
// copies and moves, block insertion and replace-all, mixed with movements,
// on a small text, with the journal on and the embedding set as kavor-edit
// sets it, under small memory budgets too. At the session's end undoing
// every step gives back the text as loaded with the cursor where it stood
// before the first change; redoing every step gives back the edited text
// with the cursor where it stood after the last change. Where the journal
// had to give steps up for memory, only the redo is checked, and only when
// it redoes every step undone (the cursor only when there was one).
//
// As in the editor target, the script stops before a key that could need
// more memory than is left, since a failing allocation ends the program.
// It stops too once the session holds more than Textgrenze: replace-all
// can grow the text several times over at every key, and each replacement
// of a test build checks the whole text, so that such a script would run
// for minutes and find nothing that a small text does not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/suchen.h"
#include "hilfe/szenario.h"
#include "platform/speicher.h"
#include "pruefung.h"
#include "tastenbedarf.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using fuzz::Bedarf;
using fuzz::Tastenbedarf;
using fuzz::Zeile;

using Taste = std::vector<std::uint8_t>;
using Zeilen = std::vector<std::string>;

constexpr char Alphabet[] = "ab A\x84";
constexpr std::size_t Textgrenze = std::size_t{64} * 1024;
constexpr std::size_t Buchstaben = sizeof Alphabet - 1;

// The commands, each a group of keys; Alt-F5 replaces all.
const char* const Befehle[] = {
    "a",
    "b",
    " ",
    "\x84",
    "<Ins>",
    "<Enter>",
    "<Del>",
    "<BS>",
    "<Ctrl-Y>",
    "<F7>",
    "<F8>",
    "<Alt-F5>",
    "<Left>",
    "<Right>",
    "<Up>",
    "<Down>",
    "<Home>",
    "<End>",
    "<Ctrl-Left>",
    "<Ctrl-Right>",
    "<Ctrl-Home>",
    "<Ctrl-End>",
    "<Ctrl-K>C",
    "<Ctrl-K>Y",
    "<Ctrl-K><Down>C",
    "<Ctrl-K><Right*3>C",
    "<Ctrl-K><End>Y",
    "<Ctrl-K><Down*2><Right>Y",
    "<Ctrl-K><Up>C",
    "<Ctrl-K><Left*2>Y",
    "<Ctrl-K><Ctrl-Right>C",
};
constexpr std::size_t Befehlszahl = sizeof Befehle / sizeof Befehle[0];

struct Ort {
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0;
  bool operator==(const Ort&) const = default;
};

// The state at one key wait.
struct Wartepunkt {
  std::uint64_t Aenderungen = 0;
  Ort Cursor;
  bool Befehlsanfang = false;  // the next key begins a command
  bool Tippen = false;         // that command types a character
};

struct Lauf {
  std::string Muster, Ersatz;
  Zeilen Geladen;
  std::vector<bool> Anfaenge;  // per key: a command begins with it
  std::vector<Wartepunkt> Punkte;
  bool Begonnen = false;
  bool Knapp = false;
};
Lauf L;

Ort Cursor() {
  return {editor::EditorZustand.ZeilenNr, editor::EditorZustand.Spalte};
}

std::string Wort(fuzz::Leser& l, std::size_t hoechstens) {
  std::string s(l.Byte() % (hoechstens + 1), ' ');
  for (char& c : s) {
    c = Alphabet[l.Byte() % Buchstaben];
  }
  return s;
}

std::size_t Frei() {
  return platform::SpeicherBudget() - platform::SpeicherBelegt();
}

void AllesErsetzenBefehl() {
  editor::Ersetzung e;
  testhilfe::AllesErsetzen(e, L.Muster.c_str(), L.Ersatz.c_str());
}

void Anzeige() {
  if (!L.Begonnen) {
    L.Begonnen = true;
    editor::GespeichertMerken();
  }
}

void MangelMelden(const char*) {}

// The cursor before the first command that changed the text and after the
// last one; FALSE when none did. Characters typed in a row are one command.
bool Aenderungsorte(Ort& vorher, Ort& nachher) {
  std::vector<const Wartepunkt*> grenzen;
  for (std::size_t i = 0; i < L.Punkte.size(); ++i) {
    if (L.Punkte[i].Befehlsanfang || i + 1 == L.Punkte.size()) {
      grenzen.push_back(&L.Punkte[i]);
    }
  }
  bool eine = false;
  for (std::size_t k = 0; k + 1 < grenzen.size(); ++k) {
    std::size_t anfang = k, ende = k + 1;
    while (grenzen[k]->Tippen && anfang > 0 && grenzen[anfang - 1]->Tippen) {
      --anfang;
    }
    while (grenzen[k]->Tippen && ende + 1 < grenzen.size() && grenzen[ende]->Tippen) {
      ++ende;
    }
    if (grenzen[k + 1]->Aenderungen > grenzen[k]->Aenderungen) {
      vorher = eine ? vorher : grenzen[anfang]->Cursor;
      nachher = grenzen[ende]->Cursor;
      eine = true;
    }
  }
  return eine;
}

void Erwarten(bool ja, const std::string& was) {
  if (!ja) {
    fuzz::Fehler(was);
  }
}

// On Esc: the way back to the text as loaded and forth to the edited one.
bool Beenden() {
  const Zeilen bearbeitet = testhilfe::Aufnehmen().Zeilen;
  Ort vorher, nachher;
  const bool geaendert = Aenderungsorte(vorher, nachher);
  std::uint32_t zurueck = 0;
  while (editor::Rueckgaengig()) {
    ++zurueck;
  }
  const bool ganz = editor::Gespeichert();
  Erwarten(ganz || L.Knapp, "nach " + std::to_string(zurueck) + " Schritten nicht am Anfang");
  if (ganz) {
    Erwarten(testhilfe::Aufnehmen().Zeilen == L.Geladen, "zurueck: ein anderer Text");
    Erwarten(!geaendert || Cursor() == vorher,
             "zurueck: der Cursor steht nicht vor der ersten Aenderung");
  }
  std::uint32_t vor = 0;
  while (editor::Wiederholen()) {
    ++vor;
  }
  Erwarten(vor == zurueck || L.Knapp,
           std::to_string(vor) + " Schritte wiederholt statt " + std::to_string(zurueck));
  if (vor == zurueck) {
    Erwarten(testhilfe::Aufnehmen().Zeilen == bearbeitet, "wiederholt: ein anderer Text");
    Erwarten(!geaendert || zurueck == 0 || Cursor() == nachher,
             "wiederholt: der Cursor steht nicht nach der letzten Aenderung");
  }
  editor::BildNeu();
  return true;
}

// The case and the script from the input: the mode and budget, the text,
// pattern and replacement, then one command per byte.
testhilfe::Fall Lesen(fuzz::Leser& l, std::vector<Taste>& tasten) {
  testhilfe::Fall f;
  f.Name = "Journal";
  const std::uint8_t art = l.Byte();
  f.EinfuegenAus = (art & 1) != 0;
  f.EndLeerBehalten = true;
  if (const std::size_t stufe = art >> 1 & 7; stufe != 0) {
    f.FreierSpeicher = Tastenbedarf + Zeile + (stufe - 1) * 2 * Zeile + l.Byte() * 64;
  }
  const std::size_t zeilen = 1 + l.Byte() % 6;
  for (std::size_t i = 0; i < zeilen; ++i) {
    f.Vorher.push_back(Wort(l, 16));
  }
  L.Muster = Wort(l, 2);
  L.Muster = L.Muster.empty() ? "a" : L.Muster;
  L.Ersatz = Wort(l, 3);
  while (!l.Ende()) {
    const std::vector<Taste> befehl = testhilfe::Tasten(Befehle[l.Byte() % Befehlszahl]);
    for (std::size_t i = 0; i < befehl.size(); ++i) {
      L.Anfaenge.push_back(i == 0);
      tasten.push_back(befehl[i]);
    }
  }
  std::string skript;
  for (const Taste& t : tasten) {
    skript +=
        t.size() == 2 ? "<0:" + std::to_string(t[1]) + ">" : "<#" + std::to_string(t[0]) + ">";
  }
  f.Tasten = skript;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::GtestFehlerSindFehler();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  L = {};
  fuzz::Leser l(daten, n);
  std::vector<Taste> tasten;
  const testhilfe::Fall f = Lesen(l, tasten);
  L.Geladen = f.Vorher;
  L.Knapp = f.FreierSpeicher.has_value();
  const std::size_t basis = platform::SpeicherBelegt();
  editor::Aufrufer = {};
  editor::Aufrufer.Befehle[static_cast<std::size_t>(editor::Befehl::AltF5)] = AllesErsetzenBefehl;
  editor::Aufrufer.Anzeige = Anzeige;
  editor::Aufrufer.Beenden = Beenden;
  editor::Aufrufer.SpeicherMangel = MangelMelden;
  editor::JournalEinschalten();
  testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& s) {
    const std::size_t naechste = L.Punkte.size();
    const bool weiter = !testhilfe::SkriptZuEnde() && naechste < tasten.size();
    if (weiter &&
        (Frei() < Bedarf(tasten[naechste], s) || platform::SpeicherBelegt() - basis > Textgrenze)) {
      testhilfe::SkriptBeenden();
    }
    const bool anfang = weiter && L.Anfaenge[naechste] && !testhilfe::SkriptZuEnde();
    L.Punkte.push_back({editor::Aenderungen(), Cursor(), anfang,
                        anfang && tasten[naechste].size() == 1 && tasten[naechste][0] >= ' '});
  });
  editor::Aufrufer = {};
  editor::JournalAusschalten();
  if (const auto stimmt = testhilfe::SpeicherStimmt(basis, {}); !stimmt) {
    fuzz::Fehler(std::string("nach der Sitzung: ") + stimmt.message());
  }
  return 0;
}
