// Scenario runs with actions of the test between the keys.
#pragma once

#include <functional>

#include "hilfe/szenario.h"

namespace testhilfe {

// Runs the case like Ausfuehren (text, start values, memory, typing mode;
// the invariants checked at every key wait), but its Tasten may hold
// letters in braces, "ab{XY}<Enter>{Z}": at the key wait where they stand,
// aktion is called with each letter in turn (X and Y after "ab", Z after
// Enter). The letters mean what the test makes of them.
void Aktionslauf(const Fall& f, const std::function<void(char)>& aktion);

}  // namespace testhilfe
