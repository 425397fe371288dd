// The line rules of text files, the same for every reader of one. A line
// ends with CR, LF or CR LF. A CR ends its line at once; whether as CR LF
// the byte behind it tells, also when that comes only with the next read
// buffer. A NUL stands for a blank. Byte 26 at the start of a line ends
// the text, after characters it ends the line; a reader that only examines
// a file may have it end nothing. A line that has filled its room ends
// there: a line end directly behind it is its own, any other byte begins
// the next line.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// How a line ended.
enum class Zeilenende : std::uint8_t { CrLf, Lf, Cr, StrgZ, Voll };

// What one byte is to the lines.
enum class Zeilenbyte : std::uint8_t {
  Zeichen,   // a character of the line, as it stands
  Nul,       // a NUL: a blank in the line
  Cr,        // a CR: it ends the line; the byte behind it tells whether as CR LF
  CrLf,      // the LF of a CR LF: it completes the line end
  CrAllein,  // the byte behind a CR alone: not taken, it goes to the next line
  Ende,      // LF, or byte 26 after characters of the line: it ends the line
  Voll,      // the line is full: it ends before the byte, which is not taken
  StrgZ,     // byte 26 where it ends nothing
  Schluss,   // byte 26 at the start of a line: the text ends, nothing behind it counts
};

class Zeilenteiler {
 public:
  static constexpr std::uint8_t CR = 13, LF = 10, DateiSchluss = 26;

  // raum: the most characters of a line. strgZTrennt: whether byte 26 ends
  // lines and the text as it does for reading, or nothing.
  Zeilenteiler(std::size_t raum, bool strgZTrennt) : Raum_(raum), StrgZTrennt_(strgZTrennt) {}

  Zeilenbyte Nehmen(std::uint8_t b);
  // n bytes, none of CR, LF, 26 and NUL, were taken into the line as they
  // stand; only while no CR is open and within the room that is left.
  void Lauf(std::size_t n) { Laenge_ += n; }
  // Once a line has ended: the next one begins. A byte not taken is given
  // again after it.
  void Weiter() { Laenge_ = 0; }
  // The bytes have come to their end: TRUE when the last was a CR, whose
  // line end is a CR alone.
  bool Abschluss();

  // What a byte taken as Zeichen or Nul is in the line: a NUL is a blank.
  static constexpr char Zeilenzeichen(std::uint8_t b) {
    return b == 0 ? ' ' : static_cast<char>(b);
  }

  // CR, LF, 26 and NUL: the bytes the rules look at.
  static constexpr bool Besonders(std::uint8_t b) {
    return b == CR || b == LF || b == DateiSchluss || b == 0;
  }

  // A CR has come, and the byte behind it has not.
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

// Inline: a reader calls it for every line end and every byte that is no
// plain character.
inline Zeilenbyte Zeilenteiler::Nehmen(std::uint8_t b) {
  if (CrOffen_) {
    CrOffen_ = false;
    return b == LF ? Beenden(Zeilenende::CrLf, Zeilenbyte::CrLf)
                   : Beenden(Zeilenende::Cr, Zeilenbyte::CrAllein);
  }
  switch (b) {
    case CR:
      CrOffen_ = true;
      return Zeilenbyte::Cr;
    case LF:
      return Beenden(Zeilenende::Lf, Zeilenbyte::Ende);
    case DateiSchluss:
      if (!StrgZTrennt_) {
        return Zeilenbyte::StrgZ;
      }
      // A line without room is full from its start, and full is no start.
      if (Laenge_ == 0 && Raum_ > 0) {
        return Zeilenbyte::Schluss;
      }
      return Beenden(Zeilenende::StrgZ, Zeilenbyte::Ende);
    default:
      break;
  }
  if (Laenge_ == Raum_) {
    return Beenden(Zeilenende::Voll, Zeilenbyte::Voll);
  }
  ++Laenge_;
  return b == 0 ? Zeilenbyte::Nul : Zeilenbyte::Zeichen;
}

// Copies the bytes at p to ziel up to the first CR, LF, 26 or NUL, at most
// n of them, and returns how many: the characters a line takes as they
// stand. Eight at a time: a word without a byte below 32 is copied whole; in one
// with such a byte, the lowest flagged byte is the first one below 32
// (little-endian order).
inline std::size_t ZeichenUebernehmen(const char* p, char* ziel, std::size_t n) {
  constexpr std::uint64_t Einsen = 0x0101010101010101u;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      std::memcpy(ziel + i, &w, 8);
      const std::uint64_t unter32 = (w - Einsen * 32) & ~w & (Einsen * 0x80);
      if (unter32 == 0) {
        i += 8;
        continue;
      }
      const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(unter32)) / 8;
      if (Zeilenteiler::Besonders(static_cast<std::uint8_t>(p[k]))) {
        return k;
      }
      i = k + 1;  // a tab or another control code: copied, the scan goes on behind it
    }
  }
  for (; i < n; ++i) {
    if (Zeilenteiler::Besonders(static_cast<std::uint8_t>(p[i]))) {
      return i;
    }
    ziel[i] = p[i];
  }
  return n;
}

}  // namespace platform
