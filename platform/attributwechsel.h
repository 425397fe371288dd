// The attributes of the terminal: what a cell's PC colours become, and the
// bytes that change the attributes the terminal has into those a cell needs.
// The change is the shortest of two: switching on only what is missing, or,
// when something must go that no SGR switches off by itself (bold, inverse,
// a colour back to the terminal's own), resetting everything first and
// building up from there. Several plain SGR sequences are joined into one,
// which saves their introducers. Erasing is allowed only with attributes
// whose erased cells really look like blanks in them: erased cells take the
// background (and only on a terminal with back-colour erase) and nothing
// else. Pure: the colours of all 256 PC attributes are worked out once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/bildausgabe.h"

namespace platform {

// The attributes of every PC colour.
using Farbtafel = std::array<Sgr, 256>;

// The table for a terminal of 0, 8 or 16 colours.
const Farbtafel& FarbtafelFuer(int farben);

// The bytes that change the attributes ist (unknown unless bekannt) to soll;
// they stay valid while f does.
const std::string& SgrWechsel(const Faehigkeiten& f, const Sgr& ist, bool bekannt, const Sgr& soll);

// Whether erased cells are right for the attributes s.
inline bool LoeschenErlaubt(const Faehigkeiten& f, const Sgr& s) {
  return !s.Fett && !s.Invers && (f.Bce || s == Sgr{});
}

}  // namespace platform
