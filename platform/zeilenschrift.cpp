#include "platform/zeilenschrift.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/wegwahl.h"
#include "platform/zeichensatz.h"
#include "platform/zeilenzuordnung.h"

namespace platform {

namespace {

constexpr int GroessteVerschiebung = 16;  // columns tried for inserts and deletes
constexpr int KuerzesterLauf = 4;  // cells a shift must bring into place to be worth a command

// Cells von..bis of row y written where the cursor is, in the attributes
// the terminal has: their glyphs appended at once, at most three bytes each.
void Anhaengen(Ausgabe& a, int y, int von, int bis) {
  const Zelle* neu = a.Neu.Zellen[y].data();
  Kode* stand = ZeileAendern(a, y).data();
  const std::size_t vorher = a.Aus.size();
  a.Aus.resize(vorher + 3 * static_cast<std::size_t>(bis - von + 1));
  char* p = a.Aus.data() + vorher;
  for (int i = von; i <= bis; ++i) {
    const std::uint8_t c = neu[i].Zeichen;
    if (c >= 0x20 && c < 0x7F) {
      *p++ = static_cast<char>(c);  // printable ASCII is itself
    } else {
      const std::string_view glyphe = Cp437Utf8(c);
      p = std::copy(glyphe.begin(), glyphe.end(), p);
    }
    stand[i] = Zellkode(neu[i]);
  }
  a.Aus.resize(static_cast<std::size_t>(p - a.Aus.data()));
  // In the last column the cursor may wait to wrap: its column is unknown.
  a.Stand.CursorX = bis + 1 < a.F.Breite ? bis + 1 : -1;
}

// The cells of row y that differ, only those in the attributes nur if given.
void Durchgang(Ausgabe& a, int y, const Sgr* nur, int von, int bis) {
  const Sgr nurSgr = nur != nullptr ? *nur : Sgr{};
  for (int x = von; x <= bis && a.Aus.size() < a.Grenze; ++x) {
    x = ErsteAbweichung(a.Stand, a.Neu, {x, bis}, y);
    if (x < 0) {
      break;
    }
    const Zelle& z = a.Neu.Zellen[y][x];
    const Sgr& s = a.Farben[z.Attribut];
    if (nur != nullptr && !(s == nurSgr)) {
      continue;
    }
    const bool loeschbar = a.F.Ech && LoeschenErlaubt(a.F, s);
    const Zelle* neu = a.Neu.Zellen[y].data();
    const Kode* stand = a.Stand.Zellen[y].data();
    if (z.Zeichen == ' ' && loeschbar) {
      const Kode leer = Soll(a, x, y);
      // The last differing cell of the run of blanks: x at least, which differs.
      const int ende =
          LetzteAndere(stand, leer, x, LaufEnde(neu, leer, 0xFFFF, x, Breite(a) - 1) - 1);
      const int n = ende - x + 1;
      const std::size_t loeschen = a.F.Ech.Laenge(n);
      // The next differing cell, where the cursor goes on.
      const int naechste = loeschen < static_cast<std::size_t>(n)
                               ? ErsteAbweichung(stand, neu, ende + 1, Breite(a) - 1)
                               : -1;
      const std::size_t weiter = naechste < 0 ? 0 : (a.F.Cuf ? a.F.Cuf.Laenge(n) : n);
      if (loeschen + weiter < static_cast<std::size_t>(n)) {
        Bewegen(a, x, y);
        SgrSetzen(a, s);
        a.Aus += a.F.Ech(n);
        Zeilenkode& zeile = ZeileAendern(a, y);
        std::fill(zeile.begin() + x, zeile.begin() + ende + 1, leer);
        x = ende;
        continue;
      }
    }
    // The differing cells after it in the same colours follow at once, with
    // no move and no attributes between them; so do those behind a gap of
    // one or two cells, written again, as no cursor motion is shorter.
    const int grenze = std::min(bis, a.F.Breite - 1);
    const auto folgt = [&](int i) {  // cell i differs and joins the run
      const Zelle& n = neu[i];
      return i <= grenze && n.Attribut == z.Attribut && !(n.Zeichen == ' ' && loeschbar) &&
             stand[i] != Zellkode(n);
    };
    const auto luecke = [&](int i) {  // cell i may be written again in the run
      return i <= grenze && neu[i].Attribut == z.Attribut && neu[i].Zeichen >= 0x20 &&
             neu[i].Zeichen < 0x7F;  // one byte: ASCII
    };
    int ende = x;
    while (ende < grenze) {
      if (folgt(ende + 1)) {
        ++ende;
      } else if (luecke(ende + 1) && folgt(ende + 2)) {
        ende += 2;
      } else if (luecke(ende + 1) && luecke(ende + 2) && folgt(ende + 3)) {
        ende += 3;
      } else {
        break;
      }
    }
    Bewegen(a, x, y);
    SgrSetzen(a, s);
    Anhaengen(a, y, x, ende);
    x = ende;
  }
}

// Writes every cell of row y that differs, erasing runs of blanks; with
// gleicheZuerst the cells in the attributes the terminal has go first,
// which saves switching there and back. Cells outside von..bis must be
// right already.
void Schreiben(Ausgabe& a, int y, bool gleicheZuerst, int von, int bis) {
  if (gleicheZuerst && a.Stand.SgrBekannt) {
    Durchgang(a, y, &a.Stand.Stand, von, bis);
  }
  Durchgang(a, y, nullptr, von, bis);
}

// Whether writing the cells in the terminal's attributes first can differ
// from writing them in order: only when the differing cells of von..bis
// need those attributes and others too.
bool GleicheZuerstHilft(const Ausgabe& a, int y, int von, int bis) {
  if (!a.Stand.SgrBekannt) {
    return false;
  }
  const auto& zeile = a.Neu.Zellen[y];
  // Cells all of one colour cannot need two attributes.
  const Kode farbe = Zellkode(Zelle{0, zeile[von].Attribut});  // the attribute's bits alone
  if (LaufEnde(zeile.data(), farbe, 0xFF00, von, bis) > bis) {
    return false;
  }
  bool gleiche = false, andere = false;
  int attribut = -1;  // the last one compared, and whether it is the terminal's
  bool wie = false;
  for (int x = von; x <= bis && !(gleiche && andere); ++x) {
    if (a.Stand.Zellen[y][x] != Soll(a, x, y)) {
      if (zeile[x].Attribut != attribut) {
        attribut = zeile[x].Attribut;
        wie = a.Farben[attribut] == a.Stand.Stand;
      }
      gleiche = gleiche || wie;
      andere = andere || !wie;
    }
  }
  return gleiche && andere;
}

void Einschieben(Ausgabe& a, int y, int p, int k) {  // k cells inserted at p
  Bewegen(a, p, y);
  a.Aus += Mal(a.F.Ich, a.F.Ich1, k);
  auto& zeile = ZeileAendern(a, y);
  for (int i = Breite(a) - 1; i >= p + k; --i) {
    zeile[i] = zeile[i - k];
  }
  for (int i = p; i < p + k; ++i) {
    zeile[i] = Bildstand::Unbekannt;
  }
}

void Streichen(Ausgabe& a, int y, int p, int k) {  // k cells deleted at p
  Bewegen(a, p, y);
  a.Aus += Mal(a.F.Dch, a.F.Dch1, k);
  auto& zeile = ZeileAendern(a, y);
  for (int i = p; i < Breite(a) - k; ++i) {
    zeile[i] = zeile[i + k];
  }
  // What comes in from the right is the terminal's business.
  for (int i = Breite(a) - k; i < Breite(a); ++i) {
    zeile[i] = Bildstand::Unbekannt;
  }
}

// With k cells inserted at f (rein) or deleted there, the last cell of the
// run of old cells that then stand where the new picture wants them; -1
// when too few of them are wrong where they stand now for the shift to be
// worth its commands (blanks shifted over blanks gain nothing).
int Laufende(const Ausgabe& a, int y, int f, int k, bool rein) {
  const Kode* alt = a.Stand.Zellen[y].data();
  const Zelle* neu = a.Neu.Zellen[y].data();
  const int m = rein ? 0 : k, n = rein ? k : 0;  // old cell x - n + m goes to x
  // The run: new cells from s on against the old ones they would be.
  const int s = f + k - m;
  const int anders = ErsteAbweichung(alt + s + m - n, neu + s, 0, Breite(a) - 1 - m - s);
  const int e = anders < 0 ? Breite(a) - 1 : s + anders + m - 1;
  // Of its cells, those wrong where they stand now, up to as many as it takes.
  int gewonnen = 0;
  for (int x = s; gewonnen < KuerzesterLauf && x <= e - m; ++x) {
    x = ErsteAbweichung(alt, neu, x, e - m);
    if (x < 0) {
      break;
    }
    ++gewonnen;
  }
  return gewonnen >= KuerzesterLauf ? e : -1;
}

// k cells inserted at f, the cells after them shifted right up to e: the end
// of the shifted run is deleted first, so that what stands behind it (a
// frame) stays put.
void Einfuegen(Ausgabe& a, int y, int f, int k, int e) {
  if (e + 1 < Breite(a) || a.F.Breite > Breite(a)) {
    Streichen(a, y, e - k + 1, k);
  }
  Einschieben(a, y, f, k);
}

// k cells deleted at f, the cells behind them shifted left up to e; blanks
// inserted behind the run keep the rest of the row in place, and on a wider
// terminal what stands right of the screen.
void Entfernen(Ausgabe& a, int y, int f, int k, int e) {
  Streichen(a, y, f, k);
  if (e + 1 < Breite(a) || a.F.Breite > Breite(a)) {
    Einschieben(a, y, e - k + 1, k);
  }
}

// The cells of row y from von to bis that differ and are no blanks.
std::size_t Untergrenze(const Ausgabe& a, int y, int von, int bis) {
  std::size_t n = 0;
  for (int x = von; x <= bis; ++x) {
    n += a.Stand.Zellen[y][x] != Soll(a, x, y) && a.Neu.Zellen[y][x].Zeichen != ' ' ? 1 : 0;
  }
  return n;
}

}  // namespace

void ZeileSchreiben(Ausgabe& a, int y) {
  const int f = ErsteAbweichung(a.Stand, a.Neu, a.Pruefen[y], y);
  if (f < 0) {
    return;
  }
  int l = a.Pruefen[y].Bis;
  while (a.Stand.Zellen[y][l] == Soll(a, l, y)) {
    --l;
  }
  struct Verschiebung {
    int K, Ende;
    bool Rein;
  };
  std::array<Verschiebung, 2 * GroessteVerschiebung> verschiebungen;
  int anzahl = 0;
  const auto& alt = a.Stand.Zellen[y];
  // Cells all alike, as on a row just erased, gain nothing from a shift.
  const bool einerlei =
      std::all_of(alt.begin() + f, alt.begin() + l + 1, [&](Kode kode) { return kode == alt[f]; });
  const int weiteste = a.F.Ich && a.F.Dch && !einerlei ? std::min(GroessteVerschiebung, l - f) : 0;
  for (int k = 1; k <= weiteste; ++k) {
    for (const bool rein : {true, false}) {
      // The first cell of the run first: it mostly fails.
      if (rein ? Soll(a, f + k, y) != alt[f] : Soll(a, f, y) != alt[f + k]) {
        continue;
      }
      const int e = Laufende(a, y, f, k, rein);
      if (e >= 0) {
        verschiebungen[static_cast<std::size_t>(anzahl++)] = {k, e, rein};
      }
    }
  }
  // Where the cells that differ need the terminal's attributes and others
  // too, those in the terminal's attributes go first. Writing them in order
  // instead was shorter for 58 of some 450,000 such rows in the benchmarks,
  // by a byte each, and is not tried.
  const bool gleicheZuerst = GleicheZuerstHilft(a, y, f, l);
  if (anzahl == 0) {
    Schreiben(a, y, gleicheZuerst, f, l);  // the only way
    return;
  }
  // Writing the row where it stands needs a byte at least for every cell
  // that differs, but blanks, which may be erased.
  const std::size_t untergrenze = Untergrenze(a, y, f, l);
  Wegwahl wahl(a);
  // The shifts first: where one applies it is mostly the shortest, and the
  // ways after it stop early.
  for (int i = 0; i < anzahl; ++i) {
    const Verschiebung& v = verschiebungen[static_cast<std::size_t>(i)];
    wahl.Versuchen([&](Ausgabe& w) {
      if (v.Rein) {
        Einfuegen(w, y, f, v.K, v.Ende);
      } else {
        Entfernen(w, y, f, v.K, v.Ende);
      }
      Schreiben(w, y, false, f, Breite(w) - 1);
    });
  }
  // Not tried when the shortest so far is no longer than that.
  if (!wahl.Gefunden() || untergrenze < wahl.Laenge()) {
    wahl.Versuchen([&](Ausgabe& w) { Schreiben(w, y, gleicheZuerst, f, l); });
  }
  wahl.Nehmen();
}

void ZeilenSchreiben(Ausgabe& a) {
  for (int y = 0; y < a.Neu.Hoehe(); ++y) {
    if (!a.Pruefen[y].Leer()) {
      ZeileSchreiben(a, y);
    }
  }
}

}  // namespace platform
