// The sample texts of the benchmarks: lines of words of 50 to 76
// characters, made by a fixed pseudo-random sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Lines with some umlauts, one after the other.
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

// The text of bench/vergleich.sh (written by vergleichstext): paragraphs
// of 3 to 8 lines, an empty line between them, the words of plain letters;
// 60,000 lines and perhaps one more. The sequence is counted in doubles, as
// the awk program that first made the text counted it, so that the text
// and the figures measured on it stay the same.
inline std::vector<std::string> Vergleichstext() {
  static constexpr char Buchstaben[] = "eeeennnniiirrsstttaaadhulcgmobwfkz";
  double s = 12345;
  const auto naechste = [&s](int n) {
    // Whole numbers below 2^63: the remainders are exact in integers.
    const double x = s * 1103515245.0 + 12345.0;
    s = static_cast<double>(static_cast<std::uint64_t>(x) & 0xFFFFFFFFu);
    return static_cast<int>((static_cast<std::uint64_t>(s) >> 16) % static_cast<unsigned>(n));
  };
  std::vector<std::string> zeilen;
  int absatz = 0;
  for (int n = 0; n < 60000; ++n) {
    if (absatz == 0) {
      absatz = 3 + naechste(6);
      if (n > 0) {
        zeilen.emplace_back();
        ++n;
      }
    }
    const std::size_t laenge = 50 + static_cast<std::size_t>(naechste(27));
    std::string z;
    while (z.size() < laenge) {
      if (!z.empty()) {
        z += ' ';
      }
      for (int k = 2 + naechste(9); k > 0 && z.size() < laenge; --k) {
        z += Buchstaben[naechste(sizeof Buchstaben - 1)];
      }
    }
    zeilen.push_back(z);
    --absatz;
  }
  return zeilen;
}

}  // namespace bench
