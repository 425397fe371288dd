#include "platform/bildausgabe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/ausgabe.h"
#include "platform/cursorsicherung.h"
#include "platform/zeilenbewegung.h"
#include "platform/zeilenschrift.h"
#include "platform/zeilenzuordnung.h"

namespace platform {

Sgr SgrFuer(const Faehigkeiten& f, std::uint8_t attribut) {
  // The PC counts blue-green-red, the terminal red-green-blue.
  constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int vorder = attribut & 0x0F;
  const int hinter = attribut >> 4;
  Sgr s;
  if (f.Farben >= 16) {
    s.Vorder = ansi[vorder & 7] + (vorder & 8);
    s.Hinter = ansi[hinter & 7] + (hinter & 8);
  } else if (f.Farben > 0) {
    s.Fett = vorder >= 8;
    s.Vorder = ansi[vorder & 7];
    s.Hinter = ansi[hinter & 7];
  } else {
    // Without colours a light background is inverse, a bright foreground bold.
    s.Invers = hinter == 7 || hinter > 8;
    s.Fett = vorder >= 8;
  }
  return s;
}

void ZellenUebernehmen(Zelle* ziel, const Zelle* quelle, std::size_t n) {
  // As codes, which the compiler takes many at a time.
  const Kode leer = Zellkode(Zelle{' ', 0});
  for (std::size_t i = 0; i < n; ++i) {
    Kode k;
    std::memcpy(&k, quelle + i, sizeof k);
    k = k == Bildstand::Unbekannt ? leer : k;
    std::memcpy(static_cast<void*>(ziel + i), &k, sizeof k);
  }
}

GeaenderteSpalten AlleSpalten(const Bild& neu) {
  return GeaenderteSpalten(neu.Zellen.size(), Spalten{0, neu.Breite() - 1});
}

namespace {

// For every row of a picture of hoehe rows the row of the last picture
// that the bands moved there, -1 where a row came free; false where a band
// does not fit the picture.
bool SchubQuelle(const std::vector<Zeilenschub>& schuebe, int hoehe, std::vector<int>& quelle) {
  quelle.resize(static_cast<std::size_t>(hoehe));
  std::iota(quelle.begin(), quelle.end(), 0);
  std::vector<int> vorher;
  for (const Zeilenschub& s : schuebe) {
    if (s.Oben < 0 || s.Unten >= hoehe || s.Oben > s.Unten || s.Weite == 0 ||
        std::abs(s.Weite) > s.Unten - s.Oben) {
      return false;
    }
    vorher.assign(quelle.begin() + s.Oben, quelle.begin() + s.Unten + 1);
    for (int y = s.Oben; y <= s.Unten; ++y) {
      const int von = y - s.Weite;
      quelle[y] = von >= s.Oben && von <= s.Unten ? vorher[von - s.Oben] : -1;
    }
  }
  return true;
}

}  // namespace

void BildAusgeben(const Faehigkeiten& f, const Bild& neu, Bildstand& alt, std::string& aus,
                  const GeaenderteSpalten& geaendert, const std::vector<Zeilenschub>& schuebe) {
  if (alt.Zellen.size() != neu.Zellen.size() ||
      (!alt.Zellen.empty() && alt.Zellen[0].size() != neu.Zellen[0].size())) {
    alt.Gueltig = false;
  }
  const bool bekannt = alt.Gueltig && !geaendert.empty();
  GeaenderteSpalten pruefen = bekannt ? geaendert : AlleSpalten(neu);
  // Told of moved rows, the rows they reach differ where they stand.
  Schubvorgabe vorgabe;
  bool geschoben = false;
  if (bekannt && !schuebe.empty()) {
    geschoben = SchubQuelle(schuebe, neu.Hoehe(), vorgabe.Quelle);
    if (geschoben) {
      vorgabe.Pruefen = geaendert;
      for (int y = 0; y < neu.Hoehe(); ++y) {
        if (vorgabe.Quelle[y] != y) {
          pruefen[y] = {0, neu.Breite() - 1};
        }
      }
    } else {
      pruefen = AlleSpalten(neu);
    }
  }
  const bool sichtbar = neu.CursorSichtbar;
  if (!sichtbar && alt.Sichtbar != 0) {
    aus += f.CursorAus;
    alt.Sichtbar = 0;
  }
  if (!alt.Gueltig) {
    if (f.CsrGanz) {
      aus += f.CsrGanz();  // a scroll region may be left from before
    }
    alt.BereichOben = 0;
    alt.BereichUnten = Bildstand::Ganz;
    aus += f.Sgr0;
    aus += f.Loeschen;
    alt.Stand = Sgr{};
    alt.SgrBekannt = true;
    alt.Zellen.assign(neu.Zellen.size(),
                      Zeilenkode(static_cast<std::size_t>(neu.Breite()), Bildstand::Unbekannt));
    alt.CursorX = 0;
    alt.CursorY = 0;
    alt.Gueltig = true;
  }
  Ausgabe a(f, FarbtafelFuer(f.Farben), neu, alt, aus, std::move(pruefen));
  if (geschoben) {
    a.Geschoben = &vorgabe;
  }
  if (!sichtbar) {
    BildschirmSchreiben(a, ZeilenAbgleichen(a));
  } else {
    BildMitCursor(a, std::clamp(neu.CursorX, 0, neu.Breite() - 1),
                  std::clamp(neu.CursorY, 0, neu.Hoehe() - 1));
    if (alt.Sichtbar != 1) {
      aus += f.CursorAn;
      alt.Sichtbar = 1;
    }
  }
}

}  // namespace platform
