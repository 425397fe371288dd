/*
 * Stretches one edit window over the whole terminal and refits it, together with the open dialogs,
 * when the terminal changes size. Corners count from 0 and name the last cell inside, so 80 by 25
 * gives the lower right corner 79, 24.
 */
#include "fileedit/bildschirm.h"

#include <cstdint>

#include "editor/sitzung.h"
#include "fileedit/dialog.h"
#include "platform/fenster.h"

namespace fileedit {

namespace {

platform::FensterVerweis Editfenster;

std::uint16_t LetzteSpalte() {
  return static_cast<std::uint16_t>(platform::BildschirmBreite() - 1);
}

std::uint16_t LetzteZeile() {
  return static_cast<std::uint16_t>(platform::BildschirmHoehe() - 1);
}

}  // namespace

void EditfensterOeffnen() {
  platform::FensterDef d = editor::EditFensterDef;
  d.X1 = 0;
  d.Y1 = 0;
  d.X2 = LetzteSpalte();
  d.Y2 = LetzteZeile();
  Editfenster = platform::FensterOeffnen(d);
}

void EditfensterSchliessen() {
  if (Editfenster) {
    platform::FensterSchliessen(Editfenster);
  }
}

void GroesseUebernehmen() {
  if (Editfenster) {
    // The editor draws into the current window; the dialogs come back on top.
    platform::FensterNachVorn(Editfenster);
    platform::FensterVersetzen(Editfenster, 0, 0, LetzteSpalte(), LetzteZeile());
    editor::FensterGeaendert();
  }
  // Outside the test above, so dialogs are centred even while no edit window is open.
  DialogeZentrieren();
}

}  // namespace fileedit
