/*
 * Compares two snapshots part by part and appends a piece of text for each difference found, so
 * equal states give an empty string. Of the text lines and of the window rows only the first
 * differing one is quoted, which keeps the message short.
 */
#include "hilfe/stand.h"

#include <sstream>

namespace testhilfe {

namespace {

template <typename T>
void Feld(std::ostringstream& aus, const char* name, const T& soll, const T& ist) {
  // Puts the expected value first: soll 3 and ist 4 give "Spalte 3 statt 4; ".
  if (!(soll == ist)) {
    aus << name << " " << soll << " statt " << ist << "; ";
  }
}

}  // namespace

std::string StandUnterschied(const Schnappschuss& soll, const Schnappschuss& ist) {
  std::ostringstream aus;
  if (soll.Zeilen != ist.Zeilen) {
    aus << "Text (" << soll.Zeilen.size() << " statt " << ist.Zeilen.size() << " Zeilen";
    // If one text is the beginning of the other, no pair differs and the two line counts alone
    // tell the difference.
    for (std::size_t i = 0; i < soll.Zeilen.size() && i < ist.Zeilen.size(); ++i) {
      if (soll.Zeilen[i] != ist.Zeilen[i]) {
        aus << ", Zeile " << i + 1 << " \"" << soll.Zeilen[i] << "\" statt \"" << ist.Zeilen[i]
            << "\"";
        break;
      }
    }
    aus << "); ";
  }
  Feld(aus, "ZeilenNr", soll.ZeilenNr, ist.ZeilenNr);
  Feld(aus, "Spalte", soll.Spalte, ist.Spalte);
  Feld(aus, "BildZeile", soll.BildZeile, ist.BildZeile);
  Feld(aus, "Versatz", soll.Versatz, ist.Versatz);
  // Rows count from 1 and end at the smaller of the two heights.
  for (int r = 1; r <= soll.Hoehe && r <= ist.Hoehe; ++r) {
    if (soll.TextReihe(r) != ist.TextReihe(r)) {
      aus << "Textreihe " << r << " \"" << soll.TextReihe(r) << "\" statt \"" << ist.TextReihe(r)
          << "\"; ";
      break;
    }
  }
  return aus.str();
}

}  // namespace testhilfe
