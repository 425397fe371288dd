#include "platform/zeilenzuordnung.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr std::uint8_t Grau = Attribut(7, 0);

// A picture described by one character a row: a letter is a row of text of
// its own (the letter forty times from column 2), '.' a blank row.
Bild Bildaus(const std::string& zeilen) {
  Bild b;
  for (int y = 0; y < StandardHoehe; ++y) {
    std::fill(b.Zellen[y].begin(), b.Zellen[y].end(), Zelle{' ', Grau});
    const char c = zeilen.at(static_cast<std::size_t>(y));
    for (int x = 2; c != '.' && x < 42; ++x) {
      b.Zellen[y][x].Zeichen = static_cast<std::uint8_t>(c);
    }
  }
  return b;
}

Bildstand StandAus(const std::string& zeilen) {
  const Bild b = Bildaus(zeilen);
  Bildstand s;
  s.Zellen.assign(StandardHoehe, Zeilenkode(StandardBreite));
  for (int y = 0; y < StandardHoehe; ++y) {
    for (int x = 0; x < StandardBreite; ++x) {
      s.Zellen[y][x] = Zellkode(b.Zellen[y][x]);
    }
  }
  s.Gueltig = true;
  return s;
}

// The alignment as one character a new row: the letter of the old row it
// is moved from, '-' for a row written anew.
std::string Quellen(const Zuordnung& quelle, const std::string& alt) {
  std::string s;
  for (const int i : quelle) {
    s += i < 0 ? '-' : alt.at(static_cast<std::size_t>(i));
  }
  return s;
}

struct Fall {
  const char* Name;
  std::string Alt, Neu;
  std::string Quelle;  // as Quellen writes it
  bool Eindeutig;
};

TEST(Zeilenzuordnung, AlteZeilenDortWoSieImNeuenBildStehen) {
  const std::string alt = "abcdefghijklmnopqrstuvwxy";
  const Fall faelle[] = {
      {"unveraendert", alt, alt, alt, false},
      {"eine Zeile entfernt", alt, "abcdeghijklmnopqrstuvwxyZ", "abcdeghijklmnopqrstuvwxy-", true},
      {"eine Zeile eingefuegt", alt, "abcdeZfghijklmnopqrstuvwx", "abcde-fghijklmnopqrstuvwx",
       true},
      {"das Fenster zwischen Status und Rand um drei Zeilen gerollt", alt,
       "aefghijklmnopqrstuvwxABCy", "aefghijklmnopqrstuvwx---y", true},
      {"zurueckgerollt", alt, "aABCbcdefghijklmnopqrstuy", "a---bcdefghijklmnopqrstuy", true},
      {"zwei Stellen: die Zeilen dazwischen bleiben", alt, "abcdeghijkZlmnopqrstuvwxy",
       "abcdeghijk-lmnopqrstuvwxy", true},
      // Fewer than three rows that differ gain nothing from moves.
      {"nur zwei Zeilen anders", alt, "abcdefghijklmnopqrstuvwyA", alt, false},
      // Repeated rows: those that stand where they were stay, the others
      // come from the rows the same distance away.
      {"eine Zeile zwischen gleichen eingefuegt", "abxxxxcdefghijklmnopqrstu",
       "abxxZxxcdefghijklmnopqrst", "abxx-xxcdefghijklmnopqrst", true},
      {"ueber gleichen Zeilen neuer Text", "aaaaaaaaaabcdefghijklmnop", "aaaABCDaaabcdefghijklmnop",
       "aaaaaaaaaabcdefghijklmnop", false},
      // Rows that stand nowhere else, even where blank rows would match.
      {"nur neuer Text", "abcdefgh.................", "ABCDEFGH.................",
       "abcdefgh.................", false},
  };
  const Faehigkeiten f;
  for (const Fall& fall : faelle) {
    const Zeilenabgleich abgleich = ZeilenZuordnen(f, FarbtafelFuer(f.Farben), StandAus(fall.Alt),
                                                   Bildaus(fall.Neu), AlleSpalten(Bild()));
    EXPECT_EQ(Quellen(abgleich.Quelle, fall.Alt), fall.Quelle) << fall.Name;
    EXPECT_EQ(abgleich.Eindeutig, fall.Eindeutig) << fall.Name;
    EXPECT_EQ(abgleich.Verschoben, fall.Quelle != fall.Alt.substr(0, fall.Quelle.size()))
        << fall.Name;
  }
}

// Only the columns to check may differ: a row outside them counts as right
// where it stands, so only the rows to check move, within themselves.
TEST(Zeilenzuordnung, ZeilenOhnePruefungStehenRichtig) {
  const std::string alt = "abcdefghijklmnopqrstuvwxy", neu = "abcdeghijklmnopqrstuvwxyZ";
  const Faehigkeiten f;
  GeaenderteSpalten pruefen(StandardHoehe, KeineSpalten);
  for (int y = 5; y < 8; ++y) {
    pruefen[y] = Spalten{0, StandardBreite - 1};
  }
  const Zeilenabgleich abgleich =
      ZeilenZuordnen(f, FarbtafelFuer(f.Farben), StandAus(alt), Bildaus(neu), pruefen);
  EXPECT_EQ(Quellen(abgleich.Quelle, alt), "abcdegh-ijklmnopqrstuvwxy");
}

// The blanks a row erased for it should hold: those of the attribute of
// most of its blanks, found wherever they stand in a row of any width,
// also in the cells past the last whole group of sixteen.
TEST(Zeilenzuordnung, LeerkodeFindetDieLeerenJederBreite) {
  constexpr std::uint8_t Blau = Attribut(7, 1), Rot = Attribut(7, 4);
  struct Leerfall {
    int Breite;
    std::vector<std::pair<int, std::uint8_t>> Leere;  // the blanks, from the end
    int Erwartet;                                     // the attribute, -1: Unbekannt
  };
  const Leerfall faelle[] = {
      {20, {}, -1},
      {20, {{1, Blau}}, Blau},
      {100, {{1, Blau}}, Blau},
      {200, {{1, Blau}}, Blau},
      {200, {{9, Blau}}, Blau},
      {203, {{3, Blau}, {17, Rot}}, Blau},
      {200, {{2, Blau}, {5, Rot}, {6, Rot}, {7, Rot}}, Rot},
      {130, {{70, Rot}, {1, Blau}, {2, Blau}}, Blau},
  };
  Faehigkeiten f;
  f.Farben = 16;
  f.Bce = true;
  for (const Leerfall& l : faelle) {
    f.Breite = l.Breite;
    Bild b(l.Breite, 1);
    std::fill(b.Zellen[0].begin(), b.Zellen[0].end(), Zelle{'x', Blau});
    for (const auto& [vomEnde, attribut] : l.Leere) {
      b.Zellen[0][static_cast<std::size_t>(l.Breite - vomEnde)] = Zelle{' ', attribut};
    }
    const Kode erwartet = l.Erwartet < 0
                              ? Bildstand::Unbekannt
                              : Zellkode(Zelle{' ', static_cast<std::uint8_t>(l.Erwartet)});
    EXPECT_EQ(Leerkode(f, FarbtafelFuer(f.Farben), b, 0), erwartet)
        << "width " << l.Breite << ", " << l.Leere.size() << " blanks";
  }
}

}  // namespace
}  // namespace platform
