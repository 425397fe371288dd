// The temporary file a program is writing (a save's new file beside the
// original), removed on every way out before it is done with: the normal
// end, a fatal error and a signal that ends the process, so that none
// stays behind. The name is kept where a signal handler can reach it.
#pragma once

#include <string>

namespace platform {

// Creates a new file from vorlage, whose last six characters are XXXXXX
// (mkostemp, close-on-exec), and notes it; the signals wait meanwhile, so
// that none comes between. The descriptor, or -1 with errno.
int HilfsdateiAnlegen(std::string& vorlage);

// The noted file has been renamed or removed: it is forgotten.
void HilfsdateiVergessen();

// Removes the noted file, if any. Async-signal-safe.
void HilfsdateiEntfernen();

}  // namespace platform
