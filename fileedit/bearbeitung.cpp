#include "fileedit/bearbeitung.h"

#include <cstdint>
#include <vector>

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/status.h"
#include "editor/suchen.h"
#include "editor/tasten.h"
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
  Datei* D = nullptr;
  std::string Meldung;          // for the status row until the next key (UTF-8)
  std::string Titel;            // as shown in the frame (code page 437)
  Befehl WarnBefehl = Befehl::KeinBefehl;  // the command that raised the pending warning
  std::string Suchtext, Ersatztext;        // as given last (code page 437)
  int Markierung = 0;  // 2: an occurrence was just shown marked; 1: marked until this key
};

Sitzung S;

const std::vector<std::string> Tastenhilfe = {
    "Pfeiltasten  Zeichen, Zeile        Strg-Links/Rechts  Wort",
    "Pos1, Ende   Zeilenanfang, -ende   Strg-Pos1/Ende     Textanfang, -ende",
    "Bild auf/ab  Seite                 Strg-Bild auf/ab   Text rollen",
    "Einfg        Einfügen/Überschreiben",
    "Enter        Zeile teilen          Strg-Y             Zeile entfernen",
    "Entf, Rück   Zeichen unter dem Cursor, links davon löschen",
    "F2           Eingabegrenze setzen  F7, F8             Absatz formatieren",
    "Strg-K und Bewegung: Block markieren; dann C kopieren, Y löschen",
    "Strg-K C     Ablage einfügen       Strg-K Y           Ablage leeren",
    "F9           Rückgängig            Alt-F9             Wiederholen",
    "F5           Suchen                F6                 Weitersuchen",
    "Alt-F5       Suchen und ersetzen",
    "Strg-Q A, F, W  wie Alt-F5, F5, Alt-F9 (wo das Terminal diese nicht liefert)",
    "F10          Speichern             Esc                Beenden",
    "F1           diese Hilfe",
};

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

// The text's version tells: undo back to the saved text clears the mark;
// a history given up for lack of memory counts as unsaved.
bool Geaendert() {
  return !editor::Gespeichert();
}

// The name, the mark of unsaved changes and of a file that is only read,
// cut at the front to leave the mode word its place.
void TitelZeigen() {
  std::string t = " " + Cp437Text(S.Name) + (Geaendert() ? " *" : "") +
                  (S.D->NurLesen.empty() ? "" : " (nur lesen)") + " ";
  const std::size_t platz = editor::EditorZustand.Breite - Hilfsplatz;
  if (t.size() > platz) {
    t = " ..." + t.substr(t.size() - (platz - 4));
  }
  if (t != S.Titel) {
    S.Titel = t;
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
  if (S.Markierung == 1) {
    editor::BildNeu();
    editor::CursorSetzen();
  }
  if (S.Markierung > 0) {
    --S.Markierung;
  }
  TitelZeigen();
  if (!S.Meldung.empty()) {
    MeldungSchreiben(S.Meldung);
    S.Meldung.clear();
  }
  if (editor::EditorZustand.Fehlernummer != 0 && editor::LetzterBefehl != Befehl::F1) {
    S.WarnBefehl = editor::LetzterBefehl;
  }
}

bool Speichern(std::string& grund) {
  if (!S.D->NurLesen.empty()) {
    grund = "Nur lesen: " + S.D->NurLesen;
    return false;
  }
  text::ZeileSichern();
  if (!Sichern(S.Name, editor::EditorZustand.ErsteZeile, S.D->Form, grund)) {
    return false;
  }
  editor::GespeichertMerken();
  S.D->Neu = false;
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
  if (!S.D->NurLesen.empty()) {
    platform::TextSchreiben("\a");
    S.Meldung = "Nur lesen: " + S.D->NurLesen;
    return;
  }
  std::string grund;
  if (Speichern(grund)) {
    S.Meldung = "gespeichert";
  } else {
    FehlerZeigen(grund);
  }
}

// F1.
void HilfeBefehl() {
  std::vector<std::string> zeilen = Tastenhilfe;
  const std::uint16_t warnung = editor::EditorZustand.Fehlernummer;
  if (warnung != 0 || !S.D->NurLesen.empty()) {
    zeilen.emplace_back();
  }
  if (warnung != 0) {
    zeilen.push_back("Warnung: " + Warnungstext(warnung, S.WarnBefehl));
  }
  if (!S.D->NurLesen.empty()) {
    zeilen.push_back("Nur lesen: " + S.D->NurLesen);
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
  S.Meldung = "nicht gefunden";
}

// The next occurrence of the text sought, marked until the next key.
void Weitersuchen() {
  editor::Fund fund;
  if (!editor::Suchen(S.Suchtext.c_str(), fund)) {
    NichtGefundenMelden();
    return;
  }
  editor::FundZeigen(fund);
  S.Markierung = 2;
  if (fund.Umgebrochen) {
    S.Meldung = "vom Anfang an gesucht";
  }
}

bool SuchtextFragen(const std::string& titel) {
  StatusAuffrischen();
  return DialogEingabe(titel, "Suchen nach:", S.Suchtext) && !S.Suchtext.empty();
}

// F5.
void SuchenBefehl() {
  if (SuchtextFragen("Suchen")) {
    Weitersuchen();
  }
}

// F6: as F5 while nothing has been sought yet.
void WeitersuchenBefehl() {
  if (S.Suchtext.empty()) {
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
  if (!SuchtextFragen("Ersetzen") || !DialogEingabe("Ersetzen", "Ersetzen durch:", S.Ersatztext)) {
    return;
  }
  editor::Ersetzung e;
  editor::ErsetzenBeginnen(e, S.Suchtext.c_str(), S.Ersatztext.c_str());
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
  S.Meldung =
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
        if (!Speichern(grund)) {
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

void Bearbeiten(const std::string& name, Datei& datei) {
  S = Sitzung{};
  S.Name = name;
  S.D = &datei;
  if (datei.Neu) {
    S.Meldung = "neue Datei";
  } else if (!datei.NurLesen.empty()) {
    S.Meldung = "Nur lesen: " + datei.NurLesen;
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
  editor::JournalEinschalten();
  editor::GespeichertMerken();
  editor::Editieren(1, 1, 1, datei.Text);
  datei.Text = editor::EditorZustand.ErsteZeile;
  editor::JournalAusschalten();
  editor::Aufrufer = {};
}

}  // namespace fileedit
