#include "platform/tastendecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tastatur.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t K = KeinScancode;
constexpr std::uint8_t U = EinfuegeUmbruch;

// A string literal with its NULs: S("\0x") is two bytes.
template <std::size_t N>
std::string S(const char (&s)[N]) {
  return std::string(s, N - 1);
}

struct Fall {
  std::string eingabe;
  Bytes tasten;         // what comes out, after the wait for more has run out
  int rollen = 0;       // Ctrl-S toggles
  bool wartet = false;  // an incomplete sequence is left after the input
};

// The input as the test's name (it goes through CMake, so no backslash):
// ESC as "Esc", letters, digits and a few marks as they are, other bytes as
// their number; a long one cut, with its length.
void PrintTo(const Fall& f, std::ostream* os) {
  const std::string zeichen = "~[]()<>?=+-_.:,;^!@%*/";
  std::string name;
  for (const char c : f.eingabe) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 27) {
      name += "Esc";
    } else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
               (b != 0 && zeichen.find(c) != std::string::npos)) {
      name += c;
    } else {
      name += "<" + std::to_string(b) + ">";
    }
  }
  if (name.size() > 40) {
    name = name.substr(0, 32) + "...(" + std::to_string(f.eingabe.size()) + ")";
  }
  *os << name;
}

struct Ergebnis {
  Bytes tasten;
  int rollen = 0;
  bool wartet = false;
  bool operator==(const Ergebnis&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ergebnis& e) {
  os << "{";
  for (const std::uint8_t b : e.tasten) {
    os << " " << static_cast<unsigned>(b);
  }
  return os << " } rollen " << e.rollen << (e.wartet ? " wartet" : "");
}

// Feeds the pieces in turn, then lets the wait for more run out.
Ergebnis Dekodieren(const std::vector<std::string>& stuecke) {
  TastenDecoder d;
  TastenDecoder::Ausgabe aus;
  for (const std::string& s : stuecke) {
    d.Eingeben(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), aus);
  }
  Ergebnis e;
  e.wartet = d.Wartet();
  d.Zeitablauf(aus);
  e.tasten = aus.Bytes;
  e.rollen = aus.Rollenwechsel;
  EXPECT_FALSE(d.Wartet());
  return e;
}

// Every case must decode the same whole, split in two at every place, and
// byte by byte: a terminal's sequence may arrive in any number of reads.
class Tabelle : public ::testing::TestWithParam<Fall> {};

TEST_P(Tabelle, GanzGeteiltUndByteweiseGleich) {
  const Fall& f = GetParam();
  const Ergebnis erwartet{f.tasten, f.rollen, f.wartet};
  EXPECT_EQ(Dekodieren({f.eingabe}), erwartet);
  for (std::size_t i = 1; i < f.eingabe.size(); ++i) {
    EXPECT_EQ(Dekodieren({f.eingabe.substr(0, i), f.eingabe.substr(i)}), erwartet)
        << "geteilt nach " << i;
  }
  std::vector<std::string> einzeln;
  for (const char c : f.eingabe) {
    einzeln.emplace_back(1, c);
  }
  EXPECT_EQ(Dekodieren(einzeln), erwartet) << "byteweise";
}

INSTANTIATE_TEST_SUITE_P(
    Einzelbytes, Tabelle,
    ::testing::Values(Fall{"a", {'a'}}, Fall{"~", {'~'}}, Fall{" ", {' '}}, Fall{"\r", {13}},
                      Fall{"\x7f", {8}}, Fall{"\b", {8}}, Fall{"\t", {9}}, Fall{"\n", {10}},
                      Fall{"\x0b", {11}}, Fall{"\x11", {17}}, Fall{"\x19", {25}}, Fall{"\x03", {3}},
                      Fall{"\x1a", {26}}, Fall{"\x13", {}, 1},
                      Fall{"a\x13\x13"
                           "b",
                           {'a', 'b'},
                           2},
                      // Ctrl-Space is a key of its own and swallows nothing.
                      Fall{S("\0H"), {0, 3, 'H'}}, Fall{S("\0\0"), {0, 3, 0, 3}},
                      Fall{S("\0\033[A"), {0, 3, 0, 72}}));

