#include "text/laden.h"

#include "platform/datei.h"
#include "platform/speicher.h"
#include "zustand/zustand.h"

namespace text {

namespace {

constexpr std::size_t LesepufferGroesse = 5127;
constexpr char Platzmangel[] = "Wg. Platzmangel Datei nicht ganz gelesen";
static_assert(sizeof(TextZeile) + sizeof Platzmangel <= platform::Ruecklage,
              "the message line fits into the room the memory service keeps for it");

// Serves the file being loaded, from opening to closing.
char Lesepuffer[LesepufferGroesse];

// The next line of the file; longer lines go on in the following reads.
void Lesen(platform::DateiVerweis h, char* zeilenpuffer) {
  platform::DateiZeileLesen(h, zeilenpuffer, editor::ZeilenGrenze);
  zeilenpuffer[editor::ZeilenGrenze] = '\0';
}

}  // namespace

void TextLaden(const char* name, TextZeile*& text) {
  const bool abbruch = platform::FehlerAbbruch;
  platform::FehlerAbbruch = false;
  platform::DateiVerweis h = platform::DateiOeffnen(name);
  if (!platform::DateiOK) {
    platform::FehlerAbbruch = abbruch;
    return;
  }
  platform::LesepufferSetzen(h, LesepufferGroesse, Lesepuffer);
  char zeilenpuffer[editor::PufferGroesse];
  Lesen(h, zeilenpuffer);
  if (platform::DateiEnde) {
    ZeileAnlegen(text, editor::EditorZustand.LeerText);
  } else {
    ZeileAnlegen(text, zeilenpuffer);
    TextZeile* letzte = text;
    Lesen(h, zeilenpuffer);
    bool platz = true;
    while (!platform::DateiEnde && (platz = platform::Verfuegbar(editor::SpeicherReserve))) {
      ZeileAnhaengen(letzte, zeilenpuffer);
      letzte = letzte->Naechste;
      Lesen(h, zeilenpuffer);
    }
    // Only a load that the reserve cut short says so. The message line
    // comes from the room kept for it, so that a load never ends the
    // program once its first line is in.
    if (!platz) {
      platform::RuecklageNutzen(true);
      ZeileAnhaengen(letzte, Platzmangel);
      platform::RuecklageNutzen(false);
    }
  }
  platform::DateiSchliessen(h);
  platform::FehlerAbbruch = abbruch;
}

}  // namespace text
