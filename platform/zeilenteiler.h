// The line rules of text files, the same for every reader of one. A line
// ends with CR, LF or CR LF; a CR whose LF comes only with the next read
// buffer is one line end all the same, so a CR's line end is known only
// at the byte behind it (or at the end of the bytes). A NUL stands for a
// blank. Byte 26 at the start of a line ends the text, after characters it
// ends the line; a reader that only examines a file may have it end
// nothing. A line that has filled its room ends there: a line end directly
// behind it is its own, any other byte begins the next line.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// How a line ended.
enum class Zeilenende : std::uint8_t { CrLf, Lf, Cr, StrgZ, Voll };

// What one byte is to the lines.
enum class Zeilenbyte : std::uint8_t {
  Zeichen,  // a character of the line, as it stands
  Nul,      // a NUL: a blank in the line
  Offen,    // a CR: the byte behind it tells how the line ended
  Ende,     // the byte ends the line (LF, the LF of CR LF, byte 26)
  Davor,    // the line ended before the byte, which is not taken: a CR
            // alone or a full line; after Weiter() the byte is given again
  StrgZ,    // byte 26 where it ends nothing
  Schluss,  // byte 26 at the start of a line: the text ends, nothing behind it counts
};

class Zeilenteiler {
 public:
  // raum: the most characters of a line. strgZTrennt: whether byte 26 ends
  // lines and the text as it does for reading, or nothing.
  Zeilenteiler(std::size_t raum, bool strgZTrennt) : Raum_(raum), StrgZTrennt_(strgZTrennt) {}

  Zeilenbyte Nehmen(std::uint8_t b);
  // n bytes, none of CR, LF, 26 and NUL, were taken into the line as they
  // stand; only while no CR is open and within the room that is left.
  void Lauf(std::size_t n) { Laenge_ += n; }
  // After Ende or Davor: the next line begins.
  void Weiter() { Laenge_ = 0; }
  // The bytes have come to their end: TRUE when an open CR ends its line now.
  bool Abschluss();

  bool Offen() const { return CrOffen_; }
  std::size_t Laenge() const { return Laenge_; }  // characters of the line so far
  std::size_t Frei() const { return Raum_ - Laenge_; }
  Zeilenende Ende() const { return Ende_; }  // how the last line ended

 private:
  Zeilenbyte Beenden(Zeilenende wie, Zeilenbyte art) {
    Ende_ = wie;
    return art;
  }

  std::size_t Raum_;
  std::size_t Laenge_ = 0;
  bool StrgZTrennt_;
  bool CrOffen_ = false;
  Zeilenende Ende_ = Zeilenende::Lf;
};

// Copies the bytes at p to ziel up to the first CR, LF, 26 or NUL, at most
// n of them, and returns how many: the characters a line takes as they
// stand.
std::size_t ZeichenUebernehmen(const char* p, char* ziel, std::size_t n);

}  // namespace platform
