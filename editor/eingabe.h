// Typing in insert and overwrite mode.
#pragma once

namespace editor {

void ZeichenEinfuegen();
void ZeichenUeberschreiben();

}  // namespace editor
