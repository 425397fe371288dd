#include "platform/darstellung.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kopflos.h"
#include "platform/zeichensatz.h"

namespace platform {

namespace {

// Until a presenter is set, a headless one stands in, so that the services
// work (and a wait for a key ends the program) without a terminal.
Darstellung* Aktuelle = nullptr;
bool Beendet = false;

Darstellung& Ersatz() {
  static Kopflos ersatz;
  return ersatz;
}

void Abschliessen() {
  if (!Beendet) {
    Beendet = true;
    AktuelleDarstellung().Beenden();
  }
  std::fflush(stdout);
}

// Appends the code page 437 byte as UTF-8, so that no byte of the message
// reaches the terminal as a control code.
void Utf8Anhaengen(std::string& aus, std::uint8_t zeichen) {
  const char32_t u = Cp437ZuUnicode(zeichen);
  if (u < 0x80) {
    aus += static_cast<char>(u);
  } else if (u < 0x800) {
    aus += static_cast<char>(0xC0 | (u >> 6));
    aus += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    aus += static_cast<char>(0xE0 | (u >> 12));
    aus += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (u & 0x3F));
  }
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
    Utf8Anhaengen(zeile, static_cast<std::uint8_t>(c));
  }
  zeile += '\n';
  std::fputs(zeile.c_str(), stderr);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace platform
