#include "platform/fenster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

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
  // Where each outer row's cells stand in Zellen: moving rows changes this
  // alone, however wide they are.
  std::vector<int> Reihen;
  // A mark for each row of Zellen, made anew whenever its inner cells
  // change, so that it moves with the row (InnenStaende).
  std::vector<std::uint64_t> Staende;
  std::uint16_t CursorX = 1, CursorY = 1;  // inner, 1-based
  std::string Titel;
  TitelLage Lage = KeinTitel;
  std::string Nebentitel;
  TitelLage NebenLage = KeinTitel;

  int Rand() const { return Def.RahmenAn ? 1 : 0; }
  int InnenBreite() const { return std::max(0, Breite - 2 * Rand()); }
  int InnenHoehe() const { return std::max(0, Hoehe - 2 * Rand()); }
  Zelle& Aussen(int x, int y) { return Zellen[static_cast<std::size_t>(Reihen[y] * Breite + x)]; }
  const Zelle& Aussen(int x, int y) const {
    return Zellen[static_cast<std::size_t>(Reihen[y] * Breite + x)];
  }
  // Inner position x, y (1-based); the caller keeps them in range.
  Zelle& Innen(int x, int y) { return Aussen(Rand() + x - 1, Rand() + y - 1); }
  std::uint8_t Farben() const { return Attribut(Def.Vordergrund, Def.Hintergrund); }
};

// The columns of a screen row that were given new values; Von > Bis: none.
struct Spanne {
  std::int16_t Von = GroessteBreite, Bis = -1;
};

// A rectangle of screen cells, corners inclusive.
struct Rechteck {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The composed screen is kept up to date at every change rather than
// composed when it is read: a write passes into the screen where its
// window is the one shown, and a change of the stack composes the cells it
// uncovers or covers anew. So the work follows what changed, and the
// presenter learns which rows changed.
struct Dienst {
  std::vector<Fenster> Stapel;  // bottom (the base window) to top
  std::uint32_t Aktuell = 0;
  int Breite = StandardBreite, Hoehe = StandardHoehe;
  std::vector<Zelle> Bild;  // row by row
  std::vector<int> Reihen;  // where each screen row stands in Bild and Oben
  // The number of the window shown at each cell; 0 where none is (blank).
  std::vector<std::uint32_t> Oben;
  std::vector<Spanne> Schaden;   // a row each
  std::vector<int> Beschaedigt;  // the rows with a span, once each
  std::vector<Zeilenschub> Schuebe;
  std::uint64_t Stand = 0;
};

// The bands the presenter is told of between two pictures; a window's rows
// moved beyond these pass to the screen as changed cells.
constexpr std::size_t GroessteSchubzahl = 16;

constinit Dienst Fensterdienst;

// Window numbers are never handed out twice, not even after a restart, so
// a reference kept from before is always recognised as stale; nor are the
// marks of rows.
std::uint32_t NaechsteNummer = 1;
std::uint64_t LetzterStand = 0;

std::size_t Platz(int x, int y) {
  return static_cast<std::size_t>(Fensterdienst.Reihen[static_cast<std::size_t>(y)]) *
             static_cast<std::size_t>(Fensterdienst.Breite) +
         static_cast<std::size_t>(x);
}

Rechteck GanzerBildschirm() {
  return {0, 0, Fensterdienst.Breite - 1, Fensterdienst.Hoehe - 1};
}

// Columns von..bis of screen row y were given new values.
void Markieren(int y, int von, int bis) {
  Spanne& s = Fensterdienst.Schaden[static_cast<std::size_t>(y)];
  if (s.Von > s.Bis) {
    Fensterdienst.Beschaedigt.push_back(y);
  }
  s.Von = static_cast<std::int16_t>(std::min<int>(s.Von, von));
  s.Bis = static_cast<std::int16_t>(std::max<int>(s.Bis, bis));
  ++Fensterdienst.Stand;
}

Rechteck Flaeche(const Fenster& f) {
  return {f.Def.X1, f.Def.Y1, f.Def.X2, f.Def.Y2};
}

bool Schnitt(const Rechteck& a, const Rechteck& b, Rechteck& s) {
  s = {std::max(a.X1, b.X1), std::max(a.Y1, b.Y1), std::min(a.X2, b.X2), std::min(a.Y2, b.Y2)};
  return s.X1 <= s.X2 && s.Y1 <= s.Y2;
}

// Outer columns von..bis of outer row y of f, just written, reach the
// screen where f is the window shown.
// Whether cells a and b of n cells differ.
bool Anders(const Zelle* a, const Zelle* b, int n) {
  return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(Zelle)) != 0;
}

