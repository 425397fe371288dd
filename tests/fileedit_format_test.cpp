/*
 * Feeds the bytes of small files to Pruefung and compares its findings: character set, line end,
 * how the file closes, and the reason if it may only be read. One case table serves two runs, in
 * one piece and byte by byte, so what is carried from piece to piece must lead to the same result.
 * AlsUtf8Gelesen is then tried on line lists, for text that would change its meaning when opened
 * again. The remaining tests cover the conversions between UTF-8 and code page 437 and the
 * cleaning of names for display.
 */
#include "fileedit/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileedit/ausgabe.h"
#include "fileedit/kodierung.h"
#include "hilfe/liste_pruefen.h"
#include "platform/utf8.h"
#include "text/zeile.h"

namespace fileedit {
namespace {

using platform::Utf8Leser;

struct Fall {
  const char* Name;
  std::string Bytes;
  Kodierung Zeichensatz;
  std::string_view Zeilenende;
  bool SchlussZeilenende;
  // Set only for a single Ctrl-Z as the very last byte; with two of them it stays false and the
  // file gets a reason.
  bool SchlussStrgZ;
  std::string NurLesen;  // the start of the reason; empty: writable
};

const Fall Faelle[] = {
    {"leer ist UTF-8", "", Kodierung::Utf8, "\n", false, false, ""},
    {"reines ASCII ist UTF-8", "ab\ncd\n", Kodierung::Utf8, "\n", true, false, ""},
    {"CP437 mit CR LF",
     "Gr\x81\xE1"
     "e\r\nx\r\n",
     Kodierung::Cp437, "\r\n", true, false, ""},
    {"nur CR", "a\rb\r", Kodierung::Utf8, "\r", true, false, ""},
    {"ohne Schlusszeilenende", "a\r\nb", Kodierung::Utf8, "\r\n", false, false, ""},
    {"nur ein Zeilenende", "\n", Kodierung::Utf8, "\n", true, false, ""},
    {"UTF-8 mit Umlauten und Rahmen",
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n",
     Kodierung::Utf8, "\n", true, false, ""},
    {"UTF-8 ohne Zeichen aus Codepage 437", "\xE2\x82\xAC\n", Kodierung::Utf8, "\n", true, false,
     "Zeile 1 hat ein Zeichen außerhalb"},
    {"UTF-8: Smiley waere das Steuerzeichen 1", "a\nb\xE2\x98\xBA\n", Kodierung::Utf8, "\n", true,
     false, "Zeile 2 hat ein Zeichen außerhalb"},
    {"UTF-8: Beta wuerde zu sz", "\xCE\xB2\n", Kodierung::Utf8, "\n", true, false,
     "Zeile 1 hat ein Zeichen außerhalb"},
    {"ungueltiges UTF-8 ist CP437", "\xC3\x28\xE2\x82\xAC", Kodierung::Cp437, "\n", false, false,
     ""},
    {"ueberlanges UTF-8 ist CP437", "\xC0\xAF", Kodierung::Cp437, "\n", false, false, ""},
    {"abgebrochenes UTF-8 am Ende ist CP437", "\xC3\xA4\xC3", Kodierung::Cp437, "\n", false, false,
     ""},
    {"Strg-Z am Ende", "a\r\n\x1a", Kodierung::Utf8, "\r\n", true, true, ""},
    {"Strg-Z direkt hinter der letzten Zeile", "a\x1a", Kodierung::Utf8, "\n", false, true, ""},
    {"nur Strg-Z", "\x1a", Kodierung::Utf8, "\n", false, true, ""},
    {"Strg-Z mitten im Text",
     "a\n\x1a"
     "b\n",
     Kodierung::Utf8, "\n", true, false, "Zeile 2 hat ein Strg-Z"},
    {"zwei Strg-Z am Ende", "a\n\x1a\x1a", Kodierung::Utf8, "\n", false, false,
     "Zeile 2 hat ein Strg-Z"},
    {"NUL", std::string("ab\n\0c\n", 6), Kodierung::Utf8, "\n", true, false,
     "Zeile 2 hat ein NUL-Byte"},
    {"CR LF, dann LF", "a\r\nb\nc\r\n", Kodierung::Utf8, "\r\n", true, false,
     "Zeile 2 endet mit LF, die Zeilen davor mit CR LF"},
    {"LF, dann CR", "a\nb\rc", Kodierung::Utf8, "\n", false, false,
     "Zeile 2 endet mit CR, die Zeilen davor mit LF"},
    {"CR am Ende einer CR-LF-Datei", "a\r\nb\r", Kodierung::Utf8, "\r\n", true, false,
     "Zeile 2 endet mit CR"},
    {"LF CR sind zwei Zeilenenden", "a\n\rb", Kodierung::Utf8, "\n", false, false,
     "Zeile 2 endet mit CR"},
    {"1000 Zeichen", std::string(1000, 'x') + "\n", Kodierung::Utf8, "\n", true, false, ""},
    {"1001 Zeichen", "a\n" + std::string(1001, 'x') + "\n", Kodierung::Utf8, "\n", true, false,
     "Zeile 2 ist länger als 1000 Zeichen"},
    // 1000 umlauts are 2000 bytes of UTF-8 but 1000 characters.
    {"1000 UTF-8-Zeichen",
     [] {
       std::string s;
       for (int i = 0; i < 1000; ++i) {
         s += "\xC3\xA4";
       }
       return s;
     }(),
     Kodierung::Utf8, "\n", false, false, ""},
    {"1001 UTF-8-Zeichen", "\xC3\xA4" + std::string(1000, 'x'), Kodierung::Utf8, "\n", false, false,
     "Zeile 1 ist länger als 1000 Zeichen"},
    {"1001 CP437-Bytes", "\x84" + std::string(1000, 'x'), Kodierung::Cp437, "\n", false, false,
     "Zeile 1 ist länger als 1000 Zeichen"},
};

void Pruefen(const Fall& f, const Befund& b) {
  SCOPED_TRACE(f.Name);
  // Worked out from the bytes, not listed in the table. Without the cast, bytes from 0x80 on would
  // be negative where char is signed and never be found.
  const bool ascii = std::none_of(f.Bytes.begin(), f.Bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  EXPECT_EQ(b.Ascii, ascii);
  EXPECT_EQ(b.Form.Zeichensatz, f.Zeichensatz);
  EXPECT_EQ(b.Form.Zeilenende, f.Zeilenende);
  EXPECT_EQ(b.Form.SchlussZeilenende, f.SchlussZeilenende);
  EXPECT_EQ(b.Form.SchlussStrgZ, f.SchlussStrgZ);
  // An empty start would match any reason, so a writable file needs the full comparison.
  if (f.NurLesen.empty()) {
    EXPECT_EQ(b.NurLesen, "");
  } else {
    EXPECT_EQ(b.NurLesen.substr(0, f.NurLesen.size()), f.NurLesen) << b.NurLesen;
  }
}

TEST(Pruefung, BefundJeDatei) {
  for (const Fall& f : Faelle) {
    // A new object for each file, as Lesen adds to what it has seen. Only Abschluss can judge the
    // end, such as a last CR or a UTF-8 sequence cut off.
    Pruefung p;
    p.Lesen(f.Bytes.data(), f.Bytes.size());
    Pruefen(f, p.Abschluss());
  }
}

// Pieces of one byte split every CR LF and every UTF-8 sequence.
TEST(Pruefung, StueckeEinzelnerBytesGebenDenselbenBefund) {
  for (const Fall& f : Faelle) {
    Pruefung p;
    for (const char c : f.Bytes) {
      p.Lesen(&c, 1);
    }
    Pruefen(f, p.Abschluss());
  }
}

// Code page 437 lines whose bytes, written as they are, would open as
// UTF-8 beyond ASCII: another text.
TEST(Ausgabe, AlsUtf8GelesenNurWoDieBytesGueltigesUtf8Waeren) {
  struct Fall {
    const char* Name;
    std::vector<std::string> Zeilen;
    Kodierung Zeichensatz;
    bool Gelesen;
  };
  // A line end between C3 and BC breaks the sequence, and one lone byte makes the whole text
  // invalid UTF-8. Pure ASCII reads the same either way, hence false.
  const Fall faelle[] = {
      {"Umlaut in Codepage 437", {"Gr\x81\xE1"}, Kodierung::Cp437, false},
      {"nur ASCII", {"abc", "", "d"}, Kodierung::Cp437, false},
      {"Gamma e-Akut Viertel als Euro", {"a", "\xE2\x82\xAC"}, Kodierung::Cp437, true},
      {"Folge ueber das Zeilenende", {"\xC3", "\xBC"}, Kodierung::Cp437, false},
      {"gueltig, dann ein Byte allein", {"\xC3\xBC", "\x81"}, Kodierung::Cp437, false},
      {"abgebrochen am Ende", {"\xC3\xBC\xC3"}, Kodierung::Cp437, false},
      {"UTF-8-Datei", {"\xE2\x82\xAC"}, Kodierung::Utf8, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    text::TextZeile* text = testhilfe::ListeBauen(f.Zeilen);
    Format form;
    form.Zeichensatz = f.Zeichensatz;
    // No line end behind the last line, so the case cut off at the end really ends in the lone
    // lead byte.
    form.SchlussZeilenende = false;
    // EXPECT, not ASSERT, since the list has to be freed below even after a failure.
    EXPECT_EQ(AlsUtf8Gelesen(text, form), f.Gelesen);
    text::ListeFreigeben(text);
  }
}

TEST(Kodierung, JedesByteAb128HatSeinUtf8UndZurueck) {
  // unsigned, since a std::uint8_t is always below 256 and the loop would not end.
  for (unsigned b = 0; b < 256; ++b) {
    const Utf8Form& f = Utf8Von(static_cast<std::uint8_t>(b));
    const std::string u(f.Bytes, f.Laenge);
    Utf8Leser leser;
    Utf8Leser::Ergebnis e = Utf8Leser::Weiter;
    for (const char c : u) {
      e = leser.Nehmen(static_cast<std::uint8_t>(c));
    }
    ASSERT_EQ(e, Utf8Leser::Zeichen) << b;
    // Below 128 the form is the byte itself, control bytes too, not the picture code page 437 has
    // for them.
    if (b < 128) {
      EXPECT_EQ(u, std::string(1, static_cast<char>(b)));
    } else {
      EXPECT_GE(u.size(), 2u) << b;
      EXPECT_EQ(Cp437Von(leser.Wert()), b) << b;
    }
  }
}

TEST(Kodierung, Utf8LeserWeistFalscheFolgenAb) {
  // In turn: a continuation byte alone, 0x7F in two bytes, U+07FF in three, the surrogate U+D800,
  // U+110000 beyond the last code point, a byte that never leads, and a lead byte followed by the
  // letter A.
  const std::string falsch[] = {
      "\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5", "\xC3\x41"};
  for (const std::string& f : falsch) {
    Utf8Leser leser;
    Utf8Leser::Ergebnis e = Utf8Leser::Weiter;
    // Stops at the first verdict; the result of a further byte would overwrite it.
    for (std::size_t i = 0; i < f.size() && e == Utf8Leser::Weiter; ++i) {
      e = leser.Nehmen(static_cast<std::uint8_t>(f[i]));
    }
    EXPECT_EQ(e, Utf8Leser::Fehler) << testing::PrintToString(f);
  }
  Utf8Leser leser;
  for (const char c : std::string("\xF0\x9F\x98")) {
    EXPECT_EQ(leser.Nehmen(static_cast<std::uint8_t>(c)), Utf8Leser::Weiter);
  }
  EXPECT_EQ(leser.Nehmen(0x80), Utf8Leser::Zeichen);
  EXPECT_EQ(leser.Wert(), U'\U0001F600');
}

TEST(Kodierung, ProgrammtexteInCodepage437) {
  EXPECT_EQ(Cp437Text("Änderungen über ╔═╗"),
            "\x8Enderungen \x81"
            "ber \xC9\xCD\xBB");
  EXPECT_EQ(Cp437Text("€ und \xFF und \xC3"), "? und ? und ?");
  // The broken sequence costs one '?', and the bracket behind it is read again as a character of
  // its own, not swallowed.
  EXPECT_EQ(Cp437Text("\xC3(a"), "?(a");
}

// A name for stderr: what could reach the terminal as a control code, in
// any form, becomes '?'; the rest stays as it is.
TEST(Kodierung, SichtbareNamen) {
  const std::pair<std::string, std::string> faelle[] = {
      {"Grüße ╔═╗.txt", "Grüße ╔═╗.txt"},
      {"a\x1B[2Jb", "a?[2Jb"},
      {"zei\nle\r\t", "zei?le??"},
      {"ende\x7F", "ende?"},
      {"\xC2\x9B[31m", "?[31m"},            // CSI as UTF-8
      {"\xC2\x85x\xC2\xA0", "?x\xC2\xA0"},  // NEL; a no-break space stays
      {"\x9B[31m", "?[31m"},                // CSI as a lone byte
      {"\xFF\xC3)", "\?\?)"},
      {"ab\xE2\x82", "ab?"},  // cut off at the end
  };
  for (const auto& [name, erwartet] : faelle) {
    EXPECT_EQ(Sichtbar(name), erwartet) << testing::PrintToString(name);
  }
}

}  // namespace
}  // namespace fileedit
