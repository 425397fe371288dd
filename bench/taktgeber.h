// Whole editing sessions for the benchmarks, on the headless presenter: it
// hands out the keys of a script, one at each wait, and makes every timed
// key (or command of several keys) one iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/sitzung.h"
#include "editor/vorbereitung.h"
#include "hilfe/liste_pruefen.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/pctasten.h"
#include "platform/tastatur.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace bench {

using Taste = std::vector<std::uint8_t>;

inline std::vector<Taste> Mal(const Taste& t, int n) {
  return std::vector<Taste>(static_cast<std::size_t>(n), t);
}

inline std::vector<Taste> Folge(std::initializer_list<std::vector<Taste>> teile) {
  std::vector<Taste> f;
  for (const auto& t : teile) {
    f.insert(f.end(), t.begin(), t.end());
  }
  return f;
}

// What a benchmark types: untimed keys first, then a timed pattern again
// and again; after each round of it, and after the last (which may be cut
// short), untimed keys that put the cursor (and the text) back where the
// next round is to start.
struct Ablauf {
  std::vector<Taste> Vorlauf;
  std::vector<Taste> Muster;
  std::function<std::vector<Taste>()> Zwischenspiel;
  // The keys of one command, one iteration (Ctrl-K C: 2). The pattern is
  // made of whole commands.
  std::size_t TastenJeBefehl = 1;
};

class Taktgeber : public platform::Kopflos {
 public:
  Taktgeber(benchmark::State& state, Ablauf ablauf)
      : State_(state),
        Ablauf_(std::move(ablauf)),
        Ungezaehlt_(Ablauf_.Vorlauf.begin(), Ablauf_.Vorlauf.end()) {}

  // As the terminal: the screen shown at every call; then, when the editor
  // waits, the next key.
  void TastenHolen(bool warten) override {
    Zeigen();
    if (warten && !platform::TasteWartet()) {
      Einreihen(Naechste());
    }
    Kopflos::TastenHolen(warten);
  }
  void Warten(unsigned n) override {
    Zeigen();
    Kopflos::Warten(n);
  }

 protected:
  // What the presenter does with the screen; nothing here.
  virtual void Zeigen() {}
  // TRUE when the key handed out last was timed: the screen shown now is
  // part of an iteration.
  bool Gemessen() const { return Gemessen_; }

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
      if (Zwischenspielen()) {
        State_.PauseTiming();
        Pause_ = true;
        Gemessen_ = false;
        return Naechste();
      }
    }
    if (Stelle_ % Ablauf_.TastenJeBefehl == 0) {
      Gemessen_ = State_.KeepRunning();
      if (!Gemessen_) {
        // A round cut short still has its interlude.
        if (Stelle_ != 0) {
          Zwischenspielen();
        }
        Ungezaehlt_.push_back(Taste{platform::Steuer::Esc});
        return Naechste();
      }
    }
    return Ablauf_.Muster[Stelle_++];
  }

  // Queues the keys of the interlude; FALSE when there are none.
  bool Zwischenspielen() {
    if (!Ablauf_.Zwischenspiel) {
      return false;
    }
    const std::vector<Taste> z = Ablauf_.Zwischenspiel();
    Ungezaehlt_.assign(z.begin(), z.end());
    return !z.empty();
  }

  benchmark::State& State_;
  Ablauf Ablauf_;
  std::deque<Taste> Ungezaehlt_;
  std::size_t Stelle_ = 0;
  bool Pause_ = false;
  bool Gemessen_ = false;
};

// A session on a new list of zeilen, from line and window row start, with
// the keys of taktgeber until it answers Esc; every service started afresh,
// on a screen of breite x hoehe with the edit window on its edges, as
// kavor-edit has it. Returns the text as the session left it, and frees it.
inline std::vector<std::string> SitzungLaufen(Taktgeber& taktgeber,
                                              const std::vector<std::string>& zeilen,
                                              std::uint16_t start,
                                              int breite = platform::StandardBreite,
                                              int hoehe = platform::StandardHoehe) {
  platform::FensterdienstStarten(breite, hoehe);
  platform::TastaturLeeren();
  editor::EditorVorbereiten();
  platform::DarstellungSetzen(&taktgeber);
  platform::FensterDef d = editor::EditFensterDef;
  d.X2 = static_cast<std::uint16_t>(breite - 1);
  d.Y2 = static_cast<std::uint16_t>(hoehe - 1);
  platform::FensterVerweis fenster = platform::FensterOeffnen(d);
  editor::Editieren(1, start, start, testhilfe::ListeBauen(zeilen));
  platform::FensterSchliessen(fenster);
  platform::DarstellungSetzen(nullptr);
  std::vector<std::string> danach = testhilfe::ListenText(editor::EditorZustand.ErsteZeile);
  text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
  return danach;
}

}  // namespace bench
