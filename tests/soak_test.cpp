// Random keys over every command the session allows, on several texts and
// windows, with the invariants and the picture checked at every key, and
// the picture a terminal shows from the presenter's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editor/journal.h"
#include "editor/sitzung.h"
#include "hilfe/bild_pruefen.h"
#include "hilfe/rueckweg.h"
#include "hilfe/szenario.h"
#include "hilfe/terminalbild.h"
#include "platform/pctasten.h"

namespace {

using Taste = std::vector<std::uint8_t>;
namespace S = platform::Scan;
namespace T = platform::Steuer;

Taste Scan(int code) {
  return {0, static_cast<std::uint8_t>(code)};
}

const std::vector<Taste>& Bewegungen() {
  static const std::vector<Taste> t = {
      Scan(S::Links),        Scan(S::Rechts),        Scan(S::Hoch),      Scan(S::Runter),
      Scan(S::Pos1),         Scan(S::Ende),          Scan(S::StrgLinks), Scan(S::StrgRechts),
      Scan(S::StrgPos1),     Scan(S::StrgEnde),      Scan(S::BildHoch),  Scan(S::BildRunter),
      Scan(S::StrgBildHoch), Scan(S::StrgBildRunter)};
  return t;
}

// Movements that block marking accepts, F3 and Alt-F3 among them.
const std::vector<Taste>& Blockbewegungen() {
  static const std::vector<Taste> t = {Scan(S::Links),     Scan(S::Rechts),     Scan(S::Hoch),
                                       Scan(S::Runter),    Scan(S::Pos1),       Scan(S::Ende),
                                       Scan(S::StrgLinks), Scan(S::StrgRechts), Scan(S::StrgPos1),
                                       Scan(S::StrgEnde),  Scan(S::F1 + 2),     Scan(S::AltF1 + 2)};
  return t;
}

// Enter, Del, Backspace, Ctrl-Y, Ins, F2, F7, F8, F1, and keys without a
// command (F3, Alt-F1, Tab, Ctrl-Q, Shift-F1).
const std::vector<Taste>& Befehle() {
  static const std::vector<Taste> t = {
      {T::Eingabe},    {T::Eingabe},       Scan(S::Entf),   Scan(S::Entf),   {T::Rueck},
      {T::Rueck},      {T::StrgY},         Scan(S::Einfg),  Scan(S::F1 + 1), Scan(S::F1 + 6),
      Scan(S::F1 + 7), Scan(S::F1),        Scan(S::F1 + 2), Scan(S::AltF1),  {T::Tab},
      {T::StrgQ},      Scan(S::UmschaltF1)};
  return t;
}

class Zufall {
 public:
  explicit Zufall(unsigned saat) : Gen_(saat) {}
  int Bis(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Gen_); }
  template <typename T>
  const T& Aus(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Bis(static_cast<int>(v.size())))];
  }

 private:
  std::mt19937 Gen_;
};

Taste Zeichen(Zufall& z) {
  static const std::string zeichen =
      "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789      .,-!\x84\x94\x81\xE1\x8E\xFF";
  return {static_cast<std::uint8_t>(
      zeichen[static_cast<std::size_t>(z.Bis(static_cast<int>(zeichen.size())))])};
}

// A block command: Ctrl-K, then C, Y, Esc at once, or marking with
// movements and refused keys until C, Y or Esc.
void Blockbefehl(Zufall& z, std::vector<Taste>& tasten) {
  static const std::vector<Taste> ende = {{'C'}, {'c'}, {'Y'}, {'y'}, {27}};
  static const std::vector<Taste> abgewiesen = {
      Scan(S::BildRunter), {T::Eingabe}, {'x'}, Scan(S::Entf)};
  tasten.push_back({11});
  if (z.Bis(4) == 0) {
    tasten.push_back(z.Aus(ende));
    return;
  }
  const int schritte = 1 + z.Bis(12);
  for (int i = 0; i < schritte; ++i) {
    tasten.push_back(z.Bis(8) == 0 ? z.Aus(abgewiesen) : z.Aus(Blockbewegungen()));
  }
  tasten.push_back(z.Aus(ende));
}

std::vector<Taste> Skript(unsigned saat, int anzahl) {
  Zufall z(saat);
  std::vector<Taste> tasten;
  while (static_cast<int>(tasten.size()) < anzahl) {
    const int art = z.Bis(20);
    if (art < 8) {
      tasten.push_back(Zeichen(z));
    } else if (art < 13) {
      tasten.push_back(z.Aus(Bewegungen()));
    } else if (art < 17) {
      tasten.push_back(z.Aus(Befehle()));
    } else if (art < 18) {
      // Far to the right: past the window's edge and the input limit.
      tasten.insert(tasten.end(), static_cast<std::size_t>(20 + z.Bis(80)), Scan(S::Rechts));
    } else {
      Blockbefehl(z, tasten);
    }
  }
  return tasten;
}

