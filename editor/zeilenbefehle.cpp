#include "editor/zeilenbefehle.h"

#include <cstdint>
#include <cstring>

#include "editor/anzeige.h"
#include "editor/hilfen.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/tasten.h"
#include "text/listen.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

// What Del did: removed the character under the cursor, joined the next
// line, or refused.
enum class Loeschung { Zeichen, Verbunden, Abgelehnt };

// Removes the character of column spalte from Puffer; the rest moves left.
void ZeichenEntfernen(std::uint16_t spalte) {
  char* stelle = EditorZustand.Puffer + spalte - 1;
  std::memmove(stelle, stelle + 1, std::strlen(stelle + 1) + 1);
}

// With the cursor behind the text: whether the current line, padded up to
// the column before the cursor, and the next line without its leading
// blanks fit into one line. Decided from the line as Puffer holds it, not
// from the stored record, which may still carry trailing blanks that Puffer
// has lost and lacks the padding.
bool VerbindenPasst() {
  const EditorZustandTyp& z = EditorZustand;
  const text::TextZeile* naechste = z.AktZeile->Naechste;
  if (naechste == nullptr) {
    return false;
  }
  std::uint16_t blanks = 0;
  util::LeerLaenge(naechste, 0, blanks);
  return z.Spalte - 1 + naechste->Laenge - blanks <= ZeilenGrenze;
}

// Del: the character under the cursor goes, or behind the text the next
// line is joined where it fits.
Loeschung Loeschen() {
  EditorZustandTyp& z = EditorZustand;
  RechtsKuerzen();
  if (PufferLaenge() >= z.Spalte) {
    ZeichenEntfernen(z.Spalte);
    AktZeileZeigen();
    return Loeschung::Zeichen;
  }
  if (!VerbindenPasst()) {
    util::Warnen(4);
    return Loeschung::Abgelehnt;
  }
  Auffuellen();
  text::Speichern(z.AktZeile, z.Puffer);
  text::ZeilenVerbinden(z.AktZeile);
  text::ZeileHolen();
  BildNeu();
  return Loeschung::Verbunden;
}

}  // namespace

void ZeileEinfuegen() {
  EditorZustandTyp& z = EditorZustand;
  AenderungVorher(z.ZeilenNr, z.ZeilenNr);
  util::Pruefe(z.Spalte <= ZeilenGrenze + 1, "ZeileEinfuegen");
  RechtsKuerzen();
  const std::uint16_t laenge = PufferLaenge();
  Auffuellen();
  // A line break of pasted text splits the line as it stands: the pasted
  // lines bring their own indentation.
  const bool einziehen = !UmbruchEingefuegt;
  const std::uint16_t einzug = einziehen ? EinrueckTiefe() : 0;
  char neu[PufferGroesse];
  std::memset(neu, ' ', einzug);
  std::strcpy(neu + einzug, z.Puffer + z.Spalte - 1);
  // Where trailing blanks are kept, the line keeps none of the padding.
  const bool ungepolstert = Aufrufer.EndLeerBehalten && laenge < z.Spalte - 1;
  z.Puffer[ungepolstert ? laenge : z.Spalte - 1] = '\0';
  text::ZeileAnhaengen(z.AktZeile, neu);
  text::ZurNaechstenZeile();
  z.Spalte = einziehen ? util::Min(z.Spalte, static_cast<std::uint16_t>(EinrueckTiefe() + 1)) : 1;
  BildNeu();
}

void ZeichenLoeschen() {
  AenderungVorher(EditorZustand.ZeilenNr, EditorZustand.ZeilenNr + 1);
  Loeschen();
}

void Rueckschritt() {
  EditorZustandTyp& z = EditorZustand;
  AenderungVorher(z.ZeilenNr - 1, z.ZeilenNr);
  const std::uint16_t laenge = PufferLaenge();
  if (z.Spalte > 1) {
    --z.Spalte;
    if (z.Spalte <= laenge) {
      ZeichenEntfernen(z.Spalte);
    }
    AktZeileZeigen();
    return;
  }
  const text::TextZeile* vorige = z.AktZeile->Vorige;
  if (vorige == nullptr || vorige->Laenge > z.Eingabegrenze) {
    return;
  }
  z.Spalte = util::Max(1, vorige->Laenge);
  text::ZurVorigenZeile();
  if (Loeschen() != Loeschung::Verbunden && laenge == 0) {
    // The empty line Backspace was pressed on still follows: it goes.
    text::ZeileEntfernen(z.AktZeile->Naechste);
  }
  AktZeileZeigen();
  BildNeu();
}

void AktZeileEntfernen() {
  AenderungVorher(EditorZustand.ZeilenNr, EditorZustand.ZeilenNr);
  text::ZeileEntfernen(EditorZustand.AktZeile);
  text::ZeileHolen();
  BildNeu();
}

}  // namespace editor
