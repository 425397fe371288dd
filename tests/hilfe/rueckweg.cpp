#include "hilfe/rueckweg.h"

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "hilfe/szenario.h"

namespace testhilfe {

namespace {

Rueckweg Befund;
bool Begonnen = false;

// The first pass of the edit loop: the text as loaded is the saved state.
void Anfang() {
  if (!Begonnen) {
    Begonnen = true;
    editor::GespeichertMerken();
  }
}

// Undoing every step reaches that state again, unless memory ran short.
bool Ende() {
  Befund.Schritte = AllesRueckgaengig();
  Befund.Geprueft = true;
  Befund.Verkuerzt = !editor::Gespeichert();
  Befund.Zeilen = Aufnehmen().Zeilen;
  return true;
}

}  // namespace

void RueckwegEinrichten() {
  Befund = {};
  Begonnen = false;
  editor::JournalEinschalten();
  editor::Aufrufer = {};
  editor::Aufrufer.Anzeige = Anfang;
  editor::Aufrufer.Beenden = Ende;
}

Rueckweg RueckwegAuswerten() {
  editor::Aufrufer = {};
  editor::JournalAusschalten();
  return Befund;
}

bool Zuruecknehmen() {
  const bool ja = editor::Rueckgaengig();
  if (ja) {
    editor::BildNeu();
  }
  return ja;
}

bool Wiederherstellen() {
  const bool ja = editor::Wiederholen();
  if (ja) {
    editor::BildNeu();
  }
  return ja;
}

std::uint32_t AllesRueckgaengig() {
  std::uint32_t n = 0;
  while (editor::Rueckgaengig()) {
    ++n;
  }
  if (n > 0) {
    editor::BildNeu();
  }
  return n;
}

}  // namespace testhilfe
