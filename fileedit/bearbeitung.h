// The editor on one file: its name in the top frame with a mark while
// changes are unsaved, F10 saves, F1 shows the help, and Esc asks before
// unsaved changes would be lost.
#pragma once

#include <string>

#include "fileedit/laden.h"

namespace fileedit {

// Edits the loaded file until the user ends; afterwards datei.Text is the
// text's first line.
void Bearbeiten(const std::string& name, Datei& datei);

}  // namespace fileedit
