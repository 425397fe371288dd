// The editor's entry, the edit loop and the command dispatch.
#pragma once

#include <cstdint>

#include "editor/tasten.h"
#include "platform/fenster.h"
#include "text/zeile.h"

namespace editor {

// Edits the text that begins with textKopf (none for an empty text) until
// Esc. Afterwards EditorZustand.ErsteZeile is the text's first line.
void Editieren(std::uint16_t startSpalte, std::uint16_t startBildZeile, std::uint32_t startZeilenNr,
               text::TextZeile* textKopf);

void Befehlsverteiler(Befehl befehl, char zeichen);
void GrenzeSetzen();

extern const platform::FensterDef EditFensterDef;
extern const BefehlsMenge ErlaubteBefehle;

// Set by Befehlsverteiler before each handler runs.
extern Befehl LetzterBefehl;
extern char LetztesZeichen;
extern char ZeichenText[2];

}  // namespace editor
