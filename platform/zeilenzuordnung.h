// Which rows of the old picture stand in the new one some rows higher or
// lower: the alignment of old and new rows that the terminal's row moves
// can bring about, found as the one of fewest estimated bytes. It is an edit
// distance over whole rows, worked out by dynamic programming over old rows
// by new rows, with three kinds of last step: an old row kept for a new one
// (it costs the cells it still differs in), an old row dropped, and a new
// row written anew on an erased row (its cells that are no blanks of the
// erased colour); every run of dropped or inserted rows costs one command
// more. Rows never cross, as the terminal moves them only as bands. To stay
// cheap on a picture that mostly did not move, old and new rows are only
// compared at the distances by which some row with text on it stands
// unchanged in the other picture, and the search is left out where fewer
// than three rows differ or no such row moved. An alignment that gains only
// a few bytes in the estimate is not worth trying: then every row stays.
// Where the window service moved the rows itself and says so, the renderer
// takes its bands instead (zeilenbewegung) and this search is not made.
// Pure: from the state of the terminal, the new picture and the columns
// that may differ.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/attributwechsel.h"
#include "platform/bildausgabe.h"

namespace platform {

// For every row of the new picture the row of the old one it is moved
// from, or -1 for a row written anew on erased cells. The old rows used
// rise with the new ones.
using Zuordnung = std::vector<int>;

struct Zeilenabgleich {
  Zuordnung Quelle;
  // The moves are estimated at less than half the bytes of writing the
  // rows where they are.
  bool Eindeutig = false;
  // The moves the window service made (Ausgabe::Geschoben), not found.
  bool Gemeldet = false;
  // Some row moves (Bewegt).
  bool Verschoben = false;
};

// Whether a row moves at all.
bool Bewegt(const Zuordnung& quelle);

// Whether the state's row ist holds the picture's row soll.
bool ZeileGleich(const Zeilenkode& ist, const std::vector<Zelle>& soll);

// The first of the columns von..bis where the state's cells stand and the
// picture's cells soll differ, or -1.
int ErsteAbweichung(const Kode* stand, const Zelle* soll, int von, int bis);

// The first of the cells von..bis of soll whose code, in the bits of maske,
// is not wert, or bis + 1.
int LaufEnde(const Zelle* soll, Kode wert, Kode maske, int von, int bis);

// The last of the state's cells von..bis that is not wert, or -1.
int LetzteAndere(const Kode* stand, Kode wert, int von, int bis);

// The first column of row y within spalten that differs from the state, or -1.
inline int ErsteAbweichung(const Bildstand& alt, const Bild& neu, const Spalten& spalten, int y) {
  return ErsteAbweichung(alt.Zellen[y].data(), neu.Zellen[y].data(), spalten.Von, spalten.Bis);
}

// What the cells of a row erased for row y hold at best: a blank in the
// colours of most of the row's blanks, where erasing can give those;
// Bildstand::Unbekannt where it cannot.
Kode Leerkode(const Faehigkeiten& f, const Farbtafel& farben, const Bild& neu, int y);

// The alignment of the rows of alt with those of neu; only the columns in
// pruefen may differ from alt.
Zeilenabgleich ZeilenZuordnen(const Faehigkeiten& f, const Farbtafel& farben, const Bildstand& alt,
                              const Bild& neu, const GeaenderteSpalten& pruefen);

}  // namespace platform
