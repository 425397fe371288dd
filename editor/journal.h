// The change journal: what each command changed in the text, so that it can
// be undone and redone with the cursor as it stood. Off until the caller
// switches it on; while off, every hook returns at once.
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
#pragma once

#include <cstdint>

#include "editor/tasten.h"

namespace editor {

// Switching on starts an empty journal for the text being edited; switching
// off frees it. A session start (Editieren) empties it too.
void JournalEinschalten();
void JournalAusschalten();
extern bool JournalEingeschaltet;  // set only by the two above
inline bool JournalAn() {
  return JournalEingeschaltet;
}
// Drops every step, for instance when another text is taken into the session.
void JournalLeeren();

// Called by a command before it changes anything: it may change the lines
// vonNr to bisNr (cut to the text), remove them and put others in their
// place, but no line outside them. The step is closed at the end of the
// outermost Befehlsverteiler call, by AenderungNachher, or at the latest
// when the journal is used next.
void AenderungVorher(std::uint32_t vonNr, std::uint32_t bisNr);
// The same for the paragraph from the current line on (F7, F8): the current
// line and the lines up to the next empty or blank line.
void AbsatzAenderungVorher();
void AenderungNachher();

// Brackets one call of Befehlsverteiler: notes the cursor before the
// command and closes the step after it; only the outermost one counts.
// With the journal off it costs a test of one flag.
class Befehlsklammer {
 public:
  explicit Befehlsklammer(Befehl befehl) : Offen_(JournalAn() && BefehlBeginnt(befehl)) {}
  ~Befehlsklammer() {
    if (Offen_) {
      BefehlEndet();
    }
  }
  Befehlsklammer(const Befehlsklammer&) = delete;
  Befehlsklammer& operator=(const Befehlsklammer&) = delete;

 private:
  static bool BefehlBeginnt(Befehl befehl);
  static void BefehlEndet();
  bool Offen_;
};

// All steps closed between the two calls undo and redo as one; the cursor
// comes back to where it stood at GruppeBeginnen. Groups may nest.
void GruppeBeginnen();
void GruppeBeenden();

// Undoes the newest step (or group), raises the change counter and redraws
// the window; FALSE when there is none, inside an open group, or when
// memory does not suffice.
bool Rueckgaengig();
// Redoes the step undone last, the same way; FALSE when there is none.
bool Wiederholen();
// Undoes every step; returns how many.
std::uint32_t AllesRueckgaengig();
// How many steps can be undone and redone.
std::uint32_t SchritteZurueck();
std::uint32_t SchritteVor();

// A number for the state of the text: it changes with every change, undo
// and redo, and comes back when undo or redo return to an earlier state.
std::uint64_t Textfassung();
// Marks the present state as saved; Gespeichert tells whether the text is
// in that state now (also after undo and redo across it).
void GespeichertMerken();
bool Gespeichert();

}  // namespace editor
