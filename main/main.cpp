// The demonstration: the intro, then the editor on the text of "ed.doc".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/sitzung.h"
#include "editor/vorbereitung.h"
#include "main/intro.h"
#include "platform/darstellung.h"
#include "platform/terminal.h"
#include "platform/zeichensatz.h"
#include "text/laden.h"

namespace {

constexpr int FalscherAufruf = 2;

// Code page 437, like every text of the program.
constexpr char Hilfetext[] =
    "Aufruf: kavor [--help]\n"
    "\n"
    "KAVOR zeigt ein Intro aus Fenstern und \x94"
    "ffnet dann den Editor auf der Datei\n"
    "\"ed.doc\" im aktuellen Verzeichnis. Der Text wird nie gespeichert. Das Terminal\n"
    "braucht mindestens 80x25 Zeichen.\n"
    "\n"
    "Im Intro h\x84lt Rollen (oder Strg-S) die Fenster an; Esc beendet das Programm,\n"
    "jede andere Taste geht weiter.\n"
    "\n"
    "Tasten im Editor:\n"
    "  Pfeile          ein Zeichen, eine Zeile; Strg-Links/Rechts: ein Wort\n"
    "  Pos1            ans erste Zeichen nach dem Einzug (im Einzug bleibt er stehen)\n"
    "  Ende            hinter das Zeilenende\n"
    "  Strg-Pos1/Ende  Textanfang, Textende (in derselben Spalte)\n"
    "  Bild auf/ab     eine Fensterh\x94he; mit Strg: den Text eine Zeile rollen\n"
    "  Einfg           Einf\x81gen oder \x9A"
    "berschreiben\n"
    "  Enter           Zeile teilen; die neue beh\x84lt den Einzug\n"
    "  Entf, R\x81"
    "ck      Zeichen l\x94schen; am Zeilenende, -anfang Zeilen verbinden\n"
    "  Strg-Y          Zeile entfernen\n"
    "  F2              Eingabegrenze auf die Spalte des Cursors\n"
    "  F7, F8          Absatz formatieren: Flattersatz, Blocksatz\n"
    "  Strg-K          Block markieren mit den Bewegungstasten; C kopiert, Y l\x94scht\n"
    "  Strg-K C        die Ablage als ganze Zeilen einf\x81gen\n"
    "  Strg-K Y        die Ablage leeren\n"
    "  Strg-Z          anhalten (weiter mit fg)\n"
    "  Esc             Editor und Programm beenden, ohne zu speichern\n"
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
      platform::Cp437AlsUtf8(static_cast<std::uint8_t>(c), utf8);
    }
  }
  std::fputs(utf8.c_str(), ziel);
}

// The command line: none, or --help. FALSE when the program is to end at
// once, with status.
bool AufrufPruefen(int argc, char** argv, int& status) {
  bool hilfe = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument != "--help") {
      Schreiben(stderr, "kavor: unbekanntes Argument \"" + std::string(argument) +
                            "\" (kavor --help zeigt den Aufruf)\n");
      status = FalscherAufruf;
      return false;
    }
    hilfe = true;
  }
  if (hilfe) {
    Schreiben(stdout, Hilfetext);
    status = 0;
  }
  return !hilfe;
}

void Hauptprogramm() {
  text::TextZeile* DemoText = nullptr;
  const std::uint16_t StartSpalte = 1;
  const std::uint16_t StartBildZeile = 2;
  const std::uint32_t StartZeilenNr = 7;

  demo::IntroZeigen();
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
