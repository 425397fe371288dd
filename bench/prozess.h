// What the process itself reports of its memory, for the benchmarks.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace bench {

// A value in kB from /proc/self/status ("VmRSS", "VmHWM").
inline std::size_t ProzessKb(const std::string& feld) {
  std::ifstream status("/proc/self/status");
  std::string wort;
  while (status >> wort) {
    if (wort == feld + ":") {
      std::size_t kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

}  // namespace bench
