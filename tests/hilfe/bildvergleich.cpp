/*
 * Walks both pictures cell by cell and keeps one changed span per row.
 */
#include "hilfe/bildvergleich.h"

namespace testhilfe {

platform::GeaenderteSpalten Unterschiede(const platform::Bild& alt, const platform::Bild& neu) {
  platform::GeaenderteSpalten geaendert(static_cast<std::size_t>(neu.Hoehe()),
                                        platform::KeineSpalten);
  for (int y = 0; y < neu.Hoehe(); ++y) {
    platform::Spalten& s = geaendert[static_cast<std::size_t>(y)];
    for (int x = 0; x < neu.Breite(); ++x) {
      if (!(neu.Zellen[y][x] == alt.Zellen[y][x])) {
        // Von is set at the first difference only, Bis at each: changes in cells 3 and 7 give 3 to
        // 7.
        s.Von = s.Leer() ? x : s.Von;
        s.Bis = x;
      }
    }
  }
  return geaendert;
}

}  // namespace testhilfe
