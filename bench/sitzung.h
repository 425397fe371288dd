// The editor state of a session in the standard window, without the edit
// loop, for the benchmarks that call commands directly. Runs headless: the
// screen output goes to the window service's cells only.
#pragma once

#include "editor/vorbereitung.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "zustand/zustand.h"

namespace bench {

inline void SitzungNachbilden() {
  static platform::Kopflos darsteller;
  platform::FensterdienstStarten();
  platform::DarstellungSetzen(&darsteller);
  editor::EditorVorbereiten();
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.Hoehe = 22;
  z.Breite = 78;
  z.Eingabegrenze = 78;
}

}  // namespace bench
