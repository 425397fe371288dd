// Saving a text over its file so that no step can lose it: a new file in
// the same folder, flushed to the disk, with the original's mode, owner,
// group and extended attributes (the ACLs among them), renamed over the
// original. Where such a new file would lose something of the original,
// the text can instead go over the original's bytes in place.
#pragma once

#include <string>

#include "fileedit/dateistand.h"
#include "fileedit/format.h"
#include "text/zeile.h"

namespace fileedit {

enum class Sicherung {
  Gespeichert,
  Fehlgeschlagen,
  // A new file cannot be made, or would not be the original's equal: the
  // folder is not writable, owner or group cannot be given, an attribute
  // cannot be copied, the file has further names (hard links).
  NurDirekt,
};

// Writes the text from erste on into the file stand names (the target of
// a symbolic link, which stays a link), as taken just before. A new file
// gets mode 0666 less the umask. Unless it gives Gespeichert, the original
// is untouched, no temporary file is left behind, and grund (German,
// UTF-8) says why.
Sicherung Sichern(const Dateistand& stand, const text::TextZeile* erste, const Format& f,
                  std::string& grund);

// Writes the text over the bytes of the existing file stand names, in
// place: room first, then the bytes, the length, the flush. On a failure
// the original bytes go back where they can, and grund says why and in
// what state the file is.
bool DirektSichern(const Dateistand& stand, const text::TextZeile* erste, const Format& f,
                   std::string& grund);

}  // namespace fileedit
