// The signals of a program that has taken the terminal, and giving the
// terminal back. Every way out gives it back: the normal end (atexit), a
// signal that ends the process or a crash (in the handler, on a stack of
// its own, so that an overflowed stack still gets there), and a sanitizer's
// death; each also removes the temporary file being written (hilfsdatei.h).
// A handler may do only async-signal-safe things, so the bytes and the
// modes are prepared in advance and the handler only writes them; then the
// process dies of the signal as it would have. A stop (SIGTSTP), a
// continue (SIGCONT), a resize (SIGWINCH) and, for a program with work to
// keep, the signals that ask it to end are only noted, and the wait is
// woken: the presenter acts on them outside the handler.
#pragma once

#include <termios.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace platform {

// Bytes to the terminal (standard output), whole even when interrupted;
// async-signal-safe.
void Ausschreiben(const char* s, std::size_t n);

// Opens the pipe that wakes the wait and keeps the terminal's modes, here
// to give them back and in ursprung. False, with errno, when either fails.
bool SignaleVorbereiten(struct termios& ursprung);

// The handlers of the signals that end the process, stop it, continue it
// and resize its terminal; SIGXFSZ ignored, so that a file growing past
// the size limit is a write failing with EFBIG.
void SignaleSetzen();

// For a program that keeps its work before an end from outside: from now
// on SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1 and SIGUSR2 (where
// SignaleSetzen gave them a handler) are only noted, and the wait is woken;
// the presenter then ends the program outside the handler (Endewunsch).
void EndeAufschieben();

// The signal of such an end, noted and not yet fetched; 0 when none.
int Endewunsch();

// Ends the process as the signal would have: the terminal back, the
// temporary file removed, then the signal with its default action.
[[noreturn]] void AmSignalEnden(int signal);

// The bytes that give the terminal back, in pieces; a piece that does not
// fit any more is left out whole. The signals that send them wait meanwhile.
void RueckgabeVorbereiten(std::initializer_list<std::string_view> teile);

// Sets the terminal's modes to roh; from now on every way out gives it
// back. A continue or a resize noted so far is forgotten: the caller reads
// the size and draws all anew.
void TerminalNehmen(const struct termios& roh);

// Gives the terminal back with the prepared bytes and the saved modes,
// once per taking. Async-signal-safe.
void Zurueckgeben();

// Gives the terminal back and stops the process group as the terminal's
// own Ctrl-Z stops it; returns when it goes on. Returns false at once when
// the program may not stop: SIGTSTP was ignored from the start.
bool ProzessAnhalten();

// What the handlers noted; each is true once.
bool HaltGewuenscht();    // SIGTSTP
bool Fortgesetzt();       // SIGCONT, as after a stop from outside (SIGSTOP)
bool GroesseGeaendert();  // SIGWINCH

// The read end of the pipe that the handlers wake the wait with; emptied
// once the wait is over.
int Weckquelle();
void WeckquelleLeeren();

}  // namespace platform