INSTANTIATE_TEST_SUITE_P(
    Funktionstasten, Tabelle,
    ::testing::Values(
        Fall{"\033OP", {0, 59}}, Fall{"\033[11~", {0, 59}}, Fall{"\033[[A", {0, 59}},
        Fall{"\033[P", {0, 59}}, Fall{"\033OQ", {0, 60}}, Fall{"\033[12~", {0, 60}},
        Fall{"\033[[B", {0, 60}}, Fall{"\033OR", {0, 61}}, Fall{"\033[13~", {0, 61}},
        Fall{"\033[[C", {0, 61}}, Fall{"\033OS", {0, 62}}, Fall{"\033[14~", {0, 62}},
        Fall{"\033[[D", {0, 62}}, Fall{"\033[15~", {0, 63}}, Fall{"\033[[E", {0, 63}},
        Fall{"\033[17~", {0, 64}}, Fall{"\033[18~", {0, 65}}, Fall{"\033[19~", {0, 66}},
        Fall{"\033[20~", {0, 67}}, Fall{"\033[21~", {0, 68}}, Fall{"\033[23~", {0, 133}},
        Fall{"\033[24~", {0, 134}},
        // Shift
        Fall{"\033[1;2P", {0, 84}}, Fall{"\033O2P", {0, 84}}, Fall{"\033[15;2~", {0, 88}},
        Fall{"\033[21;2~", {0, 93}}, Fall{"\033[25~", {0, 84}}, Fall{"\033[34~", {0, 91}},
        // Ctrl
        Fall{"\033[1;5P", {0, 94}}, Fall{"\033O5S", {0, 97}}, Fall{"\033[21;5~", {0, 103}},
        Fall{"\033[11^", {0, 94}},
        // Alt, in the modifier form and as ESC before the key
        Fall{"\033[1;3P", {0, 104}}, Fall{"\033[1;3R", {0, 106}}, Fall{"\033[15;3~", {0, 108}},
        Fall{"\033[21;3~", {0, 113}}, Fall{"\033\033[13~", {0, 106}}, Fall{"\033\033OR", {0, 106}},
        Fall{"\033[1;9R", {0, 106}},
        // Combinations: Ctrl wins, then Alt
        Fall{"\033[1;7R", {0, 96}}, Fall{"\033[1;6R", {0, 96}}, Fall{"\033[1;4R", {0, 106}},
        Fall{"\033[24;5~", {0, 138}}));

INSTANTIATE_TEST_SUITE_P(
    Bewegungstasten, Tabelle,
    ::testing::Values(
        Fall{"\033[A", {0, 72}}, Fall{"\033OA", {0, 72}}, Fall{"\033[B", {0, 80}},
        Fall{"\033OB", {0, 80}}, Fall{"\033[C", {0, 77}}, Fall{"\033OC", {0, 77}},
        Fall{"\033[D", {0, 75}}, Fall{"\033OD", {0, 75}}, Fall{"\033[1;2A", {0, 72}},
        Fall{"\033[1;5D", {0, 115}}, Fall{"\033[5D", {0, 115}}, Fall{"\033O5D", {0, 115}},
        Fall{"\033Od", {0, 115}}, Fall{"\033[1;5C", {0, 116}}, Fall{"\033Oc", {0, 116}},
        Fall{"\033[1;6D", {0, 115}}, Fall{"\033[1;7C", {0, 116}}, Fall{"\033[1;3D", {0, 155}},
        Fall{"\033\033[D", {0, 155}}, Fall{"\033[1;5A", {0, 141}},
        // Home, End
        Fall{"\033[H", {0, 71}}, Fall{"\033OH", {0, 71}}, Fall{"\033[1~", {0, 71}},
        Fall{"\033[7~", {0, 71}}, Fall{"\033[F", {0, 79}}, Fall{"\033OF", {0, 79}},
        Fall{"\033[4~", {0, 79}}, Fall{"\033[8~", {0, 79}}, Fall{"\033[1;5H", {0, 119}},
        Fall{"\033[1;5~", {0, 119}}, Fall{"\033[7^", {0, 119}}, Fall{"\033[1;5F", {0, 117}},
        Fall{"\033[4;5~", {0, 117}}, Fall{"\033[8^", {0, 117}},
        // PgUp, PgDn, Ins, Del
        Fall{"\033[5~", {0, 73}}, Fall{"\033[6~", {0, 81}}, Fall{"\033[5;5~", {0, 132}},
        Fall{"\033[5^", {0, 132}}, Fall{"\033[6;5~", {0, 118}}, Fall{"\033[6^", {0, 118}},
        Fall{"\033[2~", {0, 82}}, Fall{"\033[2$", {0, 82}}, Fall{"\033[3~", {0, 83}},
        Fall{"\033[3;2~", {0, 83}}, Fall{"\033[3;5~", {0, 147}},
        // The keypad's Enter and centre key, Shift-Tab
        Fall{"\033OM", {13}}, Fall{"\033[E", {0, 76}}, Fall{"\033[G", {0, 76}},
        Fall{"\033[Z", {0, 15}},
        // One after the other
        Fall{"\033[A\033[B\033OP", {0, 72, 0, 80, 0, 59}}, Fall{"x\033[Cy", {'x', 0, 77, 'y'}}));

