#include "platform/bilduebernahme.h"

#include <algorithm>
#include <cstring>

namespace platform {

void BildSchieben(Bild& bild, const Zeilenschub& s) {
  const auto anfang = bild.Zellen.begin() + s.Oben, ende = bild.Zellen.begin() + s.Unten + 1;
  if (s.Weite > 0) {
    std::rotate(anfang, ende - s.Weite, ende);
  } else {
    std::rotate(anfang, anfang - s.Weite, ende);
  }
}

void BildUebernehmen(Bild& bild, bool ganz, Bildaenderung& aenderung) {
  if (bild.Breite() != BildschirmBreite() || bild.Hoehe() != BildschirmHoehe()) {
    bild = Bild(BildschirmBreite(), BildschirmHoehe());
    ganz = true;
  }
  aenderung.Schuebe.clear();
  if (!ganz) {
    aenderung.Schuebe = BildschirmSchuebe();
    for (const Zeilenschub& s : aenderung.Schuebe) {
      BildSchieben(bild, s);
    }
  }
  aenderung.Spalten.resize(bild.Zellen.size());
  for (int y = 0; y < bild.Hoehe(); ++y) {
    int von = 0, bis = bild.Breite() - 1;
    if (!ganz && !ZeileGeaendert(y, von, bis)) {
      aenderung.Spalten[y] = KeineSpalten;
      continue;
    }
    aenderung.Spalten[y] = {von, bis};
    std::memcpy(&bild.Zellen[y][von], BildschirmZeile(y) + von,
                static_cast<std::size_t>(bis - von + 1) * sizeof(Zelle));
  }
  SchadenQuittieren();
  // An invisible cursor is left where the output ends: no bytes to move it.
  BildschirmCursor(bild.CursorX, bild.CursorY, bild.CursorSichtbar);
}

}  // namespace platform
