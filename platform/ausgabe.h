// One picture's writing: the record every step of the renderer works on,
// and the steps all of them take. Each step appends its bytes and keeps the
// state equal to what the terminal shows once it has read them; that is the
// one invariant the renderer rests on, and what lets it compare ways by
// running them (wegwahl). A cell the renderer cannot be sure of is
// Bildstand::Unbekannt, a cursor column it cannot be sure of -1, so that no
// step ever counts on something the terminal may do differently. The record
// also carries what the steps must agree on across the modules: the columns
// still to check, the attributes the first change set, where the cursor is
// to be saved, and the length from which a way tried can no longer be the
// shortest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/attributwechsel.h"
#include "platform/bildausgabe.h"

namespace platform {

class Wegwahl;

// Rows the window service moved: for every row of the picture the row of
// the last picture it shows (-1: a row that came free), and the columns
// that may differ from the state once the terminal has moved them so.
struct Schubvorgabe {
  std::vector<int> Quelle;
  GeaenderteSpalten Pruefen;
};

struct Ausgabe {
  Ausgabe(const Faehigkeiten& f, const Farbtafel& farben, const Bild& neu, Bildstand& stand,
          std::string& aus, GeaenderteSpalten pruefen)
      : F(f), Farben(farben), Neu(neu), Stand(stand), Aus(aus), Pruefen(std::move(pruefen)) {}
  // A way tried from where von stands: the same state, bytes of its own.
  Ausgabe(const Ausgabe& von, std::string& aus)
      : F(von.F),
        Farben(von.Farben),
        Neu(von.Neu),
        Stand(von.Stand),
        Aus(aus),
        Pruefen(von.Pruefen),
        MerkenX(von.MerkenX),
        MerkenY(von.MerkenY),
        Geschoben(von.Geschoben),
        Wahl(von.Wahl),
        FreieSchreiben(von.FreieSchreiben) {}

  const Faehigkeiten& F;
  const Farbtafel& Farben;  // the attributes of every PC colour
  const Bild& Neu;
  Bildstand& Stand;
  std::string& Aus;
  GeaenderteSpalten Pruefen;    // the columns that may differ from the state
  std::optional<Sgr> ErsteSgr;  // the attributes the first change set
  // Where the cursor is wanted saved (y -1: nowhere); if a scroll left
  // it there, the length of these bytes then, where saving it can go, and
  // the attributes then (npos: it did not).
  int MerkenX = -1, MerkenY = -1;
  std::size_t Merkstelle = std::string::npos;
  Sgr MerkSgr;
  // A way tried stops writing cells at this many bytes, where it can no
  // longer be the shortest.
  std::size_t Grenze = std::string::npos;
  // The rows moved since the last picture, as the window service moved
  // them, and the columns that may differ once they are; none: not told.
  const Schubvorgabe* Geschoben = nullptr;
  // The way being tried that these bytes are, if any (wegwahl): it notes
  // what changes of the state's cells, which therefore changes through
  // ZeileAendern and ZeilenSchieben alone.
  Wegwahl* Wahl = nullptr;
  // Whether rows moved are followed at once by the rows that come free,
  // where the moves leave the cursor; not while ways of moving rows are
  // compared by their moves alone.
  bool FreieSchreiben = true;
};

// Row y of the state, about to be changed.
Zeilenkode& ZeileAendern(Ausgabe& a, int y);
// The state's rows moved as s says (BandSchieben).
void ZeilenSchieben(Ausgabe& a, const Zeilenschub& s);

// The columns of the picture.
inline int Breite(const Ausgabe& a) {
  return a.Neu.Breite();
}

inline int Hoehe(const Ausgabe& a) {
  return a.Neu.Hoehe();
}

// Cell x, y of the new picture as the state holds it.
inline Kode Soll(const Ausgabe& a, int x, int y) {
  return Zellkode(a.Neu.Zellen[y][x]);
}

// A parameterised capability for n, or its single step when that is shorter.
std::string Mal(const Parameter1& p, const std::string& eins, int n);

// The bytes that move the cursor to x, y from where it is.
std::string Weg(const Ausgabe& a, int x, int y);

void Bewegen(Ausgabe& a, int x, int y);
void SgrSetzen(Ausgabe& a, const Sgr& soll);

}  // namespace platform
