// The sample text of the benchmarks: lines of words of 50 to 76
// characters, with some umlauts, made by a fixed pseudo-random sequence.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

class Beispieltext {
 public:
  explicit Beispieltext(std::uint32_t keim) : zufall_(keim) {}

  // The next line, without a line end.
  const std::string& Zeile() {
    static constexpr char Buchstaben[] = "eeeennnniiirrsstttaaadhulcgmobwfkz\x84\x94\x81\xE1";
    const std::size_t laenge = 50 + Naechste(27);
    zeile_.clear();
    while (zeile_.size() < laenge) {
      if (!zeile_.empty()) {
        zeile_ += ' ';
      }
      for (std::uint32_t k = 2 + Naechste(9); k > 0 && zeile_.size() < laenge; --k) {
        zeile_ += Buchstaben[Naechste(sizeof Buchstaben - 1)];
      }
    }
    zeile_.resize(laenge, 'x');
    return zeile_;
  }

 private:
  std::uint32_t Naechste(std::uint32_t n) {
    zufall_ = zufall_ * 1103515245u + 12345u;
    return (zufall_ >> 16) % n;
  }

  std::uint32_t zufall_;
  std::string zeile_;
};

}  // namespace bench
