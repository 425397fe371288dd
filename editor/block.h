// The block commands behind Ctrl-K.
#pragma once

#include "editor/hilfen.h"

namespace editor {

void BlockBefehl();
void BlockModus(Position& blockAnfang, Position& blockEnde);
bool TasteIn(const char* buchstaben);
void AblageEinfuegen();
void BlockKopieren(Position a, Position b);
void BlockLoeschen(Position a, Position b);

}  // namespace editor
