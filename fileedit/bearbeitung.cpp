#include "fileedit/bearbeitung.h"

#include <cstdint>
#include <vector>

#include "editor/sitzung.h"
#include "editor/status.h"
#include "editor/tasten.h"
#include "fileedit/dialog.h"
#include "fileedit/kodierung.h"
#include "fileedit/sichern.h"
#include "platform/fenster.h"
#include "platform/konsole.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace fileedit {

namespace {

using editor::Befehl;

constexpr std::uint16_t Hilfsplatz = 8;  // kept free at the right: "F1=HELP", "Insert"

struct Sitzung {
  std::string Name;
  Datei* D = nullptr;
  std::uint64_t Gesichert = 0;  // the change counter when the file and the text were the same
  std::string Meldung;          // for the status row until the next key (UTF-8)
  std::string Titel;            // as shown in the frame (code page 437)
  Befehl WarnBefehl = Befehl::KeinBefehl;  // the command that raised the pending warning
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
    default:
      return "Warnung " + std::to_string(nummer) + ".";
  }
}

bool Geaendert() {
  return editor::Aenderungen != S.Gesichert;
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
  S.Gesichert = editor::Aenderungen;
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
  S.Gesichert = editor::Aenderungen;
  if (datei.Neu) {
    S.Meldung = "neue Datei";
  } else if (!datei.NurLesen.empty()) {
    S.Meldung = "Nur lesen: " + datei.NurLesen;
  }
  editor::Aufrufer = {};
  editor::Aufrufer.Befehle[static_cast<std::size_t>(Befehl::F1)] = HilfeBefehl;
  editor::Aufrufer.Befehle[static_cast<std::size_t>(Befehl::F10)] = SpeichernBefehl;
  editor::Aufrufer.Anzeige = Anzeige;
  editor::Aufrufer.Beenden = Beenden;
  editor::Editieren(1, 1, 1, datei.Text);
  datei.Text = editor::EditorZustand.ErsteZeile;
  editor::Aufrufer = {};
}

}  // namespace fileedit
