// The presenter on a real terminal. Terminfo supplies the capabilities;
// every byte to the terminal is sent from here and the renderer.
#pragma once

#include <string>

#include "platform/bildausgabe.h"
#include "platform/darstellung.h"

namespace platform {

// Takes over the terminal (UTF-8 locale, alternate screen, raw input,
// signal handlers) and installs itself as the presenter. Returns false,
// with a message on stderr and before anything is drawn, when standard
// input or output is no terminal, or the terminal is unknown or cannot
// address the cursor. The message begins with programm and a colon.
bool TerminalStarten(const char* programm = "kavor");

// The renderer's capabilities of the terminfo entry name: padding marks
// removed, colours as the entry has them (16, 8 or 0), Breite 80. Returns
// false, with the reason in German in fehler, when the entry is unknown or
// cannot set the cursor or clear the screen.
bool TerminfoFaehigkeiten(const char* name, Faehigkeiten& f, std::string& fehler);

}  // namespace platform
