/*
 * Tests the doubly linked list of text lines and the moves of the current line, whose position and
 * edit buffer live in the global EditorZustand. The fixture notes the memory in use before each
 * test, and at the end frees its list and expects the same figure, so a record or text block left
 * behind fails the test. Changes to the list are checked for links, text and memory together. The
 * moves come in two kinds, with and without saving and loading the buffer, and the last tests
 * expect the program to exit with an error.
 */
#include "text/zeile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hilfe/liste_pruefen.h"
#include "platform/fenster.h"
#include "platform/speicher.h"
#include "zustand/zustand.h"

namespace text {
namespace {

using editor::EditorZustand;
using testhilfe::ListeBauen;
using testhilfe::ListeGueltig;
using testhilfe::ListenText;
using testhilfe::SpeicherStimmt;

// A line costs this much plus its text and the NUL: "abc" takes Satz + 4 bytes.
constexpr std::size_t Satz = sizeof(TextZeile);

// A fresh editor state, and every line a test makes freed again at its end.
class ZeilenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor::ZustandVorbelegen();
    platform::FensterdienstStarten();
    // Read only after both start calls, so that memory they may take counts as part of the
    // baseline and not as a leak of the test.
    budget_ = platform::SpeicherBudget();
    basis_ = platform::SpeicherBelegt();
  }
  void TearDown() override {
    // Only lines reachable from text_ are freed here; a test that makes or unlinks others must
    // free them itself. The budget is put back because some tests lower it for the whole process.
    ListeFreigeben(text_);
    platform::SpeicherBudgetSetzen(budget_);
    EXPECT_EQ(platform::SpeicherBelegt(), basis_);
  }

  // The text of these lines, the current line being line nr in row bild.
  void Text(const std::vector<std::string>& zeilen, std::uint32_t nr = 1, std::uint16_t bild = 1) {
    // Must come before Zeile(nr), which walks from text_. A second call in one test would lose the
    // first list, as nothing frees it here.
    text_ = ListeBauen(zeilen);
    EditorZustand.ErsteZeile = text_;
    EditorZustand.AktZeile = Zeile(nr);
    EditorZustand.ZeilenNr = nr;
    EditorZustand.BildZeile = bild;
    // The window has five rows; the movement cases count on this as the last row.
    EditorZustand.Hoehe = 5;
  }
  // Counts from 1 and does not check for the end of the list, so nr must lie between 1 and the
  // number of lines. With 0 the unsigned counter would wrap around and the walk would leave the
  // list.
  TextZeile* Zeile(std::uint32_t nr) const {
    TextZeile* z = text_;
    while (--nr > 0) {
      z = z->Naechste;
    }
    return z;
  }
  ::testing::AssertionResult Gueltig() const {
    // The links are checked first, and the memory only if they hold. The memory check is given
    // text_ alone, so it fits only while the test holds no other lines.
    const ::testing::AssertionResult liste = ListeGueltig(text_);
    return liste ? SpeicherStimmt(basis_, {text_}) : liste;
  }
  void Lage(const TextZeile* akt, std::uint32_t nr, std::uint16_t bild) const {
    EXPECT_EQ(EditorZustand.AktZeile, akt);
    EXPECT_EQ(EditorZustand.ZeilenNr, nr);
    EXPECT_EQ(EditorZustand.BildZeile, bild);
  }

  TextZeile* text_ = nullptr;
  std::size_t budget_ = 0;
  std::size_t basis_ = 0;
};

struct AnlegenFall {
  const char* Name;
  std::string Eingabe;  // the array handed over, its NUL included
  std::string Text;     // the line's text afterwards
};

TEST_F(ZeilenTest, AnlegenNimmtDieZeichenVorDemNulHoechstens1000) {
  // The second case gives its length, 8, because the string would otherwise end at the inner NUL.
  // In the last case the 1000 b's are kept and the c is dropped.
  const AnlegenFall faelle[] = {
      {"leer", std::string(1, '\0'), ""},
      {"kurz", std::string("abc\0xyz", 8), "abc"},
      {"cp437 und Steuerzeichen", "\x84\x94\x81\xE1\t\x01\x7F\xFF",
       "\x84\x94\x81\xE1\t\x01\x7F\xFF"},
      {"genau 1000", std::string(1000, 'a'), std::string(1000, 'a')},
      {"1001 ohne NUL an 1000", std::string(1000, 'b') + "c", std::string(1000, 'b')},
  };
  for (const AnlegenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<char> eingabe(f.Eingabe.begin(), f.Eingabe.end());
    // Ends the input for the cases that bring no NUL of their own.
    eingabe.push_back('\0');
    const std::size_t vorher = platform::SpeicherBelegt();
    TextZeile* z = nullptr;
    ZeileAnlegen(z, eingabe.data());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Naechste, nullptr);
    EXPECT_EQ(z->Vorige, nullptr);
    EXPECT_EQ(ListenText(z), std::vector<std::string>{f.Text});
    EXPECT_EQ(platform::SpeicherBelegt() - vorher, Satz + f.Text.size() + 1);
    EXPECT_TRUE(ListeGueltig(z));
    // A new line stands alone: making it must not enter it in the editor state, which is still
    // empty as no text was set up.
    EXPECT_EQ(EditorZustand.ErsteZeile, nullptr);
    EXPECT_EQ(EditorZustand.AktZeile, nullptr);
    ListeFreigeben(z);
    EXPECT_EQ(z, nullptr);
    EXPECT_EQ(platform::SpeicherBelegt(), vorher);
  }
}