INSTANTIATE_TEST_SUITE_P(
    Escape, Tabelle,
    ::testing::Values(Fall{"\033", {27}, 0, true}, Fall{"\033[A\033", {0, 72, 27}, 0, true},
                      // Alt with a character or a control key gives no command, never the letter.
                      Fall{"\033a", {0, K}}, Fall{"\033x1", {0, K, '1'}}, Fall{"\033\r", {0, K}},
                      Fall{"\033\x7f", {0, K}}, Fall{"\033\x13", {0, K}},
                      Fall{"\033\xc3\xa4", {0, K}}, Fall{S("\033\0"), {0, K}},
                      // ESC ESC is Alt-Esc; a third ESC is an Esc of its own.
                      Fall{"\033\033", {0, K}, 0, true}, Fall{"\033\033x", {0, K, 'x'}},
                      Fall{"\033\033\033", {0, K, 27}, 0, true},
                      // Cut off: one key without a command once the wait runs out.
                      Fall{"\033[", {0, K}, 0, true}, Fall{"\033O", {0, K}, 0, true},
                      Fall{"\033[1;5", {0, K}, 0, true}, Fall{"\033[15", {0, K}, 0, true},
                      Fall{"\033[[", {0, K}, 0, true}, Fall{"\033\033[", {0, K}, 0, true}));

INSTANTIATE_TEST_SUITE_P(
    Utf8, Tabelle,
    ::testing::Values(Fall{"\xc3\xa4", {0x84}}, Fall{"\xc3\xb6", {0x94}}, Fall{"\xc3\xbc", {0x81}},
                      Fall{"\xc3\x9f", {0xE1}}, Fall{"\xc3\x84", {0x8E}}, Fall{"\xc3\xa9", {0x82}},
                      Fall{"\xc2\xbd", {0xAB}}, Fall{"\xe2\x94\x80", {0xC4}},
                      Fall{"\xe2\x96\x88", {0xDB}}, Fall{"\xc2\xa0", {0xFF}},
                      Fall{"a\xc3\xa4"
                           "b",
                           {'a', 0x84, 'b'}},
                      // Characters whose code would be a control code: ↓ is not Ctrl-Y.
                      Fall{"\xe2\x86\x93", {0, K}}, Fall{"\xc2\xa7", {0, K}},
                      Fall{"\xc2\xb6", {0, K}}, Fall{"\xe2\x98\xba", {0, K}},
                      // The house is the character 127 (the byte 127 is Backspace).
                      Fall{"\xe2\x8c\x82", {127}}, Fall{"a\xe2\x8c\x82\x7f", {'a', 127, 8}},
                      // Characters without a form
                      Fall{"\xe2\x82\xac", {0, K}}, Fall{"\xe4\xb8\xad", {0, K}},
                      Fall{"\xf0\x9f\x98\x80", {0, K}}, Fall{"\xc2\x85", {0, K}},
                      // Invalid: keys without a command, never raw bytes
                      Fall{"\xff", {0, K}}, Fall{"\x80", {0, K}},
                      Fall{"\xc3"
                           "a",
                           {0, K, 'a'}},
                      Fall{"\xc0\xaf", {0, K, 0, K}}, Fall{"\xe0\x80\xaf", {0, K, 0, K, 0, K}},
                      Fall{"\xed\xa0\x80", {0, K, 0, K, 0, K}},
                      Fall{"\xf4\x90\x80\x80", {0, K, 0, K, 0, K, 0, K}},
                      Fall{"\xe2\x86", {0, K}, 0, true}, Fall{"\xe2\x86x", {0, K, 'x'}},
                      Fall{"\xe2\x86\033[A", {0, K, 0, 72}}));

