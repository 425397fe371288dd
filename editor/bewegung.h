// Cursor movement by character, word, line and page.
#pragma once

#include <string_view>

namespace editor {

// Fills the set of word characters; at program start.
void BewegungVorbereiten();
// Adds the characters (code page 437 bytes) to the word characters: for a
// caller whose words hold more letters than digits and A to Z.
void WortzeichenHinzufuegen(std::string_view zeichen);
bool IstWortzeichen(char c);

void ZeichenLinks();
void ZeichenRechts();
void ZeilenAnfang();
void ZeilenEnde();
void ZeileHoch();
void ZeileRunter();
void SeiteHoch();
void SeiteRunter();
void TextAnfang();
void TextEnde();
void HochRollen();
void RunterRollen();
void WortNachLinks();
void WortNachRechts();

}  // namespace editor
