// kavor-edit's files: opening and saving the 60,000-line text (3.9 MB), in
// code page 437 with CR LF and in UTF-8 with LF. Opening reports the
// memory the text takes per byte of the file; saving reports its time as
// a ratio to writing the same bytes with a plain write and fsync, the two
// taken in turn within each iteration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/beispieltext.h"
#include "bench/prozess.h"
#include "fileedit/kodierung.h"
#include "fileedit/laden.h"
#include "fileedit/sichern.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

constexpr int Zeilenzahl = 60000;

std::string Pfad(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("kavor_fileedit_bench_" + std::to_string(getpid()) + "_" + name))
      .string();
}

// The sample text as a file: code page 437 with CR LF, or UTF-8 with LF.
class Testdatei {
 public:
  explicit Testdatei(bool utf8) : name_(Pfad(utf8 ? "utf8.txt" : "cp437.txt")) {
    bench::Beispieltext beispiel(12345);
    for (int i = 0; i < Zeilenzahl; ++i) {
      const std::string& zeile = beispiel.Zeile();
      if (utf8) {
        for (const char c : zeile) {
          const fileedit::Utf8Form& f = fileedit::Utf8Von(static_cast<std::uint8_t>(c));
          bytes_.append(f.Bytes, f.Laenge);
        }
        bytes_ += '\n';
      } else {
        bytes_ += zeile + "\r\n";
      }
    }
    Schreiben();
  }
  ~Testdatei() { std::remove(name_.c_str()); }

  void Schreiben() const { std::ofstream(name_, std::ios::binary) << bytes_; }
  const std::string& Name() const { return name_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
};

const Testdatei& Datei(bool utf8) {
  static const Testdatei cp437(false);
  static const Testdatei u(true);
  return utf8 ? u : cp437;
}

struct Vorher {
  std::size_t RssKb = bench::ProzessKb("VmRSS");
  std::size_t VomSystem = platform::SpeicherVomSystem();
};

fileedit::Datei Laden(const Testdatei& t) {
  fileedit::Datei d;
  std::string fehler;
  if (!fileedit::DateiLaden(t.Name().c_str(), d, fehler) || !d.NurLesen.empty()) {
    std::fprintf(stderr, "%s: %s%s\n", t.Name().c_str(), fehler.c_str(), d.NurLesen.c_str());
    std::abort();
  }
  return d;
}

// Examining, loading and comparing the file, as kavor-edit opens it.
void BM_Oeffnen(benchmark::State& state) {
  const Testdatei& t = Datei(state.range(0) == 1);
  editor::ZustandVorbelegen();
  static const Vorher vorher;
  const std::size_t belegtVorher = platform::SpeicherBelegt();
  std::size_t belegt = 0;
  for (auto _ : state) {
    fileedit::Datei d = Laden(t);
    state.PauseTiming();
    belegt = platform::SpeicherBelegt() - belegtVorher;
    text::ListeFreigeben(d.Text);
    state.ResumeTiming();
  }
  const double groesse = static_cast<double>(t.Bytes().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.Bytes().size()));
  state.counters["Belegt/Datei"] = static_cast<double>(belegt) / groesse;
  state.counters["System/Datei"] =
      static_cast<double>(platform::SpeicherVomSystem() - vorher.VomSystem) / groesse;
  state.counters["SpitzeRSS/Datei"] =
      static_cast<double>((bench::ProzessKb("VmHWM") - vorher.RssKb) * 1024) / groesse;
}

double Sekunden(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The yardstick: the same bytes into a new file with one write and fsync.
void SchlichtSchreiben(const std::string& name, const std::string& bytes) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool gut = fd >= 0 &&
                   write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                   fsync(fd) == 0;
  if (fd >= 0) {
    close(fd);
  }
  if (!gut) {
    std::abort();
  }
}

void BM_Sichern(benchmark::State& state) {
  const Testdatei& t = Datei(state.range(0) == 1);
  editor::ZustandVorbelegen();
  fileedit::Datei d = Laden(t);
  const std::string schlicht = Pfad("schlicht");
  double sichern = 0, vergleich = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    std::string grund;
    fileedit::Dateistand stand;
    if (!fileedit::StandErmitteln(t.Name(), stand, grund) ||
        fileedit::Sichern(stand, d.Text, d.Form, grund) != fileedit::Sicherung::Gespeichert) {
      state.SkipWithError(grund.c_str());
      break;
    }
    const auto b = std::chrono::steady_clock::now();
    SchlichtSchreiben(schlicht, t.Bytes());
    const auto c = std::chrono::steady_clock::now();
    sichern += Sekunden(b - a);
    vergleich += Sekunden(c - b);
    state.SetIterationTime(Sekunden(b - a));
  }
  std::remove(schlicht.c_str());
  text::ListeFreigeben(d.Text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.Bytes().size()));
  state.counters["ZuWriteFsync"] = vergleich > 0 ? sichern / vergleich : 0;
  state.counters["WriteFsync_ms"] =
      state.iterations() > 0 ? 1000 * vergleich / static_cast<double>(state.iterations()) : 0;
}

// Argument 0: code page 437 with CR LF; 1: UTF-8 with LF.
BENCHMARK(BM_Oeffnen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sichern)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
