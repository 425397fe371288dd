// Find and replace as the tests use them: the case folding worked out from
// the Unicode letters, and a whole replacement run without questions.
#pragma once

#include "editor/suchen.h"

namespace testhilfe {

// The value by which a code page 437 character equals another one with case
// ignored: the small letter of its Unicode character, taken for itself from
// the Latin, Latin-1 and Greek capitals.
char32_t OhneFall(char c);

// Replaces every occurrence from the cursor on in the order of Suchen,
// without questions; the window is redrawn after it.
void AllesErsetzen(editor::Ersetzung& e, const char* muster, const char* ersatz);

}  // namespace testhilfe