void Durchreichen(const Fenster& f, int y, int von, int bis) {
  const int sx = f.Def.X1 + von, sy = f.Def.Y1 + y;
  const Zelle* quelle = &f.Aussen(von, y);
  Zelle* ziel = &Fensterdienst.Bild[Platz(sx, sy)];
  const std::uint32_t* oben = &Fensterdienst.Oben[Platz(sx, sy)];
  // Kept in a local: a store of a cell may alias anything for the compiler.
  const std::uint32_t nummer = f.Nummer;
  // The top window is shown on each of its cells: the numbers of the
  // windows shown, in memory that the processor may no longer hold, are
  // not read for it.
  const bool oberstes = !f.Def.Verborgen && nummer == Fensterdienst.Stapel.back().Nummer;
  const auto gezeigt = [&](int i) { return oberstes || oben[i] == nummer; };
  const auto neu = [&](int i) { return gezeigt(i) && !(ziel[i] == quelle[i]); };
  // From the first to the last new value; between them a cell of f that
  // is copied unchanged does no harm. Runs of equal cells are passed over
  // eight at a time.
  constexpr int Block = 8;
  int erste = 0, letzte = bis - von;
  while (erste + Block <= letzte && !Anders(ziel + erste, quelle + erste, Block)) {
    erste += Block;
  }
  while (erste <= letzte && !neu(erste)) {
    ++erste;
  }
  if (erste > letzte) {
    return;
  }
  while (letzte - Block >= erste &&
         !Anders(ziel + letzte - Block + 1, quelle + letzte - Block + 1, Block)) {
    letzte -= Block;
  }
  while (!neu(letzte)) {
    --letzte;
  }
  for (int i = erste; i <= letzte; ++i) {
    if (gezeigt(i)) {
      ziel[i] = quelle[i];
    }
  }
  Markieren(sy, sx + erste, sx + letzte);
}

// Whether f is the window shown on every cell of its rows: the top one
// (the current window always is), shown, across the whole screen.
bool ZeilenGanzGezeigt(const Fenster& f) {
  return f.Nummer == Fensterdienst.Stapel.back().Nummer && !f.Def.Verborgen && f.Def.X1 == 0 &&
         f.Def.X2 == Fensterdienst.Breite - 1;
}

void InnenDurchreichen(const Fenster& f) {
  for (int y = 0; y < f.InnenHoehe(); ++y) {
    Durchreichen(f, f.Rand() + y, f.Rand(), f.Rand() + f.InnenBreite() - 1);
  }
}

// The cells of r composed anew from the stack: at each the topmost window
// shown there, blank where none is.
void Zusammensetzen(const Rechteck& r) {
  // tun (f, y, von, bis) for each shown window, bottom first, and each
  // screen row of its part of r.
  const auto gezeigte = [&r](auto tun) {
    Rechteck s;
    for (const Fenster& f : Fensterdienst.Stapel) {
      if (!f.Def.Verborgen && Schnitt(r, Flaeche(f), s)) {
        for (int y = s.Y1; y <= s.Y2; ++y) {
          tun(f, y, s.X1, s.X2);
        }
      }
    }
  };
  for (int y = r.Y1; y <= r.Y2; ++y) {
    std::fill(&Fensterdienst.Oben[Platz(r.X1, y)], &Fensterdienst.Oben[Platz(r.X2, y)] + 1, 0);
  }
  gezeigte([](const Fenster& f, int y, int von, int bis) {
    std::fill(&Fensterdienst.Oben[Platz(von, y)], &Fensterdienst.Oben[Platz(bis, y)] + 1, f.Nummer);
  });
  for (int y = r.Y1; y <= r.Y2; ++y) {
    for (int x = r.X1; x <= r.X2; ++x) {
      if (Fensterdienst.Oben[Platz(x, y)] == 0 && !(Fensterdienst.Bild[Platz(x, y)] == Zelle{})) {
        Fensterdienst.Bild[Platz(x, y)] = Zelle{};
        Markieren(y, x, x);
      }
    }
  }
  gezeigte([](const Fenster& f, int y, int von, int bis) {
    Durchreichen(f, y - f.Def.Y1, von - f.Def.X1, bis - f.Def.X1);
  });
}

