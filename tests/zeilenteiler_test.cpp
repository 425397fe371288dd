#include "platform/zeilenteiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

// A string literal with its NULs: S("a\0b") is three bytes.
template <std::size_t N>
std::string S(const char (&s)[N]) {
  return std::string(s, N - 1);
}

const char* Name(Zeilenende e) {
  switch (e) {
    case Zeilenende::CrLf:
      return "[CRLF]";
    case Zeilenende::Lf:
      return "[LF]";
    case Zeilenende::Cr:
      return "[CR]";
    case Zeilenende::StrgZ:
      return "[26]";
    case Zeilenende::Voll:
      return "[voll]";
  }
  return "?";
}

// Splits bytes as a reader does, handed over in pieces of stueck bytes:
// runs of characters through ZeichenUebernehmen (when lauf), the other
// bytes one by one. The lines with how each ended, a NUL as '_', a byte 26
// that ends nothing as '^', the end of the text as [Schluss].
std::string Geteilt(const std::string& bytes, std::size_t raum, bool strgZTrennt,
                    std::size_t stueck, bool lauf) {
  Zeilenteiler t(raum, strgZTrennt);
  std::string aus, zeile(std::min<std::size_t>(raum, 100), '#');
  std::vector<std::size_t> strgZ;  // where in the line a byte 26 stood
  auto text = [&] {
    std::string s = zeile.substr(0, t.Laenge());
    for (auto i = strgZ.rbegin(); i != strgZ.rend(); ++i) {
      s.insert(*i, 1, '^');
    }
    strgZ.clear();
    return s;
  };
  auto beenden = [&] {
    aus += text() + Name(t.Ende());
    t.Weiter();
  };
  for (std::size_t anfang = 0; anfang < bytes.size(); anfang += stueck) {
    const char* p = bytes.data() + anfang;
    const std::size_t n = std::min(stueck, bytes.size() - anfang);
    for (std::size_t i = 0; i < n;) {
      if (lauf && !t.Offen()) {
        const std::size_t k =
            ZeichenUebernehmen(p + i, zeile.data() + t.Laenge(), std::min(n - i, t.Frei()));
        t.Lauf(k);
        i += k;
        if (i == n) {
          break;
        }
      }
      const auto b = static_cast<std::uint8_t>(p[i]);
      switch (t.Nehmen(b)) {
        case Zeilenbyte::Zeichen:
          zeile[t.Laenge() - 1] = static_cast<char>(b);
          break;
        case Zeilenbyte::Nul:
          zeile[t.Laenge() - 1] = '_';
          break;
        case Zeilenbyte::Cr:
          break;  // the line is shown with its kind, which the next byte tells
        case Zeilenbyte::CrLf:
        case Zeilenbyte::Ende:
          beenden();
          break;
        case Zeilenbyte::CrAllein:
        case Zeilenbyte::Voll:
          beenden();
          continue;  // the byte once more
        case Zeilenbyte::StrgZ:
          strgZ.push_back(t.Laenge());
          break;
        case Zeilenbyte::Schluss:
          return aus + "[Schluss]";
      }
      ++i;
    }
  }
  if (t.Abschluss()) {
    beenden();
  }
  return aus + text();
}

struct Fall {
  std::string Bytes;
  std::size_t Raum;
  bool StrgZTrennt;
  std::string Erwartet;
};

void PrintTo(const Fall& f, std::ostream* os) {
  *os << testing::PrintToString(f.Bytes) << " Raum " << f.Raum
      << (f.StrgZTrennt ? " lesend" : " pruefend");
}

class Teilen : public ::testing::TestWithParam<Fall> {};

