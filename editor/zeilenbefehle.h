// The line commands Enter, Del, Backspace and Ctrl-Y. Each declares to the
// journal the lines it may change before it changes any.
#pragma once

namespace editor {

// Enter: splits the current line at the cursor; the new line gets its
// indentation (not for a line break of pasted text) and the cursor. Declares
// the current line; redraws the window (BildNeu).
void ZeileEinfuegen();
// Del: removes the character under the cursor (redraws the line), or
// behind the text joins the next line where it fits (redraws the window),
// else warns 4. Declares the current line and the next.
void ZeichenLoeschen();
// Backspace: removes the character left of the cursor (redraws the line);
// in column 1, when the previous line is not longer than Eingabegrenze,
// joins the line to it as Del would, or removes the line when it is empty
// (redraws the window). Declares the previous line and the current.
void Rueckschritt();
// Ctrl-Y: removes the current line; the next one becomes current. Declares
// the current line; redraws the window.
void AktZeileEntfernen();

}  // namespace editor
