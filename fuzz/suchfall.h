// The input of the find and replace target: a text of a few lines over a
// small alphabet, the cursor, the pattern, the replacement, and whether the
// run goes one occurrence after the other. Read from the fuzzer's bytes,
// and written as such bytes for the seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pruefung.h"

namespace fuzz {

// A line as a piece repeated: long lines with many occurrences come
// cheaply from a short input. At most 1000 characters, the piece's
// repetitions cut there.
struct Suchzeile {
  std::string Stueck;  // up to 11 characters
  int Mal = 1;         // 1 to 128
};

struct Suchfall {
  std::vector<Suchzeile> Text;  // 1 to 5 lines
  std::uint8_t Zeile = 0;       // the cursor's line, modulo the lines
  std::uint8_t Cursor = 0;      // its column: 1 + Cursor modulo (line's length + 1)
  std::string Muster;           // 1 to 4 characters
  std::string Ersatz;           // up to 5
  bool Einzeln = false;
};

// The characters of cases: letters of both cases, the code page 437 pairs
// ä Ä, ü Ü, å Å, and some that have no other case: ß, the blank, a digit.
// A seed may use only these.
extern const std::string Suchalphabet;

Suchfall SuchfallLesen(Leser& l);
std::string SuchfallBytes(const Suchfall& f);
std::vector<std::string> Suchtext(const Suchfall& f);

}  // namespace fuzz
