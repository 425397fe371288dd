#include "editor/tasten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tastatur.h"
#include "platform/tastendecoder.h"

namespace editor {
namespace {

using B = Befehl;

// Reads one key from the given bytes; the character variable starts as '?'.
struct Gelesen {
  Befehl befehl;
  char zeichen;
  bool schlangeLeer;
};

Gelesen Lesen(const std::vector<std::uint8_t>& bytes) {
  platform::TastaturLeeren();
  for (const std::uint8_t b : bytes) {
    platform::TasteEinreihen(b);
  }
  Gelesen g{B::Esc, '?', false};
  BefehlLesen(g.befehl, g.zeichen);
  g.schlangeLeer = !platform::TasteWartet();
  return g;
}

struct Fall {
  std::vector<std::uint8_t> bytes;
  Befehl befehl;
};

TEST(BefehlLesen, SteuerzeichenUndScancodesDerTabelle) {
  const Fall faelle[] = {
      {{8}, B::Rueck},
      {{11}, B::StrgK},
      {{13}, B::Eingabe},
      {{17}, B::StrgQ},
      {{25}, B::StrgY},
      {{27}, B::Esc},
      {{0, 59}, B::F1},
      {{0, 60}, B::F2},
      {{0, 64}, B::F6},
      {{0, 68}, B::F10},
      {{0, 71}, B::Pos1},
      {{0, 72}, B::Hoch},
      {{0, 73}, B::BildHoch},
      {{0, 75}, B::Links},
      {{0, 77}, B::Rechts},
      {{0, 79}, B::Ende},
      {{0, 80}, B::Runter},
      {{0, 81}, B::BildRunter},
      {{0, 82}, B::Einfg},
      {{0, 83}, B::Entf},
      {{0, 104}, B::AltF1},
      {{0, 106}, B::AltF3},
      {{0, 113}, B::AltF10},
      {{0, 115}, B::StrgLinks},
      {{0, 116}, B::StrgRechts},
      {{0, 117}, B::StrgEnde},
      {{0, 118}, B::StrgBildRunter},
      {{0, 119}, B::StrgPos1},
      {{0, 132}, B::StrgBildHoch},
      {{0, platform::EinfuegeUmbruch}, B::Eingabe},  // a line break of pasted text
  };
  for (const Fall& f : faelle) {
    const Gelesen g = Lesen(f.bytes);
    EXPECT_EQ(g.befehl, f.befehl) << "Schluessel " << int(f.bytes.back());
    EXPECT_EQ(g.zeichen, '?') << "das Zeichen bleibt bei einem Befehl ohne Zeichen";
    EXPECT_TRUE(g.schlangeLeer) << "genau eine Taste gelesen";
  }
}

TEST(BefehlLesen, JedesZeichenAb32IstEinGetipptesZeichen) {
  for (unsigned c = 32; c <= 255; ++c) {
    const Gelesen g = Lesen({static_cast<std::uint8_t>(c)});
    EXPECT_EQ(g.befehl, B::Zeichen) << c;
    EXPECT_EQ(static_cast<unsigned char>(g.zeichen), c);
  }
}

TEST(BefehlLesen, UnbekannteTastenGebenKeinenBefehlUndLassenDasZeichen) {
  std::vector<std::vector<std::uint8_t>> unbekannt;
  for (unsigned c = 1; c < 32; ++c) {
    if (c != 8 && c != 11 && c != 13 && c != 17 && c != 25 && c != 27) {
      unbekannt.push_back({static_cast<std::uint8_t>(c)});  // Tab, Ctrl-Enter, ...
    }
  }
  // Below 59 (Alt letters among them), Shift-F and Ctrl-F keys, the keypad
  // centre, the codes between the table's entries and above 132.
  for (unsigned s : {0u,  1u,  16u, 30u,  58u,  69u,  70u,  74u,  76u,  78u,
                     84u, 93u, 94u, 103u, 114u, 120u, 131u, 133u, 200u, 255u}) {
    unbekannt.push_back({0, static_cast<std::uint8_t>(s)});
  }
  for (const auto& bytes : unbekannt) {
    const Gelesen g = Lesen(bytes);
    EXPECT_EQ(g.befehl, B::KeinBefehl) << int(bytes.front()) << "/" << int(bytes.back());
    EXPECT_EQ(g.zeichen, '?');
    EXPECT_TRUE(g.schlangeLeer);
  }
}

TEST(BefehlLesen, KeineTasteGibtDieUnbelegtenWerte) {
  for (unsigned erstes = 0; erstes <= 255; ++erstes) {
    for (unsigned zweites = 0; zweites <= (erstes == 0 ? 255u : 0u); ++zweites) {
      std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(erstes)};
      if (erstes == 0) {
        bytes.push_back(static_cast<std::uint8_t>(zweites));
      }
      const Befehl b = Lesen(bytes).befehl;
      ASSERT_NE(b, B::Unbelegt23);
      ASSERT_NE(b, B::Unbelegt25);
    }
  }
}

// From the terminal's bytes to the command: the decoder's key bytes pass
// through the keyboard queue to the key mapping, one key each.
TEST(BefehlLesen, VomTerminalZumBefehl) {
  struct TerminalFall {
    std::string eingabe;
    Befehl befehl;
    char zeichen = '?';  // '?' when the character variable must stay
    bool eingefuegt = false;
  };
  const TerminalFall faelle[] = {
      {"\xe2\x8c\x82", B::Zeichen, '\x7f'},  // the house types the character 127
      {"\x7f", B::Rueck},                    // the byte 127 stays Backspace
      {"\b", B::Rueck},
      {"\xe2\x86\x93", B::KeinBefehl},  // an arrow is not Ctrl-Y
      {"\x19", B::StrgY},
      {"\xe2\x98\xba", B::KeinBefehl},  // the smiley's code is 1
      {"\xc3\xa4", B::Zeichen, '\x84'},
      {"\xc2\xa0", B::Zeichen, '\xff'},
      {"\r", B::Eingabe},
      {"\033[A", B::Hoch},
      // A line end of pasted text is Enter that knows it was pasted.
      {"\033[200~\r\033[201~", B::Eingabe, '?', true},
      {"\033[200~\n\033[201~", B::Eingabe, '?', true},
      {"\033[200~\xe2\x8c\x82\033[201~", B::Zeichen, '\x7f'},
  };
  for (const TerminalFall& f : faelle) {
    platform::TastenDecoder d;
    platform::TastenDecoder::Ausgabe aus;
    d.Eingeben(reinterpret_cast<const std::uint8_t*>(f.eingabe.data()), f.eingabe.size(), aus);
    d.Zeitablauf(aus);
    UmbruchEingefuegt = !f.eingefuegt;
    const Gelesen g = Lesen(aus.Bytes);
    EXPECT_EQ(g.befehl, f.befehl) << f.eingabe;
    EXPECT_EQ(g.zeichen, f.zeichen) << f.eingabe;
    EXPECT_EQ(UmbruchEingefuegt, f.eingefuegt) << f.eingabe;
    EXPECT_TRUE(g.schlangeLeer) << f.eingabe;
  }
}

TEST(BlockBefehle, GenauDieBewegungenUndF3) {
  TastenVorbereiten();
  const BefehlsMenge erwartet{B::F3,    B::AltF3,     B::Hoch,   B::Runter,
                              B::Links, B::StrgLinks, B::Rechts, B::StrgRechts,
                              B::Pos1,  B::StrgPos1,  B::Ende,   B::StrgEnde};
  for (int i = 0; i < BefehlsAnzahl; ++i) {
    const auto b = static_cast<Befehl>(i);
    EXPECT_EQ(BlockBefehle.Enthaelt(b), erwartet.Enthaelt(b)) << "Befehl " << i;
  }
}

}  // namespace
}  // namespace editor
