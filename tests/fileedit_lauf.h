// A run of kavor-edit's session on the headless screen with a key script,
// shared by the session tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fileedit/bearbeitung.h"
#include "fileedit/kodierung.h"
#include "fileedit/laden.h"
#include "hilfe/invarianten.h"
#include "hilfe/szenario.h"
#include "platform/fenster.h"

namespace fileedit_lauf {

using testhilfe::Schnappschuss;

struct Lauf {
  std::vector<Schnappschuss> Halte;  // one per <?>
  int Wartepunkte = 0;
  bool ZuEnde = false;  // every key was read and the session ended
  int Klingeln = 0;
  std::vector<std::string> Text;  // the text afterwards
};

// Loads the file, does what nachDemLaden says (another program's work on
// the file), and runs the session with the keys from the line and column.
inline Lauf Ausfuehren(const std::string& pfad, const std::string& tasten,
                       const std::function<void()>& nachDemLaden, std::uint32_t zeile = 1,
                       std::uint16_t spalte = 1) {
  Lauf l;
  testhilfe::Vorbereiten(testhilfe::Tasten(tasten), [&](bool halt) {
    ++l.Wartepunkte;
    for (const std::string& f : testhilfe::InvariantenPruefen(false)) {
      ADD_FAILURE() << "Wartepunkt " << l.Wartepunkte << ": " << f;
    }
    if (halt) {
      l.Halte.push_back(testhilfe::Aufnehmen());
    }
  });
  fileedit::Datei d;
  std::string fehler;
  EXPECT_TRUE(fileedit::DateiLaden(pfad.c_str(), d, fehler)) << fehler;
  nachDemLaden();
  fileedit::Bearbeiten(pfad, d, zeile, spalte);
  l.ZuEnde = testhilfe::SkriptZuEnde();
  l.Klingeln = testhilfe::Klingelzahl();
  l.Text = testhilfe::Aufnehmen().Zeilen;
  text::ListeFreigeben(d.Text);
  return l;
}

// The same, removing what weg names after loading (to make saving fail).
inline Lauf Ausfuehren(const std::string& pfad, const std::string& tasten,
                       const std::string& weg = "", std::uint32_t zeile = 1,
                       std::uint16_t spalte = 1) {
  return Ausfuehren(
      pfad, tasten,
      [&weg] {
        if (!weg.empty()) {
          std::filesystem::remove_all(weg);
        }
      },
      zeile, spalte);
}

// Whether any screen row shows the text (UTF-8).
inline bool Zeigt(const Schnappschuss& s, const std::string& utf8) {
  const std::string gesucht = fileedit::Cp437Text(utf8);
  for (int y = 0; y < platform::StandardHoehe; ++y) {
    if (s.Bildzeile(y).find(gesucht) != std::string::npos) {
      return true;
    }
  }
  return false;
}

inline std::string Oben(const Schnappschuss& s) {
  return s.Bildzeile(0);
}

}  // namespace fileedit_lauf
