/*
 * Exercises the operations on the linked list of text lines: splitting, joining, removing,
 * deleting a range, copying and inserting. The tests are mostly tables of cases: a list is built
 * from strings, one operation runs on it, and Erwarte compares links, memory in use and contents.
 * Pointer comparisons add which nodes have to survive an operation. A loop shares one fixture
 * between its cases, so it frees the text at the end of a pass before Text overwrites the pointer.
 * The last tests expect the process to exit when ZeilenLoeschen gets a range it can't use.
 */
#include "text/listen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hilfe/liste_pruefen.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "platform/speicher.h"
#include "zustand/zustand.h"

namespace text {
namespace {

using editor::EditorZustand;
using testhilfe::ListeBauen;
using testhilfe::ListeGueltig;
using testhilfe::ListenText;
using testhilfe::SpeicherStimmt;
using Zeilen = std::vector<std::string>;

// The round brackets pick the constructor that takes a count and a character; braces would be read
// as a list of characters.
std::string Mal(std::size_t n, char c) {
  return std::string(n, c);
}

// A text in EditorZustand.ErsteZeile and, when a test needs one, a second
// list; after every operation both are checked, and at the end of the test
// they are freed and the memory service is back where it began.
class ListenTest : public ::testing::Test {
 protected:
  // The baseline is taken last, so whatever the window service and the display allocate on
  // starting is already part of it and doesn't look like a leak in TearDown.
  void SetUp() override {
    editor::ZustandVorbelegen();
    platform::FensterdienstStarten();
    platform::DarstellungSetzen(&darstellung_);
    budget_ = platform::SpeicherBudget();
    basis_ = platform::SpeicherBelegt();
  }
  // Looping tests have already freed ErsteZeile when they get here, so the code relies on
  // ListeFreigeben coping with that pointer a second time. The byte count is compared last, once
  // both lists are gone.
  void TearDown() override {
    ListeFreigeben(EditorZustand.ErsteZeile);
    ListeFreigeben(andere_);
    // The budget outlives the fixture, and one test lowers it; without this line the tests after
    // it would run with too little memory.
    platform::SpeicherBudgetSetzen(budget_);
    // The platform was given a pointer to a member of this fixture, which must not stay registered
    // once the fixture is destroyed.
    platform::DarstellungSetzen(nullptr);
    EXPECT_EQ(platform::SpeicherBelegt(), basis_);
  }

  // Overwrites ErsteZeile without freeing the old list. Calling it twice without ListeFreigeben in
  // between leaks the first list, and the byte count no longer matches.
  void Text(const Zeilen& zeilen) { EditorZustand.ErsteZeile = ListeBauen(zeilen); }
  // Counts from 1: for 3 the loop takes two steps. 0 isn't allowed, because the unsigned counter
  // would wrap and the walk run off the list; neither is a number past the last line.
  static TextZeile* Zeile(std::size_t nr) {
    TextZeile* z = EditorZustand.ErsteZeile;
    while (--nr > 0) {
      z = z->Naechste;
    }
    return z;
  }
  // The lists are sound, and the text holds these lines.
  void Erwarte(const Zeilen& zeilen) const {
    EXPECT_TRUE(ListeGueltig(EditorZustand.ErsteZeile));
    EXPECT_TRUE(ListeGueltig(andere_));
    // Both lists are named so that the second one, when a test has it, isn't taken for leaked
    // memory.
    EXPECT_TRUE(SpeicherStimmt(basis_, {EditorZustand.ErsteZeile, andere_}));
    EXPECT_EQ(ListenText(EditorZustand.ErsteZeile), zeilen);
  }
  // Counts from the start of the test, not of the case, so a loop has to remember the value before
  // the call and compare with that.
  int Klingeln() const { return darstellung_.Klingelzahl(); }

