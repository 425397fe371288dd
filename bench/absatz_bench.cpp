// Reformatting a paragraph of 10,000 words with F8, and inserting a block
// store of 1,000 lines into a text of 60,000 lines, each beside a memcpy of
// the same number of characters. Runs headless: the screen output goes to
// the window service's cells only.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/sitzung.h"
#include "editor/absatz.h"
#include "editor/block.h"
#include "editor/sitzung.h"
#include "editor/tasten.h"
#include "hilfe/liste_pruefen.h"
#include "text/listen.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

constexpr int Woerter = 10'000;
constexpr int TextZeilen = 60'000;
constexpr int AblageZeilen = 1'000;
constexpr int Zeilenlaenge = 60;

void AufZeile(text::TextZeile* erste, text::TextZeile* zeile, std::uint32_t nr,
              std::uint16_t spalte) {
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.ErsteZeile = erste;
  z.AktZeile = zeile;
  z.ZeilenNr = nr;
  z.BildZeile = 1;
  z.Spalte = spalte;
  text::ZeileHolen();
}

// A paragraph of German words in lines of at most 70 characters, then an
// empty line and one more.
std::vector<std::string> Absatz(std::size_t& zeichen) {
  static const char* const wort[] = {"Die",   "Verarbeitung", "von",     "Texten",          "in",
                                     "einem", "Editor",       "braucht", "kurze",           "und",
                                     "lange", "W\x94rter",    "wie",     "Donaudampfschiff"};
  std::vector<std::string> zeilen(1);
  zeichen = 0;
  for (int i = 0; i < Woerter; ++i) {
    const std::string w = wort[(i * 7 + i / 13) % std::size(wort)];
    if (zeilen.back().size() + w.size() + 1 > 70) {
      zeichen += zeilen.back().size();
      zeilen.emplace_back();
    }
    zeilen.back() += w + " ";
  }
  zeichen += zeilen.back().size();
  zeilen.emplace_back("");
  zeilen.emplace_back("Ende");
  return zeilen;
}

void F8Absatz(benchmark::State& state) {
  bench::SitzungNachbilden();
  std::size_t zeichen = 0;
  const std::vector<std::string> zeilen = Absatz(zeichen);
  editor::LetzterBefehl = editor::Befehl::F8;
  for (auto _ : state) {
    state.PauseTiming();
    text::TextZeile* text = testhilfe::ListeBauen(zeilen);
    AufZeile(text, text, 1, 1);
    state.ResumeTiming();
    editor::AbsatzFormatieren();
    state.PauseTiming();
    text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * zeichen));
  state.counters["Zeichen"] = static_cast<double>(zeichen);
}
BENCHMARK(F8Absatz)->Unit(benchmark::kMicrosecond);

// The yardstick: copying the same number of characters with memcpy.
void KopierenMessen(benchmark::State& state, std::size_t zeichen) {
  std::vector<char> von(zeichen, 'a');
  std::vector<char> nach(zeichen);
  for (auto _ : state) {
    std::memcpy(nach.data(), von.data(), zeichen);
    benchmark::DoNotOptimize(nach.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * zeichen));
}

void F8Vergleich(benchmark::State& state) {
  std::size_t zeichen = 0;
  Absatz(zeichen);
  KopierenMessen(state, zeichen);
}
BENCHMARK(F8Vergleich)->Unit(benchmark::kMicrosecond);

// Line i of n lines of Zeilenlaenge letters, without blanks.
std::vector<std::string> Zeilen(int n, char erstes) {
  std::vector<std::string> z;
  for (int i = 0; i < n; ++i) {
    z.emplace_back(Zeilenlaenge, static_cast<char>(erstes + i % 26));
  }
  return z;
}

void AblageIn60000Zeilen(benchmark::State& state) {
  bench::SitzungNachbilden();
  text::TextZeile* text = testhilfe::ListeBauen(Zeilen(TextZeilen, 'a'));
  text::TextZeile* mitte = text;
  for (int i = 1; i < TextZeilen / 2; ++i) {
    mitte = mitte->Naechste;
  }
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.Ablage = testhilfe::ListeBauen(Zeilen(AblageZeilen, 'A'));
  AufZeile(text, mitte, TextZeilen / 2, Zeilenlaenge / 2 + 1);
  for (auto _ : state) {
    editor::AblageEinfuegen();
    state.PauseTiming();
    // Takes the copies out again and joins the split line.
    text::TextZeile* letzteKopie = z.AktZeile;
    for (int i = 0; i < AblageZeilen; ++i) {
      letzteKopie = letzteKopie->Naechste;
    }
    text::ZeilenLoeschen(z.AktZeile->Naechste, letzteKopie);
    text::ZeilenVerbinden(z.AktZeile);
    text::ZeileHolen();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * AblageZeilen * Zeilenlaenge));
  text::ListeFreigeben(z.Ablage);
  text::ListeFreigeben(z.ErsteZeile);
}
BENCHMARK(AblageIn60000Zeilen)->Unit(benchmark::kMicrosecond);

void AblageVergleich(benchmark::State& state) {
  const std::size_t zeichen = std::size_t{AblageZeilen} * Zeilenlaenge;
  KopierenMessen(state, zeichen);
}
BENCHMARK(AblageVergleich)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
