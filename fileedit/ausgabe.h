// A text as the bytes of its file: the lines in the file's encoding, its
// line ends, and what the file had after its last line.
#pragma once

#include <cstddef>
#include <functional>

#include "fileedit/format.h"
#include "text/zeile.h"

namespace fileedit {

// Takes the next piece of the bytes; FALSE stops the output.
using Senke = std::function<bool(const char* bytes, std::size_t n)>;

// Hands the bytes of the text from erste on to senke, in pieces of at most
// 64 KiB. FALSE as soon as senke answers FALSE.
bool TextAusgeben(const text::TextZeile* erste, const Format& f, const Senke& senke);

// The bytes of the text from erste on into the open file fd, whole even
// when a write is interrupted. FALSE, with errno, when a write fails.
bool TextSchreiben(int fd, const text::TextZeile* erste, const Format& f);

// Whether the bytes of the text in a code page 437 format f would open as
// UTF-8 with characters beyond ASCII: as another text than the one written.
bool AlsUtf8Gelesen(const text::TextZeile* erste, const Format& f);

}  // namespace fileedit
