// What one key of a script may allocate at most, so that an editor target
// under a small memory budget stops its script before a key that could
// need more than is left: a single allocation that fails ends the program
// by design, and the run would end that way instead of being checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hilfe/szenario.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace fuzz {

// A line, as a record and a text block.
constexpr std::size_t Zeile = sizeof(text::TextZeile) + editor::PufferGroesse;
// What any key but F7, F8 and replace-all can allocate at most: Enter, the
// block commands and the joins create or rewrite a few lines; copying more
// lines than that is bounded by the reserve the editor asks for.
constexpr std::size_t Tastenbedarf = 8 * Zeile;

// The most the key (its PC key bytes) may allocate on the screen s: F7 and
// F8 build the paragraph anew, at most a line per word from the current
// line on, each no longer than the input limit; replace-all (Alt-F5, where
// the caller binds it) rewrites every line once.
std::size_t Bedarf(const std::vector<std::uint8_t>& taste, const testhilfe::Schnappschuss& s);

}  // namespace fuzz
