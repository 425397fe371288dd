// Turns the bytes a terminal sends into PC key bytes: a character, or 0
// followed by a scan code. Text pasted in brackets comes as its characters,
// its line ends as 0 and EinfuegeUmbruch (platform/pctasten.h). Pure, so
// every terminal's forms can be tested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pctasten.h"

namespace platform {

class TastenDecoder {
 public:
  struct Ausgabe {
    std::vector<std::uint8_t> Bytes;  // PC key bytes, in order
    int Rollenwechsel = 0;            // Ctrl-S presses: Scroll Lock toggles
  };

  // Feeds bytes from the terminal; complete keys go to aus.
  void Eingeben(const std::uint8_t* daten, std::size_t n, Ausgabe& aus);
  // TRUE while an incomplete sequence (a lone ESC among them) waits.
  bool Wartet() const { return !Rest_.empty(); }
  // The wait for the rest of a sequence has run out: a lone ESC becomes Esc,
  // any other incomplete sequence a key without a command.
  void Zeitablauf(Ausgabe& aus);
  // Whether Ctrl-S toggles Scroll Lock (not on the Linux console).
  void StrgSRollt(bool ja) { StrgSRollt_ = ja; }

 private:
  std::vector<std::uint8_t> Rest_;
  bool Einfuegen_ = false;  // inside a bracketed paste
  bool StrgSRollt_ = true;
};

}  // namespace platform
