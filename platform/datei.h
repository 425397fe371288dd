// The file service: sequential reading of a text file by lines through a
// read buffer of the caller's.
#pragma once

#include <cstddef>

namespace platform {

struct Datei;
using DateiVerweis = Datei*;

// Opens an existing regular file for reading; DateiOK tells whether it
// opened. Anything else (a directory, a FIFO, a device, a socket) is not
// opened, and opening never waits.
DateiVerweis DateiOeffnen(const char* name);
// The file is read through puffer, groesse bytes at a time.
void LesepufferSetzen(DateiVerweis d, std::size_t groesse, char* puffer);
// Reads the next line into zeichen: at most groesse characters, ended by a
// NUL when fewer. A line ends with CR, LF or CR LF (not stored); a NUL byte
// is read as a blank; byte 26 at the start of a line ends the file, inside
// a line it ends the line. When the array fills up the rest of the line is
// left for the next read, and a line end directly behind it is taken along.
void DateiZeileLesen(DateiVerweis d, char* zeichen, std::size_t groesse);
void DateiSchliessen(DateiVerweis& d);

// TRUE after DateiZeileLesen exactly when the file ended before any
// character of this line.
extern bool DateiEnde;
// TRUE when the last open or read succeeded.
extern bool DateiOK;
// While TRUE a failing file operation shows a message and ends the program;
// while FALSE a failure only shows in DateiOK and a failing read ends the
// line (and the file) where it happened.
extern bool FehlerAbbruch;

}  // namespace platform
