// Finding a text in the text being edited, case ignored, and replacing it.
#pragma once

#include <cstdint>

#include "text/zeile.h"
#include "zustand/zustand.h"

namespace editor {

// An occurrence: its line, the column of its first character, its length.
struct Fund {
  text::TextZeile* Zeile = nullptr;
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0;
  std::uint16_t Laenge = 0;
  bool Umgebrochen = false;  // found only after going on from the start of the text
};

// The next occurrence of muster after the cursor: from the column after the
// cursor to the end of the text, then from its start up to the cursor's
// column. FALSE when there is none or muster is empty.
bool Suchen(const char* muster, Fund& fund);
// The cursor onto the first character of the occurrence; the window stays
// where it is when the line is in it, else the line comes to the cursor's row.
void ZumFund(const Fund& fund);
// The same, and the window drawn with the occurrence marked as a block.
void FundZeigen(const Fund& fund);

// A run of replacements through the text, from the cursor on in the order
// of Suchen, wrapping once, each occurrence at most once and none inside
// a replacement made; all its replacements undo as one step, and the undo
// puts the cursor where the run began. A replacement by the same bytes is
// made as any other but neither counted nor recorded.
struct Ersetzung {
  char Muster[PufferGroesse];
  char Ersatz[PufferGroesse];
  std::uint16_t MusterLaenge = 0, ErsatzLaenge = 0;
  // Where the search goes on.
  text::TextZeile* Zeile = nullptr;
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Index = 0;
  bool Umgebrochen = false;
  // The line where the run began, and after the wrap the last index at
  // which an occurrence may begin there.
  text::TextZeile* StartZeile = nullptr;
  std::int32_t StartGrenze = 0;
  std::int32_t ErsteErsetzung = -1;  // index of the first replacement made there before the wrap
  bool Fertig = false;
  std::uint32_t Ersetzt = 0;
  std::uint32_t Uebersprungen = 0;  // replacements that would have made a line too long
};

void ErsetzenBeginnen(Ersetzung& e, const char* muster, const char* ersatz);
// The next occurrence of the run; FALSE at its end.
bool NaechsterFund(Ersetzung& e, Fund& fund);
// Replaces the occurrence just found (the cursor goes onto it); FALSE, and
// counted, when its line would grow beyond 1000 characters.
bool FundErsetzen(Ersetzung& e, const Fund& fund);
// Replaces the occurrence just found and every one after it to the run's
// end, as FundErsetzen would one by one, but each line touched is written
// and recorded once; the cursor goes onto the last replacement.
void AlleErsetzen(Ersetzung& e, Fund fund);
void ErsetzenBeenden(Ersetzung& e);

}  // namespace editor
