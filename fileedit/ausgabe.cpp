#include "fileedit/ausgabe.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace fileedit {

namespace {

constexpr std::size_t Stueckgroesse = 64 * 1024;

// Collects bytes and hands them on whenever the piece has no room left.
class Sammler {
 public:
  explicit Sammler(const Senke& senke) : Senke_(senke) { Stueck_.resize(Stueckgroesse); }

  // Room for n more bytes at Ende(); FALSE when the senke stops.
  bool Platz(std::size_t n) { return Stueckgroesse - Fuellung_ >= n || Abgeben(); }
  char* Ende() { return Stueck_.data() + Fuellung_; }
  void Weiter(char* ende) { Fuellung_ = static_cast<std::size_t>(ende - Stueck_.data()); }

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

// A line's bytes in UTF-8, at ziel, which has room for three bytes for
// each of them; returns the end.
char* Utf8Schreiben(const char* p, std::size_t n, char* ziel) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<std::uint8_t>(p[i]);
    if (b < 0x80) {
      *ziel++ = static_cast<char>(b);
      continue;
    }
    const Utf8Form& f = Utf8Von(b);
    std::memcpy(ziel, f.Bytes, sizeof f.Bytes);
    ziel += f.Laenge;
  }
  return ziel;
}

bool AllesSchreiben(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t k = write(fd, p, n);
    if (k < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

char* Anfuegen(std::string_view s, char* ziel) {
  std::memcpy(ziel, s.data(), s.size());
  return ziel + s.size();
}

}  // namespace

bool TextAusgeben(const text::TextZeile* erste, const Format& f, const Senke& senke) {
  Sammler s(senke);
  const bool utf8 = f.Zeichensatz == Kodierung::Utf8;
  // Room for a line: three bytes of UTF-8 at most for each character, the
  // line end, and the closing byte 26.
  const std::size_t jeZeichen = utf8 ? 3 : 1;
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste) {
    if (!s.Platz(jeZeichen * z->Laenge + f.Zeilenende.size() + 1)) {
      return false;
    }
    char* ende = utf8 ? Utf8Schreiben(z->Text, z->Laenge, s.Ende())
                      : Anfuegen({z->Text, z->Laenge}, s.Ende());
    // An empty last line needs its line end whatever the file had, or
    // the text would reopen a line shorter.
    const bool leereLetzte = z->Laenge == 0 && z != erste;
    if (z->Naechste != nullptr || f.SchlussZeilenende || leereLetzte) {
      ende = Anfuegen(f.Zeilenende, ende);
    }
    if (z->Naechste == nullptr && f.SchlussStrgZ) {
      *ende++ = '\x1a';
    }
    s.Weiter(ende);
  }
  return s.Abgeben();
}

bool TextSchreiben(int fd, const text::TextZeile* erste, const Format& f) {
  return TextAusgeben(erste, f,
                      [fd](const char* p, std::size_t n) { return AllesSchreiben(fd, p, n); });
}

bool AlsUtf8Gelesen(const text::TextZeile* erste, const Format& f) {
  if (f.Zeichensatz != Kodierung::Cp437) {
    return false;
  }
  // The examination that opening does, stopped at the first byte that
  // rules UTF-8 out.
  Pruefung p;
  const bool ganz = TextAusgeben(erste, f, [&](const char* bytes, std::size_t n) {
    p.Lesen(bytes, n);
    return p.Utf8Moeglich();
  });
  if (!ganz) {
    return false;
  }
  const Befund b = p.Abschluss();
  return b.Form.Zeichensatz == Kodierung::Utf8 && !b.Ascii;
}

}  // namespace fileedit
