#include "editor/bewegung.h"

#include <bitset>

#include "editor/hilfen.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

std::bitset<256> Wortzeichen;

EditorZustandTyp& Z() {
  return EditorZustand;
}

// Whether column k of Puffer, whose text has n characters, holds a word
// character; columns behind the text hold none.
bool WortzeichenBei(std::uint16_t k, std::uint16_t n) {
  return k >= 1 && k <= n && IstWortzeichen(Z().Puffer[k - 1]);
}

void SpalteZurueck() {
  if (Z().Spalte > 1) {
    --Z().Spalte;
  }
}

void VorigerWortanfang() {
  std::uint16_t& x = Z().Spalte;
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
  if (WortzeichenBei(static_cast<std::uint16_t>(x + 1), n)) {
    ++x;
  }
}

void NaechsterWortanfang() {
  std::uint16_t& x = Z().Spalte;
  const std::uint16_t n = PufferLaenge();
  while (x <= n && WortzeichenBei(x, n)) {
    ++x;
  }
  while (x <= n && !WortzeichenBei(x, n)) {
    ++x;
  }
}

}  // namespace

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
  if (Z().Spalte < ZeilenGrenze) {
    ++Z().Spalte;
  }
}

void ZeilenAnfang() {
  Z().Spalte = util::Min(Z().Spalte, static_cast<std::uint16_t>(EinrueckTiefe() + 1));
}

void ZeilenEnde() {
  Z().Spalte = util::Min(static_cast<std::uint16_t>(PufferLaenge() + 1),
                         static_cast<std::uint16_t>(Z().Eingabegrenze + 1));
}

void ZeileHoch() {
  if (Z().AktZeile->Vorige != nullptr) {
    text::ZurVorigenZeile();
  }
}

void ZeileRunter() {
  if (Z().AktZeile->Naechste != nullptr) {
    text::ZurNaechstenZeile();
  }
}

void SeiteRunter() {
  EditorZustandTyp& z = Z();
  text::ZeileSichern();
  for (std::uint16_t i = 0; i < z.Hoehe && z.AktZeile->Naechste != nullptr; ++i) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void SeiteHoch() {
  EditorZustandTyp& z = Z();
  text::ZeileSichern();
  for (std::uint16_t i = 0; i < z.Hoehe && z.ZeilenNr > z.BildZeile; ++i) {
    z.AktZeile = z.AktZeile->Vorige;
    --z.ZeilenNr;
  }
  text::ZeileHolen();
}

void TextAnfang() {
  EditorZustandTyp& z = Z();
  text::ZeileSichern();
  z.AktZeile = z.ErsteZeile;
  z.ZeilenNr = 1;
  z.BildZeile = 1;
  text::ZeileHolen();
}

void TextEnde() {
  EditorZustandTyp& z = Z();
  text::ZeileSichern();
  while (z.AktZeile->Naechste != nullptr) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void HochRollen() {
  EditorZustandTyp& z = Z();
  text::ZeileSichern();
  if (z.BildZeile > 1) {
    --z.BildZeile;
  } else if (z.AktZeile->Naechste != nullptr) {
    z.AktZeile = z.AktZeile->Naechste;
    ++z.ZeilenNr;
  }
  text::ZeileHolen();
}

void RunterRollen() {
  EditorZustandTyp& z = Z();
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
  EditorZustandTyp& z = Z();
  const std::uint16_t n = PufferLaenge();
  if (z.Spalte > n) {
    z.Spalte = n;
  }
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
    z.Spalte = PufferLaenge();
    VorigerWortanfang();
  }
}

void WortNachRechts() {
  EditorZustandTyp& z = Z();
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
    if (WortzeichenBei(1, n)) {
      return;
    }
    NaechsterWortanfang();
  }
}

}  // namespace editor
