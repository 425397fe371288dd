#include "platform/zeilenteiler.h"

#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t DateiSchluss = 26;

bool Besonders(std::uint8_t b) {
  return b == CR || b == LF || b == DateiSchluss || b == 0;
}

}  // namespace

Zeilenbyte Zeilenteiler::Nehmen(std::uint8_t b) {
  if (CrOffen_) {
    CrOffen_ = false;
    return b == LF ? Beenden(Zeilenende::CrLf, Zeilenbyte::Ende)
                   : Beenden(Zeilenende::Cr, Zeilenbyte::Davor);
  }
  switch (b) {
    case CR:
      CrOffen_ = true;
      return Zeilenbyte::Offen;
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
    return Beenden(Zeilenende::Voll, Zeilenbyte::Davor);
  }
  ++Laenge_;
  return b == 0 ? Zeilenbyte::Nul : Zeilenbyte::Zeichen;
}

bool Zeilenteiler::Abschluss() {
  if (!CrOffen_) {
    return false;
  }
  CrOffen_ = false;
  Ende_ = Zeilenende::Cr;
  return true;
}

// Eight at a time: a word without a byte below 32 is copied whole; in one
// with such a byte, the lowest flagged byte is the first one below 32
// (little-endian order).
std::size_t ZeichenUebernehmen(const char* p, char* ziel, std::size_t n) {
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
      if (Besonders(static_cast<std::uint8_t>(p[k]))) {
        return k;
      }
      i = k + 1;  // a tab or another control code: copied, the scan goes on behind it
    }
  }
  for (; i < n; ++i) {
    if (Besonders(static_cast<std::uint8_t>(p[i]))) {
      return i;
    }
    ziel[i] = p[i];
  }
  return n;
}

}  // namespace platform
