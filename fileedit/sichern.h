// Saving a text over its file so that no step can lose it: a new file in
// the same folder, flushed to the disk, with the original's mode and owner,
// renamed over the original.
#pragma once

#include <string>

#include "fileedit/format.h"
#include "text/zeile.h"

namespace fileedit {

// Writes the text from erste on into the file name (into the target of a
// symbolic link, which stays a link). A new file gets mode 0666 less the
// umask. FALSE, with the reason (German, UTF-8), when a step fails; the
// original is then untouched and no temporary file is left behind.
bool Sichern(const std::string& name, const text::TextZeile* erste, const Format& f,
             std::string& grund);

}  // namespace fileedit
