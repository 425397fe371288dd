// The keyboard queue of PC key bytes: a character, or 0 followed by a scan
// code for a key without a character. The presenter fills it.
#pragma once

#include <cstdint>

namespace platform {

// The scan code that follows a 0 for a line break inside pasted text (the
// Enter key's scan code without its character 13): a line break that
// carries no indentation over, so that the text comes out as pasted.
constexpr std::uint8_t EinfuegeUmbruch = 28;

bool TasteGedrueckt();
std::uint8_t TasteLesen();

// For the presenters: puts one byte at the end of the queue.
void TasteEinreihen(std::uint8_t code);
void TastaturLeeren();
// TRUE when a byte waits, without asking the presenter for new keys.
bool TasteWartet();

}  // namespace platform
