// Timing, the scheduler lock and the two queries of the machine's state.
#pragma once

namespace platform {

// Waits about n milliseconds, showing the screen and collecting keys.
void Warten(unsigned n);
// A nesting lock; with a single process it only counts.
void Sperren();
void Entsperren();
unsigned SperrTiefe();
// 7 (monochrome) or 3 (colour), as the presenter sees the terminal.
unsigned VideoModus();
// TRUE while Scroll Lock is on.
bool RollenAktiv();

}  // namespace platform
