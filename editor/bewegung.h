// Cursor movement by character, word, line and page. Each command moves the
// cursor (Spalte, BildZeile, ZeilenNr, AktZeile with Puffer) and nothing
// else: it changes no text, so it declares nothing to the journal, and it
// draws nothing; the edit loop's Anzeigen follows the cursor. Puffer is
// stored into its line (ZeileSichern) before another line becomes current.
#pragma once

#include <string_view>

namespace editor {

// Fills the set of word characters; at program start.
void BewegungVorbereiten();
// Adds the characters (code page 437 bytes) to the word characters: for a
// caller whose words hold more letters than digits and A to Z.
void WortzeichenHinzufuegen(std::string_view zeichen);
// Whether c is a word character (a letter A-Z, a-z, a digit, or one the
// caller added).
bool IstWortzeichen(char c);

// One column left, not before column 1.
void ZeichenLinks();
// One column right, not behind ZeilenGrenze.
void ZeichenRechts();
// To the column behind the indentation, when the cursor stands behind it.
void ZeilenAnfang();
// Behind the last character of Puffer, at most one behind Eingabegrenze.
void ZeilenEnde();
// One line up or down.
void ZeileHoch();
void ZeileRunter();
// A window height up or down (up: not beyond the line shown first),
// BildZeile kept.
void SeiteHoch();
void SeiteRunter();
// To the first line of the text, in the first row, or to its last line.
void TextAnfang();
void TextEnde();
// The text one row up in the window (the cursor's row with it, or in the
// first row the cursor to the next line), or one row down while the first
// line is not shown (in the last row the cursor to the previous line).
void HochRollen();
void RunterRollen();
// To the start of the previous or the next word, across lines.
void WortNachLinks();
void WortNachRechts();

}  // namespace editor
