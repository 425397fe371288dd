// The notice shown instead of the screen while the terminal is smaller
// than the screen, drawn by the renderer. Pure, so that every size and every
// terminal's capabilities can be tested.
#pragma once

#include <string>

#include "platform/bildausgabe.h"

namespace platform {

// Appends the bytes that clear a terminal of spalten x zeilen cells and
// show the notice that breite x hoehe are needed, centred in it (within
// breite x hoehe where the terminal is larger in one direction), in the
// terminal's own colours with
// the cursor hidden. Nothing is written or addressed outside those cells.
// It ends with what Esc does: it ends the program, or, while work is
// unsaved (ungesichert), nothing until the terminal is larger.
void GroessenhinweisAusgeben(const Faehigkeiten& f, int spalten, int zeilen, int breite, int hoehe,
                             bool ungesichert, std::string& aus);

}  // namespace platform
