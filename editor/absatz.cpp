#include "editor/absatz.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "editor/anzeige.h"
#include "editor/hilfen.h"
#include "editor/journal.h"
#include "editor/sitzung.h"
#include "platform/speicher.h"
#include "text/listen.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

// The leading blanks of the paragraph's first line; every new line gets them.
std::uint16_t Einzug = 0;

// Starts a line with the indentation only.
void Beginnen(Zeilenbau& zeile) {
  std::memset(zeile.Text, ' ', Einzug);
  zeile.Laenge = Einzug;
  zeile.Text[zeile.Laenge] = '\0';
}

// Appends the n characters of a word and one blank.
void Anfuegen(Zeilenbau& zeile, const char* wort, std::uint16_t n) {
  std::memcpy(zeile.Text + zeile.Laenge, wort, n);
  zeile.Laenge = static_cast<std::uint16_t>(zeile.Laenge + n);
  zeile.Text[zeile.Laenge++] = ' ';
  zeile.Text[zeile.Laenge] = '\0';
}

// The run of blanks, or of non-blanks, at index von of the line being built.
std::uint16_t Lauf(Zeilenbau& zeile, std::uint16_t von, bool blanks) {
  const text::TextZeile sicht{zeile.Text, nullptr, nullptr, zeile.Laenge};
  std::uint16_t n = 0;
  if (blanks) {
    util::LeerLaenge(&sicht, von, n);
  } else {
    util::WortLaenge(&sicht, von, n);
  }
  return n;
}

// Whether the line is empty or holds only blanks: it ends a paragraph.
bool Leer(const text::TextZeile* l) {
  std::uint16_t k = 0;
  util::LeerLaenge(l, 0, k);
  return k == l->Laenge;
}

// Declares the paragraph to the journal: the current line and the lines
// that follow it up to the next empty or blank one.
void AbsatzAnmelden() {
  const EditorZustandTyp& z = EditorZustand;
  std::uint32_t n = 0;
  for (const text::TextZeile* l = z.AktZeile->Naechste; l != nullptr && !Leer(l); l = l->Naechste) {
    ++n;
  }
  AenderungVorher(z.ZeilenNr, z.ZeilenNr + n);
}

// What the reformatting of the paragraph at AktZeile can take beyond the
// memory it holds now, at its peak: the words packed into lines as
// AbsatzFormatieren packs them, each old line given back once its words
// are taken, and the empty line the end of the text may need.
std::size_t Mehrbedarf() {
  const EditorZustandTyp& z = EditorZustand;
  constexpr std::size_t Satz = sizeof(text::TextZeile);
  util::LeerLaenge(z.AktZeile, 0, Einzug);
  std::size_t neu = Satz + Einzug + 1u;
  std::size_t alt = 0;
  std::size_t spitze = neu;
  std::uint16_t laenge = Einzug;
  const text::TextZeile* l = z.AktZeile;
  do {
    for (std::uint16_t p = 0;;) {
      std::uint16_t n = 0;
      util::LeerLaenge(l, p, n);
      p = static_cast<std::uint16_t>(p + n);
      if (p >= l->Laenge) {
        break;
      }
      util::WortLaenge(l, p, n);
      if (laenge + n + 1 > z.Eingabegrenze) {
        neu += Satz + Einzug + 1u;
        laenge = Einzug;
      }
      laenge = static_cast<std::uint16_t>(laenge + n + 1);
      neu += n + 1u;
      p = static_cast<std::uint16_t>(p + n);
      spitze = std::max(spitze, neu > alt ? neu - alt : 0);
    }
    alt += Satz + l->Laenge + 1u;
    l = l->Naechste;
  } while (l != nullptr && !Leer(l));
  return spitze + Satz + 1u;
}

}  // namespace

