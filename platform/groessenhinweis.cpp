#include "platform/groessenhinweis.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::uint8_t Normal = Attribut(7, 0);
constexpr std::uint8_t Hell = Attribut(15, 0);

struct Zeile {
  std::string Text;  // code page 437; empty: a blank row
  std::uint8_t Farbe = Normal;
};

std::string Anzahl(int n, const char* einzahl, const char* mehrzahl) {
  return std::to_string(n) + ' ' + (n == 1 ? einzahl : mehrzahl);
}

// The notice's sentences: breite x hoehe are needed, spalten x zeilen there.
std::vector<Zeile> Saetze(int spalten, int zeilen, int breite, int hoehe, bool ungesichert) {
  std::vector<Zeile> saetze = {
      {"Das Terminal ist zu klein.", Hell},
      {},
      {"Gebraucht werden " + Anzahl(breite, "Spalte", "Spalten") + " und " +
       Anzahl(hoehe, "Zeile", "Zeilen") + ","},
      {"vorhanden sind " + Anzahl(spalten, "Spalte", "Spalten") + " und " +
       Anzahl(zeilen, "Zeile", "Zeilen") + "."},
      {},
      {"Bitte das Terminal vergr\x94\xE1"
       "ern."},
  };
  if (ungesichert) {
    saetze.push_back(
        {"Es gibt ungespeicherte \x8E"
         "nderungen:"});
    saetze.push_back(
        {"Speichern und Beenden erst im gr\x94\xE1"
         "eren Terminal."});
  } else {
    saetze.push_back({"Esc beendet das Programm."});
  }
  return saetze;
}

// A sentence broken at blanks into rows of at most breite characters; a
// word longer than that is cut.
void Umbrechen(const Zeile& satz, std::size_t breite, std::vector<Zeile>& aus) {
  const std::string& t = satz.Text;
  if (t.empty()) {
    aus.push_back(satz);
    return;
  }
  std::size_t anfang = 0;
  while (anfang < t.size()) {
    std::size_t laenge = std::min(breite, t.size() - anfang);
    if (anfang + laenge < t.size()) {
      const std::size_t blank = t.rfind(' ', anfang + laenge);
      if (blank != std::string::npos && blank > anfang) {
        laenge = blank - anfang;
      }
    }
    aus.push_back({t.substr(anfang, laenge), satz.Farbe});
    anfang += laenge;
    while (anfang < t.size() && t[anfang] == ' ') {
      ++anfang;
    }
  }
}

// The rows of the notice for an area of breite x hoehe: with a blank
// column at either side, blank rows dropped first when it does not fit.
std::vector<Zeile> Zeilen(const std::vector<Zeile>& saetze, int breite, int hoehe) {
  std::vector<Zeile> aus;
  const std::size_t textbreite = static_cast<std::size_t>(breite > 2 ? breite - 2 : breite);
  for (const Zeile& satz : saetze) {
    Umbrechen(satz, textbreite, aus);
  }
  const auto hoch = static_cast<std::size_t>(hoehe);
  if (aus.size() > hoch) {
    std::erase_if(aus, [](const Zeile& z) { return z.Text.empty(); });
  }
  if (aus.size() > hoch) {
    aus.resize(hoch);
  }
  return aus;
}

}  // namespace

void GroessenhinweisAusgeben(const Faehigkeiten& f, int spalten, int zeilen, int breite, int hoehe,
                             bool ungesichert, std::string& aus) {
  Bild bild(breite, hoehe);
  for (auto& reihe : bild.Zellen) {
    std::fill(reihe.begin(), reihe.end(), Zelle{' ', Normal});
  }
  const std::vector<Zeile> saetze = Saetze(spalten, zeilen, breite, hoehe, ungesichert);
  breite = std::min(spalten, breite);
  hoehe = std::min(zeilen, hoehe);
  const std::vector<Zeile> text = Zeilen(saetze, breite, hoehe);
  const int oben = (hoehe - static_cast<int>(text.size())) / 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string& t = text[i].Text;
    const int links = (breite - static_cast<int>(t.size())) / 2;
    for (std::size_t k = 0; k < t.size(); ++k) {
      bild.Zellen[oben + static_cast<int>(i)][links + static_cast<int>(k)] =
          Zelle{static_cast<std::uint8_t>(t[k]), text[i].Farbe};
    }
  }

  // In the terminal's own colours (bright is bold), without shifting cells
  // that may reach past its edge.
  Faehigkeiten g = f;
  g.Farben = 0;
  g.Setaf = {};
  g.Setab = {};
  g.Ich = {};
  g.Dch = {};
  g.Breite = spalten;
  // After the clear every cell is a blank in those colours, and the cells
  // the terminal lacks count as shown: only the text is written.
  Bildstand stand;
  stand.Zellen.assign(bild.Zellen.size(), Zeilenkode(static_cast<std::size_t>(bild.Breite()),
                                                     Zellkode(Zelle{' ', Normal})));
  stand.Gueltig = true;
  stand.CursorX = 0;
  stand.CursorY = 0;
  stand.SgrBekannt = true;
  if (g.CsrGanz) {
    aus += g.CsrGanz();  // the picture before may have left a scroll region
  }
  aus += g.Sgr0;
  aus += g.Loeschen;
  BildAusgeben(g, bild, stand, aus);
}

}  // namespace platform
