// Console output into the current window: text at its cursor with the
// control codes, wrap or cut at the right edge, scrolling, and the bell.
#pragma once

namespace platform {

// Writes the characters of s up to its NUL. Codes: 7 bell, 8 back and
// blank, 10 down a row, 12 clear, 13 column 1; all others show as glyphs.
void TextSchreiben(const char* s);
void NeueZeile();

}  // namespace platform
