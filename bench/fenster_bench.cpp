// What the window service costs per key in the edit window: a step like a
// cursor move (the status row written again with one digit changed, the
// cursor moved) and a redraw of the whole window, each with the
// presenter's side (the changed spans of the rows read and acknowledged).
// Beside them the yardstick, a memcpy of the screen's 4,000 bytes; the
// counter xBildkopie is the time per step in memcpys of the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/bilduebernahme.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"

namespace {

using platform::StandardBreite;
using platform::StandardHoehe;
using platform::Zelle;

constexpr std::size_t Bildbytes = sizeof(Zelle) * StandardBreite * StandardHoehe;
constexpr int Breite = StandardBreite - 2;
constexpr int Hoehe = StandardHoehe - 2;

platform::Kopflos Darsteller;

// The editor's window: the whole screen, framed, black on light grey.
void EditfensterOeffnen() {
  platform::DarstellungSetzen(&Darsteller);
  platform::FensterdienstStarten();
  platform::FensterDef d;
  d.X2 = StandardBreite - 1;
  d.Y2 = StandardHoehe - 1;
  d.Vordergrund = 0;
  d.Hintergrund = 7;
  d.CursorAn = d.UmbruchAn = d.RahmenAn = true;
  std::memcpy(d.Rahmen, "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC", 9);
  platform::TitelSetzen(platform::FensterOeffnen(d), "Insert", platform::ObenRechts);
}

// The presenter's side: the changed spans copied into its picture.
void BildNehmen(platform::Bild& bild) {
  static platform::Bildaenderung aenderung;
  platform::BildUebernehmen(bild, false, aenderung);
  benchmark::DoNotOptimize(bild.Zellen.data());
}

// A row of the window: text padded with blanks to its width.
std::string Reihe(const std::string& text) {
  std::string r = text.substr(0, Breite);
  r.resize(Breite, ' ');
  return r;
}

// CPU seconds since anfang.
double Sekunden(std::clock_t anfang) {
  return static_cast<double>(std::clock() - anfang) / CLOCKS_PER_SEC;
}

std::array<char, Bildbytes> Von{}, Nach{};

void Bildkopieren() {
  std::memcpy(Nach.data(), Von.data(), Bildbytes);
  benchmark::DoNotOptimize(Nach.data());
  benchmark::ClobberMemory();
}

// CPU seconds of one memcpy of the screen, the best of a few rounds. It is
// measured right after each benchmark's loop, so that both meet the
// machine in about the same state.
double BildkopieSekunden() {
  constexpr int Runden = 5, Kopien = 10'000;
  double beste = 1;
  for (int r = 0; r < Runden; ++r) {
    const std::clock_t anfang = std::clock();
    for (int i = 0; i < Kopien; ++i) {
      Bildkopieren();
    }
    beste = std::min(beste, Sekunden(anfang) / Kopien);
  }
  return beste;
}

// The CPU time per iteration since anfang as a multiple of a memcpy of
// the screen.
void AlsBildkopien(benchmark::State& state, std::clock_t anfang) {
  const double proSchritt = Sekunden(anfang) / static_cast<double>(state.iterations());
  state.counters["xBildkopie"] = proSchritt / BildkopieSekunden();
}

void Bildkopie(benchmark::State& state) {
  const std::clock_t anfang = std::clock();
  for (auto _ : state) {
    Bildkopieren();
  }
  AlsBildkopien(state, anfang);
}
BENCHMARK(Bildkopie);

// In the edit window, schritt (k) with k = 1, 0, 1, ... and after each the
// presenter's side.
template <typename Schritt>
void Messen(benchmark::State& state, Schritt schritt) {
  EditfensterOeffnen();
  platform::Bild bild;
  BildNehmen(bild);
  int k = 0;
  const std::clock_t anfang = std::clock();
  for (auto _ : state) {
    k = 1 - k;
    schritt(k);
    BildNehmen(bild);
  }
  AlsBildkopien(state, anfang);
}

// The status row with the column going 1, 2, 1, 2, ...: one digit changes.
void Cursorschritt(benchmark::State& state) {
  const std::string status[] = {Reihe("Zeile/Spalte/Eingabegrenze:7/1/78"),
                                Reihe("Zeile/Spalte/Eingabegrenze:7/2/78")};
  Messen(state, [&status](int k) {
    platform::DirektSchreiben(1, 1, status[k].data(), Breite);
    platform::CursorPositionieren(static_cast<std::uint16_t>(k + 1), 2);
  });
}
BENCHMARK(Cursorschritt);

// Every row of the window written anew, two pages in turn: every cell of
// the text changes.
void Neuzeichnen(benchmark::State& state) {
  std::string seiten[2][Hoehe];
  for (int r = 0; r < Hoehe; ++r) {
    seiten[0][r] = Reihe(std::string(Breite, static_cast<char>('a' + r)));
    seiten[1][r] = Reihe(std::string(Breite, static_cast<char>('A' + r)));
  }
  Messen(state, [&seiten](int k) {
    for (int r = 0; r < Hoehe; ++r) {
      platform::DirektSchreiben(1, static_cast<std::uint16_t>(r + 1), seiten[k][r].data(), Breite);
    }
    platform::CursorPositionieren(1, 2);
  });
}
BENCHMARK(Neuzeichnen);

}  // namespace

BENCHMARK_MAIN();
