// The editor on one file: its name in the top frame with a mark while
// changes are unsaved, F10 saves, F1 shows the help, and Esc asks before
// unsaved changes would be lost.
#pragma once

#include <cstdint>
#include <string>

#include "fileedit/laden.h"

namespace fileedit {

// Edits the loaded file until the user ends, from the line (the last one
// of a shorter text) and the column (at most the input limit); afterwards
// datei.Text is the text's first line.
void Bearbeiten(const std::string& name, Datei& datei, std::uint32_t zeile = 1,
                std::uint16_t spalte = 1);

// While Bearbeiten runs: TRUE when the text has changes not saved.
bool Ungesichert();

// While Bearbeiten runs and changes are unsaved: the text into a file of
// its own beside the file (notsicherung.h), a line on stderr that names
// it, and the end of the program with status 1. Otherwise nothing. For an
// end from outside or after a fatal error, with the terminal given back.
void Notsicherung();

}  // namespace fileedit
