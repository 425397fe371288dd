// kavor-edit: the editor on the file named on the command line.
#include <cstdio>
#include <string>

#include "editor/vorbereitung.h"
#include "fileedit/aufruf.h"
#include "fileedit/bearbeitung.h"
#include "fileedit/bildschirm.h"
#include "fileedit/kodierung.h"
#include "fileedit/laden.h"
#include "platform/darstellung.h"
#include "platform/speicher.h"
#include "platform/terminal.h"
#include "version.h"

namespace {

// Given back when the system refuses memory, for the emergency save: the
// text written out a piece at a time, the names and the message.
constexpr std::size_t Notreserve = std::size_t{4} << 20;

}  // namespace

int main(int argc, char** argv) {
  platform::SystemreserveAnlegen(Notreserve);
  const fileedit::Aufruf aufruf = fileedit::AufrufLesen(argc, argv);
  if (aufruf.Hilfe) {
    std::fputs(fileedit::Hilfetext().c_str(), stdout);
    return 0;
  }
  if (aufruf.Version) {
    std::printf("kavor-edit %s\n", KavorVersion);
    return 0;
  }
  if (!aufruf.Fehler.empty()) {
    std::fprintf(stderr, "kavor-edit: %s\nAufruf: %s (mehr mit --help)\n", aufruf.Fehler.c_str(),
                 fileedit::Aufrufform);
    return 2;
  }
  const std::string& name = aufruf.Name;

  editor::EditorVorbereiten();
  fileedit::Datei datei;
  std::string fehler;
  if (!fileedit::DateiLaden(name.c_str(), datei, fehler)) {
    std::fprintf(stderr, "kavor-edit: %s: %s\n", fileedit::Sichtbar(name).c_str(), fehler.c_str());
    return 1;
  }
  if (!platform::TerminalStarten("kavor-edit", {.Ungesichert = fileedit::Ungesichert,
                                                .Notsichern = fileedit::Notsicherung,
                                                .TerminalGroesse = true,
                                                .MindestBreite = fileedit::MindestBreite,
                                                .MindestHoehe = fileedit::MindestHoehe,
                                                .Groessenwechsel = fileedit::GroesseUebernehmen})) {
    return 1;
  }
  fileedit::Bearbeiten(name, datei, aufruf.Zeile, aufruf.Spalte);
  platform::ProgrammEnde(0);
}
