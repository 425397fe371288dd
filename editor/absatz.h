// Paragraph reformatting: F7 ragged right, F8 justified. A paragraph is the
// current line and the lines that follow it up to the next empty or blank
// line; the command declares those lines to the journal.
#pragma once

#include <cstdint>

#include "zustand/zustand.h"

namespace editor {

// A line under construction: a buffer of one line and its length.
struct Zeilenbau {
  char Text[PufferGroesse];
  std::uint16_t Laenge;
};

// F7 and F8: puts the words of the paragraph into new lines within
// Eingabegrenze (F8, by LetzterBefehl, justifies all but the last) in place
// of its lines; the cursor on the first new line. Declares the paragraph;
// redraws the window. Warns 3 with the cursor behind Eingabegrenze, and 2
// when the first word does not fit (Puffer padded up to the cursor only).
// With Aufrufer.SpeicherMangel set, a paragraph whose new lines might not
// fit into the memory left is not touched (MangelMelden).
void AbsatzFormatieren();
// The next word of the paragraph from index p of AktZeile: TRUE with p at
// it and w its length + 1. A line used up is removed from the text (the
// next becomes AktZeile); at the paragraph's end FALSE. A word too long for
// any line warns 4 and ends the paragraph: its line keeps only the text
// from that word on. Only for AbsatzFormatieren, inside its declaration.
bool WortVorhanden(std::uint16_t& p, std::uint16_t& w);
// Widens the gaps between the words of zeile until it reaches
// Eingabegrenze; a line of one word stays.
void Blocksatz(Zeilenbau& zeile);

}  // namespace editor
