// The change journal on for one run of the scenario runner, and every step
// undone when the session ends (on its Esc, in the edit loop): the state as
// loaded must come back, text and all, unless the journal had to give steps
// up for lack of memory, which only a small memory budget can make it do.
// For the soak test and the editor fuzz target. And undo and redo as the
// file editor calls them, for the tests that drive the journal themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testhilfe {

struct Rueckweg {
  bool Geprueft = false;   // the session ended on Esc and everything was undone
  bool Verkuerzt = false;  // the way back did not reach the state as loaded
  std::uint32_t Schritte = 0;
  std::vector<std::string> Zeilen;  // the text after undoing everything
};

// Switches the journal on and hooks into the edit loop; before Ausfuehren.
void RueckwegEinrichten();
// Unhooks, switches the journal off and tells what the end found.
Rueckweg RueckwegAuswerten();

// Undo and redo as F9 and Alt-F9 of kavor-edit: the window is redrawn
// after a step taken; FALSE when none was.
bool Zuruecknehmen();
bool Wiederherstellen();
// Undoes every step; returns how many.
std::uint32_t AllesRueckgaengig();

}  // namespace testhilfe
