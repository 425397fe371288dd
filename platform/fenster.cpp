#include "platform/fenster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/darstellung.h"

namespace platform {

namespace {

// One window: its definition and its own cells, the outer rectangle row by
// row (frame, title and inner area), so the screen can be composed anew.
struct Fenster {
  std::uint32_t Nummer = 0;
  FensterDef Def;
  int Breite = 0, Hoehe = 0;  // outer size
  std::vector<Zelle> Zellen;
  std::uint16_t CursorX = 1, CursorY = 1;  // inner, 1-based
  std::string Titel;
  TitelLage Lage = KeinTitel;
  std::string Nebentitel;
  TitelLage NebenLage = KeinTitel;

  int Rand() const { return Def.RahmenAn ? 1 : 0; }
  int InnenBreite() const { return std::max(0, Breite - 2 * Rand()); }
  int InnenHoehe() const { return std::max(0, Hoehe - 2 * Rand()); }
  Zelle& Aussen(int x, int y) { return Zellen[static_cast<std::size_t>(y * Breite + x)]; }
  // Inner position x, y (1-based); the caller keeps them in range.
  Zelle& Innen(int x, int y) { return Aussen(Rand() + x - 1, Rand() + y - 1); }
  std::uint8_t Farben() const { return Attribut(Def.Vordergrund, Def.Hintergrund); }
};

struct Dienst {
  std::vector<Fenster> Stapel;  // bottom (the base window) to top
  std::uint32_t Aktuell = 0;
  std::array<Zelle, BildschirmBreite * BildschirmHoehe> Bild{};
  bool Veraltet = true;
  std::uint64_t Stand = 0;
};

Dienst& D() {
  static Dienst dienst;
  return dienst;
}

// Window numbers are never handed out twice, not even after a restart, so
// a reference kept from before is always recognised as stale.
std::uint32_t NaechsteNummer = 1;

void Geaendert() {
  D().Veraltet = true;
  ++D().Stand;
}

void Sicherstellen() {
  if (D().Stapel.empty()) {
    FensterdienstStarten();
  }
}

[[noreturn]] void Ungueltig() {
  ProgrammAbbruch("Window, Fatal error : Invalid window");
}

Fenster& Suchen(FensterVerweis w) {
  Sicherstellen();
  for (Fenster& f : D().Stapel) {
    if (w.Nummer != 0 && f.Nummer == w.Nummer) {
      return f;
    }
  }
  Ungueltig();
}

Fenster& Aktuelles() {
  return Suchen(FensterVerweis{D().Aktuell});
}

// Corners are kept on the screen: each is cut to the last column or row,
// and a right or bottom corner before the left or top one is moved onto it.
void Begrenzen(FensterDef& d) {
  d.X1 = std::min<std::uint16_t>(d.X1, BildschirmBreite - 1);
  d.Y1 = std::min<std::uint16_t>(d.Y1, BildschirmHoehe - 1);
  d.X2 = std::clamp<std::uint16_t>(d.X2, d.X1, BildschirmBreite - 1);
  d.Y2 = std::clamp<std::uint16_t>(d.Y2, d.Y1, BildschirmHoehe - 1);
  d.Vordergrund &= 0x0F;
  d.Hintergrund &= 0x0F;
  d.RahmenVordergrund &= 0x0F;
  d.RahmenHintergrund &= 0x0F;
}

void Anlegen(Fenster& f) {
  f.Breite = f.Def.X2 - f.Def.X1 + 1;
  f.Hoehe = f.Def.Y2 - f.Def.Y1 + 1;
  f.Zellen.assign(static_cast<std::size_t>(f.Breite * f.Hoehe), Zelle{' ', f.Farben()});
}

void RahmenZeichnen(Fenster& f) {
  if (!f.Def.RahmenAn) {
    return;
  }
  const std::uint8_t a = Attribut(f.Def.RahmenVordergrund, f.Def.RahmenHintergrund);
  const auto r = [&](int i) { return Zelle{static_cast<std::uint8_t>(f.Def.Rahmen[i]), a}; };
  const int rechts = f.Breite - 1, unten = f.Hoehe - 1;
  for (int y = 1; y < unten; ++y) {
    f.Aussen(0, y) = r(3);
    f.Aussen(rechts, y) = r(4);
  }
  for (int x = 1; x < rechts; ++x) {
    f.Aussen(x, 0) = r(1);
    f.Aussen(x, unten) = r(6);
  }
  f.Aussen(0, 0) = r(0);
  f.Aussen(rechts, 0) = r(2);
  f.Aussen(0, unten) = r(5);
  f.Aussen(rechts, unten) = r(7);
}

// A title stands in the top or bottom frame row, cut to the inner width;
// a window without a frame has no row for it.
void TitelZeichnen(Fenster& f, const std::string& titel, TitelLage lage) {
  const int w = f.InnenBreite();
  if (!f.Def.RahmenAn || lage == KeinTitel || w == 0) {
    return;
  }
  const int l = std::min(w, static_cast<int>(titel.size()));
  int spalte = 1;
  if (lage == ObenMitte || lage == UntenMitte) {
    spalte = (w - l) / 2 + 1;
  } else if (lage == ObenRechts || lage == UntenRechts) {
    spalte = w - l + 1;
  }
  const int zeile = lage <= ObenRechts ? 0 : f.Hoehe - 1;
  const std::uint8_t a = Attribut(f.Def.RahmenVordergrund, f.Def.RahmenHintergrund);
  for (int i = 0; i < l; ++i) {
    f.Aussen(spalte + i, zeile) = Zelle{static_cast<std::uint8_t>(titel[i]), a};
  }
}

void TitelZeichnen(Fenster& f) {
  TitelZeichnen(f, f.Nebentitel, f.NebenLage);
  TitelZeichnen(f, f.Titel, f.Lage);
}

void CursorBegrenzen(Fenster& f) {
  // Column W + 1 is the place behind the last column, where console output
  // stops or wraps; it is shown on the last column.
  f.CursorX = static_cast<std::uint16_t>(std::clamp<int>(f.CursorX, 1, f.InnenBreite() + 1));
  f.CursorY =
      static_cast<std::uint16_t>(std::clamp<int>(f.CursorY, 1, std::max(1, f.InnenHoehe())));
}

void Zusammensetzen() {
  Dienst& d = D();
  d.Bild.fill(Zelle{});
  for (Fenster& f : d.Stapel) {
    if (f.Def.Verborgen) {
      continue;
    }
    for (int y = 0; y < f.Hoehe; ++y) {
      for (int x = 0; x < f.Breite; ++x) {
        d.Bild[static_cast<std::size_t>((f.Def.Y1 + y) * BildschirmBreite + f.Def.X1 + x)] =
            f.Aussen(x, y);
      }
    }
  }
  d.Veraltet = false;
}

std::vector<Fenster>::iterator StapelPlatz(std::uint32_t nummer) {
  auto& s = D().Stapel;
  return std::find_if(s.begin(), s.end(), [&](const Fenster& f) { return f.Nummer == nummer; });
}

// Sets one of the window's two titles and draws the frame anew.
void TitelAendern(FensterVerweis w, std::string Fenster::*titel, TitelLage Fenster::*lage,
                  const char* text, TitelLage wo) {
  Fenster& f = Suchen(w);
  f.*titel = text != nullptr ? text : "";
  f.*lage = wo <= UntenRechts ? wo : KeinTitel;
  RahmenZeichnen(f);
  TitelZeichnen(f);
  Geaendert();
}

}  // namespace

void FensterdienstStarten() {
  Dienst& d = D();
  d.Stapel.clear();
  FensterDef basis;
  basis.X2 = BildschirmBreite - 1;
  basis.Y2 = BildschirmHoehe - 1;
  Fenster f;
  f.Nummer = NaechsteNummer++;
  f.Def = basis;
  Anlegen(f);
  d.Stapel.push_back(std::move(f));
  d.Aktuell = d.Stapel.back().Nummer;
  Geaendert();
}

FensterVerweis FensterOeffnen(const FensterDef& def) {
  Sicherstellen();
  Fenster f;
  f.Nummer = NaechsteNummer++;
  f.Def = def;
  Begrenzen(f.Def);
  Anlegen(f);
  RahmenZeichnen(f);
  D().Stapel.push_back(std::move(f));
  D().Aktuell = D().Stapel.back().Nummer;
  Geaendert();
  return FensterVerweis{D().Aktuell};
}

void FensterSchliessen(FensterVerweis& w) {
  Suchen(w);
  auto& s = D().Stapel;
  // The base window stays: it is what lies beneath every other window.
  if (w.Nummer != s.front().Nummer) {
    s.erase(StapelPlatz(w.Nummer));
    D().Aktuell = s.back().Nummer;
    Geaendert();
  }
  w = FensterVerweis{};
}

void FensterNachVorn(FensterVerweis w) {
  Suchen(w);
  auto& s = D().Stapel;
  std::rotate(StapelPlatz(w.Nummer), StapelPlatz(w.Nummer) + 1, s.end());
  D().Aktuell = w.Nummer;
  Geaendert();
}

void TitelSetzen(FensterVerweis w, const char* titel, TitelLage lage) {
  TitelAendern(w, &Fenster::Titel, &Fenster::Lage, titel, lage);
}

void NebentitelSetzen(FensterVerweis w, const char* titel, TitelLage lage) {
  TitelAendern(w, &Fenster::Nebentitel, &Fenster::NebenLage, titel, lage);
}

void FensterDefLesen(FensterVerweis w, FensterDef& d) {
  d = Suchen(w).Def;
}

void FensterVersetzen(FensterVerweis w, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                      std::uint16_t y2) {
  Suchen(w);
  // The presenter hears of the move before it is made, so that it can show
  // the moves so far as one frame when this window has moved already.
  AktuelleDarstellung().Bewegung(w.Nummer);
  Fenster& f = Suchen(w);
  FensterDef neu = f.Def;
  neu.X1 = x1;
  neu.Y1 = y1;
  neu.X2 = x2;
  neu.Y2 = y2;
  Begrenzen(neu);
  if (neu.X2 - neu.X1 == f.Def.X2 - f.Def.X1 && neu.Y2 - neu.Y1 == f.Def.Y2 - f.Def.Y1) {
    f.Def = neu;
  } else {
    // A new size: the inner cells keep their inner positions as far as they
    // fit, the rest is blank, frame and title are drawn for the new size.
    Fenster alt = f;
    f.Def = neu;
    Anlegen(f);
    const int b = std::min(alt.InnenBreite(), f.InnenBreite());
    const int h = std::min(alt.InnenHoehe(), f.InnenHoehe());
    for (int y = 1; y <= h; ++y) {
      for (int x = 1; x <= b; ++x) {
        f.Innen(x, y) = alt.Innen(x, y);
      }
    }
    RahmenZeichnen(f);
    TitelZeichnen(f);
    CursorBegrenzen(f);
  }
  Geaendert();
}

FensterVerweis OberstesFenster() {
  Sicherstellen();
  return FensterVerweis{D().Stapel.back().Nummer};
}

void FensterFarbenSetzen(FensterVerweis w, Farbe vorder, Farbe hinter) {
  Fenster& f = Suchen(w);
  f.Def.Vordergrund = vorder & 0x0F;
  f.Def.Hintergrund = hinter & 0x0F;
}

void DirektSchreiben(std::uint16_t x, std::uint16_t y, const char* s, std::uint16_t n) {
  Fenster& f = Aktuelles();
  if (s == nullptr || y < 1 || y > f.InnenHoehe()) {
    return;
  }
  const std::uint8_t a = f.Farben();
  const int w = f.InnenBreite();
  for (int i = 0; i < n && x + i <= w; ++i) {
    if (x + i >= 1) {
      f.Innen(x + i, y) = Zelle{static_cast<std::uint8_t>(s[i]), a};
    }
  }
  Geaendert();
}

void CursorPositionieren(std::uint16_t x, std::uint16_t y) {
  Fenster& f = Aktuelles();
  f.CursorX = x;
  f.CursorY = y;
  CursorBegrenzen(f);
  Geaendert();
}

void TextFarbeSetzen(Farbe farbe) {
  Aktuelles().Def.Vordergrund = farbe & 0x0F;
}

FensterVerweis AktuellesFenster() {
  Sicherstellen();
  return FensterVerweis{D().Aktuell};
}

void InnenGroesse(std::uint16_t& breite, std::uint16_t& hoehe) {
  const Fenster& f = Aktuelles();
  breite = static_cast<std::uint16_t>(f.InnenBreite());
  hoehe = static_cast<std::uint16_t>(f.InnenHoehe());
}

void CursorLesen(std::uint16_t& x, std::uint16_t& y) {
  const Fenster& f = Aktuelles();
  x = f.CursorX;
  y = f.CursorY;
}

void InnenRollen() {
  Fenster& f = Aktuelles();
  const int w = f.InnenBreite(), h = f.InnenHoehe();
  for (int y = 1; y < h; ++y) {
    for (int x = 1; x <= w; ++x) {
      f.Innen(x, y) = f.Innen(x, y + 1);
    }
  }
  for (int x = 1; x <= w && h > 0; ++x) {
    f.Innen(x, h) = Zelle{' ', f.Farben()};
  }
  Geaendert();
}

void InnenLoeschen() {
  Fenster& f = Aktuelles();
  for (int y = 1; y <= f.InnenHoehe(); ++y) {
    for (int x = 1; x <= f.InnenBreite(); ++x) {
      f.Innen(x, y) = Zelle{' ', f.Farben()};
    }
  }
  f.CursorX = 1;
  f.CursorY = 1;
  Geaendert();
}

const Zelle& BildschirmZelle(int x, int y) {
  static const Zelle ausserhalb{};
  if (x < 0 || x >= BildschirmBreite || y < 0 || y >= BildschirmHoehe) {
    return ausserhalb;
  }
  Sicherstellen();
  if (D().Veraltet) {
    Zusammensetzen();
  }
  return D().Bild[static_cast<std::size_t>(y * BildschirmBreite + x)];
}

void BildschirmCursor(int& x, int& y, bool& sichtbar) {
  const Fenster& f = Aktuelles();
  const int w = f.InnenBreite(), h = f.InnenHoehe();
  sichtbar = f.Def.CursorAn && !f.Def.Verborgen && w > 0 && h > 0;
  x = std::min(BildschirmBreite - 1,
               f.Def.X1 + f.Rand() + std::max(0, std::min<int>(f.CursorX, w) - 1));
  y = std::min(BildschirmHoehe - 1,
               f.Def.Y1 + f.Rand() + std::max(0, std::min<int>(f.CursorY, h) - 1));
}

std::uint64_t BildschirmStand() {
  return D().Stand;
}

}  // namespace platform
