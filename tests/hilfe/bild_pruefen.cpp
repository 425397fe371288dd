/*
 * Rebuilds from the state in a snapshot what the status row, each text row and the cursor should
 * be, and compares that with the picture. The checks do not stop at a difference, so one call
 * reports them all.
 */
#include "hilfe/bild_pruefen.h"

#include <algorithm>

namespace testhilfe {

std::vector<std::string> BildPruefen(const Schnappschuss& s) {
  std::vector<std::string> f;
  const std::string status = "Zeile/Spalte/Eingabegrenze:" + std::to_string(s.ZeilenNr) + "/" +
                             std::to_string(s.Spalte) + "/" + std::to_string(s.Eingabegrenze);
  std::string ohne = status.substr(0, s.Breite);
  ohne.resize(s.Breite, ' ');
  // At width 78 the hint takes 7 cells; at width 10 it gets 5 and reads "F1=HE".
  const std::size_t n = std::min<std::size_t>(7, s.Breite / 2);
  const std::string mit = ohne.substr(0, s.Breite - n) + std::string("F1=HELP").substr(0, n);
  const std::string zeile = s.StatusZeile();
  if (zeile != ohne && zeile != mit) {
    f.push_back("Statuszeile \"" + zeile + "\" statt \"" + ohne + "\"");
  }
  const std::uint32_t oben = s.ZeilenNr - s.BildZeile + 1;
  for (int r = 1; r <= s.Hoehe; ++r) {
    const std::size_t nr = oben + static_cast<std::uint32_t>(r) - 1;
    // Rows past the last line, and lines that end left of Versatz, must be blank.
    std::string sichtbar = nr <= s.Zeilen.size() && s.Zeilen[nr - 1].size() > s.Versatz
                               ? s.Zeilen[nr - 1].substr(s.Versatz, s.Breite)
                               : "";
    sichtbar.resize(s.Breite, ' ');
    if (s.TextReihe(r) != sichtbar) {
      f.push_back("Textreihe " + std::to_string(r) + " \"" + s.TextReihe(r) + "\" statt \"" +
                  sichtbar + "\"");
    }
  }
  const int x = s.Fenster.X1 + s.Spalte - s.Versatz, y = s.Fenster.Y1 + 1 + s.BildZeile;
  if (s.CursorX != x || s.CursorY != y) {
    f.push_back("Cursor auf " + std::to_string(s.CursorX) + "," + std::to_string(s.CursorY) +
                " statt auf " + std::to_string(x) + "," + std::to_string(y));
  }
  return f;
}

}  // namespace testhilfe