void AbsatzFormatieren() {
  EditorZustandTyp& z = EditorZustand;
  // Asked before the paragraph is declared, so that the room the journal
  // gives up for it is never the history of this command.
  if (GanzOderGarNicht() && !platform::Verfuegbar(Mehrbedarf() + SpeicherReserve)) {
    MangelMelden("Zu wenig Speicher: Absatz nicht umbrochen");
    return;
  }
  AbsatzAnmelden();
  if (z.Spalte > z.Eingabegrenze) {
    util::Warnen(3);
    return;
  }
  // The padding stays only where nothing is reformatted: blanks nobody
  // typed, which a program that keeps trailing blanks does not want.
  if (!Aufrufer.EndLeerBehalten) {
    Auffuellen();
  }
  util::LeerLaenge(z.AktZeile, 0, Einzug);
  if (Einzug >= z.AktZeile->Laenge) {
    return;
  }
  std::uint16_t w = 0;
  util::WortLaenge(z.AktZeile, Einzug, w);
  ++w;
  if (Einzug + w > z.Eingabegrenze) {
    util::Warnen(2);
    return;
  }

  // The new lines form a list of their own until they are hung in.
  Zeilenbau zeile;
  Beginnen(zeile);
  text::TextZeile* erste = nullptr;
  text::ZeileAnlegen(erste, zeile.Text);
  text::TextZeile* letzte = erste;
  std::uint16_t p = Einzug;
  while (WortVorhanden(p, w)) {
    if (zeile.Laenge + w > z.Eingabegrenze) {
      if (LetzterBefehl == Befehl::F8) {
        Blocksatz(zeile);
      }
      text::Speichern(letzte, zeile.Text);
      Beginnen(zeile);
      text::ZeileAnhaengen(letzte, zeile.Text);
      letzte = letzte->Naechste;
    }
    Anfuegen(zeile, z.AktZeile->Text + p, static_cast<std::uint16_t>(w - 1));
    std::uint16_t blanks = 0;
    util::LeerLaenge(z.AktZeile, static_cast<std::uint16_t>(p + w), blanks);
    p = static_cast<std::uint16_t>(p + w + blanks);
  }
  text::Speichern(letzte, zeile.Text);

  // The old lines are gone; the new ones go in before the line that ended
  // the paragraph.
  text::ListeEinhaengen(z.AktZeile->Vorige, erste);
  z.AktZeile = erste;
  text::ZeileHolen();
  BildNeu();
}

bool WortVorhanden(std::uint16_t& p, std::uint16_t& w) {
  EditorZustandTyp& z = EditorZustand;
  if (p >= z.AktZeile->Laenge) {
    // All words of this line are taken.
    text::ZeileEntfernen(z.AktZeile);
    text::ZeileHolen();
    util::LeerLaenge(z.AktZeile, 0, p);
    if (p == z.AktZeile->Laenge) {
      return false;
    }
  }
  util::WortLaenge(z.AktZeile, p, w);
  util::Pruefe(w > 0, "WortVorhanden");
  ++w;
  if (Einzug + w <= z.Eingabegrenze) {
    return true;
  }
  // The word fits on no line: its line, from the word on, ends the paragraph.
  const text::TextZeile* akt = z.AktZeile;
  std::memcpy(z.Puffer, akt->Text + p, akt->Laenge - p + 1u);
  text::ZeileSichern();
  util::Warnen(4);
  return false;
}

void Blocksatz(Zeilenbau& zeile) {
  const std::uint16_t grenze = EditorZustand.Eingabegrenze;
  if (zeile.Laenge >= grenze) {
    return;
  }
  const std::uint16_t einzug = Lauf(zeile, 0, true);
  const std::uint16_t q0 = static_cast<std::uint16_t>(einzug + Lauf(zeile, einzug, false));
  if (q0 + Lauf(zeile, q0, true) >= zeile.Laenge) {
    return;  // a single word
  }
  std::uint16_t q = q0;
  const std::uint16_t n = static_cast<std::uint16_t>(grenze - zeile.Laenge);
  for (std::uint16_t i = 0; i < n; ++i) {
    std::memmove(zeile.Text + q + 1, zeile.Text + q, zeile.Laenge - q + 1u);
    zeile.Text[q] = ' ';
    ++zeile.Laenge;
    q = static_cast<std::uint16_t>(q + Lauf(zeile, q, true));
    q = static_cast<std::uint16_t>(q + Lauf(zeile, q, false));
    if (q + Lauf(zeile, q, true) >= zeile.Laenge) {
      q = q0;  // behind the last word: the next pass starts again
    }
  }
}

}  // namespace editor
