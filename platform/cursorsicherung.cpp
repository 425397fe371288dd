#include "platform/cursorsicherung.h"

#include "platform/wegwahl.h"
#include "platform/zeilenbewegung.h"
#include "platform/zeilenschrift.h"
#include "platform/zeilenzuordnung.h"

namespace platform {

namespace {

constexpr std::size_t GrossesBild = 512;  // bytes of a picture that is mostly new

// The rows, then the cursor moved to x, y.
void CursorAmEnde(Ausgabe& a, int x, int y) {
  ZeilenSchreiben(a);
  Bewegen(a, x, y);
}

// The cursor's row first, the cursor saved at x, y, the other rows, and the
// cursor restored. The attributes are the same at both ends: erste, those
// the rest needs first.
void CursorGemerkt(Ausgabe& a, int x, int y, const std::optional<Sgr>& erste) {
  if (!a.Pruefen[y].Leer()) {
    ZeileSchreiben(a, y);
  }
  Bewegen(a, x, y);
  if (erste) {
    SgrSetzen(a, *erste);
  }
  a.Aus += a.F.Sc;
  const bool bekannt = a.Stand.SgrBekannt;
  const Sgr gemerkt = a.Stand.Stand;
  ZeilenSchreiben(a);
  if (bekannt) {
    SgrSetzen(a, gemerkt);
  }
  a.Aus += a.F.Rc;
  a.Stand.CursorX = x;
  a.Stand.CursorY = y;
  a.Stand.SgrBekannt = bekannt;
}

// The rows left and the cursor at x, y, from elsewhere: the cursor moved
// there at the end, or saved there and restored, whichever is shorter.
void ZweiWege(Ausgabe& a, int x, int y, bool merken) {
  Wegwahl wahl(a, merken ? GrossesBild : 0);
  wahl.Versuchen([&](Ausgabe& w) { CursorAmEnde(w, x, y); });
  if (merken && wahl.Laenge() <= GrossesBild) {
    const std::optional<Sgr> erste = wahl.ErsteSgr();
    wahl.Versuchen([&](Ausgabe& w) { CursorGemerkt(w, x, y, erste); });
  }
  wahl.Nehmen();
}

// The attributes of the first cell that differs in the rows to check, if
// any does.
std::optional<Sgr> ErsteAttribute(const Ausgabe& a) {
  for (int j = 0; j < Hoehe(a); ++j) {
    const int i = ErsteAbweichung(a.Stand, a.Neu, a.Pruefen[j], j);
    if (i >= 0) {
      return a.Farben[a.Neu.Zellen[j][i].Attribut];
    }
  }
  return std::nullopt;
}

// The rows left, begun with the cursor at x, y: it is moved back after
// them, or saved before them and restored, whichever is shorter. The
// attributes the rows need first are set before them, so that both ways
// share their bytes.
void ZeilenVomCursor(Ausgabe& a, int x, int y, bool merken) {
  const std::optional<Sgr> erste = ErsteAttribute(a);
  if (!erste) {
    return;
  }
  if (merken) {
    SgrSetzen(a, *erste);
  }
  const Sgr gemerkt = a.Stand.Stand;
  const std::size_t anfang = a.Aus.size();
  ZeilenSchreiben(a);
  std::string zurueck = Weg(a, x, y);
  if (merken) {
    const std::string wechsel = SgrWechsel(a.F, a.Stand.Stand, a.Stand.SgrBekannt, gemerkt);
    if (a.F.Sc.size() + wechsel.size() + a.F.Rc.size() < zurueck.size()) {
      a.Aus.insert(anfang, a.F.Sc);
      zurueck = wechsel + a.F.Rc;
      a.Stand.Stand = gemerkt;
    }
  }
  a.Aus += zurueck;
  a.Stand.CursorX = x;
  a.Stand.CursorY = y;
}

}  // namespace

// Where no rows move, the cursor's row is written once for both ways, and
// the rest too where the cursor then stands at x, y.
void BildMitCursor(Ausgabe& a, int x, int y) {
  const Zeilenabgleich abgleich = ZeilenAbgleichen(a);
  const bool merken = !a.F.Sc.empty() && !a.F.Rc.empty();
  if (!abgleich.Verschoben) {
    // Only the rows to check change, and on the state itself. The cursor's
    // row goes first, where the cursor is mostly left.
    if (!a.Pruefen[y].Leer()) {
      ZeileSchreiben(a, y);
      a.Pruefen[y] = KeineSpalten;  // right now
    }
    if (a.Stand.CursorX == x && a.Stand.CursorY == y && a.Stand.SgrBekannt) {
      ZeilenVomCursor(a, x, y, merken);
    } else {
      ZweiWege(a, x, y, merken);
    }
    return;
  }
  // Rows that move: the cursor is moved at the end. Where the scroll left
  // it at x, y, saving it there costs its bytes and restoring it, in place
  // of that move: the rest is the same. Saving it anywhere else, with the
  // cursor's row written first as where no rows move, needs the whole
  // picture written a second time, and was never the shorter for scrolls,
  // Enter, Ctrl-Y, joins, paragraphs and blocks.
  a.MerkenX = x;
  a.MerkenY = y;
  a.Merkstelle = std::string::npos;
  BildschirmSchreiben(a, abgleich);
  a.MerkenY = -1;
  const std::size_t zeilen = a.Aus.size();
  const bool bekannt = a.Stand.SgrBekannt;
  const Sgr stand = a.Stand.Stand;
  Bewegen(a, x, y);
  if (merken && a.Merkstelle != std::string::npos) {
    const std::string zurueck = SgrWechsel(a.F, stand, bekannt, a.MerkSgr) + a.F.Rc;
    if (a.F.Sc.size() + zurueck.size() < a.Aus.size() - zeilen) {
      a.Aus.resize(zeilen);
      a.Aus.insert(a.Merkstelle, a.F.Sc);
      a.Aus += zurueck;
      a.Stand.Stand = a.MerkSgr;
      a.Stand.SgrBekannt = true;
    }
  }
  a.Merkstelle = std::string::npos;
}

}  // namespace platform
