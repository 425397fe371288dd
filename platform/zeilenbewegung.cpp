#include "platform/zeilenbewegung.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/wegwahl.h"
#include "platform/zeilenschrift.h"

namespace platform {

namespace {

// The scroll region rows oben..unten (Bildstand::Ganz: the whole
// terminal), unless the terminal has it already. Setting it homes the
// cursor (the renderer never sets origin mode).
void BereichSetzen(Ausgabe& a, int oben, int unten) {
  if (a.Stand.BereichOben == oben && a.Stand.BereichUnten == unten) {
    return;
  }
  a.Aus += unten == Bildstand::Ganz ? a.F.CsrGanz() : a.F.Csr(oben, unten);
  a.Stand.BereichOben = oben;
  a.Stand.BereichUnten = unten;
  a.Stand.CursorX = a.Stand.CursorY = 0;
}

// The way to row y, in its first column or the cursor's, whichever is
// cheaper: for commands that work on whole rows.
struct Ansteuerung {
  int Spalte;
  std::string Weg;
};

Ansteuerung Ansteuerweg(const Ausgabe& a, int y) {
  Ansteuerung erste{0, Weg(a, 0, y)};
  const int x = a.Stand.CursorX;
  if (x > 0) {
    std::string gerade = Weg(a, x, y);
    if (gerade.size() < erste.Weg.size()) {
      return {x, std::move(gerade)};
    }
  }
  return erste;
}

void Ansteuern(Ausgabe& a, int y, const Ansteuerung& weg) {
  a.Aus += weg.Weg;
  a.Stand.CursorX = weg.Spalte;
  a.Stand.CursorY = y;
}

void ZeileAnsteuern(Ausgabe& a, int y) {
  Ansteuern(a, y, Ansteuerweg(a, y));
}

// Before rows are erased for row y: sets the attributes they are erased
// with, and returns the code their cells then have.
Kode LoeschattributeSetzen(Ausgabe& a, int y) {
  const Kode leer = Leerkode(a.F, a.Farben, a.Neu, y);
  if (a.F.Bce && (leer != Bildstand::Unbekannt || a.F.Breite > Breite(a))) {
    SgrSetzen(a, leer != Bildstand::Unbekannt ? a.Farben[KodeAttribut(leer)] : Sgr{});
  }
  // Erased with other colours than the picture's the cells are unknown.
  return leer;
}

// What the terminal does to rows oben..unten when it moves them by k rows
// (down when k > 0): the rows moved in are erased to leer.
void Schieben(Ausgabe& a, int oben, int unten, int k, Kode leer) {
  const int weit = std::min(std::abs(k), unten - oben + 1);
  // The rows change places; those that come in are erased.
  ZeilenSchieben(a, {oben, unten, k > 0 ? weit : -weit});
  const int frei = k > 0 ? oben : unten - weit + 1;
  for (int y = frei; y < frei + weit; ++y) {
    Zeilenkode& zeile = ZeileAendern(a, y);
    std::fill(zeile.begin(), zeile.end(), leer);
  }
  a.Stand.CursorX = -1;  // the column after a line command differs between terminals
}

// The rows moved with deleting and inserting lines in the scroll region. As
// many rows come in as went, so only erased rows fall off the region's
// bottom.
bool MitZeilenbefehlen(Ausgabe& a, const Zuordnung& quelle) {
  if (!a.F.Il || !a.F.Dl) {
    return false;
  }
  // The region the terminal has serves if no row moves into it or out of
  // it; else the whole terminal.
  auto drinnen = [&](int y) { return y >= a.Stand.BereichOben && y <= a.Stand.BereichUnten; };
  for (int j = 0; j < Hoehe(a); ++j) {
    if (drinnen(j) ? quelle[j] >= 0 && !drinnen(quelle[j]) : quelle[j] != j) {
      BereichSetzen(a, 0, Bildstand::Ganz);
      break;
    }
  }
  const bool ganz = a.Stand.BereichUnten == Bildstand::Ganz;
  const int oben = a.Stand.BereichOben, unten = ganz ? Hoehe(a) - 1 : a.Stand.BereichUnten;
  std::vector<bool> behalten(a.Stand.Zellen.size());
  for (const int i : quelle) {
    if (i >= 0) {
      behalten[i] = true;
    }
  }
  // Within a region the renderer set, the deletes bring in erased rows at
  // its bottom (on the whole terminal, rows from below the screen): the
  // new rows below the last one kept are those and need no insert. Else
  // the inserts push the old rows below the last one kept out of the
  // region: they need no delete.
  int letzte = unten, letzteAlte = unten;
  while (!ganz && letzte >= oben && quelle[letzte] < 0) {
    --letzte;
  }
  while (letzte == unten && letzteAlte >= oben && !behalten[letzteAlte]) {
    --letzteAlte;
  }
  for (int ende = letzteAlte; ende >= 0; --ende) {
    if (behalten[ende]) {
      continue;
    }
    int anfang = ende;
    while (anfang > 0 && !behalten[anfang - 1]) {
      --anfang;
    }
    const Kode leer = letzte < unten ? LoeschattributeSetzen(a, letzte + 1) : Bildstand::Unbekannt;
    ZeileAnsteuern(a, anfang);
    a.Aus += Mal(a.F.Dl, a.F.Dl1, ende - anfang + 1);
    Schieben(a, anfang, unten, anfang - ende - 1, leer);
    ende = anfang;
  }
  for (int anfang = 0; anfang < Hoehe(a); ++anfang) {
    if (quelle[anfang] >= 0 || anfang > letzte) {
      continue;
    }
    int ende = anfang;
    while (ende + 1 < Hoehe(a) && quelle[ende + 1] < 0) {
      ++ende;
    }
    const Kode leer = LoeschattributeSetzen(a, anfang);
    ZeileAnsteuern(a, anfang);
    a.Aus += Mal(a.F.Il, a.F.Il1, ende - anfang + 1);
    Schieben(a, anfang, unten, ende - anfang + 1, leer);
    // Written at once, where the cursor is.
    for (int y = anfang; a.FreieSchreiben && y <= ende; ++y) {
      ZeileSchreiben(a, y);
    }
    anfang = ende;
  }
  return true;
}

// The scroll region oben..unten moved by weite rows (down when > 0), the
// rows coming in erased to leer: IND at its last row or RI at its first,
// repeated, or as many lines deleted or inserted at its first row,
// whichever is cheaper from the cursor. IND and RI keep the cursor's
// column, unless they are an LF that the terminal may take for CR LF.
void Rollen(Ausgabe& a, int oben, int unten, int weite, Kode leer) {
  const int n = std::abs(weite);
  int zeile = weite < 0 ? unten : oben;
  std::string befehl;
  for (int i = 0; i < n; ++i) {
    befehl += weite < 0 ? a.F.Ind : a.F.Ri;
  }
  bool spalteBleibt = a.F.LfBehaeltSpalte || befehl.find('\n') == std::string::npos;
  Ansteuerung weg = Ansteuerweg(a, zeile);
  const Parameter1& zeilen = weite < 0 ? a.F.Dl : a.F.Il;
  if (zeilen) {
    std::string anders = Mal(zeilen, weite < 0 ? a.F.Dl1 : a.F.Il1, n);
    Ansteuerung nachOben = zeile == oben ? weg : Ansteuerweg(a, oben);
    if (nachOben.Weg.size() + anders.size() < weg.Weg.size() + befehl.size()) {
      zeile = oben;
      befehl = std::move(anders);
      spalteBleibt = false;
      weg = std::move(nachOben);
    }
  }
  Ansteuern(a, zeile, weg);
  a.Aus += befehl;
  const int x = a.Stand.CursorX;
  Schieben(a, oben, unten, weite, leer);
  if (spalteBleibt) {
    a.Stand.CursorX = x;
  }
}

struct Band {
  int Anfang, Ende, Weite;  // new rows, moved Weite rows down (< 0: up)
  // The scroll region it moves in: the rows it leaves and enters.
  int Oben() const { return Weite < 0 ? Anfang : Anfang - Weite; }
  int Unten() const { return Weite < 0 ? Ende - Weite : Ende; }
};

// The runs of rows that move up, and those that move down, from the top.
void Baender(const Ausgabe& a, const Zuordnung& quelle, std::vector<Band>& hoch,
             std::vector<Band>& runter) {
  for (int j = 0; j < Hoehe(a); ++j) {
    const int weite = j - quelle[j];
    if (quelle[j] < 0 || weite == 0) {
      continue;
    }
    int ende = j;
    while (ende + 1 < Hoehe(a) && quelle[ende + 1] == quelle[ende] + 1 &&
           ende + 1 - quelle[ende + 1] == weite) {
      ++ende;
    }
    (weite < 0 ? hoch : runter).push_back({j, ende, weite});
    j = ende;
  }
}

bool BereichMoeglich(const Faehigkeiten& f) {
  return f.Csr && f.CsrGanz && !f.Ind.empty() && !f.Ri.empty();
}

// The rows moved in bands with a scroll region each.
bool MitBereich(Ausgabe& a, const Zuordnung& quelle) {
  if (!BereichMoeglich(a.F)) {
    return false;
  }
  std::vector<Band> hoch, runter;
  Baender(a, quelle, hoch, runter);
  if (hoch.empty() && runter.empty()) {
    return false;
  }
  // The region stays set after the picture: the next scroll is likely to
  // need the same. With one band, the rows that come in are written at
  // once, where the cursor is; a scroll that leaves the cursor where it is
  // wanted saved notes the place.
  const bool eines = hoch.size() + runter.size() == 1;
  auto rollen = [&](int oben, int unten, int weite, int leerzeile) {
    BereichSetzen(a, oben, unten);
    Rollen(a, oben, unten, weite, LoeschattributeSetzen(a, leerzeile));
    if (eines && a.Stand.CursorY == a.MerkenY && a.Stand.CursorX == a.MerkenX &&
        a.Stand.SgrBekannt) {
      a.Merkstelle = a.Aus.size();
      a.MerkSgr = a.Stand.Stand;
    }
    const int erste = weite < 0 ? unten + weite + 1 : oben;
    for (int y = erste; eines && a.FreieSchreiben && y < erste + std::abs(weite); ++y) {
      ZeileSchreiben(a, y);
    }
  };
  for (const Band& b : hoch) {
    rollen(b.Oben(), b.Unten(), b.Weite, b.Ende + 1);
  }
  for (auto b = runter.rbegin(); b != runter.rend(); ++b) {
    rollen(b->Oben(), b->Unten(), b->Weite, b->Oben());
  }
  return true;
}

// Whether the rows move as one band within the scroll region the terminal
// has: scrolling it then takes a move and a line fed or fed back, where
// deleting and inserting lines takes a command as long and, moving up, a
// move more to the row that comes free.
bool ImBereich(const Ausgabe& a, const Zuordnung& quelle) {
  if (!BereichMoeglich(a.F)) {
    return false;
  }
  std::vector<Band> hoch, runter;
  Baender(a, quelle, hoch, runter);
  const std::vector<Band>& alle = hoch.empty() ? runter : hoch;
  return hoch.size() + runter.size() == 1 && alle[0].Oben() == a.Stand.BereichOben &&
         alle[0].Unten() == a.Stand.BereichUnten;
}

}  // namespace

Zeilenabgleich ZeilenAbgleichen(const Ausgabe& a) {
  if (a.Geschoben != nullptr) {
    return {a.Geschoben->Quelle, true, true, Bewegt(a.Geschoben->Quelle)};
  }
  return ZeilenZuordnen(a.F, a.Farben, a.Stand, a.Neu, a.Pruefen);
}

namespace {

// Once rows are moved, the rows to check are those that then differ from
// the new picture, as the window service told them or as found by
// comparing.
void NachDemSchieben(Ausgabe& a, const Zuordnung& quelle, const GeaenderteSpalten* gemeldet) {
  for (int j = 0; j < Hoehe(a); ++j) {
    if (gemeldet != nullptr) {
      a.Pruefen[j] = quelle[j] < 0 ? Spalten{0, Breite(a) - 1} : (*gemeldet)[j];
    } else {
      a.Pruefen[j] = ZeileGleich(a.Stand.Zellen[j], a.Neu.Zellen[j]) ? KeineSpalten
                                                                     : Spalten{0, Breite(a) - 1};
    }
  }
}

using Bewegung = bool (*)(Ausgabe&, const Zuordnung&);

// Where the alignment is clear, writing the rows where they stand is only
// the fall-back, and the ways of moving them differ in their moves alone:
// the rows that come free are erased alike after either, and the rows left
// are the same. So the way is chosen by its moves; then it is taken, the
// rows that come free written where its moves leave the cursor, and the
// rest after. False when no way of moving applies.
bool NachDenBewegungen(Ausgabe& a, const Zuordnung& quelle, const GeaenderteSpalten* gemeldet) {
  Bewegung bewegen = &MitBereich;
  if (!ImBereich(a, quelle)) {
    Wegwahl wahl(a);
    std::size_t kuerzeste = std::string::npos;
    for (const Bewegung b : {&MitZeilenbefehlen, &MitBereich}) {
      wahl.Versuchen([&](Ausgabe& w) {
        w.FreieSchreiben = false;
        return b(w, quelle);
      });
      if (wahl.Gefunden() && wahl.Laenge() < kuerzeste) {
        kuerzeste = wahl.Laenge();
        bewegen = b;
      }
    }
    if (!wahl.Gefunden()) {
      return false;
    }
  }
  // Moved rows differ from the state wherever they go.
  a.Pruefen = AlleSpalten(a.Neu);
  bewegen(a, quelle);
  NachDemSchieben(a, quelle, gemeldet);
  ZeilenSchreiben(a);
  return true;
}

}  // namespace

void BildschirmSchreiben(Ausgabe& a, const Zeilenabgleich& abgleich) {
  const Zuordnung& quelle = abgleich.Quelle;
  if (!abgleich.Verschoben) {
    ZeilenSchreiben(a);
    return;
  }
  // Unmoved, the rows to check are those told.
  const GeaenderteSpalten* gemeldet = abgleich.Gemeldet ? &a.Geschoben->Pruefen : nullptr;
  if (abgleich.Eindeutig && NachDenBewegungen(a, quelle, gemeldet)) {
    return;
  }
  Wegwahl wahl(a);
  for (const Bewegung bewegen : {&MitZeilenbefehlen, &MitBereich}) {
    wahl.Versuchen([&](Ausgabe& w) {
      // Moved rows differ from the state wherever they go.
      w.Pruefen = AlleSpalten(w.Neu);
      if (!bewegen(w, quelle)) {
        return false;
      }
      NachDemSchieben(w, quelle, gemeldet);
      ZeilenSchreiben(w);
      return true;
    });
  }
  wahl.Versuchen([](Ausgabe& w) { ZeilenSchreiben(w); });
  wahl.Nehmen();
}

}  // namespace platform
