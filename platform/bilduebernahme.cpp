#include "platform/bilduebernahme.h"

#include <cstring>

namespace platform {

GeaenderteSpalten BildUebernehmen(Bild& bild, bool ganz) {
  if (bild.Breite() != BildschirmBreite() || bild.Hoehe() != BildschirmHoehe()) {
    bild = Bild(BildschirmBreite(), BildschirmHoehe());
    ganz = true;
  }
  GeaenderteSpalten geaendert(bild.Zellen.size());
  for (int y = 0; y < bild.Hoehe(); ++y) {
    int von = 0, bis = bild.Breite() - 1;
    if (!ganz && !ZeileGeaendert(y, von, bis)) {
      geaendert[y] = KeineSpalten;
      continue;
    }
    geaendert[y] = {von, bis};
    std::memcpy(&bild.Zellen[y][von], BildschirmZeile(y) + von,
                static_cast<std::size_t>(bis - von + 1) * sizeof(Zelle));
  }
  SchadenQuittieren();
  // An invisible cursor is left where the output ends: no bytes to move it.
  BildschirmCursor(bild.CursorX, bild.CursorY, bild.CursorSichtbar);
  return geaendert;
}

}  // namespace platform
