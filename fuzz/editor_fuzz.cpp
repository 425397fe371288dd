// The editor headless on a text and a key script (the form of
// tests/hilfe/fall_bytes.h), in the caller's window or its own, with the
// memory budget given, the change journal on: after every key the
// invariants hold and the screen shows the state; at the end undoing every
// step gives back the text as loaded (unless a small budget made the
// journal give steps up), and the memory service has every byte back.
//
// A single allocation that fails ends the program by design. So that a
// small budget does not end the run that way, the script stops (the runner
// then answers with Esc) before a key that could need more than is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hilfe/bild_pruefen.h"
#include "hilfe/fall_bytes.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/rueckweg.h"
#include "hilfe/szenario.h"
#include "platform/speicher.h"
#include "pruefung.h"
#include "tastenbedarf.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using fuzz::Bedarf;
using fuzz::Tastenbedarf;
using fuzz::Zeile;

using Taste = std::vector<std::uint8_t>;

std::size_t Frei() {
  return platform::SpeicherBudget() - platform::SpeicherBelegt();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::GtestFehlerSindFehler();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  testhilfe::Fall f = testhilfe::FallAusBytes(daten, n);
  if (f.FreierSpeicher) {
    // Room for the first keys and the empty line of a session without text.
    f.FreierSpeicher = std::max(*f.FreierSpeicher, Tastenbedarf + Zeile);
  }
  const std::vector<Taste> tasten = testhilfe::Tasten(f.Tasten);
  const std::size_t basis = platform::SpeicherBelegt();
  std::size_t naechste = 0;
  testhilfe::RueckwegEinrichten();
  testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& s) {
    for (const std::string& fehler : testhilfe::BildPruefen(s)) {
      fuzz::Fehler("nach Taste " + std::to_string(naechste) + ": " + fehler);
    }
    if (!testhilfe::SkriptZuEnde() && naechste < tasten.size() &&
        Frei() < Bedarf(tasten[naechste], s)) {
      testhilfe::SkriptBeenden();
    }
    ++naechste;
  });
  const testhilfe::Rueckweg r = testhilfe::RueckwegAuswerten();
  if (!r.Geprueft) {
    fuzz::Fehler("die Sitzung endet nicht auf Esc");
  }
  if (r.Verkuerzt && !f.FreierSpeicher) {
    fuzz::Fehler("nach " + std::to_string(r.Schritte) + " Schritten zurück nicht am Anfang");
  }
  const std::vector<std::string> geladen =
      f.Vorher.empty() ? std::vector<std::string>{""} : f.Vorher;
  if (!r.Verkuerzt && r.Zeilen != geladen) {
    fuzz::Fehler("nach " + std::to_string(r.Schritte) + " Schritten zurück ein anderer Text");
  }
  if (const auto stimmt = testhilfe::SpeicherStimmt(basis, {}); !stimmt) {
    fuzz::Fehler(std::string("nach der Sitzung: ") + stimmt.message());
  }
  return 0;
}
