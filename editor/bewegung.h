// Cursor movement by character, word, line and page.
#pragma once

namespace editor {

// Fills the set of word characters; at program start.
void BewegungVorbereiten();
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
