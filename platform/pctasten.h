// The PC's key codes: what the keyboard service delivers. A key with a
// character is that character's code; a key without one is a 0 followed by
// its scan code. The one table of these numbers: the decoder produces
// them, the key mapping and the tests read them by name.
#pragma once

#include <cstdint>

namespace platform {

// Control characters that arrive as keys of their own.
namespace Steuer {
constexpr std::uint8_t Rueck = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t StrgEingabe = 10;
constexpr std::uint8_t StrgK = 11;
constexpr std::uint8_t Eingabe = 13;
constexpr std::uint8_t StrgQ = 17;
constexpr std::uint8_t StrgS = 19;
constexpr std::uint8_t StrgY = 25;
constexpr std::uint8_t Esc = 27;
}  // namespace Steuer

// Scan codes, the second byte after a 0.
namespace Scan {
// F1 to F10 count up from these, one code per key.
constexpr std::uint8_t F1 = 59;
constexpr std::uint8_t UmschaltF1 = 84;
constexpr std::uint8_t StrgF1 = 94;
constexpr std::uint8_t AltF1 = 104;
constexpr std::uint8_t FTasten = 10;
constexpr std::uint8_t F11 = 133, F12 = 134;
constexpr std::uint8_t UmschaltF11 = 135, UmschaltF12 = 136;
constexpr std::uint8_t StrgF11 = 137, StrgF12 = 138;
constexpr std::uint8_t AltF11 = 139, AltF12 = 140;

constexpr std::uint8_t StrgAt = 3;  // Ctrl-@, the terminal's byte 0
constexpr std::uint8_t RueckTab = 15;
constexpr std::uint8_t Pos1 = 71;
constexpr std::uint8_t Hoch = 72;
constexpr std::uint8_t BildHoch = 73;
constexpr std::uint8_t Links = 75;
constexpr std::uint8_t Mitte = 76;
constexpr std::uint8_t Rechts = 77;
constexpr std::uint8_t Ende = 79;
constexpr std::uint8_t Runter = 80;
constexpr std::uint8_t BildRunter = 81;
constexpr std::uint8_t Einfg = 82;
constexpr std::uint8_t Entf = 83;

constexpr std::uint8_t StrgLinks = 115;
constexpr std::uint8_t StrgRechts = 116;
constexpr std::uint8_t StrgEnde = 117;
constexpr std::uint8_t StrgBildRunter = 118;
constexpr std::uint8_t StrgPos1 = 119;
constexpr std::uint8_t StrgBildHoch = 132;
constexpr std::uint8_t StrgHoch = 141;
constexpr std::uint8_t StrgMitte = 143;
constexpr std::uint8_t StrgRunter = 145;
constexpr std::uint8_t StrgEinfg = 146;
constexpr std::uint8_t StrgEntf = 147;
constexpr std::uint8_t StrgTab = 148;

constexpr std::uint8_t AltPos1 = 151;
constexpr std::uint8_t AltHoch = 152;
constexpr std::uint8_t AltBildHoch = 153;
constexpr std::uint8_t AltLinks = 155;
constexpr std::uint8_t AltRechts = 157;
constexpr std::uint8_t AltEnde = 159;
constexpr std::uint8_t AltRunter = 160;
constexpr std::uint8_t AltBildRunter = 161;
constexpr std::uint8_t AltEinfg = 162;
constexpr std::uint8_t AltEntf = 163;
constexpr std::uint8_t AltTab = 165;
}  // namespace Scan

// The scan code delivered for a key that gives no command (an unknown
// sequence, a typed character without a code page 437 form).
constexpr std::uint8_t KeinScancode = 0;

// The scan code that follows a 0 for a line break inside pasted text (the
// Enter key's scan code without its character 13): a line break that
// carries no indentation over, so that the text comes out as pasted.
constexpr std::uint8_t EinfuegeUmbruch = 28;

}  // namespace platform
