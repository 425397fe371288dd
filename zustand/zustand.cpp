/*
 * Defines the shared editor state and its start values; ZustandVorbelegen includes the session
 * fields, which SitzungsfelderVorbelegen can also reset alone.
 */
#include "zustand/zustand.h"

#include <cstring>

namespace editor {

EditorZustandTyp EditorZustand;

void ZustandVorbelegen() {
  EditorZustandTyp& z = EditorZustand;
  SitzungsfelderVorbelegen();
  z.Hoehe = 0;
  z.Breite = 0;
  z.Eingabegrenze = ZeilenGrenze;
  z.ErsteZeile = nullptr;
  z.AltBildZeile = 1;
  z.AltZeilenNr = 1;
  std::memset(z.Puffer, 0, sizeof z.Puffer);
  std::memset(z.Leerzeile, ' ', 80);
  z.Leerzeile[80] = '\0';
  z.LeerText[0] = z.LeerText[1] = '\0';
  z.EinfuegeModus = true;
  z.Fehlernummer = 0;
}

void SitzungsfelderVorbelegen() {
  EditorZustandTyp& z = EditorZustand;
  z.Fenster = {};
  z.Versatz = 0;
  // Only the pointer is cleared, here and for Ablage; no line is freed.
  z.AktZeile = nullptr;
  // Columns and rows count from 1.
  z.Spalte = 1;
  z.BildZeile = 1;
  z.ZeilenNr = 1;
  z.Ablage = nullptr;
}

}  // namespace editor