// Sequences that are no key, such as strings typed or pasted into the input
// to reach the terminal, give one key without a command and leak nothing.
const std::string LangeParameter = [] {
  std::string s = "\033[";
  for (int i = 0; i < 50; ++i) {
    s += "1;";
  }
  return s + "C";
}();

INSTANTIATE_TEST_SUITE_P(
    Feindlich, Tabelle,
    ::testing::Values(Fall{"\033]0;evil\007", {0, K}},
                      Fall{"\033]0;evil\007"
                           "abc",
                           {0, K, 'a', 'b', 'c'}},
                      Fall{"\033]52;c;ZXZpbA==\033\\", {0, K}}, Fall{"\033P+q544e\033\\", {0, K}},
                      Fall{"\033_x\033\\", {0, K}},
                      Fall{"\033^x\x18"
                           "a",
                           {0, K, 'a'}},
                      Fall{"\033]0;x\033[A", {0, K, 0, 72}}, Fall{"\033]0;abc", {0, K}, 0, true},
                      Fall{"\033]0;abc\033", {0, K}, 0, true},
                      Fall{"\033]" + std::string(1000, 'x') + "\007z", {0, K, 'z'}},
                      Fall{"\033P" + std::string(500, ';') + "\033\\", {0, K}},
                      Fall{"\033\033]0;x\007", {0, K}}, Fall{LangeParameter, {0, K}},
                      Fall{LangeParameter + "x", {0, K, 'x'}},
                      Fall{"\033[" + std::string(1000, '9') + "~", {0, K}},
                      Fall{"\033O" + std::string(100, '5') + "P", {0, K}},
                      Fall{"\033[99999999999999999999~", {0, K}}, Fall{"\033[1;99999C", {0, K}},
                      Fall{"\033[1;1;1;1;1A", {0, K}}, Fall{"\033[1;5;9~", {0, K}},
                      Fall{"\033[27;5;9~", {0, K}}, Fall{"\033[?1;2c", {0, K}},
                      Fall{"\033[<0;1;1M", {0, K}}, Fall{"\033[1 q", {0, K}},
                      Fall{"\033[1 5A", {0, K}}, Fall{"\033[I", {0, K}}, Fall{"\033[99~", {0, K}},
                      Fall{"\033[[Z", {0, K}}, Fall{"\033[[\r", {0, K, 13}}, Fall{"\033Ox", {0, K}},
                      // A byte that cannot stand in a sequence ends it and counts itself.
                      Fall{"\033[1;5\rA", {0, K, 13, 'A'}}, Fall{"\033[\033[A", {0, K, 0, 72}},
                      Fall{"\033O\033OP", {0, K, 0, 59}}, Fall{"\033[201~", {}}));

