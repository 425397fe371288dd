// The key table and the texts made from it: every line fits where it is
// shown, no key is told twice to one program, and the usage text breaks
// its effects between words.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "editor/tastenliste.h"
#include "platform/fenster.h"

namespace {

using editor::Programm;

TEST(Tastenliste, JedeTasteEinmalJeProgrammUndJederTextDa) {
  for (const Programm p : {editor::Demo, editor::Dateieditor}) {
    std::set<std::string> tasten;
    for (const editor::TastenEintrag& e : editor::Tastenliste()) {
      EXPECT_TRUE(*e.Taste && *e.Wirkung && *e.Key && *e.Effect) << e.Taste;
      if (editor::Bietet(e, p)) {
        EXPECT_TRUE(tasten.insert(e.Taste).second) << e.Taste << " twice for " << int(p);
      }
    }
  }
}

TEST(Tastenliste, HilfetextHoechstens80BreitUndZwischenWoertern) {
  for (const Programm p : {editor::Demo, editor::Dateieditor}) {
    std::istringstream text(editor::TastenHilfetext(p));
    std::string woerter;
    for (std::string z; std::getline(text, z);) {
      EXPECT_LE(editor::Zeichenzahl(z), 80u) << z;
      EXPECT_NE(z.back(), ' ') << z;
      EXPECT_EQ(z.find("   ", 21), std::string::npos) << "a gap inside an effect: " << z;
      woerter += z;
    }
    // Broken or not, the effects' words all come out, in their order.
    std::string alle;
    for (const editor::TastenEintrag& e : editor::Tastenliste()) {
      if (editor::Bietet(e, p)) {
        alle += std::string(e.Wirkung) + " ";
      }
    }
    std::istringstream w(alle);
    for (std::string wort; w >> wort;) {
      const std::size_t stelle = woerter.find(wort);
      ASSERT_NE(stelle, std::string::npos) << wort;
      woerter.erase(0, stelle + wort.size());
    }
  }
}

TEST(Tastenliste, HilfefensterPasstAufDenBildschirm) {
  // The window shows the keys, a blank, a warning, a read-only reason, a
  // blank and "Weiter ..." on the screen less its frame and margins.
  const std::vector<std::string> zeilen = editor::TastenFenster();
  EXPECT_LE(zeilen.size() + 5, static_cast<std::size_t>(platform::StandardHoehe - 4));
  for (const std::string& z : zeilen) {
    EXPECT_LE(editor::Zeichenzahl(z), static_cast<std::size_t>(platform::StandardBreite - 6)) << z;
  }
  EXPECT_EQ(zeilen.front(), "Pfeiltasten  Zeichen, Zeile        Strg-Links/Rechts  Wort");
}

TEST(Tastenliste, ZeichenzahlZaehltUtf8Zeichen) {
  EXPECT_EQ(editor::Zeichenzahl(""), 0u);
  EXPECT_EQ(editor::Zeichenzahl("Rück"), 4u);
  EXPECT_EQ(editor::Zeichenzahl("╔═╗ ⌂"), 5u);
}

}  // namespace
