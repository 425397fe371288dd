/*
 * Checks which editor command BefehlLesen gives for a key, either from key bytes put straight into
 * the keyboard queue or from terminal bytes that a TastenDecoder first turns into key bytes. Both
 * routes end in Lesen, which fills the queue, reads one command and records whether anything is
 * left behind. The queue and the flag UmbruchEingefuegt outlive a single case, so the queue is
 * emptied and, where it matters, the flag is preset before a read. The last test looks at the set
 * BlockBefehle instead and reads no keys.
 */
#include "editor/tasten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pctasten.h"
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
  // Bytes left from an earlier case would otherwise be read first and would also spoil
  // schlangeLeer.
  platform::TastaturLeeren();
  for (const std::uint8_t b : bytes) {
    platform::TasteEinreihen(b);
  }
  // The '?' shows whether the read wrote a character: it survives a command that carries none.
  Gelesen g{B::Esc, '?', false};
  BefehlLesen(g.befehl, g.zeichen);
  g.schlangeLeer = !platform::TasteWartet();
  return g;
}

// Terminal bytes through the decoder and the key mapping together: the
// forms of xterm, VTE, tmux, rxvt and the Linux console.
struct Fall {
  // Ends at the first NUL, so an input containing a zero byte cannot stand in this table.
  const char* bytes;
  Befehl befehl;
};

Gelesen Dekodiert(const std::string& bytes) {
  platform::TastenDecoder decoder;
  platform::TastenDecoder::Ausgabe aus;
  decoder.Eingeben(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), aus);
  // A lone ESC could still begin a sequence, so the decoder holds it back; without this call
  // "\x1b" would give no key bytes at all.
  decoder.Zeitablauf(aus);
  return Lesen(aus.Bytes);
}

// Different terminal forms must meet in one command: "\x1b[1;5D" and "\x1bOd" both become the key
// bytes 0, 115 and then StrgLinks.
TEST(BefehlLesen, TerminalBytesGebenIhrenBefehl) {
  const Fall faelle[] = {
      {"\x7f", B::Rueck},
      {"\b", B::Rueck},
      {"\x0b", B::StrgK},
      {"\r", B::Eingabe},
      {"\x11", B::StrgQ},
      {"\x19", B::StrgY},
      {"\x1b", B::Esc},
      {"\x1bOP", B::F1},
      {"\x1b[11~", B::F1},
      {"\x1b[[A", B::F1},
      {"\x1b[12~", B::F2},
      {"\x1b[17~", B::F6},
      {"\x1b[21~", B::F10},
      {"\x1b[1;3P", B::AltF1},
      {"\x1b[15;3~", B::AltF5},
      {"\x1b[20;3~", B::AltF9},
      {"\x1b[21;3~", B::AltF10},
      {"\x1b[A", B::Hoch},
      {"\x1bOA", B::Hoch},
      {"\x1b[B", B::Runter},
      {"\x1b[D", B::Links},
      {"\x1b[C", B::Rechts},
      {"\x1b[1;5D", B::StrgLinks},
      {"\x1b[1;5C", B::StrgRechts},
      {"\x1bOd", B::StrgLinks},
      {"\x1b[H", B::Pos1},
      {"\x1b[1~", B::Pos1},
      {"\x1b[7~", B::Pos1},
      {"\x1b[F", B::Ende},
      {"\x1b[4~", B::Ende},
      {"\x1b[1;5H", B::StrgPos1},
      {"\x1b[1;5F", B::StrgEnde},
      {"\x1b[5~", B::BildHoch},
      {"\x1b[6~", B::BildRunter},
      {"\x1b[5;5~", B::StrgBildHoch},
      {"\x1b[6;5~", B::StrgBildRunter},
      {"\x1b[2~", B::Einfg},
      {"\x1b[3~", B::Entf},
      {"\x1b[200~\r\x1b[201~", B::Eingabe},  // a line break of pasted text
  };
  for (const Fall& f : faelle) {
    const Gelesen g = Dekodiert(f.bytes);
    // PrintToString escapes the control bytes, so a failure message does not send the sequence
    // itself to the terminal.
    EXPECT_EQ(g.befehl, f.befehl) << "Bytes " << testing::PrintToString(std::string(f.bytes));
    EXPECT_EQ(g.zeichen, '?') << "das Zeichen bleibt bei einem Befehl ohne Zeichen";
    EXPECT_TRUE(g.schlangeLeer) << "genau eine Taste gelesen";
  }
}

TEST(BefehlLesen, Utf8ZeichenKommenAlsCodepage437Zeichen) {
  const struct {
    const char* bytes;
    unsigned zeichen;
  } faelle[] = {{"a", 'a'}, {"\xc3\xa4", 0x84}, {"\xc3\x9f", 0xE1}, {"\xe2\x95\x94", 0xC9}};
  for (const auto& f : faelle) {
    const Gelesen g = Dekodiert(f.bytes);
    EXPECT_EQ(g.befehl, B::Zeichen) << f.bytes;
    // Where char is signed, 0x84 is negative and would not equal the unsigned 132 without the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(g.zeichen), f.zeichen) << f.bytes;
  }
}

