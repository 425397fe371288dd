/*
 * Runs an editing session: sets up window, cursor and text, then repeats draw, read a key and
 * dispatch until Esc is accepted, and finally cleans up. Each command goes through one table of
 * handlers without parameters; they find the command and its character in globals that the
 * dispatcher fills first. Commands without an entry there can be served by the embedding program
 * through Aufrufer, after the dispatcher has recorded them. The session's window is remembered
 * while the loop runs, so that a size change can be taken over in mid-session.
 */
#include "editor/sitzung.h"

#include <algorithm>
#include <array>

#include "editor/absatz.h"
#include "editor/anzeige.h"
#include "editor/bewegung.h"
#include "editor/block.h"
#include "editor/eingabe.h"
#include "editor/journal.h"
#include "editor/status.h"
#include "editor/zeilenbefehle.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

const platform::FensterDef EditFensterDef = [] {
  platform::FensterDef d;
  d.X1 = 0;
  d.Y1 = 0;
  d.X2 = platform::StandardBreite - 1;
  d.Y2 = platform::StandardHoehe - 1;
  d.Vordergrund = 0;
  d.Hintergrund = 7;
  d.CursorAn = true;
  d.UmbruchAn = true;
  d.Verborgen = false;
  d.RahmenAn = true;
  // The eight frame characters are followed by the terminating NUL, which is copied too, so Rahmen
  // takes nine bytes.
  const char doppelt[] = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC";
  std::copy(std::begin(doppelt), std::end(doppelt), d.Rahmen);
  d.RahmenVordergrund = 7;
  d.RahmenHintergrund = 0;
  return d;
}();

const BefehlsMenge ErlaubteBefehle = [] {
  BefehlsMenge m{Befehl::Zeichen, Befehl::F1,    Befehl::F2,    Befehl::F7,
                 Befehl::F8,      Befehl::F9,    Befehl::F10,   Befehl::Hoch,
                 Befehl::Runter,  Befehl::Einfg, Befehl::StrgK, Befehl::StrgY};
  // Takes in whatever lies between Links and Eingabe in Befehl, so the order of its enumerators
  // decides what is allowed here.
  m.Bereich(Befehl::Links, Befehl::Eingabe);
  return m;
}();

Befehl LetzterBefehl = Befehl::KeinBefehl;
char LetztesZeichen = '\0';
char ZeichenText[2] = {};
// Read afresh at each use, so a handler changed during a session counts from the next use on.
Einbettung Aufrufer;

bool GanzOderGarNicht() {
  return Aufrufer.SpeicherMangel != nullptr;
}

// Only to be called when GanzOderGarNicht gives TRUE: the pointer is not checked again here.
void MangelMelden(const char* meldung) {
  util::Warnen(0);
  Aufrufer.SpeicherMangel(meldung);
}

