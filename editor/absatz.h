// Paragraph reformatting: F7 ragged right, F8 justified.
#pragma once

#include <cstdint>

#include "zustand/zustand.h"

namespace editor {

// A line under construction: a buffer of one line and its length.
struct Zeilenbau {
  char Text[PufferGroesse];
  std::uint16_t Laenge;
};

void AbsatzFormatieren();
bool WortVorhanden(std::uint16_t& p, std::uint16_t& w);
void Blocksatz(Zeilenbau& zeile);

}  // namespace editor
