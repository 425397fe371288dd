// The invariants of a list of lines and the memory it costs, for tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "text/zeile.h"

namespace testhilfe {

// The list that starts at erste: erste has no previous line; every line's
// next line points back to it, and following the links ends (no cycle);
// 0 <= Laenge <= 1000; Text holds Laenge characters, none of them a NUL,
// and a NUL behind them. No list at all (none) is valid.
::testing::AssertionResult ListeGueltig(const text::TextZeile* erste);

// What the memory service accounts for the lines from erste on: per line a
// record and a text block of exactly Laenge + 1 bytes. 0 for none.
std::size_t ListenBytes(const text::TextZeile* erste);

// The memory service's accounting (platform::SpeicherBelegt) equals basis,
// the bytes taken before the lists were built, plus the ListenBytes of
// every list given (valid lists, see ListeGueltig).
::testing::AssertionResult SpeicherStimmt(std::size_t basis,
                                          std::initializer_list<const text::TextZeile*> listen);

// A new list of these lines, made with ZeileAnlegen and ZeileAnhaengen;
// none for no lines.
text::TextZeile* ListeBauen(const std::vector<std::string>& zeilen);
// The texts of the lines from erste on.
std::vector<std::string> ListenText(const text::TextZeile* erste);

}  // namespace testhilfe