std::string Worte(Zufall& z, std::size_t laenge) {
  static const std::vector<std::string> worte = {"der",       "Editor", "zeigt",  "Zeilen", "und",
                                                 "W\x94rter", "ab",     "Spalte", "x",      "1000"};
  std::string s;
  while (s.size() < laenge) {
    s += z.Aus(worte);
    s += ' ';
  }
  s.resize(laenge);
  return s;
}

struct Text {
  const char* name;
  std::vector<std::string> zeilen;
  std::optional<platform::FensterDef> fenster;
};

std::vector<Text> Texte() {
  Zufall z(7);
  std::vector<std::string> lang, viele;
  for (int i = 0; i < 5; ++i) {
    lang.push_back(Worte(z, 300 + 170 * static_cast<std::size_t>(i)));
  }
  lang.back().resize(1000, 'w');
  for (int i = 0; i < 100; ++i) {
    const int art = z.Bis(5);
    viele.push_back(art == 0   ? ""
                    : art == 1 ? "    " + Worte(z, 20)
                               : Worte(z, static_cast<std::size_t>(10 + z.Bis(70))));
  }
  platform::FensterDef klein = editor::EditFensterDef;
  klein.X1 = 10;
  klein.Y1 = 4;
  klein.X2 = 33;
  klein.Y2 = 12;
  return {{"leer", {}, {}},
          {"eine Zeile", {"Ein einziger Satz mit W\x94rtern."}, {}},
          {"lange Zeilen", lang, {}},
          {"mehr Zeilen als das Fenster", viele, {}},
          {"kleines Fenster", viele, klein}};
}

// A count from the environment, or vorgabe when it is not set.
std::uint64_t AusUmgebung(const char* name, std::uint64_t vorgabe) {
  const char* wert = std::getenv(name);
  if (wert == nullptr || *wert == '\0') {
    return vorgabe;
  }
  char* ende = nullptr;
  const unsigned long long zahl = std::strtoull(wert, &ende, 10);
  if (*ende != '\0') {
    ADD_FAILURE() << name << " ist keine Zahl: " << wert;
    return vorgabe;
  }
  return zahl;
}

// Types gesamt keys (KAVOR_SOAK_TASTEN, if set) in runs of tastenJeLauf
// keys from the script that skript makes, the texts in turn, the seed
// (KAVOR_SOAK_SAAT, if set) counting up after each round of texts; the
// screen is checked against the state at every key, and so is what an
// xterm shows from the presenter's bytes against the screen. Every
// Vergessen keys, and at the start of each run (the window service starts
// afresh), the terminal's state is forgotten as a resize forgets it.
constexpr int Vergessen = 300;