// The stack or the current window changed: the cursor may show elsewhere.
void StapelGeaendert() {
  ++Fensterdienst.Stand;
}

void Sicherstellen() {
  if (Fensterdienst.Stapel.empty()) {
    FensterdienstStarten();
  }
}

[[noreturn]] void Ungueltig() {
  ProgrammAbbruch("Window, Fatal error : Invalid window");
}

Fenster& Suchen(FensterVerweis w) {
  Sicherstellen();
  for (Fenster& f : Fensterdienst.Stapel) {
    if (w.Nummer != 0 && f.Nummer == w.Nummer) {
      return f;
    }
  }
  Ungueltig();
}

Fenster& Aktuelles() {
  return Suchen(FensterVerweis{Fensterdienst.Aktuell});
}

// Corners are kept on the screen: each is cut to the last column or row,
// and a right or bottom corner before the left or top one is moved onto it.
void Begrenzen(FensterDef& d) {
  const auto letzteSpalte = static_cast<std::uint16_t>(Fensterdienst.Breite - 1);
  const auto letzteZeile = static_cast<std::uint16_t>(Fensterdienst.Hoehe - 1);
  d.X1 = std::min(d.X1, letzteSpalte);
  d.Y1 = std::min(d.Y1, letzteZeile);
  d.X2 = std::clamp(d.X2, d.X1, letzteSpalte);
  d.Y2 = std::clamp(d.Y2, d.Y1, letzteZeile);
  d.Vordergrund &= 0x0F;
  d.Hintergrund &= 0x0F;
  d.RahmenVordergrund &= 0x0F;
  d.RahmenHintergrund &= 0x0F;
}

void Anlegen(Fenster& f) {
  f.Breite = f.Def.X2 - f.Def.X1 + 1;
  f.Hoehe = f.Def.Y2 - f.Def.Y1 + 1;
  f.Zellen.assign(static_cast<std::size_t>(f.Breite * f.Hoehe), Zelle{' ', f.Farben()});
  f.Reihen.resize(static_cast<std::size_t>(f.Hoehe));
  std::iota(f.Reihen.begin(), f.Reihen.end(), 0);
  f.Staende.resize(static_cast<std::size_t>(f.Hoehe));
  for (std::uint64_t& stand : f.Staende) {
    stand = ++LetzterStand;
  }
}

// The row of f's cells that inner row y (1-based) stands in.
std::size_t Speicherreihe(const Fenster& f, int y) {
  return static_cast<std::size_t>(f.Reihen[static_cast<std::size_t>(f.Rand() + y - 1)]);
}

// Inner row y of f (1-based) has new cells.
void Beschrieben(Fenster& f, int y) {
  f.Staende[Speicherreihe(f, y)] = ++LetzterStand;
}

Zelle Rahmenzelle(const Fenster& f, int i) {
  return Zelle{static_cast<std::uint8_t>(f.Def.Rahmen[i]),
               Attribut(f.Def.RahmenVordergrund, f.Def.RahmenHintergrund)};
}

// The top (oben) or bottom frame row with its corners; where the window
// has one row only, the bottom row is the one drawn last.
void Rahmenzeile(Fenster& f, bool oben) {
  const int y = oben ? 0 : f.Hoehe - 1;
  // In Rahmen the left corner, the row's character and the right corner.
  const int i = oben ? 0 : 5;
  for (int x = 1; x < f.Breite - 1; ++x) {
    f.Aussen(x, y) = Rahmenzelle(f, i + 1);
  }
  f.Aussen(0, y) = Rahmenzelle(f, i);
  f.Aussen(f.Breite - 1, y) = Rahmenzelle(f, i + 2);
}