  platform::Kopflos darstellung_;
  TextZeile* andere_ = nullptr;
  std::size_t budget_ = 0;
  std::size_t basis_ = 0;
};

struct TeilenFall {
  const char* Name;
  Zeilen Vorher;
  std::size_t Nr;
  // Column, counted from 1, of the first character that moves to the new line: 4 in "abcdef"
  // leaves "abc" and moves "def". 0 acts like 1, and a column past the end moves nothing.
  std::uint16_t Spalte;
  Zeilen Nachher;
};

TEST_F(ListenTest, ZeileTeilen) {
  const std::string lang = Mal(600, 'a') + Mal(400, 'b');
  const TeilenFall faelle[] = {
      {"mitten", {"abcdef"}, 1, 4, {"abc", "def"}},
      {"in Spalte 1", {"abcdef"}, 1, 1, {"", "abcdef"}},
      {"in Spalte 0 wie in Spalte 1", {"abcdef"}, 1, 0, {"", "abcdef"}},
      {"direkt hinter dem Ende", {"abcdef"}, 1, 7, {"abcdef", ""}},
      {"weit hinter dem Ende", {"abcdef"}, 1, 1000, {"abcdef", ""}},
      {"leere Zeile", {""}, 1, 1, {"", ""}},
      {"1000 Zeichen", {lang}, 1, 601, {Mal(600, 'a'), Mal(400, 'b')}},
      {"1000 Zeichen in Spalte 1000", {lang}, 1, 1000, {lang.substr(0, 999), "b"}},
      {"erste von drei", {"xy", "m", "z"}, 1, 2, {"x", "y", "m", "z"}},
      {"mittlere von drei", {"a", "xy", "z"}, 2, 2, {"a", "x", "y", "z"}},
      {"letzte von drei", {"a", "m", "xy"}, 3, 2, {"a", "m", "x", "y"}},
  };
  for (const TeilenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Text(f.Vorher);
    TextZeile* erste = EditorZustand.ErsteZeile;
    TextZeile* z = Zeile(f.Nr);
    ZeileTeilen(z, f.Spalte);
    Erwarte(f.Nachher);
    EXPECT_EQ(EditorZustand.ErsteZeile, erste);
    // The split line keeps its node and the front part of the text; the rest goes into a new node
    // behind it. Pointers to the split line therefore stay usable.
    EXPECT_EQ(Zeile(f.Nr), z);
    ListeFreigeben(EditorZustand.ErsteZeile);
  }
}

struct VerbindenFall {
  const char* Name;
  Zeilen Vorher;
  std::size_t Nr;
  // What VerbindenMoeglich must answer. Where it is false, Nachher repeats Vorher, since a refused
  // join leaves both lines alone.
  bool Moeglich;
  Zeilen Nachher;
};

// The joined line may have 1000 characters, counted after the leading blanks of the second line
// are dropped. So 600 and 400 fit, 600 and 401 don't, a blank before the 400 costs nothing, and
// 1000 blanks can still join a full line.
TEST_F(ListenTest, ZeilenVerbinden) {
  const VerbindenFall faelle[] = {
      {"ohne die Blanks am Anfang der folgenden", {"abc", "  def"}, 1, true, {"abcdef"}},
      {"Blanks am Ende bleiben", {"ab  ", "cd"}, 1, true, {"ab  cd"}},
      {"Einrueckung der ersten bleibt", {"  ab", " cd", "x"}, 1, true, {"  abcd", "x"}},
      {"folgende nur Blanks", {"abc", "   "}, 1, true, {"abc"}},
      {"mit leerer Zeile", {"", "abc"}, 1, true, {"abc"}},
      {"mittendrin", {"a", "b", "c", "d"}, 2, true, {"a", "bc", "d"}},
      {"vorletzte mit letzter", {"a", "b", "c"}, 2, true, {"a", "bc"}},
      {"600 und 400", {Mal(600, 'a'), Mal(400, 'b')}, 1, true, {Mal(600, 'a') + Mal(400, 'b')}},
      {"600 und 401", {Mal(600, 'a'), Mal(401, 'b')}, 1, false, {Mal(600, 'a'), Mal(401, 'b')}},
      {"600 und Blank mit 400",
       {Mal(600, 'a'), " " + Mal(400, 'b')},
       1,
       true,
       {Mal(600, 'a') + Mal(400, 'b')}},
      {"1000 und 1000 Blanks", {Mal(1000, 'a'), Mal(1000, ' ')}, 1, true, {Mal(1000, 'a')}},
      {"1000 und ein Zeichen", {Mal(1000, 'a'), "b"}, 1, false, {Mal(1000, 'a'), "b"}},
  };
  for (const VerbindenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Text(f.Vorher);
    TextZeile* erste = EditorZustand.ErsteZeile;
    const int klingeln = Klingeln();
    EXPECT_EQ(VerbindenMoeglich(Zeile(f.Nr)), f.Moeglich);
    // Called even where the answer was no: a join that would be too long must do nothing, without
    // bell or error number. A missing next line does warn, as the following test shows.
    ZeilenVerbinden(Zeile(f.Nr));
    Erwarte(f.Nachher);
    EXPECT_EQ(EditorZustand.ErsteZeile, erste);
    EXPECT_EQ(Klingeln(), klingeln);
    EXPECT_EQ(EditorZustand.Fehlernummer, 0);
    ListeFreigeben(EditorZustand.ErsteZeile);
  }
}

TEST_F(ListenTest, VerbindenOhneFolgendeZeileWarnt) {
  Text({"a", "b"});
  EXPECT_FALSE(VerbindenMoeglich(nullptr));
  EXPECT_FALSE(VerbindenMoeglich(Zeile(2)));
  ZeilenVerbinden(Zeile(2));
  Erwarte({"a", "b"});
  EXPECT_EQ(EditorZustand.Fehlernummer, 2);
  EXPECT_EQ(Klingeln(), 1);
  // Cleared so that the 2 expected below must come from the second call and can't be left over
  // from the first.
  EditorZustand.Fehlernummer = 0;
  ZeilenVerbinden(nullptr);
  Erwarte({"a", "b"});
  EXPECT_EQ(EditorZustand.Fehlernummer, 2);
  EXPECT_EQ(Klingeln(), 2);
}

struct EntfernenFall {
  const char* Name;
  Zeilen Vorher;
  std::size_t Nr;
  Zeilen Nachher;
  std::size_t NrDanach;  // the line the variable then holds
};

// ZeileEntfernen changes the pointer variable it is given, which afterwards holds the line that
// took the removed one's place. The text never becomes empty: removing the sole line leaves an
// empty one, and removing the last of five leaves an empty fifth line.
TEST_F(ListenTest, ZeileEntfernen) {
  const EntfernenFall faelle[] = {
      {"die einzige", {"a"}, 1, {""}, 1},
      {"die erste", {"a", "b", "c"}, 1, {"b", "c"}, 1},
      {"eine mittlere", {"a", "b", "c"}, 2, {"a", "c"}, 2},
      {"die letzte von fuenf", {"1", "2", "3", "4", "5"}, 5, {"1", "2", "3", "4", ""}, 5},
  };
  for (const EntfernenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Once through AktZeile, once through the link of the line before it.
    for (const bool ueberVorige : {false, true}) {
      // The first line has no line before it, and Zeile(0) would run off the list.
      if (ueberVorige && f.Nr == 1) {
        continue;
      }
      SCOPED_TRACE(ueberVorige ? "ueber Naechste der vorigen" : "ueber AktZeile");
      Text(f.Vorher);
      EditorZustand.AktZeile = Zeile(f.Nr);
      // A reference, not a copy. In the second pass it is the link inside the list itself, so the
      // operation relinks the neighbours and updates its argument in the same place.
      TextZeile*& variable = ueberVorige ? Zeile(f.Nr - 1)->Naechste : EditorZustand.AktZeile;
      ZeileEntfernen(variable);
      Erwarte(f.Nachher);
      EXPECT_EQ(variable, Zeile(f.NrDanach));
      ListeFreigeben(EditorZustand.ErsteZeile);
    }
  }
}

TEST_F(ListenTest, ZeileEntfernenOhneZeile) {
  Text({"a"});
  TextZeile* keine = nullptr;
  ZeileEntfernen(keine);
  EXPECT_EQ(keine, nullptr);
  Erwarte({"a"});
}

struct LoeschenFall {
  const char* Name;
  // Both ends are deleted too: 2 to 4 leaves "1" and "5". The first and last line of the text may
  // not be in the range; the death tests below cover that.
  std::size_t Von, Bis;
  Zeilen Nachher;
};

TEST_F(ListenTest, ZeilenLoeschen) {
  const LoeschenFall faelle[] = {
      {"eine Zeile", 3, 3, {"1", "2", "4", "5"}},
      {"die zweite", 2, 2, {"1", "3", "4", "5"}},
      {"die vorletzte", 4, 4, {"1", "2", "3", "5"}},
      {"alle zwischen erster und letzter", 2, 4, {"1", "5"}},
  };
  for (const LoeschenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Text({"1", "2", "3", "4", "5"});
    ZeilenLoeschen(Zeile(f.Von), Zeile(f.Bis));
    Erwarte(f.Nachher);
    ListeFreigeben(EditorZustand.ErsteZeile);
  }
}

TEST_F(ListenTest, ListeKopieren) {
  Text({"1", "2", "3", "4", "5", "6", "7", "8"});
  andere_ = ListeBauen({"a", "b", "c"});
  TextZeile* sechs = Zeile(6);
  ListeKopieren(Zeile(5), andere_);
  Erwarte({"1", "2", "3", "4", "5", "a", "b", "c", "6", "7", "8"});
  // The old sixth line is still the same node, now ninth because three copies were put in front of
  // it.
  EXPECT_EQ(Zeile(9), sechs);
  EXPECT_EQ(ListenText(andere_), (Zeilen{"a", "b", "c"}));
  ListeKopieren(Zeile(11), andere_);
  Erwarte({"1", "2", "3", "4", "5", "a", "b", "c", "6", "7", "8", "a", "b", "c"});
  ListeKopieren(Zeile(1), nullptr);
  Erwarte({"1", "2", "3", "4", "5", "a", "b", "c", "6", "7", "8", "a", "b", "c"});
  EXPECT_EQ(Klingeln(), 0);
}

TEST_F(ListenTest, ListeKopierenBisDieReserveFehlt) {
  Text({"x", "y"});
  andere_ = ListeBauen({"eins", "zwei", "drei"});
  // Room for the reserve and two copies, less one byte: the third copy
  // finds fewer than 10000 bytes free.
  const std::size_t zwei =
      testhilfe::ListenBytes(andere_) - testhilfe::ListenBytes(andere_->Naechste->Naechste);
  // After two copies 10000 + zwei - 1 - zwei = 9999 bytes are free, one too few for a third.
  // Before the second copy there are still at least 10000, so that one goes through.
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 10000 + zwei - 1);
  // A leftover number, so that the 0 expected below shows the call resetting it.
  EditorZustand.Fehlernummer = 7;
  ListeKopieren(Zeile(1), andere_);
  // Copies made before memory ran short stay in the text, properly linked to the line that
  // follows.
  Erwarte({"x", "eins", "zwei", "y"});
  EXPECT_EQ(EditorZustand.Fehlernummer, 0);
  EXPECT_EQ(Klingeln(), 1);
}

struct EinhaengenFall {
  const char* Name;
  std::size_t Nach;  // 0: in front of the text
  Zeilen Liste;
  Zeilen Nachher;
};

TEST_F(ListenTest, ListeEinhaengen) {
  const EinhaengenFall faelle[] = {
      {"vorn", 0, {"n1", "n2"}, {"n1", "n2", "A", "B"}},
      {"vorn eine Zeile", 0, {"n"}, {"n", "A", "B"}},
      {"hinter der ersten", 1, {"n1", "n2"}, {"A", "n1", "n2", "B"}},
      {"hinter der letzten", 2, {"n1", "n2"}, {"A", "B", "n1", "n2"}},
  };
  for (const EinhaengenFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Text({"A", "B"});
    TextZeile* alteErste = EditorZustand.ErsteZeile;
    // The nodes themselves are linked in, not copied, so they are freed with the text and not
    // separately.
    TextZeile* liste = ListeBauen(f.Liste);
    ListeEinhaengen(f.Nach == 0 ? nullptr : Zeile(f.Nach), liste);
    Erwarte(f.Nachher);
    EXPECT_EQ(EditorZustand.ErsteZeile, f.Nach == 0 ? liste : alteErste);
    ListeFreigeben(EditorZustand.ErsteZeile);
  }
}

using ListenTod = ListenTest;

struct LoeschenTodFall {
  const char* Name;
  std::size_t Von, Bis;  // 0: none
  // A pattern searched for in the error output. The blank before the line break matters: it tells
  // the message for a missing or outermost line from the one for a bis that isn't found behind
  // von.
  const char* Meldung;
};

TEST_F(ListenTod, ZeilenLoeschenMitUnbrauchbarenZeilen) {
  const LoeschenTodFall faelle[] = {
      {"von fehlt", 0, 3, "FEHLER: ZeilenLoeschen \n"},
      {"bis fehlt", 2, 0, "FEHLER: ZeilenLoeschen \n"},
      {"von ist die erste", 1, 3, "FEHLER: ZeilenLoeschen \n"},
      {"bis ist die letzte", 2, 5, "FEHLER: ZeilenLoeschen \n"},
      {"bis vor von", 4, 2, "FEHLER: ZeilenLoeschen\n"},
  };
  for (const LoeschenTodFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Text({"1", "2", "3", "4", "5"});
    TextZeile* von = f.Von == 0 ? nullptr : Zeile(f.Von);
    TextZeile* bis = f.Bis == 0 ? nullptr : Zeile(f.Bis);
    // The call runs in a child process, which is the one that exits. The list in this process
    // stays as it was and still has to be freed.
    EXPECT_EXIT(ZeilenLoeschen(von, bis), ::testing::ExitedWithCode(1), f.Meldung);
    ListeFreigeben(EditorZustand.ErsteZeile);
  }
}

TEST_F(ListenTod, ZeilenLoeschenMitBisInEinerAnderenListe) {
  Text({"1", "2", "3"});
  andere_ = ListeBauen({"a", "b", "c"});
  // The line handed over as bis is the middle one of its list, so it is neither missing nor an end
  // line; the refusal must come from not meeting it behind von.
  EXPECT_EXIT(ZeilenLoeschen(Zeile(2), andere_->Naechste), ::testing::ExitedWithCode(1),
              "FEHLER: ZeilenLoeschen\n");
}

}  // namespace
}  // namespace text