void Dauerlauf(std::vector<Taste> (*skript)(unsigned, int), unsigned saat, unsigned faktor,
               std::uint64_t gesamt, int tastenJeLauf) {
  gesamt = AusUmgebung("KAVOR_SOAK_TASTEN", gesamt);
  saat = static_cast<unsigned>(AusUmgebung("KAVOR_SOAK_SAAT", saat));
  const std::vector<Text> texte = Texte();
  testhilfe::TerminalBild terminal;
  const auto anfang = std::chrono::steady_clock::now();
  std::uint64_t getippt = 0;
  for (std::size_t lauf = 0; getippt < gesamt; ++lauf) {
    const Text& t = texte[lauf % texte.size()];
    const unsigned s = saat + static_cast<unsigned>(lauf / texte.size());
    const std::string wo = std::string(t.name) + ", Saat " + std::to_string(s);
    SCOPED_TRACE(wo);
    const int anzahl = static_cast<int>(std::min<std::uint64_t>(tastenJeLauf, gesamt - getippt));
    const std::vector<Taste> tasten = skript(s * faktor + 13, anzahl);
    int taste = 0;
    // A text that differs from the one at the wait before must have raised
    // the change counter, or Esc would lose it without asking.
    std::vector<std::string> vorher = t.zeilen.empty() ? std::vector<std::string>{""} : t.zeilen;
    std::uint64_t stand = editor::Aenderungen();
    // Every other round of texts keeps trailing blanks, as kavor-edit does.
    testhilfe::Fall f{.Name = t.name,
                      .Vorher = t.zeilen,
                      .Fenster = t.fenster,
                      .EndLeerBehalten = lauf / texte.size() % 2 == 1};
    // The script goes in as key bytes; <#NN> and <0:NN> spell them.
    for (const Taste& k : tasten) {
      f.Tasten +=
          k.size() == 1 ? "<#" + std::to_string(k[0]) + ">" : "<0:" + std::to_string(k[1]) + ">";
    }
    testhilfe::RueckwegEinrichten();
    const testhilfe::Ergebnis e =
        testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& schnappschuss) {
          const std::vector<std::string> fehler = testhilfe::BildPruefen(schnappschuss);
          if (!fehler.empty() && !::testing::Test::HasFailure()) {
            ADD_FAILURE() << wo << ", Taste " << taste << ": " << fehler.front();
          }
          if (schnappschuss.Zeilen != vorher && editor::Aenderungen() <= stand &&
              !::testing::Test::HasFailure()) {
            ADD_FAILURE() << wo << ", Taste " << taste << ": text changed, counter not raised";
          }
          if (taste % Vergessen == 0) {
            terminal.Vergessen();
          }
          const bool fehlerfrei = !::testing::Test::HasFailure();
          const std::string abweichung = terminal.Zeigen();
          if (!abweichung.empty() && fehlerfrei) {
            ADD_FAILURE() << wo << ", Taste " << taste << ": the terminal shows " << abweichung;
          }
          vorher = schnappschuss.Zeilen;
          stand = editor::Aenderungen();
          ++taste;
        });
    EXPECT_EQ(e.Wartepunkte, static_cast<int>(tasten.size()) + 1)
        << "every key read, and the closing Esc";
    // Undoing every step at the end gives back the text as loaded; the
    // budget is large, so the journal never has to give steps up.
    const testhilfe::Rueckweg r = testhilfe::RueckwegAuswerten();
    EXPECT_TRUE(r.Geprueft);
    EXPECT_FALSE(r.Verkuerzt) << "after undoing " << r.Schritte << " steps";
    EXPECT_EQ(r.Zeilen, t.zeilen.empty() ? std::vector<std::string>{""} : t.zeilen)
        << "after undoing " << r.Schritte << " steps";
    getippt += tasten.size();
    if (::testing::Test::HasFailure()) {
      return;
    }
  }
  const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
  std::printf("%llu Tasten in %.1f s: %.0f Tasten je Sekunde\n",
              static_cast<unsigned long long>(getippt), dauer.count(),
              static_cast<double>(getippt) / dauer.count());
}

TEST(Dauerlauf, ZufallstastenHaltenDieInvarianten) {
  Dauerlauf(Skript, 1, 7919, 3 * 5 * 500, 500);
}

// The commands that change the structure, often and in runs: Enter, Del,
// Backspace, Ctrl-Y, F7 and F8 at input limits set with F2 at random
// columns, and block commands that mark across the window's edges.
std::vector<Taste> StrukturSkript(unsigned saat, int anzahl) {
  static const std::vector<Taste> zeilenbefehle = {
      {T::Eingabe}, Scan(S::Entf), {T::Rueck}, {T::StrgY}};
  static const std::vector<Taste> absatz = {Scan(S::F1 + 6), Scan(S::F1 + 7)};
  static const std::vector<Taste> weit = {Scan(S::StrgPos1), Scan(S::StrgEnde), Scan(S::BildHoch),
                                          Scan(S::BildRunter)};
  Zufall z(saat);
  std::vector<Taste> tasten;
  while (static_cast<int>(tasten.size()) < anzahl) {
    const int art = z.Bis(20);
    if (art < 6) {
      tasten.push_back(Zeichen(z));
    } else if (art < 9) {
      tasten.push_back(z.Aus(Bewegungen()));
    } else if (art < 13) {
      tasten.insert(tasten.end(), static_cast<std::size_t>(1 + z.Bis(3)), z.Aus(zeilenbefehle));
    } else if (art < 15) {
      // F2 at a random column, then F7 or F8 there.
      tasten.push_back(Scan(S::Pos1));
      tasten.insert(tasten.end(), static_cast<std::size_t>(z.Bis(120)), Scan(S::Rechts));
      tasten.push_back(Scan(S::F1 + 1));
      tasten.push_back(z.Aus(absatz));
    } else if (art < 16) {
      tasten.push_back(z.Aus(absatz));
    } else if (art < 17) {
      tasten.push_back(z.Aus(weit));
    } else {
      Blockbefehl(z, tasten);
    }
  }
  return tasten;
}

TEST(Dauerlauf, StrukturbefehleHaltenDieInvarianten) {
  Dauerlauf(StrukturSkript, 4, 104729, 3 * 5 * 1000, 1000);
}

}  // namespace
