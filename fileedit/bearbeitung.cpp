#include "fileedit/bearbeitung.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "editor/anzeige.h"
#include "editor/bewegung.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/status.h"
#include "editor/suchen.h"
#include "editor/tasten.h"
#include "editor/tastenliste.h"
#include "fileedit/ausgabe.h"
#include "fileedit/bildschirm.h"
#include "fileedit/dialog.h"
#include "fileedit/kodierung.h"
#include "fileedit/notsicherung.h"
#include "fileedit/sichern.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/konsole.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace fileedit {

namespace {

using editor::Befehl;

constexpr std::uint16_t Hilfsplatz = 8;  // kept free at the right: "F1=HELP", "Insert"

// The warnings of the commands added here, told in the help.
enum Warnung : std::uint16_t {
  NichtsZurueck = 20,
  NichtsVor = 21,
  NichtGefunden = 22,
  ZuLang = 23,
  FalscheStrgQ = 24,
};

struct Sitzung {
  std::string Name;
  Datei* Geladen = nullptr;  // the file as loaded: its format, whether it may be saved
  std::string Meldung;       // for the status row until the next key (UTF-8)
  std::string Titel;         // as shown in the frame (code page 437)
  Befehl WarnBefehl = Befehl::KeinBefehl;  // the command that raised the pending warning
  std::string Suchtext, Ersatztext;        // as given last (code page 437)
  int Markierung = 0;  // 2: an occurrence was just shown marked; 1: marked until this key
  bool NurLesenGemeldet = false;  // the first change of a read-only text was told why
  bool Cp437Gewaehlt = false;     // code page 437 kept though it would open as UTF-8
};

Sitzung Bearbeitung;

// What a pending warning means, told by its number and the command that
// raised it.
std::string Warnungstext(std::uint16_t nummer, Befehl befehl) {
  const bool absatz = befehl == Befehl::F7 || befehl == Befehl::F8;
  switch (nummer) {
    case 2:
      return absatz ? "Das erste Wort des Absatzes ist breiter als die Eingabegrenze."
                    : "Es folgt keine Zeile, die sich anfügen ließe.";
    case 3:
      return befehl == Befehl::F2 ? "Die Eingabegrenze lässt sich nur in Spalte 2 bis 999 setzen."
                                  : "Der Cursor steht rechts der Eingabegrenze.";
    case 4:
      if (befehl == Befehl::Entf || befehl == Befehl::Rueck) {
        return "Die Zeile würde länger als 1000 Zeichen, oder es folgt keine Zeile.";
      }
      return absatz ? "Ein Wort ist breiter als die Eingabegrenze; der Absatz endet dort."
                    : "Die Eingabegrenze ist erreicht: die Zeile ist voll, oder der Cursor "
                      "steht rechts der Grenze.";
    case 12:
      return "Beim Markieren eines Blocks gelten nur die Bewegungstasten, C (kopieren), "
             "Y (löschen) und Esc.";
    case NichtsZurueck:
      return "Es gibt keinen Schritt, der sich rückgängig machen ließe.";
    case NichtsVor:
      return "Es gibt keinen rückgängig gemachten Schritt, der sich wiederholen ließe.";
    case NichtGefunden:
      return "Der gesuchte Text kommt nicht vor.";
    case ZuLang:
      return "Eine Ersetzung hätte die Zeile länger als 1000 Zeichen gemacht und ist "
             "übersprungen.";
    case FalscheStrgQ:
      return "Nach Strg-Q gelten nur A (ersetzen), F (suchen), S (speichern unter) und W "
             "(wiederholen).";
    default:
      return "Warnung " + std::to_string(nummer) + ".";
  }
}

// The text's version tells: undo back to the saved text clears the mark;
// a history given up for lack of memory counts as unsaved.
bool Geaendert() {
  return !editor::Gespeichert();
}

// The name, the mark of unsaved changes and of a file that is only read,
// cut at the front to leave the mode word its place.
void TitelZeigen() {
  std::string t = " " + Cp437Text(Bearbeitung.Name) + (Geaendert() ? " *" : "") +
                  (Bearbeitung.Geladen->NurLesen.empty() ? "" : " (nur lesen)") + " ";
  const std::size_t platz = editor::EditorZustand.Breite - Hilfsplatz;
  if (t.size() > platz) {
    t = " ..." + t.substr(t.size() - (platz - 4));
  }
  if (t != Bearbeitung.Titel) {
    Bearbeitung.Titel = t;
    platform::NebentitelSetzen(platform::OberstesFenster(), t.c_str(), platform::ObenLinks);
  }
}

// The message over the status row, leaving room for "F1=HELP".
void MeldungSchreiben(const std::string& utf8) {
  const editor::EditorZustandTyp& z = editor::EditorZustand;
  std::string zeile = Cp437Text(utf8).substr(0, z.Breite - Hilfsplatz);
  zeile.resize(z.Breite, ' ');
  platform::DirektSchreiben(1, 1, zeile.data(), z.Breite);
}

// The first change to a text that cannot be saved over its file tells why,
// and the way out; a reason too long for the row is left to F1.
void NurLesenMelden() {
  if (Bearbeitung.Geladen->NurLesen.empty() || Bearbeitung.NurLesenGemeldet || !Geaendert()) {
    return;
  }
  Bearbeitung.NurLesenGemeldet = true;
  const std::string ausweg = "Speichern unter: Alt-F10, Strg-Q S";
  Bearbeitung.Meldung = "Nur lesen: " + Bearbeitung.Geladen->NurLesen + ". " + ausweg;
  const std::size_t platz = editor::EditorZustand.Breite - Hilfsplatz;
  if (Cp437Text(Bearbeitung.Meldung).size() > platz) {
    Bearbeitung.Meldung = "Nur lesen (F1 sagt, warum). " + ausweg;
  }
}

void Anzeige() {
  NurLesenMelden();
  if (Bearbeitung.Markierung == 1) {
    editor::BildNeu();
    editor::CursorSetzen();
  }
  if (Bearbeitung.Markierung > 0) {
    --Bearbeitung.Markierung;
  }
  TitelZeigen();
  if (!Bearbeitung.Meldung.empty()) {
    MeldungSchreiben(Bearbeitung.Meldung);
    Bearbeitung.Meldung.clear();
  }
  if (editor::EditorZustand.Fehlernummer != 0 && editor::LetzterBefehl != Befehl::F1) {
    Bearbeitung.WarnBefehl = editor::LetzterBefehl;
  }
}

// A command given up for want of memory says so until the next key.
void SpeicherMangelMelden(const char* meldung) {
  Bearbeitung.Meldung = Utf8Text(meldung);
}

// A code page 437 text whose bytes would open as UTF-8, as another text:
// the user chooses UTF-8 (the text reopens as it is) or code page 437 (the
// bytes as they are). FALSE for Esc: nothing is saved.
bool KodierungWaehlen() {
  Format& f = Bearbeitung.Geladen->Form;
  if (Bearbeitung.Cp437Gewaehlt || !AlsUtf8Gelesen(editor::EditorZustand.ErsteZeile, f)) {
    return true;
  }
  MeldungSchreiben("Würde als UTF-8 gelesen: speichern als (U)TF-8 (C)P437 (Esc) zurück");
  editor::CursorSetzen();
  switch (AntwortLesen("UC")) {
    case 'U':
      f.Zeichensatz = Kodierung::Utf8;
      return true;
    case 'C':
      Bearbeitung.Cp437Gewaehlt = true;
      return true;
    default:
      return false;
  }
}

// A window opens over the text: a message of the status row, which lasts
// only until the key just read, goes first.
void StatusAuffrischen() {
  editor::StatusZeigen();
}

void FehlerZeigen(const std::string& grund) {
  StatusAuffrischen();
  DialogZeigen(Dialogart::Fehler, "Nicht gespeichert",
               {grund, "", "Der Text bleibt im Editor.", "Weiter mit einer beliebigen Taste."});
}

// Asks the question over the text; TRUE for J.
bool Zustimmung(const std::vector<std::string>& frage) {
  StatusAuffrischen();
  return DialogFragen("Speichern", frage, "JN") == 'J';
}

// Saves the text into the file name, which was as bekannt tells when the
// text was read from it or last saved there; afterwards bekannt is the
// saved file. A file changed since, or replaced, is overwritten only when
// the user says so; a file that a new one would not equal, only in place
// and when the user says so. FALSE, with the reason, when the text is not
// saved; the reason is empty when the user said no.
bool TextSichern(const std::string& name, Dateistand& bekannt, std::string& grund) {
  grund.clear();
  Dateistand jetzt;
  if (!StandErmitteln(name, jetzt, grund)) {
    return false;
  }
  if (!GleicherStand(jetzt, bekannt) &&
      !Zustimmung({"Die Datei wurde inzwischen geändert. Überschreiben? (J)a (N)ein"})) {
    return false;
  }
  text::ZeileSichern();
  if (!KodierungWaehlen()) {
    return false;
  }
  const text::TextZeile* text = editor::EditorZustand.ErsteZeile;
  Sicherung s = Sichern(jetzt, text, Bearbeitung.Geladen->Form, grund);
  if (s == Sicherung::NurDirekt) {
    if (!Zustimmung({grund, "Datei direkt überschreiben? (J)a (N)ein"})) {
      grund.clear();
      return false;
    }
    s = DirektSichern(jetzt, text, Bearbeitung.Geladen->Form, grund) ? Sicherung::Gespeichert
                                                                     : Sicherung::Fehlgeschlagen;
  }
  if (s != Sicherung::Gespeichert) {
    return false;
  }
  std::string unerreichbar;  // the next save tells why
  StandErmitteln(name, bekannt, unerreichbar);
  editor::GespeichertMerken();
  Bearbeitung.Geladen->Neu = false;
  return true;
}

// Saves the text into the file name instead of the one it came from, which
// from then on is the one being edited. Asks before it goes over an
// existing file, and, for a text that would not give back the bytes it
// came from, whether a file that differs is meant.
bool UnterSichern(const std::string& name, std::string& grund) {
  grund.clear();
  Dateistand stand;
  if (!StandErmitteln(name, stand, grund)) {
    return false;
  }
  if (stand.Vorhanden && !Beschreibbar(name)) {
    grund = "\"" + name + "\": keine Schreibrechte";
    return false;
  }
  std::vector<std::string> frage;
  if (Bearbeitung.Geladen->Abweichend) {
    frage.push_back("Die neue Datei wird nicht gleich der alten: " + Bearbeitung.Geladen->NurLesen +
                    ".");
  }
  if (stand.Vorhanden) {
    frage.push_back("\"" + name + "\" existiert. Überschreiben? (J)a (N)ein");
  } else if (!frage.empty()) {
    frage.emplace_back("Speichern? (J)a (N)ein");
  }
  if (!frage.empty() && !Zustimmung(frage)) {
    return false;
  }
  if (!TextSichern(name, stand, grund)) {
    return false;
  }
  Bearbeitung.Name = name;
  Bearbeitung.Geladen->Stand = stand;
  Bearbeitung.Geladen->NurLesen.clear();
  Bearbeitung.Geladen->Abweichend = false;
  return true;
}

bool Speichern(std::string& grund) {
  if (!Bearbeitung.Geladen->NurLesen.empty()) {
    grund = "Nur lesen: " + Bearbeitung.Geladen->NurLesen;
    return false;
  }
  return TextSichern(Bearbeitung.Name, Bearbeitung.Geladen->Stand, grund);
}

// F10.
void SpeichernBefehl() {
  if (!Bearbeitung.Geladen->NurLesen.empty()) {
    platform::TextSchreiben("\a");
    Bearbeitung.Meldung = "Nur lesen: " + Bearbeitung.Geladen->NurLesen;
    return;
  }
  std::string grund;
  if (Speichern(grund)) {
    Bearbeitung.Meldung = "gespeichert";
  } else if (grund.empty()) {
    Bearbeitung.Meldung = "nicht gespeichert";
  } else {
    FehlerZeigen(grund);
  }
}

// Alt-F10: the name is typed afresh; the current one stands below.
void SpeichernUnterBefehl() {
  std::string name;
  StatusAuffrischen();
  if (!DialogEingabe("Speichern unter", "Speichern unter:", name,
                     {"Bisher: " + Bearbeitung.Name}) ||
      name.empty()) {
    return;
  }
  std::string grund;
  if (UnterSichern(Utf8Text(name), grund)) {
    Bearbeitung.Meldung = "gespeichert";
  } else if (!grund.empty()) {
    FehlerZeigen(grund);
  }
}

// F1.
void HilfeBefehl() {
  std::vector<std::string> zeilen = editor::TastenFenster();
  const std::uint16_t warnung = editor::EditorZustand.Fehlernummer;
  if (warnung != 0 || !Bearbeitung.Geladen->NurLesen.empty()) {
    zeilen.emplace_back();
  }
  if (warnung != 0) {
    zeilen.push_back("Warnung: " + Warnungstext(warnung, Bearbeitung.WarnBefehl));
  }
  if (!Bearbeitung.Geladen->NurLesen.empty()) {
    zeilen.push_back("Nur lesen: " + Bearbeitung.Geladen->NurLesen);
  }
  zeilen.emplace_back();
  zeilen.emplace_back("Weiter mit einer beliebigen Taste.");
  StatusAuffrischen();
  DialogZeigen(Dialogart::Hilfe, "Hilfe", zeilen);
}

// F9 and Alt-F9.
void RueckgaengigBefehl() {
  if (editor::Rueckgaengig()) {
    editor::BildNeu();
  } else {
    util::Warnen(NichtsZurueck);
  }
}

void WiederholenBefehl() {
  if (editor::Wiederholen()) {
    editor::BildNeu();
  } else {
    util::Warnen(NichtsVor);
  }
}

void NichtGefundenMelden() {
  util::Warnen(NichtGefunden);
  Bearbeitung.Meldung = "nicht gefunden";
}

// The next occurrence of the text sought, marked until the next key.
void Weitersuchen() {
  editor::Fund fund;
  if (!editor::Suchen(Bearbeitung.Suchtext.c_str(), fund)) {
    NichtGefundenMelden();
    return;
  }
  editor::FundZeigen(fund);
  Bearbeitung.Markierung = 2;
  if (fund.Umgebrochen) {
    Bearbeitung.Meldung = "vom Anfang an gesucht";
  }
}

bool SuchtextFragen(const std::string& titel) {
  StatusAuffrischen();
  return DialogEingabe(titel, "Suchen nach:", Bearbeitung.Suchtext) &&
         !Bearbeitung.Suchtext.empty();
}

// F5.
void SuchenBefehl() {
  if (SuchtextFragen("Suchen")) {
    Weitersuchen();
  }
}

// F6: as F5 while nothing has been sought yet.
void WeitersuchenBefehl() {
  if (Bearbeitung.Suchtext.empty()) {
    SuchenBefehl();
  } else {
    Weitersuchen();
  }
}

// The question at an occurrence stands on the status row, where it hides
// none of the text.
char ErsetzenFragen(const editor::Fund& fund) {
  editor::FundZeigen(fund);
  MeldungSchreiben("Ersetzen? (J)a (N)ein (A)lle (Esc)");
  editor::CursorSetzen();
  return AntwortLesen("JNA");
}

// Alt-F5: every replacement of one run is one step to undo.
void ErsetzenBefehl() {
  if (!SuchtextFragen("Ersetzen") ||
      !DialogEingabe("Ersetzen", "Ersetzen durch:", Bearbeitung.Ersatztext)) {
    return;
  }
  editor::Ersetzung e;
  editor::ErsetzenBeginnen(e, Bearbeitung.Suchtext.c_str(), Bearbeitung.Ersatztext.c_str());
  editor::Fund fund;
  bool gefunden = false;
  bool alle = false;
  std::uint32_t vorAlle = 0;    // skipped before A; those rang already
  std::uint32_t abgelehnt = 0;  // answered N
  while (editor::NaechsterFund(e, fund)) {
    gefunden = true;
    const char antwort = ErsetzenFragen(fund);
    if (antwort == 0) {
      break;
    }
    if (antwort == 'N') {
      ++abgelehnt;
    } else if (antwort == 'A') {
      // The rest without questions, each line touched written once.
      alle = true;
      vorAlle = e.Uebersprungen;
      editor::AlleErsetzen(e, fund);
      break;
    } else if (!editor::FundErsetzen(e, fund)) {
      util::Warnen(ZuLang);
    }
  }
  editor::ErsetzenBeenden(e);
  editor::BildNeu();
  if (!gefunden) {
    NichtGefundenMelden();
    return;
  }
  if (e.Uebersprungen > vorAlle && alle) {
    util::Warnen(ZuLang);
  }
  Bearbeitung.Meldung = std::to_string(e.Ersetzt) + " ersetzt, " +
                        std::to_string(e.Uebersprungen + abgelehnt) + " übersprungen";
}

// Ctrl-Q and a letter: the keys of Alt-F5, F5, Alt-F10 and Alt-F9 for terminals
// that do not deliver those.
void StrgQBefehl() {
  Befehl befehl = Befehl::KeinBefehl;
  char zeichen = '\0';
  editor::BefehlLesen(befehl, zeichen);
  switch (befehl == Befehl::Zeichen ? util::Gross(zeichen) : '\0') {
    case 'A':
      ErsetzenBefehl();
      break;
    case 'F':
      SuchenBefehl();
      break;
    case 'S':
      SpeichernUnterBefehl();
      break;
    case 'W':
      WiederholenBefehl();
      break;
    default:
      util::Warnen(FalscheStrgQ);
  }
}

// Esc: at once when nothing is unsaved; else only once the text is saved,
// or the user says to leave it.
bool Beenden() {
  while (Geaendert()) {
    StatusAuffrischen();
    switch (DialogFragen("Beenden", {"Änderungen speichern? (J)a (N)ein (Esc) zurück"}, "JN")) {
      case 'N':
        return true;
      case 'J': {
        std::string grund;
        if (!Speichern(grund) && !grund.empty()) {
          FehlerZeigen(grund);
        }
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

bool Ungesichert() {
  return Bearbeitung.Geladen != nullptr && Geaendert();
}

void Notsicherung() {
  if (!Ungesichert()) {
    return;
  }
  text::ZeileSichern();
  std::string pfad, grund;
  if (Notsichern(Bearbeitung.Name, editor::EditorZustand.ErsteZeile, Bearbeitung.Geladen->Form,
                 pfad, grund)) {
    std::fprintf(stderr, "kavor-edit: ungespeicherte Änderungen gesichert in \"%s\"\n",
                 Sichtbar(pfad).c_str());
  } else {
    std::fprintf(stderr, "kavor-edit: ungespeicherte Änderungen verloren: %s\n",
                 Sichtbar(grund).c_str());
  }
  platform::ProgrammEnde(1);
}

void Bearbeiten(const std::string& name, Datei& datei, std::uint32_t zeile, std::uint16_t spalte) {
  Bearbeitung = Sitzung{};
  Bearbeitung.Name = name;
  Bearbeitung.Geladen = &datei;
  if (datei.Neu) {
    Bearbeitung.Meldung = "neue Datei";
  } else if (!datei.NurLesen.empty()) {
    Bearbeitung.Meldung = "Nur lesen: " + datei.NurLesen;
  }
  editor::Aufrufer = {};
  const auto setzen = [](Befehl b, editor::Handler h) {
    editor::Aufrufer.Befehle[static_cast<std::size_t>(b)] = h;
  };
  setzen(Befehl::F1, HilfeBefehl);
  setzen(Befehl::F5, SuchenBefehl);
  setzen(Befehl::F6, WeitersuchenBefehl);
  setzen(Befehl::F9, RueckgaengigBefehl);
  setzen(Befehl::F10, SpeichernBefehl);
  setzen(Befehl::AltF5, ErsetzenBefehl);
  setzen(Befehl::AltF9, WiederholenBefehl);
  setzen(Befehl::AltF10, SpeichernUnterBefehl);
  setzen(Befehl::StrgQ, StrgQBefehl);
  editor::Aufrufer.Anzeige = Anzeige;
  editor::Aufrufer.Beenden = Beenden;
  editor::WortzeichenHinzufuegen(Cp437Buchstaben);
  // A file's bytes change only where the user edits it.
  editor::Aufrufer.EndLeerBehalten = true;
  // A block copy or insertion and a reformatting: whole or not at all.
  editor::Aufrufer.SpeicherMangel = SpeicherMangelMelden;
  editor::JournalEinschalten();
  editor::GespeichertMerken();
  EditfensterOeffnen();
  editor::Editieren(spalte, 1, zeile, datei.Text);
  EditfensterSchliessen();
  datei.Text = editor::EditorZustand.ErsteZeile;
  editor::JournalAusschalten();
  editor::Aufrufer = {};
  Bearbeitung.Geladen = nullptr;
}

}  // namespace fileedit
