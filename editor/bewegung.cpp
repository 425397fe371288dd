/*
 * Moves the cursor by rewriting Spalte, BildZeile, ZeilenNr and AktZeile in the shared
 * EditorZustand. Commands that change AktZeile here themselves first store Puffer with
 * ZeileSichern and then refill it with ZeileHolen; ZeilenNr must move in step with AktZeile. Word
 * moves search Puffer through two helpers, whose result column tells whether to go on into the
 * neighbouring line.
 */
#include "editor/bewegung.h"

#include <bitset>

#include "editor/hilfen.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

std::bitset<256> Wortzeichen;

// Whether column k of Puffer, whose text has n characters, holds a word
// character; columns behind the text hold none.
bool WortzeichenBei(std::uint16_t k, std::uint16_t n) {
  return k >= 1 && k <= n && IstWortzeichen(EditorZustand.Puffer[k - 1]);
}

void SpalteZurueck() {
  if (EditorZustand.Spalte > 1) {
    --EditorZustand.Spalte;
  }
}

// Leaves Spalte on a word start at or before the cursor, or at 0 when the line has none there;
// WortNachLinks takes 0 as the sign to try the line above.
void VorigerWortanfang() {
  std::uint16_t& x = EditorZustand.Spalte;
  const std::uint16_t n = PufferLaenge();
  if (x == 0) {
    return;
  }
  while (x >= 1 && !WortzeichenBei(x, n)) {
    --x;
  }
  while (x >= 1 && WortzeichenBei(x, n)) {
    --x;
  }
  // The loop above stops one column before the word, so step back onto it: in "ab cd" from column
  // 3, x runs down to 0 and ends at 1.
  if (WortzeichenBei(static_cast<std::uint16_t>(x + 1), n)) {
    ++x;
  }
}

// Ends behind the text (Spalte > n) when no further word starts in this line.
void NaechsterWortanfang() {
  std::uint16_t& x = EditorZustand.Spalte;
  const std::uint16_t n = PufferLaenge();
  while (x <= n && WortzeichenBei(x, n)) {
    ++x;
  }
  while (x <= n && !WortzeichenBei(x, n)) {
    ++x;
  }
}

}  // namespace

// The reset also drops added characters, so WortzeichenHinzufuegen must come afterwards.
void BewegungVorbereiten() {
  Wortzeichen.reset();
  for (unsigned c = '0'; c <= '9'; ++c) {
    Wortzeichen.set(c);
  }
  for (unsigned c = 'A'; c <= 'Z'; ++c) {
    Wortzeichen.set(c);
    Wortzeichen.set(c + ('a' - 'A'));
  }
}

void WortzeichenHinzufuegen(std::string_view zeichen) {
  for (const char c : zeichen) {
    Wortzeichen.set(util::Code(c));
  }
}

bool IstWortzeichen(char c) {
  return Wortzeichen.test(util::Code(c));
}

void ZeichenLinks() {
  SpalteZurueck();
}

void ZeichenRechts() {
  if (EditorZustand.Spalte < ZeilenGrenze) {
    ++EditorZustand.Spalte;
  }
}

void ZeilenAnfang() {
  EditorZustand.Spalte =
      util::Min(EditorZustand.Spalte, static_cast<std::uint16_t>(EinrueckTiefe() + 1));
}

void ZeilenEnde() {
  EditorZustand.Spalte = util::Min(static_cast<std::uint16_t>(PufferLaenge() + 1),
                                   static_cast<std::uint16_t>(EditorZustand.Eingabegrenze + 1));
}

void ZeileHoch() {
  if (EditorZustand.AktZeile->Vorige != nullptr) {
    text::ZurVorigenZeile();
  }
}

void ZeileRunter() {
  if (EditorZustand.AktZeile->Naechste != nullptr) {
    text::ZurNaechstenZeile();
  }
}

void SeiteRunter() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  for (std::uint16_t i = 0; i < z.Hoehe && z.AktZeile->Naechste != nullptr; ++i) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void SeiteHoch() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  for (std::uint16_t i = 0; i < z.Hoehe && z.ZeilenNr > z.BildZeile; ++i) {
    z.AktZeile = z.AktZeile->Vorige;
    --z.ZeilenNr;
  }
  text::ZeileHolen();
}

void TextAnfang() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  z.AktZeile = z.ErsteZeile;
  z.ZeilenNr = 1;
  z.BildZeile = 1;
  text::ZeileHolen();
}

void TextEnde() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  while (z.AktZeile->Naechste != nullptr) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void HochRollen() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  // Lowering the row while keeping the line moves the text up under the cursor.
  if (z.BildZeile > 1) {
    --z.BildZeile;
  } else if (z.AktZeile->Naechste != nullptr) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void RunterRollen() {
  EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  if (text::ObersteZeile()->Vorige != nullptr) {
    if (z.BildZeile < z.Hoehe) {
      ++z.BildZeile;
    } else {
      z.AktZeile = z.AktZeile->Vorige;
      --z.ZeilenNr;
    }
  }
  text::ZeileHolen();
}

void WortNachLinks() {
  EditorZustandTyp& z = EditorZustand;
  const std::uint16_t n = PufferLaenge();
  if (z.Spalte > n) {
    z.Spalte = n;
  }
  // Leaves the current word first, so from column 5 of "ab cd" the result is column 1, not 4.
  while (z.Spalte >= 1 && WortzeichenBei(z.Spalte, n)) {
    --z.Spalte;
  }
  if (z.Spalte >= 1) {
    VorigerWortanfang();
  }
  if (z.Spalte != 0) {
    return;
  }
  text::ZeileSichern();
  while (z.Spalte == 0) {
    if (z.AktZeile->Vorige == nullptr) {
      z.Spalte = 1;
      return;
    }
    text::VorigeZeile();
    text::ZeileHolen();
    // An empty line gives 0, which keeps the loop going upwards.
    z.Spalte = PufferLaenge();
    VorigerWortanfang();
  }
}

void WortNachRechts() {
  EditorZustandTyp& z = EditorZustand;
  util::Pruefe(z.Spalte > 0, "WortNachRechts: x>0");
  std::uint16_t n = PufferLaenge();
  NaechsterWortanfang();
  if (z.Spalte <= n) {
    return;
  }
  text::ZeileSichern();
  while (z.AktZeile->Naechste != nullptr && z.Spalte > n) {
    text::NaechsteZeile();
    text::ZeileHolen();
    z.Spalte = 1;
    n = PufferLaenge();
    // A word at column 1 must be caught here, because NaechsterWortanfang would skip it as the
    // current word.
    if (WortzeichenBei(1, n)) {
      return;
    }
    NaechsterWortanfang();
  }
}

}  // namespace editor
