// The presenter on a real terminal, through ncursesw.
#pragma once

#include "platform/darstellung.h"

namespace platform {

// Takes over the terminal (UTF-8 locale, alternate screen, raw input,
// signal handlers) and installs itself as the presenter. Returns false,
// with a message on stderr, when standard input or output is no terminal.
bool TerminalStarten();

}  // namespace platform
