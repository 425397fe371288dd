// Keeping a text that is about to be lost when the program must end (a
// hang-up, a signal to end): it goes to a file of its own beside the file,
// never over one that exists; the file itself is not touched.
#pragma once

#include <string>

#include "fileedit/format.h"
#include "text/zeile.h"

namespace fileedit {

// Writes the text from erste on, in the file's format f, to a new file
// name.save beside name (name.save.1, .2, ... where that exists) with mode
// 0600; where that folder cannot take it, to the same name in $HOME. TRUE
// with the path written in pfad; FALSE with the reason (German, UTF-8),
// and no file left behind.
bool Notsichern(const std::string& name, const text::TextZeile* erste, const Format& f,
                std::string& pfad, std::string& grund);

}  // namespace fileedit
