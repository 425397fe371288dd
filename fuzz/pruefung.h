// What the fuzz targets share: a fault ends the run with its description
// (libFuzzer then keeps the input that found it), a failed check of the
// test helpers counts as a fault, and the input is read as a stream of
// bytes and as the seed of the random choices that follow from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Ends the run: the description on stderr, then abort.
[[noreturn]] void Fehler(const std::string& was);

// Every failed GoogleTest check (ADD_FAILURE, EXPECT_...) from here on is a
// fault; the test helpers report through them.
void GtestFehlerSindFehler();

// Reads an input from the front; past its end every value is 0.
class Leser {
 public:
  Leser(const std::uint8_t* daten, std::size_t n) : Daten_(daten), N_(n) {}
  std::uint8_t Byte() { return Pos_ < N_ ? Daten_[Pos_++] : 0; }
  bool Ende() const { return Pos_ >= N_; }

 private:
  const std::uint8_t* Daten_;
  std::size_t N_;
  std::size_t Pos_ = 0;
};

// Random numbers seeded from the input (splitmix64), so that every run of
// an input makes the same choices.
class Zufall {
 public:
  Zufall(const std::uint8_t* daten, std::size_t n);
  std::uint64_t Zahl();
  // 0 .. n - 1; 0 for n = 0.
  std::size_t Bis(std::size_t n) { return n == 0 ? 0 : Zahl() % n; }
  // TRUE with the chance 1 / n.
  bool EinsAus(std::size_t n) { return Bis(n) == 0; }

 private:
  std::uint64_t Stand_;
};

}  // namespace fuzz
