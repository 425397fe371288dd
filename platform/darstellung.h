// The presenter: what shows the screen and delivers keys. The terminal and
// the headless test presenter implement it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Darstellung {
 public:
  virtual ~Darstellung() = default;
  // Shows the screen if it changed, then moves the keys that have arrived
  // into the keyboard queue. With warten it waits until at least one key
  // is there; a closed input ends the program.
  virtual void TastenHolen(bool warten) = 0;
  // Shows the screen and waits about n milliseconds, collecting keys.
  virtual void Warten(unsigned n) = 0;
  // Window fenster moved. Moves that run without waits are an animation:
  // when a window moves again before the screen was shown, the moves so far
  // make one frame, shown at about 60 frames a second.
  virtual void Bewegung(std::uint32_t fenster) = 0;
  virtual void Klingeln() = 0;
  virtual unsigned VideoModus() = 0;
  virtual bool RollenAktiv() = 0;
  // Gives the terminal back; called once on every way out.
  virtual void Beenden() = 0;
};

void DarstellungSetzen(Darstellung* d);
Darstellung& AktuelleDarstellung();

// Ends the program: the presenter is shut down, then the process exits.
[[noreturn]] void ProgrammEnde(int status);
// Ends the program with status 1 after a fatal error; the message is
// repeated on stderr once the terminal is given back.
[[noreturn]] void ProgrammAbbruch(const std::string& meldung);

// What a program does after a fatal error (memory exhausted included),
// once the terminal is given back and the message written, before the
// end: kavor-edit keeps its unsaved text. It may end the program itself.
// It runs once, not again for a fatal error of its own. None by default.
using Notfall = void (*)();
void NotfallSetzen(Notfall notfall);

}  // namespace platform
