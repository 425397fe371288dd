// What a file holds beyond its lines, so that it is written back as it
// was; and the examination of a file's bytes that finds it out, together
// with whatever keeps the file from being written back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fileedit/kodierung.h"
#include "platform/utf8.h"
#include "platform/zeilenteiler.h"

namespace fileedit {

enum class Kodierung : std::uint8_t { Cp437, Utf8 };

struct Format {
  Kodierung Zeichensatz = Kodierung::Utf8;
  std::string_view Zeilenende = "\n";  // "\r\n", "\n" or "\r"
  // A line end after the last line; an empty last line behind others
  // gets one in any case, so that it reopens.
  bool SchlussZeilenende = true;
  bool SchlussStrgZ = false;  // byte 26 as the very last byte
};

// The format of a new file: UTF-8, LF, a line end after the last line.
Format NeuesFormat();

struct Befund {
  // UTF-8 when the bytes are valid UTF-8, pure ASCII and the empty file
  // among them; code page 437 otherwise.
  Format Form;
  bool Ascii = false;  // no byte from 128 on: the lines are the same in either encoding
  // Why saving the text unchanged would not give back the file's bytes
  // (German, UTF-8); empty when it would.
  std::string NurLesen;
};

// Examines a file's bytes, handed over in pieces of any size.
class Pruefung {
 public:
  void Lesen(const char* bytes, std::size_t n);
  Befund Abschluss();
  // FALSE once the bytes so far cannot begin valid UTF-8.
  bool Utf8Moeglich() const { return Utf8Gueltig_; }

 private:
  void Byte(std::uint8_t b);
  void ZeileEnde(platform::Zeilenende ende);
  void Zeichen(char32_t u);

  std::uint32_t Zeile_ = 1;    // the physical line being read, from 1
  std::uint32_t Zeichen_ = 0;  // of that line so far; its bytes are the splitter's Laenge()
  // Lines by CR, LF and CR LF alone: a byte 26 is examined, it splits nothing.
  platform::Zeilenteiler Teiler_{SIZE_MAX, false};
  int ErsteArt_ = -1;  // the line end of the first line
  std::uint32_t Zeilenendezahl_ = 0;
  // Lines with something that does not come back (0 = none), the first of each.
  std::uint32_t Nul_ = 0, StrgZ_ = 0, Gemischt_ = 0, LangBytes_ = 0, LangZeichen_ = 0, Fremd_ = 0;
  int GemischtArt_ = -1;
  std::uint32_t StrgZZahl_ = 0;
  bool Utf8Gueltig_ = true, NichtAscii_ = false;
  platform::Utf8Leser Leser_;
  std::uint64_t Laenge_ = 0;
  std::uint8_t Letztes_ = 0, Vorletztes_ = 0;
};

}  // namespace fileedit