INSTANTIATE_TEST_SUITE_P(
    Einfuegen, Tabelle,
    ::testing::Values(
        Fall{"\033[200~Hallo\033[201~", {'H', 'a', 'l', 'l', 'o'}},
        Fall{"\033[200~a\r\nb\rc\nd\033[201~", {'a', 0, U, 'b', 0, U, 'c', 0, U, 'd'}},
        Fall{"\033[200~\r\r\n\n\033[201~", {0, U, 0, U, 0, U}},
        // Only a line end inside the paste is one of pasted text.
        Fall{"\r\033[200~\r\033[201~\r", {13, 0, U, 13}},
        Fall{S("\033[200~a\tb\x01\x13\x7f\0\bc\033[201~"), {'a', 'b', 'c'}},
        Fall{"\033[200~a\033[Ab\033]0;x\007c\033OPd\033[200~e\033[201~", {'a', 'b', 'c', 'd', 'e'}},
        Fall{"\033[200~a\033b\033[201~", {'a', 'b'}},
        Fall{"\033[200~\xc3\xa4\xe2\x86\x93\xff\033[201~", {0x84, 0, K, 0, K}},
        Fall{"\033[200~x\033[201~\033[A\x13", {'x', 0, 72}, 1},
        Fall{"\033[200~a\r", {'a', 0, U}, 0, true}));

TEST(TastenDecoder, EscMitPauseUndDanachZeichen) {
  TastenDecoder d;
  TastenDecoder::Ausgabe aus;
  d.Eingeben(reinterpret_cast<const std::uint8_t*>("\033"), 1, aus);
  EXPECT_TRUE(d.Wartet());
  EXPECT_TRUE(aus.Bytes.empty());
  d.Zeitablauf(aus);
  EXPECT_FALSE(d.Wartet());
  d.Eingeben(reinterpret_cast<const std::uint8_t*>("[A"), 2, aus);
  EXPECT_EQ(aus.Bytes, (Bytes{27, '[', 'A'}));
  EXPECT_FALSE(d.Wartet());
}

TEST(TastenDecoder, ZeitablaufOhneWartendeBytesGibtNichts) {
  TastenDecoder d;
  TastenDecoder::Ausgabe aus;
  d.Eingeben(reinterpret_cast<const std::uint8_t*>("\033[A"), 3, aus);
  EXPECT_FALSE(d.Wartet());
  d.Zeitablauf(aus);
  EXPECT_EQ(aus.Bytes, (Bytes{0, 72}));
}

TEST(TastenDecoder, StrgSOhneRollenIstEinZeichen) {
  TastenDecoder d;
  d.StrgSRollt(false);
  TastenDecoder::Ausgabe aus;
  d.Eingeben(reinterpret_cast<const std::uint8_t*>("\x13"), 1, aus);
  EXPECT_EQ(aus.Bytes, (Bytes{19}));
  EXPECT_EQ(aus.Rollenwechsel, 0);
}

// An end of a paste that never comes must not take the keyboard for good:
// a pause with an Esc pending ends the paste.
TEST(TastenDecoder, UnbeendetesEinfuegenEndetMitEsc) {
  TastenDecoder d;
  TastenDecoder::Ausgabe aus;
  const std::string teile[] = {"\033[200~ab", "\033"};
  for (const std::string& s : teile) {
    d.Eingeben(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), aus);
  }
  d.Zeitablauf(aus);
  d.Eingeben(reinterpret_cast<const std::uint8_t*>("\033[A\r"), 4, aus);
  EXPECT_EQ(aus.Bytes, (Bytes{'a', 'b', 27, 0, 72, 13}));
}

// A line end at a pause inside a paste is one line break; the paste goes on.
TEST(TastenDecoder, ZeilenendeVorPauseImEinfuegen) {
  TastenDecoder d;
  TastenDecoder::Ausgabe aus;
  const std::string teile[] = {"\033[200~a\r", "b\033[A\033[201~\033[A"};
  d.Eingeben(reinterpret_cast<const std::uint8_t*>(teile[0].data()), teile[0].size(), aus);
  d.Zeitablauf(aus);
  d.Eingeben(reinterpret_cast<const std::uint8_t*>(teile[1].data()), teile[1].size(), aus);
  EXPECT_EQ(aus.Bytes, (Bytes{'a', 0, U, 'b', 0, 72}));
}

}  // namespace
}  // namespace platform
