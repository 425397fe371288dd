/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions. The directions
 * are run against each other over the byte range, and the UTF-8 output against an encoder written
 * here. Fixed pairs tie the table to known glyphs, since a round trip alone would still pass with
 * two entries swapped. Of the two ways back, UnicodeZuCp437 also takes look-alikes and answers -1
 * for a refusal, while GlyphZuCp437 takes exact glyphs only and answers 0.
 */
#include "platform/zeichensatz.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

TEST(Zeichensatz, JedesZeichenAusserNulKommtZurueck) {
  // Byte 0 is left out because it shows as a blank, and a blank comes back as 32.
  for (unsigned c = 1; c < 256; ++c) {
    EXPECT_EQ(UnicodeZuCp437(Cp437ZuUnicode(static_cast<std::uint8_t>(c))), static_cast<int>(c))
        << "code " << c;
  }
  EXPECT_EQ(Cp437ZuUnicode(0), U' ');
  EXPECT_EQ(UnicodeZuCp437(U' '), 32);
}

TEST(Zeichensatz, KeinCodeWirdZumSteuerzeichen) {
  std::set<char32_t> glyphen;
  for (unsigned c = 0; c < 256; ++c) {
    const char32_t u = Cp437ZuUnicode(static_cast<std::uint8_t>(c));
    EXPECT_GE(u, 0x20u) << "code " << c;
    // DEL and the C1 controls; byte 127 passes because its glyph is U+2302.
    EXPECT_FALSE(u >= 0x7F && u < 0xA0) << "code " << c;
    glyphen.insert(u);
  }
  EXPECT_EQ(glyphen.size(), 255u);  // only NUL and the blank share a glyph
}

// UTF-8 of a code point, written out here to check the output against.
std::string Utf8(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    // Three bytes reach U+FFFF, enough for code page 437. U+2554 gives E2 95 94.
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

TEST(Zeichensatz, DieAusgabeIstDasUtf8DerGlyphe) {
  for (unsigned c = 0; c < 256; ++c) {
    // Text already there shows that the bytes are appended and nothing is overwritten.
    std::string aus = "vorher";
    Cp437AlsUtf8(static_cast<std::uint8_t>(c), aus);
    EXPECT_EQ(aus, "vorher" + Utf8(Cp437ZuUnicode(static_cast<std::uint8_t>(c)))) << "code " << c;
  }
}

struct Glyphe {
  std::uint8_t Code;
  char32_t Unicode;
};

// GoogleTest finds this by the argument's namespace. The cast prints the code as a number, not a
// character: byte 0x81 reads "129 U+fc".
void PrintTo(const Glyphe& g, std::ostream* os) {
  *os << static_cast<unsigned>(g.Code) << " U+" << std::hex
      << static_cast<std::uint32_t>(g.Unicode);
}

class BekannteGlyphen : public ::testing::TestWithParam<Glyphe> {};

TEST_P(BekannteGlyphen, Stimmen) {
  EXPECT_EQ(Cp437ZuUnicode(GetParam().Code), GetParam().Unicode);
  EXPECT_EQ(UnicodeZuCp437(GetParam().Unicode), GetParam().Code);
}

// Each pair must hold both ways, so a look-alike cannot stand here: 0xE1 gives U+00DF, never
// U+03B2.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, BekannteGlyphen,
    ::testing::Values(Glyphe{1, U'\u263A'}, Glyphe{2, U'\u263B'}, Glyphe{3, U'\u2665'},
                      Glyphe{7, U'\u2022'}, Glyphe{8, U'\u25D8'}, Glyphe{10, U'\u25D9'},
                      Glyphe{13, U'\u266A'}, Glyphe{16, U'\u25BA'}, Glyphe{20, U'\u00B6'},
                      Glyphe{27, U'\u2190'}, Glyphe{31, U'\u25BC'}, Glyphe{'A', U'A'},
                      Glyphe{'~', U'~'}, Glyphe{127, U'\u2302'}, Glyphe{0x81, U'\u00FC'},
                      Glyphe{0x84, U'\u00E4'}, Glyphe{0x8E, U'\u00C4'}, Glyphe{0x94, U'\u00F6'},
                      Glyphe{0x99, U'\u00D6'}, Glyphe{0x9A, U'\u00DC'}, Glyphe{0xE1, U'\u00DF'},
                      Glyphe{0x9E, U'\u20A7'}, Glyphe{0xB0, U'\u2591'}, Glyphe{0xB3, U'\u2502'},
                      Glyphe{0xBA, U'\u2551'}, Glyphe{0xBB, U'\u2557'}, Glyphe{0xBC, U'\u255D'},
                      Glyphe{0xBF, U'\u2510'}, Glyphe{0xC0, U'\u2514'}, Glyphe{0xC4, U'\u2500'},
                      Glyphe{0xC8, U'\u255A'}, Glyphe{0xC9, U'\u2554'}, Glyphe{0xCD, U'\u2550'},
                      Glyphe{0xD9, U'\u2518'}, Glyphe{0xDA, U'\u250C'}, Glyphe{0xDB, U'\u2588'},
                      Glyphe{0xE6, U'\u00B5'}, Glyphe{0xF9, U'\u2219'}, Glyphe{0xFA, U'\u00B7'},
                      Glyphe{0xFE, U'\u25A0'}, Glyphe{0xFF, U'\u00A0'}));

TEST(Zeichensatz, ZeichenOhneFormWerdenAbgelehnt) {
  // Control characters are refused although bytes 1 to 31 have glyphs: byte 1 is reached through
  // U+263A, not U+0001. The last value lies just past the end of Unicode.
  for (const char32_t u : {U'\0', U'\x01', U'\n', U'\x1B', U'\x7F', U'\x80', U'\x9F', U'\u00C0',
                           U'\u20AC', U'\u4E2D', U'\U0001F600', U'\uFFFD', char32_t{0x110000}}) {
    EXPECT_EQ(UnicodeZuCp437(u), -1) << std::hex << static_cast<unsigned>(u);
  }
}

TEST(Zeichensatz, GleichAussehendeZeichenWerdenAngenommen) {
  EXPECT_EQ(UnicodeZuCp437(U'\u03B2'), 0xE1);  // beta for sharp s
  EXPECT_EQ(UnicodeZuCp437(U'\u03BC'), 0xE6);  // mu for micro
  EXPECT_EQ(UnicodeZuCp437(U'\u2126'), 0xEA);  // ohm for omega
  EXPECT_EQ(UnicodeZuCp437(U'\u2211'), 0xE4);  // sum for sigma
}

// The exact inverse of the table, which a file's characters go through:
// only a character that is a byte's glyph, no look-alike, no NUL.
TEST(Zeichensatz, GlyphZuCp437IstDieUmkehrungDerTabelle) {
  for (unsigned c = 1; c < 256; ++c) {
    EXPECT_EQ(GlyphZuCp437(Cp437ZuUnicode(static_cast<std::uint8_t>(c))), c) << "code " << c;
  }
  // Includes the four look-alikes that UnicodeZuCp437 accepts above.
  for (const char32_t u : {U'\0', U'\n', U'\x1A', U'\x7F', U'\u03B2', U'\u03BC', U'\u2126',
                           U'\u2211', U'\u20AC', U'\u2667', U'\U0001F600', char32_t{0x110000}}) {
    EXPECT_EQ(GlyphZuCp437(u), 0) << std::hex << static_cast<std::uint32_t>(u);
  }
  // Bytes 0 and 32 both show a blank; the answer must be 32, as 0 means no byte.
  EXPECT_EQ(GlyphZuCp437(U' '), 32);
}

}  // namespace
}  // namespace platform
