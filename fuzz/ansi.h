// The capability sets of ANSI terminals the renderer target draws on: three
// bytes of its input choose the colours, BCE, the width, which of the
// parameterised and single-step capabilities exist, and the forms of SGR 0,
// clearing, the step up, cursor visibility and colours that the terminfo
// descriptions of xterm, linux, screen, tmux and vt220 use.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bildausgabe.h"

namespace fuzz {

using AnsiBytes = std::array<std::uint8_t, 3>;

platform::Faehigkeiten Ansi(const AnsiBytes& b);

// The bytes of an xterm-like set (all cursor motions, single steps CSI C,
// BS and CSI A, SGR 0 as ESC ( B ESC [ m) with the colours and capabilities
// given, the shape the renderer's unit tests use.
AnsiBytes AnsiWieImTest(int farben, bool bce, bool einfuegen, bool loeschen);

}  // namespace fuzz