void RahmenZeichnen(Fenster& f) {
  if (!f.Def.RahmenAn) {
    return;
  }
  for (int y = 1; y < f.Hoehe - 1; ++y) {
    f.Aussen(0, y) = Rahmenzelle(f, 3);
    f.Aussen(f.Breite - 1, y) = Rahmenzelle(f, 4);
  }
  Rahmenzeile(f, true);
  Rahmenzeile(f, false);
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

std::vector<Fenster>::iterator StapelPlatz(std::uint32_t nummer) {
  auto& s = Fensterdienst.Stapel;
  return std::find_if(s.begin(), s.end(), [&](const Fenster& f) { return f.Nummer == nummer; });
}

// Sets one of the window's two titles and draws the frame anew.
void TitelAendern(FensterVerweis w, std::string Fenster::*titel, TitelLage Fenster::*lage,
                  const char* text, TitelLage wo) {
  Fenster& f = Suchen(w);
  if (text == nullptr) {
    text = "";
  }
  if (wo > UntenRechts) {
    wo = KeinTitel;
  }
  // The same title again leaves the frame as it is; the editor sets its
  // mode word at every key.
  if (f.*lage == wo && f.*titel == text) {
    return;
  }
  f.*titel = text;
  f.*lage = wo;
  if (!f.Def.RahmenAn) {
    return;
  }
  // A title stands in the top or the bottom frame row; only these two are
  // drawn anew.
  Rahmenzeile(f, true);
  Rahmenzeile(f, false);
  TitelZeichnen(f);
  Durchreichen(f, 0, 0, f.Breite - 1);
  Durchreichen(f, f.Hoehe - 1, 0, f.Breite - 1);
}

// f takes the corners of neu, already on the screen: the inner cells keep
// their inner positions as far as they fit, the rest is blank, frame and
// title are drawn for the new size.
void Umformen(Fenster& f, const FensterDef& neu) {
  if (neu.X2 - neu.X1 == f.Def.X2 - f.Def.X1 && neu.Y2 - neu.Y1 == f.Def.Y2 - f.Def.Y1) {
    f.Def = neu;
    return;
  }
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

// A screen of breite x hoehe (cut to the limits). A new size makes it
// blank, every row changed, with nothing shown; the same size keeps it.
void BildschirmAnlegen(int breite, int hoehe) {
  Dienst& d = Fensterdienst;
  breite = std::clamp(breite, 1, GroessteBreite);
  hoehe = std::clamp(hoehe, 1, GroessteHoehe);
  if (!d.Bild.empty() && breite == d.Breite && hoehe == d.Hoehe) {
    return;
  }
  d.Breite = breite;
  d.Hoehe = hoehe;
  const auto zellen = static_cast<std::size_t>(d.Breite) * static_cast<std::size_t>(d.Hoehe);
  d.Bild.assign(zellen, Zelle{});
  d.Oben.assign(zellen, 0);
  d.Reihen.resize(static_cast<std::size_t>(d.Hoehe));
  std::iota(d.Reihen.begin(), d.Reihen.end(), 0);
  d.Schaden.assign(static_cast<std::size_t>(d.Hoehe), Spanne{});
  d.Beschaedigt.clear();
  d.Schuebe.clear();
  for (int y = 0; y < d.Hoehe; ++y) {
    Markieren(y, 0, d.Breite - 1);
  }
}

}  // namespace

void FensterdienstStarten(int breite, int hoehe) {
  Fensterdienst.Stapel.clear();
  BildschirmAnlegen(breite, hoehe);
  FensterDef basis;
  basis.X2 = static_cast<std::uint16_t>(Fensterdienst.Breite - 1);
  basis.Y2 = static_cast<std::uint16_t>(Fensterdienst.Hoehe - 1);
  Fenster f;
  f.Nummer = NaechsteNummer++;
  f.Def = basis;
  Anlegen(f);
  Fensterdienst.Stapel.push_back(std::move(f));
  Fensterdienst.Aktuell = Fensterdienst.Stapel.back().Nummer;
  Zusammensetzen(GanzerBildschirm());
  StapelGeaendert();
}

int BildschirmBreite() {
  return Fensterdienst.Breite;
}

int BildschirmHoehe() {
  return Fensterdienst.Hoehe;
}

void BildschirmGroesseSetzen(int breite, int hoehe) {
  Sicherstellen();
  const std::uint64_t stand = Fensterdienst.Stand;
  BildschirmAnlegen(breite, hoehe);
  if (Fensterdienst.Stand == stand) {
    return;  // the same size
  }
  for (Fenster& f : Fensterdienst.Stapel) {
    FensterDef neu = f.Def;
    if (f.Nummer == Fensterdienst.Stapel.front().Nummer) {
      neu.X1 = neu.Y1 = 0;
      neu.X2 = static_cast<std::uint16_t>(Fensterdienst.Breite - 1);
      neu.Y2 = static_cast<std::uint16_t>(Fensterdienst.Hoehe - 1);
    }
    Begrenzen(neu);
    Umformen(f, neu);
  }
  Zusammensetzen(GanzerBildschirm());
  StapelGeaendert();
}

FensterVerweis FensterOeffnen(const FensterDef& def) {
  Sicherstellen();
  Fenster f;
  f.Nummer = NaechsteNummer++;
  f.Def = def;
  Begrenzen(f.Def);
  Anlegen(f);
  RahmenZeichnen(f);
  Fensterdienst.Stapel.push_back(std::move(f));
  Fensterdienst.Aktuell = Fensterdienst.Stapel.back().Nummer;
  Zusammensetzen(Flaeche(Fensterdienst.Stapel.back()));
  StapelGeaendert();
  return FensterVerweis{Fensterdienst.Aktuell};
}

void FensterSchliessen(FensterVerweis& w) {
  const Rechteck r = Flaeche(Suchen(w));
  auto& s = Fensterdienst.Stapel;
  // The base window stays: it is what lies beneath every other window.
  if (w.Nummer != s.front().Nummer) {
    s.erase(StapelPlatz(w.Nummer));
    Fensterdienst.Aktuell = s.back().Nummer;
    Zusammensetzen(r);
    StapelGeaendert();
  }
  w = FensterVerweis{};
}

void FensterNachVorn(FensterVerweis w) {
  const Rechteck r = Flaeche(Suchen(w));
  auto& s = Fensterdienst.Stapel;
  std::rotate(StapelPlatz(w.Nummer), StapelPlatz(w.Nummer) + 1, s.end());
  Fensterdienst.Aktuell = w.Nummer;
  Zusammensetzen(r);
  StapelGeaendert();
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
  const Rechteck vorher = Flaeche(f);
  FensterDef neu = f.Def;
  neu.X1 = x1;
  neu.Y1 = y1;
  neu.X2 = x2;
  neu.Y2 = y2;
  Begrenzen(neu);
  Umformen(f, neu);
  Zusammensetzen(vorher);
  Zusammensetzen(Flaeche(f));
  StapelGeaendert();
}

FensterVerweis OberstesFenster() {
  Sicherstellen();
  return FensterVerweis{Fensterdienst.Stapel.back().Nummer};
}

void FensterFarbenSetzen(FensterVerweis w, Farbe vorder, Farbe hinter) {
  Fenster& f = Suchen(w);
  f.Def.Vordergrund = vorder & 0x0F;
  f.Def.Hintergrund = hinter & 0x0F;
}

#if defined(__x86_64__)
// Enthalten for n >= 32, thirty-two cells at a time, the last ones as the
// row's last thirty-two. The characters are put in the order in which the
// lanes interleave them with the attribute.
__attribute__((target("avx2"))) bool EnthaltenAvx2(const Zelle* ziel, const char* s, int n,
                                                   std::uint8_t a) {
  const __m256i attribute = _mm256_set1_epi8(static_cast<char>(a));
  for (int i = 0;; i += 32) {
    i = std::min(i, n - 32);
    const __m256i zeichen =
        _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), 0xD8);
    const __m256i vorn = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ziel + i));
    const __m256i hinten = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ziel + i + 16));
    const __m256i gleich =
        _mm256_and_si256(_mm256_cmpeq_epi8(vorn, _mm256_unpacklo_epi8(zeichen, attribute)),
                         _mm256_cmpeq_epi8(hinten, _mm256_unpackhi_epi8(zeichen, attribute)));
    if (_mm256_movemask_epi8(gleich) != -1) {
      return false;
    }
    if (i + 32 >= n) {
      return true;
    }
  }
}
#endif

