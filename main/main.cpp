// The demonstration: the intro, then the editor on the text of "ed.doc".
#include <cstdint>

#include "editor/bewegung.h"
#include "editor/sitzung.h"
#include "editor/tasten.h"
#include "main/intro.h"
#include "platform/darstellung.h"
#include "platform/terminal.h"
#include "text/laden.h"
#include "zustand/zustand.h"

namespace {

void Hauptprogramm() {
  text::TextZeile* DemoText = nullptr;
  const std::uint16_t StartSpalte = 1;
  const std::uint16_t StartBildZeile = 2;
  const std::uint32_t StartZeilenNr = 7;

  demo::IntroZeigen();
  text::TextLaden("ed.doc", DemoText);
  editor::Editieren(StartSpalte, StartBildZeile, StartZeilenNr, DemoText);
}

}  // namespace

int main() {
  if (!platform::TerminalStarten()) {
    return 1;
  }
  editor::ZustandVorbelegen();
  editor::TastenVorbereiten();
  editor::BewegungVorbereiten();
  Hauptprogramm();
  platform::ProgrammEnde(0);
}
