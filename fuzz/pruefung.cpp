/*
 * Ends the run at the first fault and supplies repeatable random numbers. A failed GoogleTest
 * result reaches the same abort through a listener, so a failed helper check cannot go unnoticed.
 */
#include "pruefung.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "hilfe/fall_bytes.h"

namespace fuzz {

namespace {

class FehlerMelder : public ::testing::EmptyTestEventListener {
  void OnTestPartResult(const ::testing::TestPartResult& ergebnis) override {
    if (ergebnis.failed()) {
      Fehler(std::string(ergebnis.file_name() != nullptr ? ergebnis.file_name() : "?") + ":" +
             std::to_string(ergebnis.line_number()) + ": " + ergebnis.message());
    }
  }
};

}  // namespace

void Fehler(const std::string& was) {
  std::fprintf(stderr, "\nFEHLER IM FUZZ-ZIEL: %s\n", was.c_str());
  std::fflush(stderr);
  std::abort();
}

// GoogleTest's listener list owns the new object and deletes it.
void GtestFehlerSindFehler() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FehlerMelder);
}

Zufall::Zufall(const std::uint8_t* daten, std::size_t n) : Stand_(testhilfe::Streuwert(daten, n)) {}

// The state only steps by a constant; the mixing works on a copy and never feeds back.
std::uint64_t Zufall::Zahl() {
  std::uint64_t z = (Stand_ += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

}  // namespace fuzz
