// kavor-edit's screen: the terminal's size, with the edit window on its
// edges and the dialogs in its middle, at every size the terminal takes.
#pragma once

namespace fileedit {

// The smallest terminal kavor-edit works in: room for the status line and
// a few rows of text.
constexpr int MindestBreite = 40, MindestHoehe = 8;

// Opens the edit window on the screen's edges, in the editor's colours
// and frame; the editor's session then works in it.
void EditfensterOeffnen();
void EditfensterSchliessen();

// The screen took a new size: the edit window moves to its edges, the
// editor takes the new window size, the dialogs go to its middle.
void GroesseUebernehmen();

}  // namespace fileedit
