#include "editor/status.h"

#include <charconv>
#include <cstring>

#include "platform/fenster.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

void StatusZeigen() {
  const EditorZustandTyp& z = EditorZustand;
  // The label and three numbers, each written in decimal: up to ten
  // digits for the line number, five for the others.
  static constexpr char Beschriftung[] = "Zeile/Spalte/Eingabegrenze:";
  constexpr int Ziffern = 10;
  char text[sizeof Beschriftung + 3 * (Ziffern + 1)];
  std::memcpy(text, Beschriftung, sizeof Beschriftung - 1);
  char* ende = text + sizeof Beschriftung - 1;
  const std::uint32_t werte[] = {z.ZeilenNr, z.Spalte, z.Eingabegrenze};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      *ende++ = '/';
    }
    ende = std::to_chars(ende, ende + Ziffern, werte[i]).ptr;
  }
  const std::uint16_t n = util::Min(static_cast<std::uint16_t>(ende - text), z.Breite);
  platform::DirektSchreiben(1, 1, text, n);
  // The rest of the row blank, in pieces of Leerzeile for a wide window.
  constexpr std::uint16_t Stueck = sizeof z.Leerzeile - 1;
  for (std::uint16_t x = n; x < z.Breite; x = static_cast<std::uint16_t>(x + Stueck)) {
    platform::DirektSchreiben(static_cast<std::uint16_t>(x + 1), 1, z.Leerzeile,
                              util::Min(Stueck, static_cast<std::uint16_t>(z.Breite - x)));
  }
  ModusZeigen();
}

void ModusZeigen() {
  const platform::FensterVerweis w = platform::OberstesFenster();
  if (EditorZustand.EinfuegeModus) {
    platform::TitelSetzen(w, "Insert", platform::ObenRechts);
  } else {
    platform::TitelSetzen(w, "Override", platform::UntenRechts);
  }
}

// Sets the text flush right over the status line, cut to half the width: "F1=HELP" at width 78
// takes columns 72 to 78.
void MeldungZeigen(const char* text) {
  const std::uint16_t breite = EditorZustand.Breite;
  const std::uint16_t n = util::Min(static_cast<std::uint16_t>(std::strlen(text)),
                                    static_cast<std::uint16_t>(breite / 2));
  platform::DirektSchreiben(static_cast<std::uint16_t>(breite - n + 1), 1, text, n);
}

}  // namespace editor
