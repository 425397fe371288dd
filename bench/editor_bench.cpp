// Keys per second that the edit loop handles on the headless presenter, on
// a text of 60,000 lines of 50 to 76 characters: typing in the middle of a
// line, moving the cursor inside the window, paging.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/beispieltext.h"
#include "editor/bewegung.h"
#include "editor/sitzung.h"
#include "editor/tasten.h"
#include "hilfe/liste_pruefen.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/tastatur.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using Taste = std::vector<std::uint8_t>;

constexpr int Zeilenzahl = 60000;

const Taste Links{0, 75}, Rechts{0, 77}, Hoch{0, 72}, Runter{0, 80};
const Taste BildRunter{0, 81}, TextAnfang{0, 119}, Pos1{0, 71}, Einfg{0, 82}, F2{0, 60};
const Taste Esc{27};

std::vector<Taste> Mal(const Taste& t, int n) {
  return std::vector<Taste>(n, t);
}

std::vector<Taste> Folge(std::initializer_list<std::vector<Taste>> teile) {
  std::vector<Taste> f;
  for (const auto& t : teile) {
    f.insert(f.end(), t.begin(), t.end());
  }
  return f;
}

// 60,000 lines of words, each line 50 to 76 characters long.
text::TextZeile* TextBauen() {
  bench::Beispieltext beispiel(4711);
  std::vector<std::string> zeilen;
  for (int i = 0; i < Zeilenzahl; ++i) {
    zeilen.push_back(beispiel.Zeile());
  }
  return testhilfe::ListeBauen(zeilen);
}

// What a benchmark types: untimed keys first, then a timed pattern again
// and again; after each round of it, untimed keys that put the cursor back.
struct Ablauf {
  std::vector<Taste> Vorlauf;
  std::vector<Taste> Muster;
  std::function<std::vector<Taste>()> Zwischenspiel;
};

// The headless presenter that hands out the keys, one at each wait, and
// counts every timed key as one iteration.
class Taktgeber : public platform::Kopflos {
 public:
  Taktgeber(benchmark::State& state, Ablauf ablauf)
      : State_(state),
        Ablauf_(std::move(ablauf)),
        Ungezaehlt_(Ablauf_.Vorlauf.begin(), Ablauf_.Vorlauf.end()) {}

  void TastenHolen(bool warten) override {
    if (warten && !platform::TasteWartet()) {
      Einreihen(Naechste());
    }
    Kopflos::TastenHolen(warten);
  }

 private:
  static void Einreihen(const Taste& t) {
    for (const std::uint8_t b : t) {
      platform::TasteEinreihen(b);
    }
  }

  Taste Naechste() {
    if (!Ungezaehlt_.empty()) {
      Taste t = Ungezaehlt_.front();
      Ungezaehlt_.pop_front();
      return t;
    }
    if (Pause_) {
      State_.ResumeTiming();
      Pause_ = false;
    }
    if (Stelle_ == Ablauf_.Muster.size()) {
      Stelle_ = 0;
      if (Ablauf_.Zwischenspiel) {
        const std::vector<Taste> z = Ablauf_.Zwischenspiel();
        if (!z.empty()) {
          State_.PauseTiming();
          Pause_ = true;
          Ungezaehlt_.assign(z.begin() + 1, z.end());
          return z.front();
        }
      }
    }
    if (!State_.KeepRunning()) {
      return Esc;
    }
    return Ablauf_.Muster[Stelle_++];
  }

  benchmark::State& State_;
  Ablauf Ablauf_;
  std::deque<Taste> Ungezaehlt_;
  std::size_t Stelle_ = 0;
  bool Pause_ = false;
};

bool AmTextende() {
  return editor::EditorZustand.AktZeile->Naechste == nullptr;
}

void Lauf(benchmark::State& state, Ablauf ablauf) {
  platform::FensterdienstStarten();
  platform::TastaturLeeren();
  editor::ZustandVorbelegen();
  editor::TastenVorbereiten();
  editor::BewegungVorbereiten();
  Taktgeber taktgeber(state, std::move(ablauf));
  platform::DarstellungSetzen(&taktgeber);
  text::TextZeile* text = TextBauen();
  editor::Editieren(1, 5, 5, text);
  platform::DarstellungSetzen(nullptr);
  text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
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
