// The presenter's copy of the composed screen: the picture the renderer
// draws from, brought up to date with what the window service changed.
// Pure, so that the tests run the presenter's whole way from the screen to
// the bytes without a terminal.
#pragma once

#include <vector>

#include "platform/bildausgabe.h"

namespace platform {

// What changed since the last picture: the bands of rows moved, in order,
// then the columns given new values, as rows of the picture with the bands
// moved.
struct Bildaenderung {
  std::vector<Zeilenschub> Schuebe;
  GeaenderteSpalten Spalten;
};

// Brings bild up to date with the composed screen: moves its rows as the
// window service moved them, copies the cells that changed since the last
// picture (every row and no moves when ganz: the terminal's state is
// unknown) and the hardware cursor; acknowledges the damage. aenderung
// tells what was done.
void BildUebernehmen(Bild& bild, bool ganz, Bildaenderung& aenderung);

}  // namespace platform
