// The keyboard queue of PC key bytes: a character, or 0 followed by a scan
// code for a key without a character. The presenter fills it.
#pragma once

#include <cstdint>

namespace platform {

bool TasteGedrueckt();
std::uint8_t TasteLesen();

// For the presenters: puts one byte at the end of the queue.
void TasteEinreihen(std::uint8_t code);
void TastaturLeeren();
// TRUE when a byte waits, without asking the presenter for new keys.
bool TasteWartet();

}  // namespace platform
