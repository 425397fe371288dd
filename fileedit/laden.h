// Opening a file for editing: its bytes examined, its lines loaded, and
// whether the text may be saved over it.
#pragma once

#include <string>

#include "fileedit/dateistand.h"
#include "fileedit/format.h"
#include "text/zeile.h"

namespace fileedit {

struct Datei {
  text::TextZeile* Text = nullptr;  // the first line; at least one line once loaded
  Format Form;
  // Why the text may not be saved over the file (German, UTF-8); empty
  // when saving it unchanged gives back exactly the file's bytes and the
  // user may write the file.
  std::string NurLesen;
  bool Abweichend = false;  // the text would not give back the file's bytes
  bool Neu = false;         // the file does not exist yet
  Dateistand Stand;         // the file as it was read
};

// Reads the file into a new text: code page 437 and ASCII files through the
// line store's loader, other UTF-8 files converted on the way in. A file that
// does not
// exist gives one empty line. FALSE, with the reason (German, UTF-8), when
// the file exists but cannot be read (no permission, not a regular file, a
// read error), or when it does not and no save could create it (an empty
// name, a name ending in "/", a folder that does not exist).
bool DateiLaden(const char* name, Datei& d, std::string& fehler);

}  // namespace fileedit
