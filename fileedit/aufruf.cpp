/*
 * Turns the argument array into an Aufruf record and builds the usage text. AufrufLesen walks the
 * arguments once and hands a "+" argument to StartLesen, which has ZahlLesen check and store each
 * number. Failures travel as text in Fehler, and the first one ends the walk. Arguments quoted in
 * such a text pass through Sichtbar first.
 */
#include "fileedit/aufruf.h"

#include <limits>

#include "editor/tastenliste.h"

namespace fileedit {

namespace {

// Behind "Aufruf: " and the command line in short.
constexpr char Kopf[] =
    "\n"
    "        kavor-edit --help | --version\n"
    "\n"
    "Bearbeitet DATEI im Vollbild, ab der ZEILE und SPALTE (sonst ab dem Anfang).\n"
    "F10 speichert, F1 zeigt die Tasten, Esc beendet (bei ungespeicherten Änderungen\n"
    "mit Rückfrage). Eine Datei, die nicht unverändert zurückgeschrieben werden\n"
    "könnte, öffnet nur zum Lesen.\n"
    "\n"
    "Tasten:\n";

constexpr char Fuss[] =
    "\n"
    "Exit-Status: 0 am normalen Ende; 1 bei einer Datei, die sich nicht lesen lässt,\n"
    "nach einem internen Fehler, ohne Terminal oder wenn die Eingabe des Terminals\n"
    "endet; 2 bei einem falschen Aufruf; 128+n nach Signal n.\n";

// A number of at least 1, at most the largest of T (larger ones become that).
template <typename T>
bool ZahlLesen(std::string_view ziffern, T& wert) {
  if (ziffern.empty()) {
    return false;
  }
  std::uint64_t n = 0;
  for (const char c : ziffern) {
    if (c < '0' || c > '9') {
      return false;
    }
    // Capping at every step keeps n * 10 from overflowing however many digits follow: for a 16-bit
    // T, "70000" ends as 65535, and further digits leave it there.
    n = std::min<std::uint64_t>(n * 10 + static_cast<unsigned>(c - '0'),
                                std::numeric_limits<T>::max());
  }
  wert = static_cast<T>(n);
  return n >= 1;
}

// "+ZEILE" or "+ZEILE,SPALTE".
bool StartLesen(std::string_view a, Aufruf& aufruf) {
  a.remove_prefix(1);
  const std::size_t komma = a.find(',');
  if (komma == std::string_view::npos) {
    return ZahlLesen(a, aufruf.Zeile);
  }
  // An empty part or a second comma fails in ZahlLesen: "+12," and "+5,3,2" are both rejected.
  return ZahlLesen(a.substr(0, komma), aufruf.Zeile) &&
         ZahlLesen(a.substr(komma + 1), aufruf.Spalte);
}

}  // namespace

Aufruf AufrufLesen(int argc, const char* const* argv) {
  Aufruf aufruf;
  bool hatName = false;
  bool hatStart = false;
  bool optionen = true;
  for (int i = 1; i < argc && aufruf.Fehler.empty(); ++i) {
    const std::string_view a = argv[i];
    if (optionen && a == "--") {
      optionen = false;
    } else if (optionen && (a == "--help" || a == "--version")) {
      aufruf.Hilfe = a == "--help";
      aufruf.Version = a == "--version";
      // Returns before the check for a missing file, which would otherwise set Fehler.
      return aufruf;
    } else if (optionen && a.starts_with("-")) {
      aufruf.Fehler = "unbekannte Option: " + Sichtbar(a);
    } else if (optionen && a.starts_with("+")) {
      if (hatStart) {
        aufruf.Fehler = "nur eine Zeilenangabe, bitte";
      } else if (!StartLesen(a, aufruf)) {
        aufruf.Fehler = "falsche Zeilenangabe: " + Sichtbar(a) + " (+ZEILE oder +ZEILE,SPALTE)";
      }
      hatStart = true;
    } else if (hatName) {
      aufruf.Fehler = "nur eine Datei, bitte";
    } else {
      aufruf.Name = a;
      // A flag of its own, because an empty argument also counts as the file and leaves Name
      // empty.
      hatName = true;
    }
  }
  if (aufruf.Fehler.empty() && !hatName) {
    aufruf.Fehler = "keine Datei angegeben";
  }
  return aufruf;
}

std::string Hilfetext() {
  return std::string("Aufruf: ") + Aufrufform + Kopf +
         editor::TastenHilfetext(editor::Dateieditor) + Fuss;
}

std::string Sichtbar(std::string_view name) {
  if (name.empty()) {
    return "\"\"";
  }
  std::string s(name);
  for (char& c : s) {
    // Without the cast, a signed char would make UTF-8 bytes from 128 up negative, and umlauts
    // would become '?'.
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      c = '?';
    }
  }
  return s;
}

}  // namespace fileedit