// Every piece size, down to single bytes, so that a CR LF is cut at each
// read buffer boundary; with and without the runs.
TEST_P(Teilen, InJederStueckelungGleich) {
  const Fall& f = GetParam();
  for (std::size_t stueck = 1; stueck <= f.Bytes.size(); ++stueck) {
    for (const bool lauf : {true, false}) {
      EXPECT_EQ(Geteilt(f.Bytes, f.Raum, f.StrgZTrennt, stueck, lauf), f.Erwartet)
          << "Stuecke von " << stueck << (lauf ? " mit Laeufen" : " byteweise");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zeilenenden, Teilen,
                         ::testing::Values(Fall{"ab\r\ncd", 9, true, "ab[CRLF]cd"},
                                           Fall{"ab\rcd", 9, true, "ab[CR]cd"},
                                           Fall{"ab\ncd", 9, true, "ab[LF]cd"},
                                           Fall{"ab\n\rcd", 9, true, "ab[LF][CR]cd"},
                                           Fall{"ab\r\r\n\n", 9, true, "ab[CR][CRLF][LF]"},
                                           Fall{"ab\r", 9, true, "ab[CR]"},
                                           Fall{"\r\n", 9, true, "[CRLF]"},
                                           Fall{"ab\r\n", 9, true, "ab[CRLF]"}));

INSTANTIATE_TEST_SUITE_P(NulUndStrgZ, Teilen,
                         ::testing::Values(Fall{S("a\0b\0"), 9, true, "a_b_"},
                                           Fall{"\x1A"
                                                "ab",
                                                9, true, "[Schluss]"},
                                           Fall{"ab\x1A"
                                                "cd",
                                                9, true, "ab[26]cd"},
                                           Fall{"ab\x1A\r\ncd", 9, true, "ab[26][CRLF]cd"},
                                           Fall{"ab\n\x1A"
                                                "cd",
                                                9, true, "ab[LF][Schluss]"},
                                           Fall{"ab\r\x1A"
                                                "cd",
                                                9, true, "ab[CR][Schluss]"},
                                           // Other control codes are characters.
                                           Fall{"a\tb\x1B\x7F\x01", 9, true, "a\tb\x1B\x7F\x01"}));

// A full line: a line end directly behind it is its own, anything else
// begins the next line, a byte 26 too.
INSTANTIATE_TEST_SUITE_P(VolleZeilen, Teilen,
                         ::testing::Values(Fall{"abcdefg", 3, true, "abc[voll]def[voll]g"},
                                           Fall{"abc\r\nd", 3, true, "abc[CRLF]d"},
                                           Fall{"abc\rd", 3, true, "abc[CR]d"},
                                           Fall{"abc\nd", 3, true, "abc[LF]d"},
                                           Fall{"abc\x1A\x1A", 3, true, "abc[26][Schluss]"},
                                           Fall{S("abc\0"), 3, true, "abc[voll]_"},
                                           Fall{"0123456789abcdefghij\r\n", 8, true,
                                                "01234567[voll]89abcdef[voll]ghij[CRLF]"}));

// Runs longer than a word, with the byte that stops them at every place.
INSTANTIATE_TEST_SUITE_P(LangeLaeufe, Teilen,
                         ::testing::Values(Fall{"0123456789abcdef\x01\tXYZ\r\n", 40, true,
                                                "0123456789abcdef\x01\tXYZ[CRLF]"},
                                           Fall{S("0123456\0"
                                                  "89abcdefghijk\n"),
                                                40, true, "0123456_89abcdefghijk[LF]"},
                                           Fall{"01234567\x1A"
                                                "9abcdefghij\n",
                                                40, true, "01234567[26]9abcdefghij[LF]"},
                                           Fall{"0123456789a\rbcdefghijklmnopq", 40, true,
                                                "0123456789a[CR]bcdefghijklmnopq"}));

// Examining a file: byte 26 ends nothing, neither the text nor a line.
INSTANTIATE_TEST_SUITE_P(Pruefend, Teilen,
                         ::testing::Values(Fall{"a\x1A"
                                                "b\n",
                                                SIZE_MAX, false, "a^b[LF]"},
                                           Fall{"\x1A\x1A\r\n", SIZE_MAX, false, "^^[CRLF]"},
                                           Fall{S("a\0\r\nb\r"), SIZE_MAX, false,
                                                "a_[CRLF]b[CR]"}));

}  // namespace
}  // namespace platform
