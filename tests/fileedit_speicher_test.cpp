// kavor-edit with little memory left: a block copy or insertion, or a
// reformatting, that does not fit is not carried out at all, and the status
// row says why.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "fileedit_lauf.h"
#include "hilfe/ordner.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Oben;
using testhilfe::Schnappschuss;

// Nine lines "1111...", "2222...", ... of 900 characters, and "ziel".
std::vector<std::string> NeunUndZiel() {
  std::vector<std::string> t;
  for (char c = '1'; c <= '9'; ++c) {
    t.emplace_back(900, c);
  }
  t.emplace_back("ziel");
  return t;
}

struct Mangelfall {
  const char* Name;
  std::vector<std::string> Text;
  std::size_t Frei;    // bytes left in the budget once the file is loaded
  std::string Tasten;  // up to the refused command and <?>
  std::string Meldung;
  // Keys after it that show the block store, and the text then (<?>).
  std::string Nachweis;
  std::vector<std::string> Danach;
};

const std::vector<std::string> Vorher = NeunUndZiel();
// What one of the long lines costs: a record and a text block.
constexpr std::size_t Lang = sizeof(text::TextZeile) + 901;

// n words "ab", a blank after each.
std::string Woerter(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "ab ";
  }
  return s;
}

// "ziel" split before column 1 around the line inserted.
std::vector<std::string> ZielGeteilt(const std::string& eingefuegt) {
  std::vector<std::string> t = Vorher;
  t.back() = "";
  t.push_back(eingefuegt);
  t.emplace_back("ziel");
  return t;
}

const Mangelfall Mangelfaelle[] = {
    // "zi" goes into the store; a copy of all ten lines does not fit, and
    // Ctrl-K C then inserts the "zi" that stayed.
    {"Kopie", Vorher, editor::SpeicherReserve + 3 * Lang,
     "<Down*9><Ctrl-K><Right>C<Ctrl-Home><Ctrl-K><Down*9>C<?>",
     "Zu wenig Speicher: Block nicht kopiert", "<Home><Ctrl-K>C<?>", ZielGeteilt("zi")},
    // The ten lines fit into the store once, not once more into the text.
    {"Einfügen",
     Vorher,
     editor::SpeicherReserve + 13 * Lang,
     "<Right*4><Ctrl-K><Down*9>C<Ctrl-Home><Ctrl-K>C<?>",
     "Zu wenig Speicher: Block nicht eingefügt",
     "",
     {}},
    // Twelve new lines from one: more than is left, while the old line
    // still holds its memory.
    {"Absatz",
     {Woerter(300), "", "ziel"},
     1000,
     "<F7><?>",
     "Zu wenig Speicher: Absatz nicht umbrochen",
     "",
     {}},
};

TEST(Speichermangel, GanzOderGarNicht) {
  for (const Mangelfall& f : Mangelfaelle) {
    SCOPED_TRACE(f.Name);
    std::string datei;
    for (const std::string& z : f.Text) {
      datei += z + "\n";
    }
    testhilfe::Ordner o;
    o.Schreiben("f.txt", datei);
    const std::size_t budget = platform::SpeicherBudget();
    const Lauf l = Ausfuehren(o.Pfad("f.txt"), f.Tasten + f.Nachweis + "<Esc>n", [&] {
      platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + f.Frei);
    });
    platform::SpeicherBudgetSetzen(budget);
    ASSERT_EQ(l.Halte.size(), f.Nachweis.empty() ? 1u : 2u);
    const Schnappschuss& abgelehnt = l.Halte[0];
    EXPECT_EQ(abgelehnt.Zeilen, f.Text);
    EXPECT_EQ(abgelehnt.StatusZeile().find(fileedit::Cp437Text(f.Meldung)), 0u)
        << abgelehnt.StatusZeile();
    EXPECT_EQ(Oben(abgelehnt).find(" * "), std::string::npos) << "nichts geändert";
    EXPECT_EQ(abgelehnt.Klingeln, 1);
    if (!f.Nachweis.empty()) {
      EXPECT_EQ(l.Halte[1].Zeilen, f.Danach);
    }
  }
}

}  // namespace
