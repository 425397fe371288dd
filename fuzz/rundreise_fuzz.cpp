// kavor-edit's file round trip on any bytes: the file opens as kavor-edit
// opens it, into a sound list; saved unchanged where that may be done, it
// keeps its bytes and no other file stays in its folder; after random keys
// and F10 in the program's own loop, a file that was written reopens with
// the text the editor held.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileedit/bearbeitung.h"
#include "fileedit/laden.h"
#include "fileedit/sichern.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"
#include "pruefung.h"
#include "text/zeile.h"

namespace {

using Zeilen = std::vector<std::string>;

// Keys that change the text or move through it, in the key language.
const char* const Tastenwahl[] = {
    "a",      "\x84",    " ",    "<Enter>", "<Del>",  "<BS>",  "<Ctrl-Y>", "<F7>",  "<F8>",
    "<Left>", "<Right>", "<Up>", "<Down>",  "<Home>", "<End>", "<Ins>",    "<Tab>", "<Ctrl-End>"};

void Erwarten(bool ja, const std::string& was) {
  if (!ja) {
    fuzz::Fehler(was);
  }
}

void Laden(const std::string& pfad, fileedit::Datei& d) {
  std::string fehler;
  Erwarten(fileedit::DateiLaden(pfad.c_str(), d, fehler), "die Datei oeffnet nicht: " + fehler);
  const auto gueltig = testhilfe::ListeGueltig(d.Text);
  Erwarten(static_cast<bool>(gueltig), std::string("Liste: ") + gueltig.message());
}

ino_t Inode(const std::string& pfad) {
  struct stat st {};
  return stat(pfad.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A script of up to 40 random keys, then F10 and Esc; N for the question
// about unsaved changes when F10 did not save. Where F10 asked a question
// of its own, the first Esc answers it and the N is typed: the next round
// ends the program.
std::string Skript(fuzz::Zufall& z) {
  std::string s;
  for (std::size_t n = z.Bis(41); n > 0; --n) {
    s += Tastenwahl[z.Bis(sizeof Tastenwahl / sizeof Tastenwahl[0])];
  }
  return s + "<F10><Esc>n<Esc>n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::GtestFehlerSindFehler();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  const std::string bytes(reinterpret_cast<const char*>(daten), n);
  testhilfe::Ordner o;
  o.Schreiben("f", bytes);
  const std::string pfad = o.Pfad("f");
  testhilfe::Vorbereiten({});
  fileedit::Datei d;
  Laden(pfad, d);
  if (d.NurLesen.empty()) {
    std::string grund;
    Erwarten(fileedit::Sichern(d.Stand, d.Text, d.Form, grund) == fileedit::Sicherung::Gespeichert,
             "unveraendert nicht gespeichert: " + grund);
    Erwarten(o.Lesen("f") == bytes, "unveraendert gespeichert, aber andere Bytes");
    Erwarten(o.Namen() == "f", "im Ordner bleibt: " + o.Namen());
    text::ListeFreigeben(d.Text);
    d = {};
    Laden(pfad, d);
  }

  fuzz::Zufall z(daten, n);
  const ino_t vorher = Inode(pfad);
  testhilfe::Vorbereiten(testhilfe::Tasten(Skript(z)));
  fileedit::Bearbeiten(pfad, d);
  if (Inode(pfad) != vorher) {
    fileedit::Datei wieder;
    Laden(pfad, wieder);
    Erwarten(testhilfe::ListenText(wieder.Text) == testhilfe::ListenText(d.Text),
             "gespeichert, aber die Datei oeffnet mit einem anderen Text");
    text::ListeFreigeben(wieder.Text);
  }
  Erwarten(o.Namen() == "f", "im Ordner bleibt: " + o.Namen());
  text::ListeFreigeben(d.Text);
  return 0;
}
