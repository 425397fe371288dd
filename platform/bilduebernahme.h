// The presenter's copy of the composed screen: the picture the renderer
// draws from, brought up to date with what the window service changed.
// Pure, so that the tests run the presenter's whole way from the screen to
// the bytes without a terminal.
#pragma once

#include "platform/bildausgabe.h"

namespace platform {

// Copies into bild the cells of the composed screen that changed since the
// last picture, every row when ganz (the terminal's state is unknown), and
// the hardware cursor; acknowledges the damage. Returns the columns copied.
GeaenderteSpalten BildUebernehmen(Bild& bild, bool ganz);

}  // namespace platform
