#include "platform/bilduebernahme.h"

namespace platform {

void BildUebernehmen(Bild& bild, bool ganz, Bildaenderung& aenderung) {
  if (bild.Breite() != BildschirmBreite() || bild.Hoehe() != BildschirmHoehe()) {
    bild = Bild(BildschirmBreite(), BildschirmHoehe());
    ganz = true;
  }
  aenderung.Schuebe.clear();
  if (!ganz) {
    aenderung.Schuebe = BildschirmSchuebe();
    for (const Zeilenschub& s : aenderung.Schuebe) {
      BandSchieben(bild.Zellen, s);
    }
  }
  aenderung.Spalten.assign(bild.Zellen.size(), ganz ? Spalten{0, bild.Breite() - 1} : KeineSpalten);
  const auto kopieren = [&](int y) {
    const Spalten& s = aenderung.Spalten[y];
    ZellenUebernehmen(&bild.Zellen[y][s.Von], BildschirmZeile(y) + s.Von,
                      static_cast<std::size_t>(s.Bis - s.Von + 1));
  };
  if (ganz) {
    for (int y = 0; y < bild.Hoehe(); ++y) {
      kopieren(y);
    }
  } else {
    // Only the rows that changed: the work follows them, not the screen.
    for (const int y : GeaenderteZeilen()) {
      ZeileGeaendert(y, aenderung.Spalten[y].Von, aenderung.Spalten[y].Bis);
      kopieren(y);
    }
  }
  SchadenQuittieren();
  // An invisible cursor is left where the output ends: no bytes to move it.
  BildschirmCursor(bild.CursorX, bild.CursorY, bild.CursorSichtbar);
}

}  // namespace platform
