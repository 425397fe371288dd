// Random keys over every command the session allows, on several texts and
// windows, with the invariants and the picture checked at every key.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/sitzung.h"
#include "hilfe/szenario.h"

namespace {

using Taste = std::vector<std::uint8_t>;

Taste Scan(int code) {
  return {0, static_cast<std::uint8_t>(code)};
}

const std::vector<Taste>& Bewegungen() {
  static const std::vector<Taste> t = {Scan(75), Scan(77),  Scan(72),  Scan(80),  Scan(71),
                                       Scan(79), Scan(115), Scan(116), Scan(119), Scan(117),
                                       Scan(73), Scan(81),  Scan(132), Scan(118)};
  return t;
}

// Movements that block marking accepts, F3 and Alt-F3 among them.
const std::vector<Taste>& Blockbewegungen() {
  static const std::vector<Taste> t = {Scan(75),  Scan(77),  Scan(72),  Scan(80),
                                       Scan(71),  Scan(79),  Scan(115), Scan(116),
                                       Scan(119), Scan(117), Scan(61),  Scan(106)};
  return t;
}

// Enter, Del, Backspace, Ctrl-Y, Ins, F2, F7, F8, F1, and keys without a
// command (F3, Alt-F1, Tab, Ctrl-Q, Shift-F1).
const std::vector<Taste>& Befehle() {
  static const std::vector<Taste> t = {{13},     {13},      Scan(83), Scan(83), {8},      {8},
                                       {25},     Scan(82),  Scan(60), Scan(65), Scan(66), Scan(59),
                                       Scan(61), Scan(104), {9},      {17},     Scan(84)};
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
  static const std::vector<Taste> abgewiesen = {Scan(81), {13}, {'x'}, Scan(83)};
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
      tasten.insert(tasten.end(), static_cast<std::size_t>(20 + z.Bis(80)), Scan(77));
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

// What the window must show: the status row of the state, each text row
// the visible part of its line, the cursor in its cell.
void BildPruefen(const testhilfe::Schnappschuss& s, const std::string& wo) {
  const std::string status = "Zeile/Spalte/Eingabegrenze:" + std::to_string(s.ZeilenNr) + "/" +
                             std::to_string(s.Spalte) + "/" + std::to_string(s.Eingabegrenze);
  std::string ohne = status.substr(0, s.Breite);
  ohne.resize(s.Breite, ' ');
  const std::size_t n = std::min<std::size_t>(7, s.Breite / 2);
  const std::string mit = ohne.substr(0, s.Breite - n) + std::string("F1=HELP").substr(0, n);
  const std::string zeile = s.StatusZeile();
  ASSERT_TRUE(zeile == ohne || zeile == mit) << wo << ": " << zeile;
  const std::uint32_t oben = s.ZeilenNr - s.BildZeile + 1;
  for (int r = 1; r <= s.Hoehe; ++r) {
    const std::size_t nr = oben + static_cast<std::uint32_t>(r) - 1;
    std::string sichtbar = nr <= s.Zeilen.size() && s.Zeilen[nr - 1].size() > s.Versatz
                               ? s.Zeilen[nr - 1].substr(s.Versatz, s.Breite)
                               : "";
    sichtbar.resize(s.Breite, ' ');
    ASSERT_EQ(s.TextReihe(r), sichtbar) << wo << ", Textreihe " << r;
  }
  ASSERT_EQ(s.CursorX, s.Fenster.X1 + s.Spalte - s.Versatz) << wo;
  ASSERT_EQ(s.CursorY, s.Fenster.Y1 + 1 + s.BildZeile) << wo;
}

// Runs each text with each seed through the script that skript makes,
// checking the screen against the state at every key.
void Dauerlauf(std::vector<Taste> (*skript)(unsigned, int), std::initializer_list<unsigned> saaten,
               unsigned faktor, int tastenJeLauf) {
  for (const Text& t : Texte()) {
    for (const unsigned saat : saaten) {
      const std::string wo = std::string(t.name) + ", Saat " + std::to_string(saat);
      SCOPED_TRACE(wo);
      const std::vector<Taste> tasten = skript(saat * faktor + 13, tastenJeLauf);
      int taste = 0;
      // A text that differs from the one at the wait before must have
      // raised the change counter, or Esc would lose it without asking.
      std::vector<std::string> vorher = t.zeilen.empty() ? std::vector<std::string>{""} : t.zeilen;
      std::uint64_t stand = editor::Aenderungen;
      testhilfe::Fall f{.Name = t.name, .Vorher = t.zeilen, .Fenster = t.fenster};
      // The script goes in as key bytes; <#NN> and <0:NN> spell them.
      for (const Taste& k : tasten) {
        f.Tasten +=
            k.size() == 1 ? "<#" + std::to_string(k[0]) + ">" : "<0:" + std::to_string(k[1]) + ">";
      }
      const testhilfe::Ergebnis e =
          testhilfe::Ausfuehren(f, [&](const testhilfe::Schnappschuss& s) {
            const std::string bei = wo + ", Taste " + std::to_string(taste++);
            BildPruefen(s, bei);
            if (s.Zeilen != vorher) {
              ASSERT_GT(editor::Aenderungen, stand) << bei << ": text changed, counter not raised";
            }
            vorher = s.Zeilen;
            stand = editor::Aenderungen;
          });
      EXPECT_EQ(e.Wartepunkte, static_cast<int>(tasten.size()) + 1)
          << "every key read, and the closing Esc";
      if (::testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

TEST(Dauerlauf, ZufallstastenHaltenDieInvarianten) {
  Dauerlauf(Skript, {1u, 2u, 3u}, 7919, 500);
}

// The commands that change the structure, often and in runs: Enter, Del,
// Backspace, Ctrl-Y, F7 and F8 at input limits set with F2 at random
// columns, and block commands that mark across the window's edges.
std::vector<Taste> StrukturSkript(unsigned saat, int anzahl) {
  static const std::vector<Taste> zeilenbefehle = {{13}, Scan(83), {8}, {25}};
  static const std::vector<Taste> absatz = {Scan(65), Scan(66)};
  static const std::vector<Taste> weit = {Scan(119), Scan(117), Scan(73), Scan(81)};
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
      tasten.push_back(Scan(71));
      tasten.insert(tasten.end(), static_cast<std::size_t>(z.Bis(120)), Scan(77));
      tasten.push_back(Scan(60));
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
  Dauerlauf(StrukturSkript, {4u, 5u, 6u}, 104729, 1000);
}

}  // namespace
