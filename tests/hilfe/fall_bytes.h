// A scenario case as bytes: the input of the editor's fuzz target. The
// scenario runner writes every case it runs in this form into the directory
// that KAVOR_KORPUS names, so the seeds of the fuzz target come from the
// test tables.
//
// The form: a header of 17 bytes, the text, the keys.
//   0      bit 0 a window of the caller (Fenster), bit 1 with a frame,
//          bit 2 EinfuegenAus, bit 3 FreierSpeicher given, bit 4 no text,
//          bit 5 EndLeerBehalten
//   1-4    the window's corners X1, Y1, X2, Y2
//   5      its colours: foreground in the low, background in the high bits
//   6-13   Spalte, BildZeile (16 bits), ZeilenNr (32 bits), little-endian
//   14-16  FreierSpeicher (24 bits, little-endian)
// Then the lines of the text, each ended by LF, the last by a NUL (so a
// line holds neither); then the key bytes: 0 followed by a scan code, or
// any other byte as a key with that character code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hilfe/szenario.h"

namespace testhilfe {

std::string FallAlsBytes(const Fall& f);
// Any bytes give a case; what is missing counts as 0.
Fall FallAusBytes(const std::uint8_t* daten, std::size_t n);
// With KAVOR_KORPUS set: the case as a seed file in that directory (unless
// its text is huge).
void FallAblegen(const Fall& f);

// FNV-1a of the bytes: names the seed files, seeds the fuzz targets' choices.
std::uint64_t Streuwert(const std::uint8_t* daten, std::size_t n);
// The bytes as a file in ordner, named by their Streuwert in hex, so that
// equal seeds are one file.
void SaatSchreiben(const std::string& ordner, const std::string& bytes);

}  // namespace testhilfe
