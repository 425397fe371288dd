#include "editor/status.h"

#include <cstdio>
#include <cstring>

#include "platform/fenster.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

void StatusZeigen() {
  const EditorZustandTyp& z = EditorZustand;
  // The label and three numbers: up to ten digits for the line number,
  // five for the others.
  char text[64];
  const int laenge = std::snprintf(
      text, sizeof text, "Zeile/Spalte/Eingabegrenze:%u/%u/%u", static_cast<unsigned>(z.ZeilenNr),
      static_cast<unsigned>(z.Spalte), static_cast<unsigned>(z.Eingabegrenze));
  const std::uint16_t n = util::Min(static_cast<std::uint16_t>(laenge), z.Breite);
  platform::DirektSchreiben(1, 1, text, n);
  if (n < z.Breite) {
    platform::DirektSchreiben(static_cast<std::uint16_t>(n + 1), 1, z.Leerzeile,
                              static_cast<std::uint16_t>(z.Breite - n));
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

void MeldungZeigen(const char* text) {
  const std::uint16_t breite = EditorZustand.Breite;
  const std::uint16_t n = util::Min(static_cast<std::uint16_t>(std::strlen(text)),
                                    static_cast<std::uint16_t>(breite / 2));
  platform::DirektSchreiben(static_cast<std::uint16_t>(breite - n + 1), 1, text, n);
}

}  // namespace editor
