// Writes the text that bench/vergleich.sh gives every editor to standard
// output, one line a line: the same text taste_bench works on.
#include <cstdio>

#include "bench/beispieltext.h"

int main() {
  for (const std::string& zeile : bench::Vergleichstext()) {
    std::fputs(zeile.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  return std::ferror(stdout) != 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
