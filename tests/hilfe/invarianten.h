// The invariants of the editor state and of the text it works on, as they
// must hold between two commands of a session.
#pragma once

#include <string>
#include <vector>

namespace testhilfe {

// Checks EditorZustand and its text: ErsteZeile first in its list, AktZeile
// reached from it in ZeilenNr - 1 steps, 1 <= BildZeile <= Hoehe,
// BildZeile <= ZeilenNr, 1 <= Spalte <= 1001, 1 <= Eingabegrenze <= 1000,
// Puffer at most 1000 characters, the links, lengths and NULs of every
// line of the text and of the block store; with nachAuffrischung also that
// the cursor column is visible (Versatz < Spalte <= Versatz + Breite).
// Returns one description per broken invariant; empty when all hold.
std::vector<std::string> InvariantenPruefen(bool nachAuffrischung = true);

}  // namespace testhilfe
