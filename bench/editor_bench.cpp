// Keys per second that the edit loop handles on the headless presenter, on
// a text of 60,000 lines of 50 to 76 characters: typing in the middle of a
// line, moving the cursor inside the window, paging.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/beispieltext.h"
#include "bench/taktgeber.h"
#include "zustand/zustand.h"

namespace {

using bench::Folge;
using bench::Mal;
using bench::Taste;

constexpr int Zeilenzahl = 60000;

const Taste Links{0, 75}, Rechts{0, 77}, Hoch{0, 72}, Runter{0, 80};
const Taste BildRunter{0, 81}, TextAnfang{0, 119}, Pos1{0, 71}, Einfg{0, 82}, F2{0, 60};

// 60,000 lines of words, each line 50 to 76 characters long.
std::vector<std::string> TextBauen() {
  bench::Beispieltext beispiel(4711);
  std::vector<std::string> zeilen;
  for (int i = 0; i < Zeilenzahl; ++i) {
    zeilen.push_back(beispiel.Zeile());
  }
  return zeilen;
}

bool AmTextende() {
  return editor::EditorZustand.AktZeile->Naechste == nullptr;
}

void Lauf(benchmark::State& state, bench::Ablauf ablauf) {
  bench::Taktgeber taktgeber(state, std::move(ablauf));
  bench::SitzungLaufen(taktgeber, TextBauen(), 5);
  state.SetItemsProcessed(state.iterations());
}

// 20 characters inserted from column 30 on; the input limit is raised to
// 200 first, so that every character is taken. Then, untimed, down a line
// and back to column 30.
void Einfuegen(benchmark::State& state) {
  Lauf(state, {Folge({Mal(Rechts, 199), {F2, Pos1}, Mal(Rechts, 29)}), Mal({'x'}, 20), [] {
                 return AmTextende() ? Folge({{TextAnfang}, Mal(Links, 20)})
                                     : Folge({{Runter}, Mal(Links, 20)});
               }});
}
BENCHMARK(Einfuegen);

// 20 characters overwritten from column 30 on, in overwrite mode.
void Ueberschreiben(benchmark::State& state) {
  Lauf(state, {Folge({{Einfg}, Mal(Rechts, 29)}), Mal({'x'}, 20), [] {
                 return AmTextende() ? Folge({{TextAnfang}, Mal(Links, 20)})
                                     : Folge({{Runter}, Mal(Links, 20)});
               }});
}
BENCHMARK(Ueberschreiben);

// The cursor goes round a square inside the window: no row is redrawn.
void BewegungImFenster(benchmark::State& state) {
  Lauf(state, {Mal(Rechts, 9),
               Folge({Mal(Rechts, 10), Mal(Runter, 10), Mal(Links, 10), Mal(Hoch, 10)}),
               {}});
}
BENCHMARK(BewegungImFenster);

// PgDn through the text: every key redraws the window.
void SeitenWeise(benchmark::State& state) {
  Lauf(state, {{}, {BildRunter}, [] {
                 return AmTextende() ? std::vector<Taste>{TextAnfang} : std::vector<Taste>{};
               }});
}
BENCHMARK(SeitenWeise);

}  // namespace

BENCHMARK_MAIN();
