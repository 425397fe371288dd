// The screen checked against the editor's state, as it must look after
// every key: the status row, every text row, the cursor.
#pragma once

#include <string>
#include <vector>

#include "hilfe/szenario.h"

namespace testhilfe {

// The status row shows line, column and input limit (with or without
// "F1=HELP" at its end), each text row the visible part of its line, and
// the cursor stands in the cell of the current column and row. One
// description per row or cursor that differs; empty when all are right.
std::vector<std::string> BildPruefen(const Schnappschuss& s);

}  // namespace testhilfe
