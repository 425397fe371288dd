// The demonstration: the intro, then the editor on the text of "ed.doc".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/sitzung.h"
#include "editor/tastenliste.h"
#include "editor/vorbereitung.h"
#include "main/intro.h"
#include "platform/darstellung.h"
#include "platform/terminal.h"
#include "platform/zeichensatz.h"
#include "text/laden.h"
#include "version.h"

namespace {

// Checks the command line, then starts the terminal and hands control to the intro and the editor
// in turn. AufrufPruefen settles a request for help or a wrong argument while stdout and stderr
// are still plain streams, and main returns its status without starting the terminal. Otherwise
// main starts the terminal, runs three preparation calls of the editor, and Hauptprogramm shows
// the intro, loads the text and edits it.
constexpr int FalscherAufruf = 2;

// Code page 437, like every text of the program; the keys come between
// the two parts.
constexpr char Hilfekopf[] =
    "Aufruf: kavor [--help | --version]\n"
    "\n"
    "KAVOR zeigt ein Intro aus Fenstern und \x94"
    "ffnet dann den Editor auf der Datei\n"
    "\"ed.doc\" im aktuellen Verzeichnis. Der Text wird nie gespeichert. Das Terminal\n"
    "braucht mindestens 80x25 Zeichen.\n"
    "\n"
    "Im Intro h\x84lt Rollen (oder Strg-S) die Fenster an; Esc beendet das Programm,\n"
    "jede andere Taste geht weiter.\n"
    "\n"
    "Tasten im Editor:\n";

constexpr char Hilfefuss[] =
    "\n"
    "Exit-Status: 0 am normalen Ende; 1 nach einem internen Fehler, ohne Terminal\n"
    "oder wenn die Eingabe des Terminals endet; 2 bei einem falschen Aufruf;\n"
    "128+n nach Signal n.\n";

// Writes code page 437 text as UTF-8: its lines, every other byte as its
// glyph, so that no byte (of an argument, say) reaches the terminal as a
// control code.
void Schreiben(std::FILE* ziel, std::string_view cp437) {
  std::string utf8;
  for (const char c : cp437) {
    if (c == '\n') {
      utf8 += c;
    } else {
      // The cast matters where char is signed: byte 0x94 of the help text would otherwise be -108
      // rather than 148, the code page 437 index of its glyph.
      platform::Cp437AlsUtf8(static_cast<std::uint8_t>(c), utf8);
    }
  }
  // Written in one call once the whole text is converted; fputs adds no newline, so callers end
  // their text with one.
  std::fputs(utf8.c_str(), ziel);
}

// The command line: none, --help or --version. FALSE when the program is
// to end at once, with status.
bool AufrufPruefen(int argc, char** argv, int& status) {
  bool hilfe = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument != "--help" && argument != "--version") {
      Schreiben(stderr, "kavor: unbekanntes Argument \"" + std::string(argument) +
                            "\" (kavor --help zeigt den Aufruf)\n");
      status = FalscherAufruf;
      return false;
    }
    hilfe = hilfe || argument == "--help";
    version = version || argument == "--version";
  }
  status = 0;
  if (hilfe) {
    Schreiben(stdout, Hilfekopf);
    std::fputs(editor::TastenHilfetext(editor::Demo).c_str(), stdout);
    Schreiben(stdout, Hilfefuss);
  } else if (version) {
    std::printf("kavor %s\n", KavorVersion);
  }
  return !hilfe && !version;
}

void Hauptprogramm() {
  text::TextZeile* DemoText = nullptr;
  const std::uint16_t StartSpalte = 1;
  const std::uint16_t StartBildZeile = 2;
  const std::uint32_t StartZeilenNr = 7;

  demo::IntroZeigen();
  // Loaded only once the intro has returned, so Esc in the intro ends the program before the text
  // is read.
  text::TextLaden("ed.doc", DemoText);
  editor::Editieren(StartSpalte, StartBildZeile, StartZeilenNr, DemoText);
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (!AufrufPruefen(argc, argv, status)) {
    return status;
  }
  if (!platform::TerminalStarten()) {
    return 1;
  }
  editor::EditorVorbereiten();
  Hauptprogramm();
  platform::ProgrammEnde(0);
}
