#include "fileedit/bearbeitung.h"

#include <cstdint>
#include <vector>

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/status.h"
#include "editor/suchen.h"
#include "editor/tasten.h"
#include "editor/tastenliste.h"
#include "fileedit/ausgabe.h"
#include "fileedit/dialog.h"
#include "fileedit/kodierung.h"
#include "fileedit/sichern.h"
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
  Datei* Geladen = nullptr;     // the file as loaded: its format, whether it may be saved
  std::uint64_t Gesichert = 0;  // the change counter when the file and the text were the same
  std::string Meldung;          // for the status row until the next key (UTF-8)
  std::string Titel;            // as shown in the frame (code page 437)
  Befehl WarnBefehl = Befehl::KeinBefehl;  // the command that raised the pending warning
  std::string Suchtext, Ersatztext;        // as given last (code page 437)
  int Markierung = 0;          // 2: an occurrence was just shown marked; 1: marked until this key
  bool Cp437Gewaehlt = false;  // code page 437 kept though it would open as UTF-8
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
      return "Nach Strg-Q gelten nur A (ersetzen), F (suchen) und W (wiederholen).";
    default:
      return "Warnung " + std::to_string(nummer) + ".";
  }
}

// With the journal on, its state tells (undo back to the saved text
// clears the mark; a history given up for lack of memory counts as
// unsaved); without it, the change counter.
bool Geaendert() {
  return editor::JournalAn() ? !editor::Gespeichert()
                             : editor::Aenderungen != Bearbeitung.Gesichert;
}

void GesichertMerken() {
  Bearbeitung.Gesichert = editor::Aenderungen;
  editor::GespeichertMerken();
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

void Anzeige() {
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

// FALSE when the text is not saved: with the reason in grund, or with
// grund empty when the user chose not to.
bool Speichern(std::string& grund) {
  if (!Bearbeitung.Geladen->NurLesen.empty()) {
    grund = "Nur lesen: " + Bearbeitung.Geladen->NurLesen;
    return false;
  }
  text::ZeileSichern();
  if (!KodierungWaehlen()) {
    return false;
  }
  if (!Sichern(Bearbeitung.Name, editor::EditorZustand.ErsteZeile, Bearbeitung.Geladen->Form,
               grund)) {
    return false;
  }
  GesichertMerken();
  Bearbeitung.Geladen->Neu = false;
  return true;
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
  if (!editor::Rueckgaengig()) {
    util::Warnen(NichtsZurueck);
  }
}

void WiederholenBefehl() {
  if (!editor::Wiederholen()) {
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
  std::uint32_t vorAlle = 0;  // skipped before A; those rang already
  while (editor::NaechsterFund(e, fund)) {
    gefunden = true;
    if (!alle) {
      const char antwort = ErsetzenFragen(fund);
      if (antwort == 0) {
        break;
      }
      if (antwort == 'N') {
        continue;
      }
      alle = antwort == 'A';
      vorAlle = e.Uebersprungen;
    }
    if (!editor::FundErsetzen(e, fund) && !alle) {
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
  Bearbeitung.Meldung =
      std::to_string(e.Ersetzt) + " ersetzt, " + std::to_string(e.Uebersprungen) + " übersprungen";
}

// Ctrl-Q and a letter: the keys of Alt-F5, F5 and Alt-F9 for terminals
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
    switch (DialogFragen("Beenden", "Änderungen speichern? (J)a (N)ein (Esc) zurück", "JN")) {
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
  setzen(Befehl::StrgQ, StrgQBefehl);
  editor::Aufrufer.Anzeige = Anzeige;
  editor::Aufrufer.Beenden = Beenden;
  // A file's bytes change only where the user edits it.
  editor::Aufrufer.EndLeerBehalten = true;
  editor::JournalEinschalten();
  GesichertMerken();
  editor::Editieren(spalte, 1, zeile, datei.Text);
  datei.Text = editor::EditorZustand.ErsteZeile;
  editor::JournalAusschalten();
  editor::Aufrufer = {};
}

}  // namespace fileedit
