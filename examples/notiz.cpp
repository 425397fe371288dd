// A program that embeds the editor: a shopping note edited in a window of
// its own. On a terminal the user edits it until Esc, on a screen of the
// terminal's size with the note in its middle, at every size the terminal
// takes; with --tasten KEYS it runs headless on those key bytes instead
// (13 is Enter, 27 Esc), on the 80x25 screen. The text is printed
// afterwards, one line a line, as UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/sitzung.h"
#include "editor/vorbereitung.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/terminal.h"
#include "platform/zeichensatz.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

constexpr int Breite = 44, Hoehe = 12;

// Breite by Hoehe, yellow on blue, a single frame; placed by Mitte.
const platform::FensterDef NotizFenster = {.Vordergrund = 14,
                                           .Hintergrund = 1,
                                           .CursorAn = true,
                                           .UmbruchAn = false,
                                           .Verborgen = false,
                                           .RahmenAn = true,
                                           .Rahmen = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9",
                                           .RahmenVordergrund = 15,
                                           .RahmenHintergrund = 1};

platform::FensterVerweis Notiz;

// The corners of the note in the middle of the screen.
void Mitte(platform::FensterDef& d) {
  d.X1 = static_cast<std::uint16_t>((platform::BildschirmBreite() - Breite) / 2);
  d.Y1 = static_cast<std::uint16_t>((platform::BildschirmHoehe() - Hoehe) / 2);
  d.X2 = static_cast<std::uint16_t>(d.X1 + Breite - 1);
  d.Y2 = static_cast<std::uint16_t>(d.Y1 + Hoehe - 1);
}

// The screen took the terminal's new size: the note to its middle, and the
// editor told, as it works in the note's window.
void Groessenwechsel() {
  if (Notiz) {
    platform::FensterDef d;
    Mitte(d);
    platform::FensterVersetzen(Notiz, d.X1, d.Y1, d.X2, d.Y2);
    editor::FensterGeaendert();
  }
}

// The lines from erste on; every code page 437 byte as its glyph, so no
// byte of the text reaches the terminal as a control code.
void Ausgeben(const text::TextZeile* erste) {
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste) {
    std::string zeile;
    for (std::uint16_t i = 0; i < z->Laenge; ++i) {
      platform::Cp437AlsUtf8(static_cast<std::uint8_t>(z->Text[i]), zeile);
    }
    std::puts(zeile.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  static platform::Kopflos kopflos;
  if (argc == 3 && std::strcmp(argv[1], "--tasten") == 0) {
    kopflos.Tasten(std::vector<std::uint8_t>(argv[2], argv[2] + std::strlen(argv[2])));
    platform::DarstellungSetzen(&kopflos);
  } else if (argc != 1) {
    std::fputs("usage: notiz [--tasten KEYS]\n", stderr);
    return 2;
  } else if (!platform::TerminalStarten("notiz", {.TerminalGroesse = true,
                                                  .MindestBreite = Breite,
                                                  .MindestHoehe = Hoehe,
                                                  .Groessenwechsel = Groessenwechsel})) {
    return 1;
  }
  editor::EditorVorbereiten();

  text::TextZeile* text = nullptr;
  text::ZeileAnlegen(text, "Einkaufen:");
  platform::FensterDef d = NotizFenster;
  Mitte(d);
  Notiz = platform::FensterOeffnen(d);
  // The cursor behind the first line; the editor works in the top window.
  editor::Editieren(11, 1, 1, text);
  platform::FensterSchliessen(Notiz);

  // The terminal is given back before the text is printed; the first line
  // may have changed, so it is read from EditorZustand.
  platform::AktuelleDarstellung().Beenden();
  Ausgeben(editor::EditorZustand.ErsteZeile);
  text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
  return 0;
}
