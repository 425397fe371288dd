// The line commands Enter, Del, Backspace and Ctrl-Y.
#pragma once

namespace editor {

void ZeileEinfuegen();
void ZeichenLoeschen();
void Rueckschritt();
void AktZeileEntfernen();

}  // namespace editor
