/*
 * Checks the global editor state for contradictions and returns a message for each broken rule,
 * without changing anything. Missing line pointers end the check at once, since the later steps
 * walk from them. A broken text list skips just the comparison of line number and current line;
 * the window, column and buffer rules are still tested.
 */
#include "hilfe/invarianten.h"

#include <cstring>
#include <sstream>

#include "hilfe/liste_pruefen.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace testhilfe {

namespace {

using Fehlerliste = std::vector<std::string>;

template <typename T>
void Melden(Fehlerliste& f, const char* was, const T& wert) {
  std::ostringstream s;
  s << was << " (" << wert << ")";
  f.push_back(s.str());
}

// The number of lines of a valid list; 0, with the fault reported, when the
// list is broken.
std::size_t ListePruefen(const text::TextZeile* kopf, const char* name, Fehlerliste& f) {
  // Must come before the count: in a list that runs in a circle the loop below would not end.
  const ::testing::AssertionResult gueltig = ListeGueltig(kopf);
  if (!gueltig) {
    f.push_back(std::string(name) + ": " + gueltig.message());
    return 0;
  }
  std::size_t n = 0;
  for (const text::TextZeile* l = kopf; l != nullptr; l = l->Naechste) {
    ++n;
  }
  return n;
}

}  // namespace

std::vector<std::string> InvariantenPruefen(bool nachAuffrischung) {
  const editor::EditorZustandTyp& z = editor::EditorZustand;
  Fehlerliste f;
  if (z.ErsteZeile == nullptr || z.AktZeile == nullptr) {
    f.emplace_back("ErsteZeile oder AktZeile ist keine Zeile");
    return f;
  }
  const std::size_t zeilen = ListePruefen(z.ErsteZeile, "Text", f);
  if (z.Ablage != nullptr) {
    ListePruefen(z.Ablage, "Ablage", f);
  }
  if (zeilen != 0) {
    const text::TextZeile* l = z.ErsteZeile;
    for (std::uint32_t i = 1; i < z.ZeilenNr && l != nullptr; ++i) {
      l = l->Naechste;
    }
    if (z.ZeilenNr < 1 || z.ZeilenNr > zeilen || l != z.AktZeile) {
      Melden(f, "AktZeile ist nicht Zeile ZeilenNr", z.ZeilenNr);
    }
  }
  if (z.Hoehe < 1 || z.Breite < 1) {
    Melden(f, "Fenster zu klein, Hoehe", z.Hoehe);
  }
  if (z.BildZeile < 1 || z.BildZeile > z.Hoehe) {
    Melden(f, "BildZeile ausserhalb 1..Hoehe", z.BildZeile);
  }
  if (z.BildZeile > z.ZeilenNr) {
    Melden(f, "BildZeile groesser als ZeilenNr", z.BildZeile);
  }
  // Column 1001 is the place behind the last character of a full line.
  if (z.Spalte < 1 || z.Spalte > editor::ZeilenGrenze + 1) {
    Melden(f, "Spalte ausserhalb 1..1001", z.Spalte);
  }
  if (z.Eingabegrenze < 1 || z.Eingabegrenze > editor::ZeilenGrenze) {
    Melden(f, "Eingabegrenze ausserhalb 1..1000", z.Eingabegrenze);
  }
  // 1000 characters and their NUL take 1001 bytes, so the NUL must be among these.
  if (std::memchr(z.Puffer, '\0', editor::ZeilenGrenze + 1) == nullptr) {
    f.emplace_back("Puffer laenger als 1000 Zeichen");
  }
  // With Versatz 10 and Breite 78 the columns 11 to 88 are visible. Between a cursor move and the
  // next refresh this may not hold, so the caller says when to test it.
  if (nachAuffrischung && !(z.Versatz < z.Spalte && z.Spalte <= z.Versatz + z.Breite)) {
    Melden(f, "Cursorspalte nicht sichtbar, Versatz", z.Versatz);
  }
  return f;
}

}  // namespace testhilfe
