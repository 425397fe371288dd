// What one key costs end to end, without a terminal: the command as the
// edit loop runs it, the status row and the window through the window
// service, then the terminal presenter's way to the bytes (BildUebernehmen,
// BildAusgeben with the terminfo capabilities of xterm-256color) at every
// wait for a key, as platform/terminal.cpp goes it. The text is that of
// bench/vergleich.sh, the cases are its cases under their names in
// CamelCase (where one differs, its comment says how); the counter Bytes
// is what the renderer writes per key (per command for Ctrl-K C).
//
// Where a key changes the text, untimed keys after it give the text back,
// so that every iteration starts from the same state; the run fails when
// the text is not the same at the end (trailing blanks aside, which the
// editor drops from the lines it edits). A pause and its resumption add
// about a microsecond to the time measured; the cases that pause after
// every key carry it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/beispieltext.h"
#include "bench/taktgeber.h"
#include "hilfe/szenario.h"
#include "hilfe/terminalbild.h"
#include "platform/bildausgabe.h"
#include "platform/terminfo.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using bench::Folge;
using bench::Taste;
using testhilfe::Tasten;

// The key of the script n times.
std::vector<Taste> Oft(const std::string& taste, int n) {
  return bench::Mal(Tasten("<" + taste + ">").front(), n);
}

const std::vector<std::string>& Text() {
  static const std::vector<std::string> text = bench::Vergleichstext();
  return text;
}

// The lines without their trailing blanks.
std::vector<std::string> Gekuerzt(std::vector<std::string> zeilen) {
  for (std::string& z : zeilen) {
    z.erase(z.find_last_not_of(' ') + 1);
  }
  return zeilen;
}

// The number of the line vergleich.sh reformats: the first of the
// paragraph after the first empty line behind line 8.
int Absatzanfang() {
  std::size_t i = 8;
  while (!Text()[i].empty()) {
    ++i;
  }
  return static_cast<int>(i) + 2;
}

// The lines from the current one to the next empty one, this one excluded.
int BisLeerzeile() {
  int n = 0;
  for (const text::TextZeile* z = editor::EditorZustand.AktZeile; z != nullptr && z->Laenge > 0;
       z = z->Naechste) {
    ++n;
  }
  return n;
}

bool AmTextende() {
  return editor::EditorZustand.AktZeile->Naechste == nullptr;
}

// The headless presenter with the terminal's way to the bytes; adds up the
// bytes of the timed keys.
class Terminalweg : public bench::Taktgeber {
 public:
  Terminalweg(benchmark::State& state, bench::Ablauf ablauf, const platform::Faehigkeiten& f)
      : Taktgeber(state, std::move(ablauf)), Weg_(f) {}

  std::size_t Bytes() const { return Bytes_; }

 protected:
  void Zeigen() override {
    if (Weg_.Ausgeben()) {
      benchmark::DoNotOptimize(Weg_.Bytes().data());
      if (Gemessen()) {
        Bytes_ += Weg_.Bytes().size();
      }
    }
  }

 private:
  testhilfe::Bildweg Weg_;
  std::size_t Bytes_ = 0;
};

// The screen's size of a case run at several: its two arguments.
struct Groesse {
  int Breite = platform::StandardBreite, Hoehe = platform::StandardHoehe;
};