// Whether the n cells at ziel hold the characters s in attribute a.
bool Enthalten(const Zelle* ziel, const char* s, int n, std::uint8_t a) {
  // Most rows the editor writes again are as they were, so this is asked
  // for every row of a window redrawn: many cells at a time where the
  // processor can, the characters interleaved with the attribute as the
  // cells hold them.
  static_assert(sizeof(Zelle) == 2);
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && n >= 32) {
    return EnthaltenAvx2(ziel, s, n, a);
  }
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i attribute = _mm_set1_epi8(static_cast<char>(a));
  const auto sechzehn = [&](int von) {  // cells von..von + 15
    const __m128i zeichen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + von));
    const __m128i vorn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ziel + von));
    const __m128i hinten = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ziel + von + 8));
    const __m128i gleich =
        _mm_and_si128(_mm_cmpeq_epi8(vorn, _mm_unpacklo_epi8(zeichen, attribute)),
                      _mm_cmpeq_epi8(hinten, _mm_unpackhi_epi8(zeichen, attribute)));
    return _mm_movemask_epi8(gleich) == 0xFFFF;
  };
  for (; i + 16 <= n; i += 16) {
    if (!sechzehn(i)) {
      return false;
    }
  }
  // The rest as the last sixteen cells, some of them compared again.
  if (i < n && n >= 16) {
    return sechzehn(n - 16);
  }