TEST_F(ZeilenTest, Verketten) {
  Text({"a", "b"});
  TextZeile* a = Zeile(1);
  TextZeile* b = Zeile(2);
  Verketten(nullptr, nullptr);
  Verketten(nullptr, b);
  // A null left side only cuts the back link of b. Until the next call a still points to b, so the
  // list is linked one way.
  EXPECT_EQ(b->Vorige, nullptr);
  EXPECT_EQ(a->Naechste, b);
  Verketten(a, nullptr);
  EXPECT_EQ(a->Naechste, nullptr);
  // Two lists of one line each now; linked again they are one.
  EXPECT_TRUE(ListeGueltig(a));
  EXPECT_TRUE(ListeGueltig(b));
  Verketten(a, b);
  EXPECT_TRUE(Gueltig());
  EXPECT_EQ(ListenText(text_), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ZeilenTest, AnhaengenHinterDerLetztenUndMittendrin) {
  Text({"a", "c"});
  ZeileAnhaengen(Zeile(2), "d");
  EXPECT_TRUE(Gueltig());
  EXPECT_EQ(Zeile(3)->Naechste, nullptr);
  ZeileAnhaengen(Zeile(1), "b");
  EXPECT_TRUE(Gueltig());
  EXPECT_EQ(ListenText(text_), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Zeile(3)->Vorige, Zeile(2));
  EXPECT_EQ(EditorZustand.ErsteZeile, text_);
}

TEST_F(ZeilenTest, SpeichernErsetztDenTextBlockGenau) {
  // The block shrinks from 1000 characters to none, grows to three and is replaced by one of equal
  // size. Checking the memory after each step shows whether the old block was given back.
  const std::string faelle[] = {std::string(1000, 'x'), "", "abc", "abc"};
  Text({"vorher", "danach"});
  for (const std::string& s : faelle) {
    SCOPED_TRACE(s.size());
    TextZeile* z = Zeile(1);
    Speichern(z, s.c_str());
    EXPECT_EQ(z->Laenge, s.size());
    EXPECT_EQ(std::string(z->Text), s);
    EXPECT_EQ(z->Naechste, Zeile(2));
    EXPECT_TRUE(Gueltig());
  }
}

TEST_F(ZeilenTest, PufferHinUndZurueck) {
  Text({"kurz", "zweite"}, 2, 2);
  // The filler shows how far a copy writes: "kurz" and its NUL take places 0 to 4, so place 5 must
  // still be '#'.
  std::memset(EditorZustand.Puffer, '#', sizeof EditorZustand.Puffer);
  ZeileInPuffer(Zeile(1));
  EXPECT_STREQ(EditorZustand.Puffer, "kurz");
  EXPECT_EQ(EditorZustand.Puffer[5], '#');  // the rest stays as it was

  ZeileHolen();
  EXPECT_STREQ(EditorZustand.Puffer, "zweite");
  std::strcpy(EditorZustand.Puffer, "neu");
  ZeileSichern();
  EXPECT_EQ(ListenText(text_), (std::vector<std::string>{"kurz", "neu"}));
  EXPECT_TRUE(Gueltig());
}

TEST_F(ZeilenTest, ObersteZeile) {
  Text({"1", "2", "3", "4", "5"}, 5, 3);
  // The top line lies BildZeile - 1 lines above the current one: 5 - (3 - 1) = 3.
  EXPECT_EQ(ObersteZeile(), Zeile(3));
  EditorZustand.BildZeile = 5;
  EXPECT_EQ(ObersteZeile(), Zeile(1));
  EditorZustand.BildZeile = 1;
  EXPECT_EQ(ObersteZeile(), Zeile(5));
}

struct BewegungsFall {
  const char* Name;
  bool Vorwaerts;
  std::uint32_t Nr;
  std::uint16_t Bild;
  std::uint32_t NrDanach;
  std::uint16_t BildDanach;
};

TEST_F(ZeilenTest, VorigeUndNaechsteZeile) {
  const BewegungsFall faelle[] = {
      {"hoch", false, 3, 3, 2, 2},
      {"hoch in Reihe 1 bleibt in Reihe 1", false, 3, 1, 2, 1},
      {"hoch auf der ersten Zeile", false, 1, 1, 1, 1},
      {"runter", true, 2, 2, 3, 3},
      {"runter in der letzten Reihe bleibt dort", true, 5, 5, 6, 5},
      {"runter auf der letzten Zeile", true, 7, 4, 7, 4},
  };
  Text({"1", "2", "3", "4", "5", "6", "7"});
  for (const BewegungsFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    EditorZustand.AktZeile = Zeile(f.Nr);
    EditorZustand.ZeilenNr = f.Nr;
    EditorZustand.BildZeile = f.Bild;
    // Marks that must survive: these two moves leave buffer and column alone, so saving the buffer
    // first is up to the caller.
    std::strcpy(EditorZustand.Puffer, "unberuehrt");
    EditorZustand.Spalte = 9;
    f.Vorwaerts ? NaechsteZeile() : VorigeZeile();
    Lage(Zeile(f.NrDanach), f.NrDanach, f.BildDanach);
    EXPECT_STREQ(EditorZustand.Puffer, "unberuehrt");
    EXPECT_EQ(EditorZustand.Spalte, 9);
  }
  EXPECT_TRUE(Gueltig());
}

TEST_F(ZeilenTest, ZurNaechstenZeileSichertUndHolt) {
  Text({"a", "b"}, 1, 1);
  ZeileHolen();
  std::strcpy(EditorZustand.Puffer, "A");
  ZurNaechstenZeile();
  Lage(Zeile(2), 2, 2);
  EXPECT_STREQ(EditorZustand.Puffer, "b");
  // On the last line the buffer goes back into it and is read again.
  std::strcpy(EditorZustand.Puffer, "B");
  ZurNaechstenZeile();
  Lage(Zeile(2), 2, 2);
  EXPECT_STREQ(EditorZustand.Puffer, "B");
  EXPECT_EQ(ListenText(text_), (std::vector<std::string>{"A", "B"}));
  std::strcpy(EditorZustand.Puffer, "BB");
  ZurVorigenZeile();
  Lage(Zeile(1), 1, 1);
  EXPECT_STREQ(EditorZustand.Puffer, "A");
  ZurVorigenZeile();
  Lage(Zeile(1), 1, 1);
  EXPECT_EQ(ListenText(text_), (std::vector<std::string>{"A", "BB"}));
  EXPECT_TRUE(Gueltig());
}

TEST_F(ZeilenTest, FreigebenGibtSatzUndTextBlockZurueck) {
  Text({"eins", "zwei", "drei"});
  TextZeile* zwei = Zeile(2);
  // The neighbours are joined first, since ZeileFreigeben gets only the line itself and its links
  // are gone afterwards.
  Verketten(Zeile(1), Zeile(3));
  ZeileFreigeben(zwei);
  EXPECT_TRUE(Gueltig());
  TextZeile* keine = nullptr;
  ListeFreigeben(keine);
  EXPECT_EQ(keine, nullptr);
  EXPECT_TRUE(Gueltig());
}

TEST_F(ZeilenTest, ReserveVon10000ReichtFuerEineVolleZeile) {
  Text({"a"});
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 10000);
  // A request for exactly what is left is still granted. The full line then takes Satz + 1001
  // bytes, so the same request must fail.
  ASSERT_TRUE(platform::Verfuegbar(10000));
  ZeileAnhaengen(Zeile(1), std::string(1000, 'z').c_str());
  EXPECT_TRUE(Gueltig());
  EXPECT_FALSE(platform::Verfuegbar(10000));
}

using ZeilenTod = ZeilenTest;

TEST_F(ZeilenTod, SpeichernOhneZeile) {
  // EXPECT_EXIT runs the call in a child process, so the exit does not touch the list or the
  // memory count that the teardown checks here.
  EXPECT_EXIT(Speichern(nullptr, "x"), ::testing::ExitedWithCode(1), "FEHLER: Speichern");
}

TEST_F(ZeilenTod, ObersteZeileMitZuWenigZeilenDarueber) {
  Text({"1", "2", "3"}, 2, 3);
  EXPECT_EXIT(ObersteZeile(), ::testing::ExitedWithCode(1), "FEHLER: top");
}

TEST_F(ZeilenTod, ZeileOhneSpeicher) {
  // Room for the record and three bytes: "ab" with its NUL. Freeing it restores that room, so
  // "abc" fails for a single byte.
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + Satz + 3);
  TextZeile* z = nullptr;
  ZeileAnlegen(z, "ab");  // fits exactly
  ListeFreigeben(z);
  EXPECT_EXIT(ZeileAnlegen(z, "abc"), ::testing::ExitedWithCode(1), "Speicher ersch");
}

}  // namespace
}  // namespace text