Groesse GroesseVon(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The last text row of the window on a screen of that size.
int LetzteReihe(const Groesse& g) {
  return g.Hoehe - 3;
}

void Lauf(benchmark::State& state, bench::Ablauf ablauf, const Groesse& g = {}) {
  platform::Faehigkeiten f;
  std::string fehler;
  if (!platform::TerminfoFaehigkeiten("xterm-256color", f, fehler)) {
    state.SkipWithError(fehler.c_str());
    return;
  }
  // A terminal of the screen's size, as the presenter sets it up.
  f.Breite = g.Breite;
  const std::string ganz = f.Csr(0, g.Hoehe - 1);
  f.CsrGanz = [ganz] { return ganz; };
  Terminalweg weg(state, std::move(ablauf), f);
  const std::vector<std::string> danach = bench::SitzungLaufen(weg, Text(), 1, g.Breite, g.Hoehe);
  state.counters["Bytes"] =
      benchmark::Counter(static_cast<double>(weg.Bytes()), benchmark::Counter::kAvgIterations);
  if (Gekuerzt(danach) != Gekuerzt(Text())) {
    state.SkipWithError("the untimed keys did not give the text back");
  }
}

// Right and Left in line 11, the middle of the window, between columns 10
// and 30: the status row's column and the cursor change.
void Bewegung(benchmark::State& state) {
  Lauf(state, {Tasten("<Down*10><Right*9>"), Tasten("<Right*20><Left*20>"), {}}, GroesseVon(state));
}
BENCHMARK(Bewegung)->Args({80, 25})->Args({200, 60});

// Down on the window's last row: the text scrolls up by a row, a new line
// comes in at the bottom (vergleich.sh's "unten"). At the end of the text, untimed, back to the top
// and down to the last row again.
void Unten(benchmark::State& state) {
  const Groesse g = GroesseVon(state);
  const int runter = LetzteReihe(g) - 1;
  Lauf(state,
       {Oft("Down", runter), Tasten("<Down>"),
        [runter] {
          return AmTextende() ? Folge({Tasten("<Ctrl-Home>"), Oft("Down", runter)})
                              : std::vector<Taste>{};
        }},
       g);
}
BENCHMARK(Unten)->Args({80, 25})->Args({200, 60});

// A character typed into line 10 at column 20, 16 times in a row: the rest
// of the line moves right (vergleich.sh types into an emptied line). Then,
// untimed, Backspaces take them out.
void Tippen(benchmark::State& state) {
  Lauf(state,
       {Tasten("<Down*9><Right*19>"), Tasten("<x*16>"),
        [] { return Oft("BS", editor::EditorZustand.Spalte - 20); }},
       GroesseVon(state));
}
BENCHMARK(Tippen)->Args({80, 25})->Args({200, 60});

// Enter in line 11 at column 20: the line is split, the rows below move
// down. Untimed after each: Up, End, Del join the two halves again.
void Enter(benchmark::State& state) {
  Lauf(state,
       {Tasten("<Down*10><Right*19>"), Tasten("<Enter>"), [] { return Tasten("<Up><End><Del>"); }},
       GroesseVon(state));
}
BENCHMARK(Enter)->Args({80, 25})->Args({200, 60});

// Ctrl-Y on line 11: the line goes, the rows below move up. Untimed, first
// line 11 copied to the block store; after each, the copy inserted and the
// empty line the insertion leaves in front of it removed, with Ctrl-Y: so
// the key measured follows a Ctrl-Y, as in a run of them.
void ZeileLoeschen(benchmark::State& state) {
  Lauf(state,
       {Tasten("<Down*10><Ctrl-K><End>c<Home>"), Tasten("<Ctrl-Y>"),
        [] { return Tasten("<Ctrl-K>c<Ctrl-Y>"); }},
       GroesseVon(state));
}
BENCHMARK(ZeileLoeschen)->Args({80, 25})->Args({200, 60});

// Del behind the end of line 14, the last of a paragraph: the empty line
// after it is joined, the rows below move up. Untimed after each: Enter,
// Up, End put the empty line and the cursor back.
void Verbinden(benchmark::State& state) {
  Lauf(state,
       {Tasten("<Down*13><End>"), Tasten("<Del>"), [] { return Tasten("<Enter><Up><End>"); }});
}
BENCHMARK(Verbinden);

// Ctrl-PgDn from the end of the text towards its start: the text one row
// down. The cursor's line goes down with it to the window's last row, then
// stays there while the lines pass (the first 21 keys of 60,000; the
// cursor of vergleich.sh starts in the middle of the window). At the top,
// untimed, Ctrl-End.
void RollenAb(benchmark::State& state) {
  Lauf(state, {Tasten("<Ctrl-End>"), Tasten("<Ctrl-PgDn>"), [] {
                 const editor::EditorZustandTyp& z = editor::EditorZustand;
                 return z.ZeilenNr == z.BildZeile ? Tasten("<Ctrl-End>") : std::vector<Taste>{};
               }});
}
BENCHMARK(RollenAb);

// PgDn through the text: every key a new window of lines. At the end,
// untimed, Ctrl-Home.
void BildAb(benchmark::State& state) {
  Lauf(state,
       {{},
        Tasten("<PgDn>"),
        [] { return AmTextende() ? Tasten("<Ctrl-Home>") : std::vector<Taste>{}; }},
       GroesseVon(state));
}
BENCHMARK(BildAb)->Args({80, 25})->Args({200, 60});

// F8 on the paragraph from line 16 on (the middle of the window): it is
// justified to the input limit of 78. Untimed, first the paragraph copied to
// the block store; after each F8 the justified lines removed as a block, the
// copy inserted, and the empty line the insertion leaves in front removed.
void Absatz(benchmark::State& state) {
  const int anfang = Absatzanfang();
  int laenge = 0;
  while (!Text()[static_cast<std::size_t>(anfang - 1 + laenge)].empty()) {
    ++laenge;
  }
  const std::vector<Taste> vorlauf =
      Folge({Oft("Down", anfang - 1), Tasten("<Ctrl-K>"), Oft("Down", laenge - 1), Tasten("<End>c"),
             Oft("Up", laenge - 1), Tasten("<Home>")});
  Lauf(state, {vorlauf, Tasten("<F8>"), [] {
                 return Folge({Tasten("<Ctrl-K>"), Oft("Down", BisLeerzeile()),
                               Tasten("y<Ctrl-K>c<Ctrl-Y>")});
               }});
}
BENCHMARK(Absatz);

// Ctrl-K C in line 14: the block store, lines 11 to 13 and the first
// character of line 14, inserted in front of the cursor, the rows below
// move down; one iteration is the command's two keys. Untimed after each:
// the inserted lines removed as a block, and the empty line left in front.
void Block(benchmark::State& state) {
  bench::Ablauf ablauf{Tasten("<Down*10><Ctrl-K><Down*3>c"), Tasten("<Ctrl-K>c"),
                       [] { return Tasten("<Ctrl-K><Down*4>y<Ctrl-Y>"); }};
  ablauf.TastenJeBefehl = 2;
  Lauf(state, std::move(ablauf));
}
BENCHMARK(Block);

}  // namespace

BENCHMARK_MAIN();
