#include "platform/darstellung.h"

#include <cstdio>
#include <cstdlib>

#include "platform/hilfsdatei.h"
#include "platform/kopflos.h"
#include "platform/zeichensatz.h"

namespace platform {

namespace {

// Until a presenter is set, a headless one stands in, so that the services
// work (and a wait for a key ends the program) without a terminal.
Darstellung* Aktuelle = nullptr;
bool Beendet = false;
Notfall Nothilfe = nullptr;

Darstellung& Ersatz() {
  static Kopflos ersatz;
  return ersatz;
}

void Abschliessen() {
  HilfsdateiEntfernen();
  if (!Beendet) {
    Beendet = true;
    AktuelleDarstellung().Beenden();
  }
  std::fflush(stdout);
}

}  // namespace

void DarstellungSetzen(Darstellung* d) {
  Aktuelle = d;
}

Darstellung& AktuelleDarstellung() {
  return Aktuelle != nullptr ? *Aktuelle : Ersatz();
}

void ProgrammEnde(int status) {
  Abschliessen();
  std::fflush(stderr);
  std::exit(status);
}

void ProgrammAbbruch(const std::string& meldung) {
  Abschliessen();
  std::string zeile;
  for (const char c : meldung) {
    Cp437AlsUtf8(static_cast<std::uint8_t>(c), zeile);
  }
  zeile += '\n';
  std::fputs(zeile.c_str(), stderr);
  std::fflush(stderr);
  if (Nothilfe != nullptr) {
    const Notfall hilfe = Nothilfe;
    Nothilfe = nullptr;
    hilfe();
  }
  std::exit(1);
}

void NotfallSetzen(Notfall notfall) {
  Nothilfe = notfall;
}

}  // namespace platform
