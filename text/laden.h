// Reading a text file into a new list of lines.
#pragma once

#include "text/zeile.h"

namespace text {

// On success text receives the first line of the new list; when the file
// cannot be opened it keeps its value.
void TextLaden(const char* name, TextZeile*& text);

}  // namespace text
