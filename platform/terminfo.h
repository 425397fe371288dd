// The terminal's capabilities from its terminfo entry: the only place that
// speaks to the terminal library. The entry's strings come without their
// padding marks ($<5>), which a terminal of today would show as text, and
// the parameterised ones of the usual decimal shape are formatted by hand
// instead of by tiparm, with the same bytes. Nothing is sent from here.
#pragma once

#include <string>

#include "platform/bildausgabe.h"

namespace platform {

// The renderer's capabilities of the terminfo entry name: padding marks
// removed, colours as the entry has them (16, 8 or 0), Breite StandardBreite. Returns
// false, with the reason in German in fehler, when the entry is unknown or
// cannot set the cursor or clear the screen.
bool TerminfoFaehigkeiten(const char* name, Faehigkeiten& f, std::string& fehler);

// What the presenter sends itself around the picture, from the same entry;
// empty where the entry lacks it.
struct Steuertexte {
  std::string Zweitbild;        // to the alternate screen
  std::string Verlassen;        // back to the main screen, or clear without one
  std::string Ersetzen;         // replace mode, no insert mode
  std::string Umbruch;          // wrap at the right margin
  std::string Tastenform;       // the normal forms of the cursor keys
  std::string Glocke;           // the bell
  std::string FarbenNormal;     // the terminal's own colours again
  int Spalten = 0, Zeilen = 0;  // the entry's size; 0: it has none
};

// Makes the entry of TERM the current one for standard output, to stay,
// and takes its capabilities and texts from it. Fails as
// TerminfoFaehigkeiten does.
bool TerminfoLaden(Faehigkeiten& f, Steuertexte& t, std::string& fehler);

}  // namespace platform