namespace {

constexpr char Hilfe[] = "F1=HELP";

void Tippen() {
  if (EditorZustand.EinfuegeModus) {
    ZeichenEinfuegen();
  } else {
    ZeichenUeberschreiben();
  }
}

void ModusWechseln() {
  EditorZustand.EinfuegeModus = !EditorZustand.EinfuegeModus;
}

// Unchecked as a table index, so every command passed on must lie below BefehlsAnzahl.
constexpr std::size_t Index(Befehl b) {
  return static_cast<std::size_t>(b);
}

// The handler of every command; none for the commands that do nothing.
constexpr std::array<Handler, BefehlsAnzahl> Handlertafel = [] {
  std::array<Handler, BefehlsAnzahl> t{};
  t[Index(Befehl::Zeichen)] = Tippen;
  t[Index(Befehl::F2)] = GrenzeSetzen;
  t[Index(Befehl::F7)] = AbsatzFormatieren;
  t[Index(Befehl::F8)] = AbsatzFormatieren;
  t[Index(Befehl::Hoch)] = ZeileHoch;
  t[Index(Befehl::Runter)] = ZeileRunter;
  t[Index(Befehl::Links)] = ZeichenLinks;
  t[Index(Befehl::StrgLinks)] = WortNachLinks;
  t[Index(Befehl::Rechts)] = ZeichenRechts;
  t[Index(Befehl::StrgRechts)] = WortNachRechts;
  t[Index(Befehl::Pos1)] = ZeilenAnfang;
  t[Index(Befehl::StrgPos1)] = TextAnfang;
  t[Index(Befehl::Ende)] = ZeilenEnde;
  t[Index(Befehl::StrgEnde)] = TextEnde;
  t[Index(Befehl::BildHoch)] = SeiteHoch;
  t[Index(Befehl::StrgBildHoch)] = HochRollen;
  t[Index(Befehl::BildRunter)] = SeiteRunter;
  t[Index(Befehl::StrgBildRunter)] = RunterRollen;
  t[Index(Befehl::Entf)] = ZeichenLoeschen;
  t[Index(Befehl::Rueck)] = Rueckschritt;
  t[Index(Befehl::Eingabe)] = ZeileEinfuegen;
  t[Index(Befehl::StrgY)] = AktZeileEntfernen;
  t[Index(Befehl::StrgK)] = BlockBefehl;
  t[Index(Befehl::Einfg)] = ModusWechseln;
  return t;
}();

// The window the running session works in; none outside a session.
platform::FensterVerweis Sitzungsfenster;

// Breite and Hoehe from the session's window.
void FenstergroesseLesen() {
  EditorZustandTyp& z = EditorZustand;
  platform::FensterDef d;
  platform::FensterDefLesen(Sitzungsfenster, d);
  // The frame takes two columns, and two rows besides the status row: a window from 0,0 to 79,24
  // leaves 78 columns and 22 text rows.
  z.Breite = static_cast<std::uint16_t>(d.X2 - d.X1 - 1);
  z.Hoehe = static_cast<std::uint16_t>(d.Y2 - d.Y1 - 2);
}

// The session's window: the top one when it is framed and large enough,
// else a full-screen one of its own in Fenster (none until then).
void FensterEinrichten() {
  EditorZustandTyp& z = EditorZustand;
  platform::FensterDef d;
  Sitzungsfenster = platform::OberstesFenster();
  platform::FensterDefLesen(Sitzungsfenster, d);
  // A window of 3 by 4 is the smallest that leaves one text column and one text row.
  if (!(d.RahmenAn && d.X2 - d.X1 + 1 >= 3 && d.Y2 - d.Y1 + 1 >= 4)) {
    z.Fenster = platform::FensterOeffnen(EditFensterDef);
    Sitzungsfenster = z.Fenster;
  }
  FenstergroesseLesen();
}

void EditorStarten(std::uint16_t startSpalte, std::uint16_t startBildZeile,
                   std::uint32_t startZeilenNr, text::TextZeile* textKopf) {
  EditorZustandTyp& z = EditorZustand;
  SitzungsfelderVorbelegen();
  FensterEinrichten();
  // Must follow FensterEinrichten, which sets Breite, and precede the clamping of the start column
  // below.
  z.Eingabegrenze = util::Min(z.Breite, ZeilenGrenze);
  if (textKopf == nullptr) {
    text::ZeileAnlegen(z.ErsteZeile, z.LeerText);
    z.AktZeile = z.ErsteZeile;
  } else {
    z.Spalte = util::Min(util::Max(1, startSpalte), z.Eingabegrenze);
    z.ErsteZeile = textKopf;
    z.AktZeile = textKopf;
    std::uint32_t n = 1;
    // Stops at the last line when startZeilenNr is too large, and n then holds the number really
    // reached: 50 in a text of 20 lines gives 20; 0 gives 1.
    while (z.AktZeile->Naechste != nullptr && n < startZeilenNr) {
      ++n;
      z.AktZeile = z.AktZeile->Naechste;
    }
    z.ZeilenNr = n;
    const std::uint32_t hoechstens = std::min<std::uint32_t>(z.ZeilenNr, z.Hoehe);
    z.BildZeile = static_cast<std::uint16_t>(
        std::min<std::uint32_t>(util::Max(1, startBildZeile), hoechstens));
  }
  text::ZeileHolen();
  JournalLeeren();
  BildNeu();
}

// The caller's handler for a command the editor has none of its own for.
Handler AufruferHandler(Befehl b) {
  return b == Befehl::Esc || Handlertafel[Index(b)] != nullptr ? nullptr
                                                               : Aufrufer.Befehle[Index(b)];
}

// Esc ends the session unless the caller says otherwise.
bool EndeErlaubt() {
  return Aufrufer.Beenden == nullptr || Aufrufer.Beenden();
}

void Befehlsschleife() {
  EditorZustandTyp& z = EditorZustand;
  Befehl befehl = Befehl::KeinBefehl;
  char zeichen = '\0';
  do {
    Anzeigen();
    if (Aufrufer.Anzeige != nullptr) {
      Aufrufer.Anzeige();
    }
    if (z.Fehlernummer != 0) {
      MeldungZeigen(Hilfe);
    }
    BefehlLesen(befehl, zeichen);
    // F1 keeps the error number, so the caller's help handler can still see it and the hint stays;
    // any other key clears it before its command runs.
    if (befehl != Befehl::F1) {
      z.Fehlernummer = 0;
    }
    const Handler vomAufrufer = AufruferHandler(befehl);
    if (ErlaubteBefehle.Enthaelt(befehl) || vomAufrufer != nullptr) {
      Befehlsverteiler(befehl, zeichen);
    }
    // Runs after the dispatcher has returned, thus outside its Befehlsklammer.
    if (vomAufrufer != nullptr) {
      vomAufrufer();
    }
  } while (befehl != Befehl::Esc || !EndeErlaubt());
}

void EditorBeenden() {
  EditorZustandTyp& z = EditorZustand;
  // From here on FensterGeaendert does nothing.
  Sitzungsfenster = {};
  text::ListeFreigeben(z.Ablage);
  // Set only when the session opened a window of its own; the caller's window stays open.
  if (z.Fenster) {
    platform::FensterSchliessen(z.Fenster);
  }
}

}  // namespace

