// Loading a large text: TextLaden beside a plain read of the same file
// through a buffer of the same size, and the memory the loaded text costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/beispieltext.h"
#include "bench/prozess.h"
#include "platform/speicher.h"
#include "text/laden.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

constexpr std::size_t LesepufferGroesse = 5127;
constexpr int Zeilenzahl = 60000;

// A generated text of 60,000 lines of 50 to 76 characters (words of
// letters, some umlauts, blanks), ended by CR LF; removed at the end.
class Testdatei {
 public:
  Testdatei() {
    name_ = (std::filesystem::temp_directory_path() /
             ("kavor_laden_bench_" + std::to_string(getpid()) + ".doc"))
                .string();
    std::FILE* f = std::fopen(name_.c_str(), "wb");
    bench::Beispieltext beispiel(12345);
    for (int i = 0; i < Zeilenzahl; ++i) {
      const std::string zeile = beispiel.Zeile() + "\r\n";
      std::fwrite(zeile.data(), 1, zeile.size(), f);
      groesse_ += zeile.size();
    }
    std::fclose(f);
  }
  ~Testdatei() { std::remove(name_.c_str()); }

  const char* Name() const { return name_.c_str(); }
  std::size_t Groesse() const { return groesse_; }

 private:
  std::string name_;
  std::size_t groesse_ = 0;
};

const Testdatei& Datei() {
  static const Testdatei datei;
  return datei;
}

void BM_LesenDurchPuffer(benchmark::State& state) {
  const Testdatei& datei = Datei();
  static char puffer[LesepufferGroesse];
  for (auto _ : state) {
    const int fd = open(datei.Name(), O_RDONLY);
    std::size_t summe = 0;
    for (ssize_t n; (n = read(fd, puffer, sizeof puffer)) > 0;) {
      summe += static_cast<std::size_t>(n);
    }
    close(fd);
    benchmark::DoNotOptimize(summe);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datei.Groesse()));
}

// The process before the first text was loaded.
struct Vorher {
  std::size_t RssKb = bench::ProzessKb("VmRSS");
  std::size_t Belegt = platform::SpeicherBelegt();
  std::size_t VomSystem = platform::SpeicherVomSystem();
};

// Each text is freed again untimed, so later loads reuse its blocks. The
// counters give per byte of the file: the bytes the memory service
// accounts for the text, the bytes it took from the system, and the growth
// of the process's peak resident memory since before the first load.
void BM_TextLaden(benchmark::State& state) {
  const Testdatei& datei = Datei();
  editor::ZustandVorbelegen();
  static const Vorher vorher;
  std::size_t belegt = 0;
  std::size_t zeilen = 0;
  for (auto _ : state) {
    text::TextZeile* text = nullptr;
    text::TextLaden(datei.Name(), text);
    state.PauseTiming();
    belegt = platform::SpeicherBelegt() - vorher.Belegt;
    zeilen = 0;
    for (const text::TextZeile* z = text; z != nullptr; z = z->Naechste) {
      ++zeilen;
    }
    text::ListeFreigeben(text);
    state.ResumeTiming();
  }
  const double groesse = static_cast<double>(datei.Groesse());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * datei.Groesse()));
  state.counters["Zeilen"] = static_cast<double>(zeilen);
  state.counters["Belegt/Datei"] = static_cast<double>(belegt) / groesse;
  state.counters["System/Datei"] =
      static_cast<double>(platform::SpeicherVomSystem() - vorher.VomSystem) / groesse;
  state.counters["SpitzeRSS/Datei"] =
      static_cast<double>((bench::ProzessKb("VmHWM") - vorher.RssKb) * 1024) / groesse;
}

BENCHMARK(BM_LesenDurchPuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLaden)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
