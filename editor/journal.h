// The change journal: what each command changed in the text, so that it can
// be undone and redone with the cursor as it stood. Its steps are off until
// the caller switches them on.
//
// A step holds a run of whole lines by line number: the old and the new
// texts of the lines between two lines the command left alone, cut to the
// bytes that differ, and the cursor (line, column, window row, Versatz)
// before and after. Typed characters in a row make one step; every other
// command makes one; a group (GruppeBeginnen .. GruppeBeenden) makes one of
// all the steps inside it. Steps are blocks of the memory service; when
// memory runs short the journal gives back its oldest steps first, then the
// steps that could be redone, and at last the step being recorded (and with
// it the whole history), so that no request of the editor fails that would
// succeed without the journal.
//
// Switched off, the journal keeps no steps but still numbers the states of
// the text (Textfassung, Aenderungen): each command's declared lines are
// compared before and after it, by a copy or, for a long run of lines, by a
// checksum.
#pragma once

#include <cstdint>

#include "editor/tasten.h"

namespace editor {

// Switching on starts an empty journal for the text being edited; switching
// off frees it. A session start (Editieren) empties it too.
void JournalEinschalten();
void JournalAusschalten();
bool JournalAn();
// Drops every step, for instance when another text is taken into the session.
void JournalLeeren();

// Called by a command before it changes anything: it may change the lines
// vonNr to bisNr (cut to the text), remove them and put others in their
// place, but no line outside them. The step is closed at the end of the
// outermost Befehlsverteiler call, by AenderungNachher, or at the latest
// when the journal is used next.
void AenderungVorher(std::uint32_t vonNr, std::uint32_t bisNr);
void AenderungNachher();

// From the call on, every step checks when it closes that the lines outside
// its declared range are as they were when it opened, and ends the program
// ("AenderungVorher") when not. For the tests; it costs a pass over the
// whole text per step.
void NachpruefungEinschalten();

// Brackets one call of Befehlsverteiler: notes the cursor before the
// command and closes the step after it; only the outermost one counts.
class Befehlsklammer {
 public:
  explicit Befehlsklammer(Befehl befehl) { BefehlBeginnt(befehl); }
  ~Befehlsklammer() { BefehlEndet(); }
  Befehlsklammer(const Befehlsklammer&) = delete;
  Befehlsklammer& operator=(const Befehlsklammer&) = delete;

 private:
  static void BefehlBeginnt(Befehl befehl);
  static void BefehlEndet();
};

// All steps closed between the two calls undo and redo as one; the cursor
// comes back to where it stood at GruppeBeginnen. Groups may nest.
void GruppeBeginnen();
void GruppeBeenden();

// Undoes the newest step (or group) and puts the cursor where it stood
// before it; the caller redraws the window (BildNeu). FALSE, with nothing
// changed, when there is none, inside an open group, or when memory does
// not suffice.
bool Rueckgaengig();
// Redoes the step undone last, the same way; FALSE when there is none.
bool Wiederholen();
// How many steps can be undone.
std::uint32_t SchritteZurueck();

// A number for the state of the text: it changes with every change, undo
// and redo, and comes back when undo or redo return to an earlier state.
std::uint64_t Textfassung();
// How often Textfassung has changed: raised by every command that changes
// the text (the lines or Puffer), by undo and redo, never lowered and never
// raised otherwise. The text is the same as at some moment when the counter
// still holds the value it held then.
std::uint64_t Aenderungen();
// Marks the present state as saved; Gespeichert tells whether the text is
// in that state now (also after undo and redo across it).
void GespeichertMerken();
bool Gespeichert();

}  // namespace editor
