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
  // Trailing blanks, where they are kept, count against no limit.
  if (z.Spalte > z.Eingabegrenze || LaengeOhneEndLeer() >= z.Eingabegrenze) {
    util::Warnen(4);
    return;
  }
  Auffuellen();
  if (PufferLaenge() == ZeilenGrenze) {
    // A kept trailing blank that the character would push past the line
    // limit goes (the text itself is shorter than the input limit).
    z.Puffer[ZeilenGrenze - 1] = '\0';
  }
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
