// The editor's entry, the edit loop and the command dispatch.
#pragma once

#include <array>
#include <cstdint>

#include "editor/tasten.h"
#include "platform/fenster.h"
#include "text/zeile.h"

namespace editor {

// Edits the text that begins with textKopf (none for an empty text) until
// Esc. Afterwards EditorZustand.ErsteZeile is the text's first line.
void Editieren(std::uint16_t startSpalte, std::uint16_t startBildZeile, std::uint32_t startZeilenNr,
               text::TextZeile* textKopf);

// The caller gave the session's window another size while the session
// runs (such as to the edges of a screen that changed its size): the text
// is drawn anew in it, the cursor stays on its line and column and in
// sight. An input limit at the old inner width follows the new one; one set
// with F2 stays. The window must be the current one. Outside a session it
// does nothing.
void FensterGeaendert();

void Befehlsverteiler(Befehl befehl, char zeichen);
void GrenzeSetzen();

extern const platform::FensterDef EditFensterDef;
extern const BefehlsMenge ErlaubteBefehle;

// Set by Befehlsverteiler before each handler runs.
extern Befehl LetzterBefehl;
extern char LetztesZeichen;
extern char ZeichenText[2];

using Handler = void (*)();

// What a program that embeds the editor adds to the edit loop. Left empty,
// the editor behaves exactly as without it.
struct Einbettung {
  // A handler for each command that the editor carries out no handler of
  // its own for (among the allowed ones F1, F9 and F10), Esc excepted;
  // indexed by Befehl. It runs in the edit loop, after Befehlsverteiler has
  // recorded the command, never while a block is being marked.
  std::array<Handler, BefehlsAnzahl> Befehle{};
  // Runs in every pass of the loop once the screen is up to date, before
  // "F1=HELP" is shown and the next key is read.
  Handler Anzeige = nullptr;
  // Asked on Esc: the session ends only when it answers TRUE. None: Esc
  // ends the session at once.
  bool (*Beenden)() = nullptr;
  // TRUE: a line keeps its trailing blanks unless an edit removes or moves
  // them, and gets no padding up to the cursor that stays behind: typing,
  // Enter and Del no longer cut them first, Enter behind the text and F7
  // and F8 on a line they leave as it is pad nothing, and a refused key
  // changes nothing. FALSE: as the editor always does.
  bool EndLeerBehalten = false;
  // Set: a block copy or insertion, or a reformatting, that memory does not
  // suffice for is not carried out at all (text and block store stay as
  // they were); the bell rings and this is told why, in code page 437, for
  // the status row. None: as the editor always does, a copy is left short.
  void (*SpeicherMangel)(const char* meldung) = nullptr;
};
extern Einbettung Aufrufer;

// Whether a command stops short of memory before it changes anything
// (Aufrufer.SpeicherMangel is set), instead of carrying out what fits.
bool GanzOderGarNicht();
// The command has left everything as it was for want of memory: rings the
// bell (no warning left pending) and tells Aufrufer.SpeicherMangel why.
void MangelMelden(const char* meldung);

}  // namespace editor
