#include "editor/block.h"

#include <cstring>

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/tasten.h"
#include "platform/speicher.h"
#include "text/listen.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

// The characters of columns von to bis of z, both included, those that z
// holds, as a string in stueck.
void Stueck(char* stueck, const text::TextZeile* z, std::uint16_t von, std::uint16_t bis) {
  std::size_t n = 0;
  if (von <= z->Laenge) {
    n = util::Min(bis, z->Laenge) - von + 1u;
    std::memcpy(stueck, z->Text + von - 1, n);
  }
  stueck[n] = '\0';
}

// Removes the characters of columns von to bis from Puffer, those present.
void PufferStueckEntfernen(std::uint16_t von, std::uint16_t bis) {
  char* puffer = EditorZustand.Puffer;
  const std::uint16_t laenge = PufferLaenge();
  if (von > laenge) {
    return;
  }
  const std::uint16_t ende = util::Min(bis, laenge);
  std::memmove(puffer + von - 1, puffer + ende, laenge - ende + 1u);
}

// Whether one more line can be made: the reserve that every loop making
// many lines asks for.
bool Platz() {
  return platform::Verfuegbar(SpeicherReserve);
}

// A copy of the list von (none: none) in kopie; FALSE, with none, when
// memory runs short before the last line.
bool Abschreiben(const text::TextZeile* von, text::TextZeile*& kopie) {
  kopie = nullptr;
  text::TextZeile* letzte = nullptr;
  for (; von != nullptr; von = von->Naechste) {
    if (!Platz()) {
      text::ListeFreigeben(kopie);
      return false;
    }
    if (kopie == nullptr) {
      text::ZeileAnlegen(kopie, von->Text);
      letzte = kopie;
    } else {
      text::ZeileAnhaengen(letzte, von->Text);
      letzte = letzte->Naechste;
    }
  }
  return true;
}

// A copy of the block from a to b (in text order) as a list of its own.
// Short of memory, the middle lines not yet copied are left out; when
// GanzOderGarNicht, the copy is given up instead, and the result is none.
text::TextZeile* Abschrift(Position a, Position b) {
  char stueck[PufferGroesse];
  text::TextZeile* kopie = nullptr;
  if (GanzOderGarNicht() && !Platz()) {
    return nullptr;
  }
  if (a.Zeile == b.Zeile) {
    Stueck(stueck, a.Zeile, a.Spalte, b.Spalte);
    text::ZeileAnlegen(kopie, stueck);
    return kopie;
  }
  Stueck(stueck, a.Zeile, a.Spalte, ZeilenGrenze);
  text::ZeileAnlegen(kopie, stueck);
  text::TextZeile* letzte = kopie;
  const text::TextZeile* t = a.Zeile->Naechste;
  for (; t != b.Zeile && Platz(); t = t->Naechste) {
    text::ZeileAnhaengen(letzte, t->Text);
    letzte = letzte->Naechste;
  }
  if (GanzOderGarNicht() && (t != b.Zeile || !Platz())) {
    text::ListeFreigeben(kopie);
    return nullptr;
  }
  Stueck(stueck, b.Zeile, 1, b.Spalte);
  text::ZeileAnhaengen(letzte, stueck);
  return kopie;
}

}  // namespace

void BlockBefehl() {
  // The block commands read the line records; bring the current one up to
  // date with Puffer first.
  text::ZeileSichern();
  BefehlLesen(LetzterBefehl, LetztesZeichen);
  if (TasteIn("CY")) {
    if (util::Gross(LetztesZeichen) == 'C') {
      AblageEinfuegen();
    } else {
      text::ListeFreigeben(EditorZustand.Ablage);
    }
  } else {
    Position anfang;
    Position ende;
    BlockModus(anfang, ende);
    if (LetzterBefehl != Befehl::Esc) {
      if (util::Gross(LetztesZeichen) == 'C') {
        BlockKopieren(anfang, ende);
      } else {
        BlockLoeschen(anfang, ende);
      }
    }
  }
  BildNeu();
}

void BlockModus(Position& blockAnfang, Position& blockEnde) {
  PositionMerken(blockAnfang);
  blockEnde = blockAnfang;
  while (LetzterBefehl != Befehl::Esc && !TasteIn("YC")) {
    if (BlockBefehle.Enthaelt(LetzterBefehl)) {
      Befehlsverteiler(LetzterBefehl, LetztesZeichen);
      PositionMerken(blockEnde);
      BlockSeiteAusgeben(blockAnfang, blockEnde);
    } else {
      util::Warnen(12);
    }
    BefehlLesen(LetzterBefehl, LetztesZeichen);
  }
}

bool TasteIn(const char* buchstaben) {
  if (LetzterBefehl != Befehl::Zeichen) {
    return false;
  }
  const unsigned gross = util::Code(util::Gross(LetztesZeichen));
  for (const char* b = buchstaben; *b != '\0'; ++b) {
    if (util::Code(*b) == gross) {
      return true;
    }
  }
  return false;
}

void AblageEinfuegen() {
  EditorZustandTyp& z = EditorZustand;
  text::TextZeile* kopie = nullptr;
  if (GanzOderGarNicht() && !(Abschreiben(z.Ablage, kopie) && Platz())) {
    text::ListeFreigeben(kopie);
    MangelMelden("Zu wenig Speicher: Block nicht eingef\x81gt");
    return;
  }
  AenderungVorher(z.ZeilenNr, z.ZeilenNr);
  text::ZeileTeilen(z.AktZeile, z.Spalte);
  text::ZeileHolen();
  if (!GanzOderGarNicht()) {
    text::ListeKopieren(z.AktZeile, z.Ablage);
  } else if (kopie != nullptr) {
    text::ListeEinhaengen(z.AktZeile, kopie);
  }
}

void BlockKopieren(Position a, Position b) {
  EditorZustandTyp& z = EditorZustand;
  PositionenOrdnen(a, b);
  if (!GanzOderGarNicht()) {
    text::ListeFreigeben(z.Ablage);
    z.Ablage = Abschrift(a, b);
    return;
  }
  text::TextZeile* kopie = Abschrift(a, b);
  if (kopie == nullptr) {
    MangelMelden("Zu wenig Speicher: Block nicht kopiert");
    return;
  }
  text::ListeFreigeben(z.Ablage);
  z.Ablage = kopie;
}

void BlockLoeschen(Position a, Position b) {
  EditorZustandTyp& z = EditorZustand;
  PositionenOrdnen(a, b);
  AenderungVorher(a.ZeilenNr, b.ZeilenNr);
  PositionSetzen(b);
  if (a.Zeile == b.Zeile) {
    PositionSetzen(a);
    PufferStueckEntfernen(a.Spalte, b.Spalte);
    text::ZeileSichern();
    return;
  }
  PufferStueckEntfernen(1, b.Spalte);
  text::Speichern(z.AktZeile, z.Puffer);
  PositionSetzen(a);
  if (a.Spalte <= PufferLaenge()) {
    z.Puffer[a.Spalte - 1] = '\0';
  }
  text::Speichern(z.AktZeile, z.Puffer);
  if (b.Zeile != a.Zeile->Naechste) {
    text::ZeilenLoeschen(a.Zeile->Naechste, b.Zeile->Vorige);
  }
  text::ZeilenVerbinden(z.AktZeile);
  text::ZeileHolen();
}

}  // namespace editor
