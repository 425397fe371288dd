// The presenter on a real terminal: it takes the terminal, shows the
// picture through the renderer when the program waits, and reads and
// decodes the keys. The capabilities come from terminfo (terminfo.h), and
// the signals and the way back from signale.h. Every byte to the terminal
// is sent from here, the renderer and the giving back.
#pragma once

#include "platform/darstellung.h"

namespace platform {

// Takes over the terminal (UTF-8 locale, alternate screen, raw input,
// signal handlers) and installs itself as the presenter. Returns false,
// with a message on stderr and before anything is drawn, when standard
// input or output is no terminal, or the terminal is unknown or cannot
// address the cursor. The message begins with programm and a colon.
bool TerminalStarten(const char* programm = "kavor");

}  // namespace platform
