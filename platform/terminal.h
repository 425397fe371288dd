// The presenter on a real terminal: it takes the terminal, shows the
// picture through the renderer when the program waits, and reads and
// decodes the keys. The capabilities come from terminfo (terminfo.h), and
// the signals and the way back from signale.h. Every byte to the terminal
// is sent from here, the renderer and the giving back.
#pragma once

#include "platform/darstellung.h"

namespace platform {

// What a program with work of its own (kavor-edit) has the terminal do
// for it before the program ends unasked; the demo has none.
struct Vorsorge {
  // TRUE while there is work that an end would lose: Esc on the notice of
  // a terminal too small then does not end the program, and the notice
  // says so.
  bool (*Ungesichert)() = nullptr;
  // Keeps the work before a signal that asks the program to end (SIGHUP,
  // SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2) or the loss of the terminal
  // ends it. The handler only notes the signal: this runs in the wait for
  // keys, with the terminal already given back, and may allocate, write
  // files and end the program itself. When it returns, the program ends as
  // it would have without it. After a fatal error (memory exhausted) it
  // runs as well (NotfallSetzen).
  void (*Notsichern)() = nullptr;
  // The screen: with TerminalGroesse the terminal's size, taken at the
  // start and after every resize as long as the terminal has at least
  // MindestBreite x MindestHoehe cells (below that the notice shows); else
  // the screen keeps its size (80x25), and the terminal must be as large.
  bool TerminalGroesse = false;
  int MindestBreite = 40, MindestHoehe = 8;
  // Runs once the screen took a new size of the terminal, before it is
  // shown: the program moves its windows to fit it. It may draw, but not
  // wait for keys.
  void (*Groessenwechsel)() = nullptr;
};

// Takes over the terminal (UTF-8 locale, alternate screen, raw input,
// signal handlers) and installs itself as the presenter. Returns false,
// with a message on stderr and before anything is drawn, when standard
// input or output is no terminal, or the terminal is unknown or cannot
// address the cursor. The message begins with programm and a colon.
bool TerminalStarten(const char* programm = "kavor", const Vorsorge& vorsorge = {});

}  // namespace platform
