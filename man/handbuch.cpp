// Makes the manual pages and the README's key table from the key table:
//   kavor_handbuch man demo|edit VORLAGE ZIEL   the page from its template
//   kavor_handbuch readme                       the README's table, Markdown
// The template is groff in UTF-8, written out in ASCII; its line "@TASTEN@"
// becomes the keys and "@VERSION@" the project's version.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "editor/tastenliste.h"
#include "platform/utf8.h"
#include "version.h"

namespace {

using editor::TastenEintrag;

// Groff input in ASCII: every other character as \[uXXXX].
std::string Ascii(std::string_view utf8) {
  std::string aus;
  platform::Utf8Leser leser;
  for (const char c : utf8) {
    switch (leser.Nehmen(static_cast<std::uint8_t>(c))) {
      case platform::Utf8Leser::Weiter:
        break;
      case platform::Utf8Leser::Zeichen:
        if (leser.Wert() < 0x80) {
          aus += static_cast<char>(leser.Wert());
        } else {
          char name[16];
          std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(leser.Wert()));
          aus += name;
        }
        break;
      case platform::Utf8Leser::Fehler:
        aus += '?';
        break;
    }
  }
  return aus;
}

// A text of the key table for groff: a backslash as \e, a minus as \-.
std::string Groff(std::string_view utf8) {
  std::string aus;
  for (const char c : utf8) {
    aus += c == '\\' ? "\\e" : c == '-' ? "\\-" : std::string(1, c);
  }
  return aus;
}

std::string Tasten(editor::Programm p) {
  std::string aus;
  for (const TastenEintrag& e : editor::Tastenliste()) {
    if (editor::Bietet(e, p)) {
      aus += ".TP\n.B " + Groff(e.Taste) + "\n" + Groff(e.Wirkung) + "\n";
    }
  }
  return aus;
}

// The template's lines, a line "@TASTEN@" replaced by the keys; the
// template's own escapes stay as they are.
std::string Seite(std::istream& vorlage, editor::Programm p) {
  std::string aus, zeile;
  while (std::getline(vorlage, zeile)) {
    if (zeile == "@TASTEN@") {
      aus += Tasten(p);
      continue;
    }
    for (std::size_t stelle; (stelle = zeile.find("@VERSION@")) != std::string::npos;) {
      zeile.replace(stelle, 9, KavorVersion);
    }
    aus += zeile + "\n";
  }
  return aus;
}

std::string Readme() {
  std::string aus = "| Key | Effect |\n|---|---|\n";
  for (const TastenEintrag& e : editor::Tastenliste()) {
    const std::string nur = e.Programme == editor::Demo          ? "`kavor` only: "
                            : e.Programme == editor::Dateieditor ? "`kavor-edit` only: "
                                                                 : "";
    aus += "| " + std::string(e.Key) + " | " + nur + e.Effect + " |\n";
  }
  return aus;
}

int Falsch() {
  std::cerr << "Aufruf: kavor_handbuch man demo|edit VORLAGE ZIEL | readme\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view art = argc > 1 ? argv[1] : "";
  if (art == "readme" && argc == 2) {
    std::cout << Readme();
    return 0;
  }
  if (art != "man" || argc != 5) {
    return Falsch();
  }
  const std::string_view programm = argv[2];
  if (programm != "demo" && programm != "edit") {
    return Falsch();
  }
  std::ifstream vorlage(argv[3]);
  std::ofstream ziel(argv[4]);
  if (!vorlage || !ziel) {
    std::cerr << "kavor_handbuch: " << argv[3] << " oder " << argv[4]
              << " lässt sich nicht öffnen\n";
    return 1;
  }
  ziel << Ascii(Seite(vorlage, programm == "demo" ? editor::Demo : editor::Dateieditor));
  return ziel.good() ? 0 : 1;
}
