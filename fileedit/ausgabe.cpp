#include "fileedit/ausgabe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace fileedit {

namespace {

constexpr std::size_t Stueckgroesse = 64 * 1024;

// Collects bytes and hands them on whenever the piece is full.
class Sammler {
 public:
  explicit Sammler(const Senke& senke) : Senke_(senke) { Stueck_.resize(Stueckgroesse); }

  bool Anfuegen(const char* p, std::size_t n) {
    while (n > 0) {
      if (Fuellung_ == Stueckgroesse && !Abgeben()) {
        return false;
      }
      const std::size_t k = std::min(n, Stueckgroesse - Fuellung_);
      std::memcpy(Stueck_.data() + Fuellung_, p, k);
      Fuellung_ += k;
      p += k;
      n -= k;
    }
    return true;
  }
  bool Anfuegen(std::string_view s) { return Anfuegen(s.data(), s.size()); }

  // The line's bytes in UTF-8: ASCII runs as they stand.
  bool Utf8Anfuegen(const char* p, std::size_t n) {
    std::size_t lauf = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const auto b = static_cast<std::uint8_t>(p[i]);
      if (b < 0x80) {
        continue;
      }
      if (!Anfuegen(p + lauf, i - lauf) || !Anfuegen(Utf8Von(b))) {
        return false;
      }
      lauf = i + 1;
    }
    return Anfuegen(p + lauf, n - lauf);
  }

  bool Abgeben() {
    const bool weiter = Fuellung_ == 0 || Senke_(Stueck_.data(), Fuellung_);
    Fuellung_ = 0;
    return weiter;
  }

 private:
  const Senke& Senke_;
  std::vector<char> Stueck_;
  std::size_t Fuellung_ = 0;
};

}  // namespace

bool TextAusgeben(const text::TextZeile* erste, const Format& f, const Senke& senke) {
  Sammler s(senke);
  const bool utf8 = f.Zeichensatz == Kodierung::Utf8;
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste) {
    const bool gut = utf8 ? s.Utf8Anfuegen(z->Text, z->Laenge) : s.Anfuegen(z->Text, z->Laenge);
    if (!gut) {
      return false;
    }
    if ((z->Naechste != nullptr || f.SchlussZeilenende) && !s.Anfuegen(f.Zeilenende)) {
      return false;
    }
  }
  if (f.SchlussStrgZ && !s.Anfuegen("\x1a")) {
    return false;
  }
  return s.Abgeben();
}

}  // namespace fileedit
