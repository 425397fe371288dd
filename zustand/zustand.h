// The one record of editor variables that every part of the editor shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fenster.h"

namespace text {
struct TextZeile;
}

namespace editor {

constexpr std::uint16_t ZeilenGrenze = 1000;  // characters a line may hold
constexpr int PufferGroesse = 1002;           // room of every one-line buffer
// The memory a loop that makes many lines (loading, copying a list) asks
// the memory service for before each further line; it stops short of it.
constexpr std::size_t SpeicherReserve = 10000;

struct EditorZustandTyp {
  platform::FensterVerweis Fenster;  // the window the session opened itself
  std::uint16_t Hoehe;               // text rows: inner height less the status row
  std::uint16_t Breite;              // text columns: the inner width
  std::uint16_t Versatz;             // columns scrolled out at the left
  std::uint16_t Eingabegrenze;       // last column typing may fill; the right margin
  text::TextZeile* AktZeile;
  text::TextZeile* ErsteZeile;
  std::uint16_t Spalte;     // cursor column, from 1
  std::uint16_t BildZeile;  // window text row of the current line, from 1
  std::uint32_t ZeilenNr;   // number of the current line, from 1
  std::uint16_t AltBildZeile;
  std::uint32_t AltZeilenNr;
  char Puffer[PufferGroesse];  // the current line while it is edited
  text::TextZeile* Ablage;     // the block store
  char Leerzeile[81];          // 80 blanks
  char LeerText[2];            // the empty string
  bool EinfuegeModus;
  std::uint16_t Fehlernummer;  // pending warning; 0 = none
};

extern EditorZustandTyp EditorZustand;

// Gives every field its program-start default.
void ZustandVorbelegen();
// Gives the fields that a session starts from their program-start defaults:
// no window of its own, no current line, an empty block store, the cursor in
// column 1 of line 1 in the first row, nothing scrolled out.
void SitzungsfelderVorbelegen();

}  // namespace editor