void Editieren(std::uint16_t startSpalte, std::uint16_t startBildZeile, std::uint32_t startZeilenNr,
               text::TextZeile* textKopf) {
  EditorStarten(startSpalte, startBildZeile, startZeilenNr, textKopf);
  Befehlsschleife();
  EditorBeenden();
}

void FensterGeaendert() {
  if (!Sitzungsfenster) {
    return;
  }
  EditorZustandTyp& z = EditorZustand;
  const std::uint16_t alteBreite = z.Breite;
  FenstergroesseLesen();
  // Compared with the old width, which had to be kept before the new size was read: at width 78 a
  // limit of 78 follows to 100, one of 60 stays.
  if (z.Eingabegrenze == util::Min(alteBreite, ZeilenGrenze)) {
    z.Eingabegrenze = util::Min(z.Breite, ZeilenGrenze);
  }
  // Only the row gives way when the window gets lower, not the line: row 15 becomes 10 at a height
  // of 10.
  z.BildZeile = util::Max(1, util::Min(z.BildZeile, z.Hoehe));
  BildNeu();
  Anzeigen();
}

void Befehlsverteiler(Befehl befehl, char zeichen) {
  // Declared first so that it is destroyed last: the journal step closes after the handler has
  // finished, and also for a command without one.
  const Befehlsklammer klammer(befehl);
  LetzterBefehl = befehl;
  LetztesZeichen = zeichen;
  ZeichenText[0] = zeichen;
  ZeichenText[1] = '\0';
  const Handler h = Handlertafel[Index(befehl)];
  if (h != nullptr) {
    h();
  }
}

void GrenzeSetzen() {
  EditorZustandTyp& z = EditorZustand;
  // Column 1 and columns from ZeilenGrenze on are refused with a warning, and the old limit stays.
  if (z.Spalte > 1 && z.Spalte < ZeilenGrenze) {
    z.Eingabegrenze = z.Spalte;
  } else {
    util::Warnen(3);
  }
}

}  // namespace editor