// The range includes 127: in the queue it is a typed character, because the decoder has already
// turned the terminal's 0x7f into 8 for Backspace.
TEST(BefehlLesen, JedesZeichenAb32IstEinGetipptesZeichen) {
  for (unsigned c = 32; c <= 255; ++c) {
    const Gelesen g = Lesen({static_cast<std::uint8_t>(c)});
    EXPECT_EQ(g.befehl, B::Zeichen) << c;
    EXPECT_EQ(static_cast<unsigned char>(g.zeichen), c);
  }
}

TEST(BefehlLesen, UnbekannteTastenGebenKeinenBefehlUndLassenDasZeichen) {
  std::vector<std::vector<std::uint8_t>> unbekannt;
  namespace T = platform::Steuer;
  for (unsigned c = 1; c < 32; ++c) {
    // These control codes have a command of their own. One that gains a command must be added
    // here, or the test goes on expecting KeinBefehl for it.
    if (c != T::Rueck && c != T::StrgK && c != T::Eingabe && c != T::StrgQ && c != T::StrgY &&
        c != T::Esc) {
      unbekannt.push_back({static_cast<std::uint8_t>(c)});  // Tab, Ctrl-Enter, ...
    }
  }
  // Below F1 (Alt letters among them), Shift-F and Ctrl-F keys, the keypad
  // centre, the codes between the table's entries and above Ctrl-PgUp.
  namespace S = platform::Scan;
  // Several entries sit right at the edge of a run: S::F1 - 1u is the code before the first
  // function key, S::F1 + S::FTasten the one after the last.
  const unsigned codes[] = {0,
                            1,
                            16,
                            30,
                            S::F1 - 1u,
                            S::F1 + S::FTasten,
                            70,
                            74,
                            S::Mitte,
                            78,
                            S::UmschaltF1,
                            S::StrgF1 - 1u,
                            S::StrgF1,
                            S::AltF1 - 1u,
                            S::AltF1 + S::FTasten,
                            S::StrgPos1 + 1u,
                            S::StrgBildHoch - 1u,
                            S::F11,
                            200,
                            255};
  for (unsigned s : codes) {
    // The leading 0 announces a scan code, so the entry 0 goes in as the pair 0, 0.
    unbekannt.push_back({0, static_cast<std::uint8_t>(s)});
  }
  for (const auto& bytes : unbekannt) {
    const Gelesen g = Lesen(bytes);
    EXPECT_EQ(g.befehl, B::KeinBefehl) << int(bytes.front()) << "/" << int(bytes.back());
    EXPECT_EQ(g.zeichen, '?');
    // An unknown key must still use up both its bytes; a code 200 left in the queue would be read
    // next as the typed character 200.
    EXPECT_TRUE(g.schlangeLeer);
  }
}

TEST(BefehlLesen, KeineTasteGibtDieUnbelegtenWerte) {
  for (unsigned erstes = 0; erstes <= 255; ++erstes) {
    // The second byte varies only after a first byte of 0. For any other first byte the loop runs
    // once and adds nothing, which makes 256 + 255 = 511 inputs.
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
    // The value UmbruchEingefuegt must have after the read: true just for a pasted line end, not
    // for a pasted character.
    bool eingefuegt = false;
  };
  // Inside a paste CR and LF both arrive as Enter, whereas a bare LF outside one has no command.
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
    // A new decoder for each case keeps an open paste or a half-read sequence from reaching the
    // next one.
    platform::TastenDecoder d;
    platform::TastenDecoder::Ausgabe aus;
    d.Eingeben(reinterpret_cast<const std::uint8_t*>(f.eingabe.data()), f.eingabe.size(), aus);
    d.Zeitablauf(aus);
    // Preset to the opposite of what is expected, so the case passes only if the read really sets
    // or clears the flag.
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
  // The page keys are left out although they move the cursor too: BildHoch, BildRunter and their
  // Ctrl forms must not be in the set.
  const BefehlsMenge erwartet{B::F3,    B::AltF3,     B::Hoch,   B::Runter,
                              B::Links, B::StrgLinks, B::Rechts, B::StrgRechts,
                              B::Pos1,  B::StrgPos1,  B::Ende,   B::StrgEnde};
  // Going through every command number finds extra members as well as missing ones.
  for (int i = 0; i < BefehlsAnzahl; ++i) {
    const auto b = static_cast<Befehl>(i);
    EXPECT_EQ(BlockBefehle.Enthaelt(b), erwartet.Enthaelt(b)) << "Befehl " << i;
  }
}

}  // namespace
}  // namespace editor