#endif
  for (; i < n; ++i) {
    if (!(ziel[i] == Zelle{static_cast<std::uint8_t>(s[i]), a})) {
      return false;
    }
  }
  return true;
}

void DirektSchreiben(std::uint16_t x, std::uint16_t y, const char* s, std::uint16_t n) {
  Fenster& f = Aktuelles();
  if (s == nullptr || y < 1 || y > f.InnenHoehe()) {
    return;
  }
  // Columns before the first and behind the last are cut off.
  const int von = std::max<int>(x, 1), bis = std::min<int>(x + n - 1, f.InnenBreite());
  if (von > bis) {
    return;
  }
  const std::uint8_t a = f.Farben();
  const char* quelle = s + (von - x);
  Zelle* ziel = &f.Innen(von, y);
  if (Enthalten(ziel, quelle, bis - von + 1, a)) {
    return;  // the window, and so the screen, shows it already
  }
  for (int i = 0; i <= bis - von; ++i) {
    ziel[i] = Zelle{static_cast<std::uint8_t>(quelle[i]), a};
  }
  Beschrieben(f, y);
  Durchreichen(f, f.Rand() + y - 1, f.Rand() + von - 1, f.Rand() + bis - 1);
}

void InnenStaende(std::vector<std::uint64_t>& staende) {
  const Fenster& f = Aktuelles();
  staende.resize(static_cast<std::size_t>(f.InnenHoehe()));
  for (std::size_t y = 0; y < staende.size(); ++y) {
    staende[y] = f.Staende[Speicherreihe(f, static_cast<int>(y) + 1)];
  }
}

bool InnenZeigt(std::uint16_t x, std::uint16_t y, const char* s, std::uint16_t n) {
  Fenster& f = Aktuelles();
  if (x < 1 || y < 1 || y > f.InnenHoehe() || x + n - 1 > f.InnenBreite()) {
    return false;
  }
  return Enthalten(&f.Innen(x, y), s, n, f.Farben());
}

void CursorPositionieren(std::uint16_t x, std::uint16_t y) {
  Fenster& f = Aktuelles();
  const std::uint16_t altX = f.CursorX, altY = f.CursorY;
  f.CursorX = x;
  f.CursorY = y;
  CursorBegrenzen(f);
  if (f.CursorX != altX || f.CursorY != altY) {
    ++Fensterdienst.Stand;
  }
}

void TextFarbeSetzen(Farbe farbe) {
  Aktuelles().Def.Vordergrund = farbe & 0x0F;
}

FensterVerweis AktuellesFenster() {
  Sicherstellen();
  return FensterVerweis{Fensterdienst.Aktuell};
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
  const Fenster& f = Aktuelles();
  ZeilenVerschieben(1, static_cast<std::uint16_t>(f.InnenHoehe()), -1);
}

