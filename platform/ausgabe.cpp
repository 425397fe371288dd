/*
 * Appends cursor moves and attribute changes to the output, each skipped when the recorded state
 * already matches and otherwise followed by updating that state.
 */
#include "platform/ausgabe.h"

#include "platform/cursorweg.h"

namespace platform {

std::string Mal(const Parameter1& p, const std::string& eins, int n) {
  std::string mit = p(n);
  return n == 1 && !eins.empty() && eins.size() < mit.size() ? eins : mit;
}

std::string Weg(const Ausgabe& a, int x, int y) {
  return Cursorweg(a.F, a.Farben, a.Stand, a.Neu, x, y);
}

void Bewegen(Ausgabe& a, int x, int y) {
  if (a.Stand.CursorX == x && a.Stand.CursorY == y) {
    return;
  }
  a.Aus += Weg(a, x, y);
  a.Stand.CursorX = x;
  a.Stand.CursorY = y;
}

void SgrSetzen(Ausgabe& a, const Sgr& soll) {
  if (a.Stand.SgrBekannt && a.Stand.Stand == soll) {
    return;
  }
  if (!a.ErsteSgr) {
    a.ErsteSgr = soll;
  }
  // The bytes depend on the old attributes, so the state takes soll only after this call.
  a.Aus += SgrWechsel(a.F, a.Stand.Stand, a.Stand.SgrBekannt, soll);
  a.Stand.Stand = soll;
  a.Stand.SgrBekannt = true;
}

}  // namespace platform
