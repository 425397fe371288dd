// What the change journal costs: the bytes one step holds for a run of ten
// characters typed into a line and for F8 on a paragraph of 1,400 lines,
// and the time of both with the journal off (0) and on (1); the time of a
// replace-all over lines of 1,000 characters that each one replaces. The commands
// go through Befehlsverteiler on the headless presenter, as the edit loop
// hands them over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/beispieltext.h"
#include "bench/sitzung.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "hilfe/suchen.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

// A session without the loop; the input limit at 1000, so that every
// character typed is taken.
void Nachbilden(bool mitJournal) {
  bench::SitzungNachbilden();
  editor::EditorZustand.Eingabegrenze = editor::ZeilenGrenze;
  if (mitJournal) {
    editor::JournalEinschalten();
  } else {
    editor::JournalAusschalten();
  }
}

// n lines of the sample text, then an empty line and one more.
text::TextZeile* TextBauen(int n) {
  bench::Beispieltext beispiel(99);
  text::TextZeile* kopf = nullptr;
  text::ZeileAnlegen(kopf, beispiel.Zeile().c_str());
  text::TextZeile* letzte = kopf;
  for (int i = 1; i < n + 2; ++i) {
    text::ZeileAnhaengen(letzte, i < n ? beispiel.Zeile().c_str() : i == n ? "" : "Ende");
    letzte = letzte->Naechste;
  }
  return kopf;
}

// The bytes the lines of the text take in the memory service.
std::size_t TextBytes() {
  std::size_t n = 0;
  for (const text::TextZeile* l = editor::EditorZustand.ErsteZeile; l != nullptr; l = l->Naechste) {
    n += sizeof(text::TextZeile) + l->Laenge + 1;
  }
  return n;
}

void Aufstellen(text::TextZeile* zeile, std::uint32_t nr, std::uint16_t spalte) {
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.AktZeile = zeile;
  z.ZeilenNr = nr;
  z.BildZeile = 1;
  z.Spalte = spalte;
  text::ZeileHolen();
}

// The bytes the journal holds: all the service accounts but the text.
std::size_t JournalBytes(std::size_t belegtVorher, std::size_t textVorher) {
  return platform::SpeicherBelegt() - belegtVorher - (TextBytes() - textVorher);
}

constexpr int TippZeilen = 30000;

// Each iteration ten characters typed in column 30 of the next line: one
// step. The cursor is put on the line directly, not by a command.
void Tippen(benchmark::State& state) {
  Nachbilden(state.range(0) != 0);
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.ErsteZeile = TextBauen(TippZeilen);
  const std::size_t belegt = platform::SpeicherBelegt();
  const std::size_t text = TextBytes();
  text::TextZeile* zeile = z.ErsteZeile;
  std::uint32_t nr = 1;
  for (auto _ : state) {
    Aufstellen(zeile, nr, 30);
    for (const char c : std::string("abcdefghij")) {
      editor::Befehlsverteiler(editor::Befehl::Zeichen, c);
    }
    zeile = zeile->Naechste;
    ++nr;
  }
  state.counters["Bytes/Schritt"] = editor::JournalAn()
                                        ? static_cast<double>(JournalBytes(belegt, text)) /
                                              static_cast<double>(editor::SchritteZurueck())
                                        : 0;
  state.SetItemsProcessed(state.iterations() * 10);
  editor::JournalAusschalten();
  text::ListeFreigeben(z.ErsteZeile);
}
BENCHMARK(Tippen)->Arg(0)->Arg(1)->Iterations(TippZeilen - 1)->Unit(benchmark::kMicrosecond);

constexpr int AbsatzZeilen = 1400;

// Each iteration F8 on the paragraph of 1,400 lines at the start of a new
// text: one step, and its bytes beside the paragraph's characters.
void F8(benchmark::State& state) {
  Nachbilden(state.range(0) != 0);
  editor::EditorZustandTyp& z = editor::EditorZustand;
  z.Eingabegrenze = 78;
  double bytes = 0;
  double zeichen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    z.ErsteZeile = TextBauen(AbsatzZeilen);
    Aufstellen(z.ErsteZeile, 1, 1);
    zeichen = static_cast<double>(TextBytes() - (AbsatzZeilen + 2) * (sizeof(text::TextZeile) + 1));
    const std::size_t belegt = platform::SpeicherBelegt();
    const std::size_t text = TextBytes();
    state.ResumeTiming();
    editor::Befehlsverteiler(editor::Befehl::F8, '\0');
    state.PauseTiming();
    bytes = static_cast<double>(JournalBytes(belegt, text));
    editor::JournalLeeren();
    text::ListeFreigeben(z.ErsteZeile);
    state.ResumeTiming();
  }
  state.counters["Bytes/Schritt"] = bytes;
  state.counters["Bytes/Zeichen"] = bytes / zeichen;
  editor::JournalAusschalten();
}
BENCHMARK(F8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration a replace of a by b from line 1 over n lines of 1,000 a
// with the journal on; then, untimed, one undo. F9 counts 1 when it brought
// the text back, Bytes the journal's bytes after the run.
void Ersetzen(benchmark::State& state) {
  Nachbilden(true);
  editor::EditorZustandTyp& z = editor::EditorZustand;
  const std::string zeile(editor::ZeilenGrenze, 'a');
  double zurueck = 1;
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    text::ZeileAnlegen(z.ErsteZeile, zeile.c_str());
    for (std::int64_t i = 1; i < state.range(0); ++i) {
      text::ZeileAnhaengen(z.ErsteZeile, zeile.c_str());
    }
    Aufstellen(z.ErsteZeile, 1, 1);
    const std::size_t belegt = platform::SpeicherBelegt();
    const std::size_t text = TextBytes();
    state.ResumeTiming();
    editor::Ersetzung e;
    testhilfe::AllesErsetzen(e, "a", "b");
    state.PauseTiming();
    bytes = static_cast<double>(JournalBytes(belegt, text));
    const bool ganz = editor::Rueckgaengig();
    text::ZeileSichern();
    zurueck = ganz && z.ErsteZeile->Text == zeile && z.ZeilenNr == 1 && z.Spalte == 1 ? zurueck : 0;
    editor::JournalLeeren();
    text::ListeFreigeben(z.ErsteZeile);
    state.ResumeTiming();
  }
  state.counters["F9"] = zurueck;
  state.counters["Bytes"] = bytes;
  editor::JournalAusschalten();
}
BENCHMARK(Ersetzen)->Arg(1200)->Arg(2000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
