// kavor-edit: the editor on the file named on the command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/bewegung.h"
#include "editor/tasten.h"
#include "fileedit/bearbeitung.h"
#include "fileedit/kodierung.h"
#include "fileedit/laden.h"
#include "platform/darstellung.h"
#include "platform/terminal.h"
#include "zustand/zustand.h"

namespace {

constexpr char Aufruf[] =
    "Aufruf: kavor-edit [--] DATEI\n"
    "        kavor-edit --help\n"
    "\n"
    "Bearbeitet DATEI im Vollbild. F10 speichert, F1 zeigt die Tasten, Esc beendet\n"
    "(bei ungespeicherten Änderungen mit Rückfrage). Eine Datei, die nicht\n"
    "unverändert zurückgeschrieben werden könnte, öffnet nur zum Lesen.\n";

int Falsch(const std::string& meldung) {
  std::fprintf(stderr, "kavor-edit: %s\nAufruf: kavor-edit [--] DATEI (mehr mit --help)\n",
               meldung.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name;
  bool hatName = false;
  bool optionen = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (optionen && a == "--") {
      optionen = false;
    } else if (optionen && a == "--help") {
      std::fputs(Aufruf, stdout);
      return 0;
    } else if (optionen && a.starts_with("-")) {
      return Falsch("unbekannte Option: " + fileedit::Sichtbar(a));
    } else if (hatName) {
      return Falsch("nur eine Datei, bitte");
    } else {
      name = a;
      hatName = true;
    }
  }
  if (!hatName) {
    return Falsch("keine Datei angegeben");
  }

  editor::ZustandVorbelegen();
  editor::TastenVorbereiten();
  editor::BewegungVorbereiten();
  fileedit::Datei datei;
  std::string fehler;
  if (!fileedit::DateiLaden(name.c_str(), datei, fehler)) {
    std::fprintf(stderr, "kavor-edit: %s: %s\n", fileedit::Sichtbar(name).c_str(), fehler.c_str());
    return 1;
  }
  if (!platform::TerminalStarten(
          {.Ungesichert = fileedit::Ungesichert, .Notsichern = fileedit::Notsicherung})) {
    return 1;
  }
  fileedit::Bearbeiten(name, datei);
  platform::ProgrammEnde(0);
}
