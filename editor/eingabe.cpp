#include "editor/eingabe.h"

#include <cstring>

#include "editor/anzeige.h"
#include "editor/hilfen.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

void ZeichenEinfuegen() {
  EditorZustandTyp& z = EditorZustand;
  AenderungVorher(z.ZeilenNr, z.ZeilenNr);
  RechtsKuerzen();
  const std::uint16_t n = PufferLaenge();
  if (z.Spalte > z.Eingabegrenze || n >= z.Eingabegrenze) {
    util::Warnen(4);
    return;
  }
  Auffuellen();
  // The characters from the cursor on, with the NUL, move one place right.
  char* stelle = z.Puffer + z.Spalte - 1;
  std::memmove(stelle + 1, stelle, std::strlen(stelle) + 1);
  *stelle = ZeichenText[0];
  ++z.Spalte;
  AktZeileZeigen();
}

void ZeichenUeberschreiben() {
  EditorZustandTyp& z = EditorZustand;
  AenderungVorher(z.ZeilenNr, z.ZeilenNr);
  if (z.Spalte > z.Eingabegrenze) {
    util::Warnen(3);
    return;
  }
  Auffuellen();
  char* stelle = z.Puffer + z.Spalte - 1;
  if (*stelle == '\0') {
    stelle[1] = '\0';
  }
  *stelle = LetztesZeichen;
  ++z.Spalte;
  text::ZeileSichern();
  AktZeileZeigen();
}

}  // namespace editor
