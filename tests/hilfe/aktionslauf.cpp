/*
 * Splits a case's Tasten into key entries and groups of action letters, then runs the editor on
 * them. An empty key entry marks the place of a group, and the callback given to Vorbereiten takes
 * the groups in the same order, counting with naechste. The invariants are checked before the
 * letters of a group run, so a fault is reported ahead of the actions at that wait.
 */
#include "hilfe/aktionslauf.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "editor/sitzung.h"
#include "hilfe/invarianten.h"
#include "hilfe/liste_pruefen.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace testhilfe {

void Aktionslauf(const Fall& f, const std::function<void(char)>& aktion) {
  // The keys, a checkpoint (an empty entry) for each group of letters.
  std::vector<std::vector<std::uint8_t>> tasten;
  std::vector<std::string> gruppen;
  std::string_view rest = f.Tasten;
  while (!rest.empty()) {
    const std::size_t auf = rest.find('{');
    for (auto& t : Tasten(rest.substr(0, auf))) {
      tasten.push_back(std::move(t));
    }
    if (auf == std::string_view::npos) {
      break;
    }
    const std::size_t zu = rest.find('}', auf);
    if (zu == std::string_view::npos) {
      ADD_FAILURE() << f.Name << ": { without }";
      return;
    }
    const std::string_view was = rest.substr(auf + 1, zu - auf - 1);
    // "a{X}{Y}" gives one empty entry and the group "XY", since the second brace finds the first
    // one's entry at the end.
    if (!tasten.empty() && tasten.back().empty()) {
      gruppen.back() += was;  // no key between: the same wait
    } else {
      gruppen.emplace_back(was);
      tasten.emplace_back();
    }
    rest = rest.substr(zu + 1);
  }
  std::size_t naechste = 0;
  const std::string hinweis = std::string(f.Name) + " | " + f.Tasten;
  Vorbereiten(std::move(tasten), [&](bool halt) {
    for (const std::string& fehler : InvariantenPruefen(true)) {
      ADD_FAILURE() << hinweis << ": " << fehler;
    }
    if (halt && naechste < gruppen.size()) {
      for (const char a : gruppen[naechste++]) {
        aktion(a);
      }
    }
  });
  const std::size_t budget = platform::SpeicherBudget();
  editor::EditorZustand.EinfuegeModus = !f.EinfuegenAus;
  text::TextZeile* text = ListeBauen(f.Vorher);
  if (f.FreierSpeicher) {
    // Set once the text is built, so that the text does not use up the free bytes the case grants.
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + *f.FreierSpeicher);
  }
  editor::Editieren(f.Spalte, f.BildZeile, f.ZeilenNr, text);
  platform::SpeicherBudgetSetzen(budget);
  // Freed from the state's first line and not from text, because editing can change which line
  // comes first.
  text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
  editor::EditorZustand.AktZeile = nullptr;
  EXPECT_EQ(naechste, gruppen.size()) << hinweis << ": not every action ran";
}

}  // namespace testhilfe
