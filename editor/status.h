// The status line and the mode word in the frame. They draw only, and
// change no text.
#pragma once

namespace editor {

// Writes "Zeile/Spalte/Eingabegrenze:" and the three numbers into the first
// row, the rest of it blank, then the mode word (ModusZeigen).
void StatusZeigen();
// Sets the frame title to "Insert" (top right) or "Override" (bottom right).
void ModusZeigen();
// Writes text at the right end of the first row, at most half its width.
void MeldungZeigen(const char* text);

}  // namespace editor
