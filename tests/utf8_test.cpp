#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace platform {
namespace {

// What the reader makes of bytes, fed as every caller feeds it: a byte
// after a fault in the middle of a sequence is given again. Each character
// as U+XXXX, each fault as "!", a sequence cut off at the end as "...".
std::string Gelesen(const std::string& bytes) {
  std::string aus;
  Utf8Leser leser;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool mitten = leser.Mitten();
    switch (leser.Nehmen(static_cast<std::uint8_t>(bytes[i]))) {
      case Utf8Leser::Weiter:
        break;
      case Utf8Leser::Zeichen: {
        char u[16];
        std::snprintf(u, sizeof u, "U+%04X ", static_cast<unsigned>(leser.Wert()));
        aus += u;
        break;
      }
      case Utf8Leser::Fehler:
        aus += "! ";
        if (mitten) {
          --i;
        }
        break;
    }
  }
  return leser.Mitten() ? aus + "..." : aus;
}

struct Fall {
  std::string Bytes;
  std::string Erwartet;
};

TEST(Utf8Leser, FolgenUndFehler) {
  const Fall faelle[] = {
      // The shortest forms, at the edges of each length.
      {"A", "U+0041 "},
      {"\x7F", "U+007F "},
      {"\xC2\x80", "U+0080 "},
      {"\xC3\xA4", "U+00E4 "},
      {"\xDF\xBF", "U+07FF "},
      {"\xE0\xA0\x80", "U+0800 "},
      {"\xE2\x95\x94", "U+2554 "},
      {"\xED\x9F\xBF", "U+D7FF "},
      {"\xEE\x80\x80", "U+E000 "},
      {"\xEF\xBF\xBF", "U+FFFF "},
      {"\xF0\x90\x80\x80", "U+10000 "},
      {"\xF0\x9F\x98\x80", "U+1F600 "},
      {"\xF4\x8F\xBF\xBF", "U+10FFFF "},
      // Overlong forms: the lead byte or the first continuation byte is the fault.
      {"\xC0\x80", "! ! "},
      {"\xC1\xBF", "! ! "},
      {"\xE0\x80\x80", "! ! ! "},
      {"\xE0\x9F\xBF", "! ! ! "},
      {"\xF0\x80\x80\x80", "! ! ! ! "},
      {"\xF0\x8F\xBF\xBF", "! ! ! ! "},
      // Surrogates
      {"\xED\xA0\x80", "! ! ! "},
      {"\xED\xBF\xBF", "! ! ! "},
      // Beyond U+10FFFF
      {"\xF4\x90\x80\x80", "! ! ! ! "},
      {"\xF5\x80\x80\x80", "! ! ! ! "},
      {"\xFF", "! "},
      // A continuation byte where none is due, or none where one is.
      {"\x80", "! "},
      {"a\xBF", "U+0061 ! "},
      {"\xC3\x41", "! U+0041 "},
      {"\xE2\x82\x41", "! U+0041 "},
      {"\xF0\x9F\x98\xC3\xA4", "! U+00E4 "},
      // Cut off by the end of the bytes
      {"\xC3", "..."},
      {"\xE2\x82", "..."},
      {"a\xF0\x9F\x98", "U+0061 ..."},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Gelesen(f.Bytes), f.Erwartet) << testing::PrintToString(f.Bytes);
  }
}

}  // namespace
}  // namespace platform