void ZeilenVerschieben(std::uint16_t von, std::uint16_t bis, int weite) {
  Fenster& f = Aktuelles();
  const int oben = std::max<int>(von, 1), unten = std::min<int>(bis, f.InnenHoehe());
  if (oben > unten || weite == 0 || f.InnenBreite() == 0) {
    return;
  }
  weite = std::clamp(weite, oben - unten - 1, unten - oben + 1);
  // Outer rows: the frame's cells beside the inner rows are alike.
  const int r = f.Rand() - 1;
  BandSchieben(f.Reihen, {oben + r, unten + r, weite});
  const int frei = weite > 0 ? oben : unten + weite + 1;  // the first row that came free
  for (int y = frei; y < frei + std::abs(weite); ++y) {
    std::fill_n(&f.Innen(1, y), f.InnenBreite(), Zelle{' ', f.Farben()});
    Beschrieben(f, y);
  }
  const int y1 = f.Def.Y1 + oben + r, y2 = f.Def.Y1 + unten + r;
  if (std::abs(weite) > unten - oben || !ZeilenGanzGezeigt(f) ||
      Fensterdienst.Schuebe.size() == GroessteSchubzahl) {
    for (int y = oben; y <= unten; ++y) {
      Durchreichen(f, y + r, f.Rand(), f.Rand() + f.InnenBreite() - 1);
    }
    return;
  }
  // The screen's rows move with the window's, and so does what changed on
  // them; the rows that came free are the window's and count as changed.
  Dienst& d = Fensterdienst;
  BandSchieben(d.Reihen, {y1, y2, weite});
  BandSchieben(d.Schaden, {y1, y2, weite});
  const int freiOben = f.Def.Y1 + frei + r, freiUnten = freiOben + std::abs(weite) - 1;
  for (int y = freiOben; y <= freiUnten; ++y) {
    d.Schaden[static_cast<std::size_t>(y)] = Spanne{};
  }
  // The rows with a span within the band are those the spans moved to.
  std::erase_if(d.Beschaedigt, [&](int y) { return y >= y1 && y <= y2; });
  for (int y = y1; y <= y2; ++y) {
    const Spanne& s = d.Schaden[static_cast<std::size_t>(y)];
    if (s.Von <= s.Bis) {
      d.Beschaedigt.push_back(y);
    }
  }
  for (int y = freiOben; y <= freiUnten; ++y) {
    std::copy_n(&f.Aussen(0, y - f.Def.Y1), d.Breite, &d.Bild[Platz(0, y)]);
    Markieren(y, 0, d.Breite - 1);
  }
  d.Schuebe.push_back({y1, y2, weite});
}

void InnenLoeschen() {
  Fenster& f = Aktuelles();
  for (int y = 1; y <= f.InnenHoehe(); ++y) {
    for (int x = 1; x <= f.InnenBreite(); ++x) {
      f.Innen(x, y) = Zelle{' ', f.Farben()};
    }
    Beschrieben(f, y);
  }
  InnenDurchreichen(f);
  CursorPositionieren(1, 1);
}

const Zelle& BildschirmZelle(int x, int y) {
  static constexpr Zelle Ausserhalb{};
  if (x < 0 || x >= Fensterdienst.Breite || y < 0 || y >= Fensterdienst.Hoehe) {
    return Ausserhalb;
  }
  return Fensterdienst.Bild[Platz(x, y)];
}

const Zelle* BildschirmZeile(int y) {
  static const std::vector<Zelle> Ausserhalb(GroessteBreite);
  if (y < 0 || y >= Fensterdienst.Hoehe) {
    return Ausserhalb.data();
  }
  return &Fensterdienst.Bild[Platz(0, y)];
}

bool ZeileGeaendert(int y, int& von, int& bis) {
  if (y < 0 || y >= Fensterdienst.Hoehe) {
    return false;
  }
  const Spanne& s = Fensterdienst.Schaden[static_cast<std::size_t>(y)];
  von = s.Von;
  bis = s.Bis;
  return von <= bis;
}

const std::vector<Zeilenschub>& BildschirmSchuebe() {
  return Fensterdienst.Schuebe;
}

const std::vector<int>& GeaenderteZeilen() {
  return Fensterdienst.Beschaedigt;
}

void SchadenQuittieren() {
  for (const int y : Fensterdienst.Beschaedigt) {
    Fensterdienst.Schaden[static_cast<std::size_t>(y)] = Spanne{};
  }
  Fensterdienst.Beschaedigt.clear();
  Fensterdienst.Schuebe.clear();
}

void BildschirmCursor(int& x, int& y, bool& sichtbar) {
  const Fenster& f = Aktuelles();
  const int w = f.InnenBreite(), h = f.InnenHoehe();
  sichtbar = f.Def.CursorAn && !f.Def.Verborgen && w > 0 && h > 0;
  x = std::min(Fensterdienst.Breite - 1,
               f.Def.X1 + f.Rand() + std::max(0, std::min<int>(f.CursorX, w) - 1));
  y = std::min(Fensterdienst.Hoehe - 1,
               f.Def.Y1 + f.Rand() + std::max(0, std::min<int>(f.CursorY, h) - 1));
}

std::uint64_t BildschirmStand() {
  return Fensterdienst.Stand;
}

}  // namespace platform
