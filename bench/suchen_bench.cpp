// F6 over a text of 60,000 lines for a word in its last line, beside memchr
// over the same bytes in one piece: a word whose first letter the text does
// not hold, and words whose first two letters are frequent in it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/beispieltext.h"
#include "editor/suchen.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

constexpr int Zeilenzahl = 60000;

// The sample text with a word appended to its last line, and the same bytes
// in one piece, each line ended by LF.
struct Suchtext {
  text::TextZeile* Kopf = nullptr;
  std::string Stueck;
};

Suchtext Bauen(const char* wort) {
  Suchtext s;
  bench::Beispieltext beispiel(4711);
  text::TextZeile* letzte = nullptr;
  for (int i = 0; i < Zeilenzahl; ++i) {
    std::string zeile = beispiel.Zeile();
    if (i + 1 == Zeilenzahl) {
      zeile = zeile.substr(0, 40) + " " + wort;
    }
    if (letzte == nullptr) {
      text::ZeileAnlegen(s.Kopf, zeile.c_str());
      letzte = s.Kopf;
    } else {
      text::ZeileAnhaengen(letzte, zeile.c_str());
      letzte = letzte->Naechste;
    }
    s.Stueck += zeile + '\n';
  }
  return s;
}

// Each iteration one F6 from line 1, column 1: the word is found in the
// last line, all lines before it scanned.
void F6(benchmark::State& state, const char* wort) {
  editor::ZustandVorbelegen();
  Suchtext s = Bauen(wort);
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.ErsteZeile = z.AktZeile = s.Kopf;
  z.ZeilenNr = 1;
  z.Spalte = 1;
  text::ZeileHolen();
  editor::Fund fund;
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor::Suchen(wort, fund));
  }
  if (fund.ZeilenNr != Zeilenzahl) {
    state.SkipWithError("the word was not found in the last line");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Stueck.size()));
  text::ListeFreigeben(z.ErsteZeile);
}
BENCHMARK_CAPTURE(F6, seltenerAnfang, "Quader")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(F6, zi, "Zielwort")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(F6, en, "Endwort")->Unit(benchmark::kMicrosecond);

// The yardstick: memchr over the same bytes for a byte they do not hold.
void Memchr(benchmark::State& state) {
  const Suchtext s = Bauen("Quader");
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memchr(s.Stueck.data(), 1, s.Stueck.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.Stueck.size()));
}
BENCHMARK(Memchr)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
