// The capability sets of ANSI terminals the renderer target draws on: four
// bytes of its input choose the colours, BCE, the width, which of the
// parameterised and single-step capabilities exist (lines inserted and
// deleted, the scroll region with IND and RI among them), the forms of
// SGR 0, clearing, the step up, IND, cursor visibility and colours that the
// terminfo descriptions of xterm, linux, screen, tmux and vt220 use, and
// whether the output keeps LF from turning into CR LF.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bildausgabe.h"

namespace fuzz {

using AnsiBytes = std::array<std::uint8_t, 4>;

platform::Faehigkeiten Ansi(const AnsiBytes& b);

// The bytes of an xterm-like set (all cursor motions, single steps CSI C,
// BS and CSI A, SGR 0 as ESC ( B ESC [ m, IND as LF, which keeps the
// column) with the colours and capabilities given, the shape the
// renderer's unit tests use.
AnsiBytes AnsiWieImTest(int farben, bool bce, bool einfuegen, bool loeschen, bool zeilen,
                        bool bereich);

}  // namespace fuzz
