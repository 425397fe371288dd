/*
 * Runs the set-up of state, keys and movement in one fixed order.
 */
#include "editor/vorbereitung.h"

#include "editor/bewegung.h"
#include "editor/tasten.h"
#include "zustand/zustand.h"

namespace editor {

void EditorVorbereiten() {
  ZustandVorbelegen();
  TastenVorbereiten();
  BewegungVorbereiten();
}

}  // namespace editor
