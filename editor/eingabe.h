// Typing in insert and overwrite mode. Each command changes only Puffer,
// the current line: it declares that line to the journal and redraws it
// (AktZeileZeigen). A refused one warns and draws nothing.
#pragma once

namespace editor {

// Inserts ZeichenText[0] at the cursor, the rest moving right; the cursor
// follows it. Warns 4 when the line (its trailing blanks removed, which
// stays) reaches Eingabegrenze or the cursor stands behind it.
void ZeichenEinfuegen();
// Puts LetztesZeichen in place of the character under the cursor (or
// behind the text) and stores Puffer into its line. Warns 3, changing
// nothing, with the cursor behind Eingabegrenze.
void ZeichenUeberschreiben();

}  // namespace editor
