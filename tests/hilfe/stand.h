// Comparing two states of a session in what undo and redo must give back.
#pragma once

#include <string>

#include "hilfe/szenario.h"

namespace testhilfe {

// Where ist differs from soll in the text, the cursor (line, column, window
// row), Versatz or the text rows of the window; empty when they agree.
std::string StandUnterschied(const Schnappschuss& soll, const Schnappschuss& ist);

}  // namespace testhilfe
