#include "platform/bildausgabe.h"

#include <optional>

#include "platform/zeichensatz.h"

namespace platform {

namespace {

constexpr int Breite = BildschirmBreite;
constexpr int GroessteVerschiebung = 16;  // columns tried for inserts and deletes

std::int32_t Kode(const Zelle& z) {
  return static_cast<std::int32_t>(z.Zeichen) << 8 | z.Attribut;
}

void Kuerzeste(std::string& beste, bool& gefunden, const std::string& kandidat) {
  if (!gefunden || kandidat.size() < beste.size()) {
    beste = kandidat;
    gefunden = true;
  }
}

// Writes one picture: every step appends to Aus_ and keeps Stand_ equal to
// what the terminal then shows.
class Ausgabe {
 public:
  Ausgabe(const Faehigkeiten& f, const Bild& neu, Bildstand& stand, std::string& aus)
      : F_(f), Neu_(neu), Stand_(stand), Aus_(aus) {}

  void Zeile(int y);
  void Bewegen(int x, int y);
  void SgrSetzen(const Sgr& soll);

 private:
  std::int32_t Soll(int x, int y) const { return Kode(Neu_.Zellen[y][x]); }
  void Schreiben(int y);
  void ZelleSchreiben(int x, int y);
  bool LoeschenErlaubt(const Sgr& s) const;
  std::optional<std::string> Waagrecht(int von, int nach, int y) const;
  bool Einfuegen(int y, int f, int k);
  bool Entfernen(int y, int f, int k);
  void Einschieben(int y, int p, int k);  // k cells inserted at p
  void Streichen(int y, int p, int k);    // k cells deleted at p

  const Faehigkeiten& F_;
  const Bild& Neu_;
  Bildstand& Stand_;
  std::string& Aus_;
};

// The horizontal way from column von to nach on row y: relative steps, or
// the cells in between written again when they are right already.
std::optional<std::string> Ausgabe::Waagrecht(int von, int nach, int y) const {
  std::string beste;
  bool gefunden = false;
  if (von == nach) {
    return beste;
  }
  if (nach > von) {
    if (F_.Cuf) {
      Kuerzeste(beste, gefunden, F_.Cuf(nach - von));
    }
    if (nach - von == 1 && !F_.Cuf1.empty()) {
      Kuerzeste(beste, gefunden, F_.Cuf1);
    }
    bool richtig = Stand_.SgrBekannt;
    std::string neu;
    for (int x = von; richtig && x < nach; ++x) {
      const Zelle& z = Neu_.Zellen[y][x];
      richtig = Stand_.Zellen[y][x] == Kode(z) && SgrFuer(F_, z.Attribut) == Stand_.Stand;
      Cp437AlsUtf8(z.Zeichen, neu);
    }
    if (richtig) {
      Kuerzeste(beste, gefunden, neu);
    }
  } else {
    if (F_.Cub) {
      Kuerzeste(beste, gefunden, F_.Cub(von - nach));
    }
    if (!F_.Cub1.empty() && von - nach <= 4) {
      std::string schritte;
      for (int i = 0; i < von - nach; ++i) {
        schritte += F_.Cub1;
      }
      Kuerzeste(beste, gefunden, schritte);
    }
  }
  if (!gefunden) {
    return std::nullopt;
  }
  return beste;
}

// The cheapest of an absolute move, relative moves, CR LF, and writing
// cells again. LF is used only after CR, so that it lands in column 0
// whether or not the terminal turns it into CR LF; it never scrolls, as the
// target row is above the terminal's last.
void Ausgabe::Bewegen(int x, int y) {
  const int cx = Stand_.CursorX, cy = Stand_.CursorY;
  if (cx == x && cy == y) {
    return;
  }
  std::string beste = F_.Cup(y, x);
  auto versuchen = [&](const std::string& vorweg, int von) {
    const std::optional<std::string> rest = Waagrecht(von, x, y);
    if (rest && vorweg.size() + rest->size() < beste.size()) {
      beste = vorweg + *rest;
    }
  };
  if (cy >= 0 && cx >= 0) {
    if (cy == y) {
      versuchen("", cx);
    } else if (cy > y) {
      if (cy - y == 1 && !F_.Cuu1.empty()) {
        versuchen(F_.Cuu1, cx);
      } else if (F_.Cuu) {
        versuchen(F_.Cuu(cy - y), cx);
      }
    } else if (F_.Cud) {
      versuchen(F_.Cud(y - cy), cx);
    }
  }
  if (cy >= 0 && y >= cy) {
    versuchen("\r" + std::string(static_cast<std::size_t>(y - cy), '\n'), 0);
  }
  Aus_ += beste;
  Stand_.CursorX = x;
  Stand_.CursorY = y;
}

void Ausgabe::SgrSetzen(const Sgr& soll) {
  Sgr& ist = Stand_.Stand;
  if (Stand_.SgrBekannt && ist == soll) {
    return;
  }
  if (!Stand_.SgrBekannt || (ist.Fett && !soll.Fett) || (ist.Invers && !soll.Invers) ||
      (soll.Vorder < 0 && ist.Vorder >= 0) || (soll.Hinter < 0 && ist.Hinter >= 0)) {
    Aus_ += F_.Sgr0;
    ist = Sgr{};
    Stand_.SgrBekannt = true;
  }
  if (soll.Fett && !ist.Fett) {
    Aus_ += F_.Fett;
  }
  if (soll.Invers && !ist.Invers) {
    Aus_ += F_.Invers;
  }
  if (soll.Vorder >= 0 && soll.Vorder != ist.Vorder) {
    Aus_ += F_.Setaf(soll.Vorder);
  }
  if (soll.Hinter >= 0 && soll.Hinter != ist.Hinter) {
    Aus_ += F_.Setab(soll.Hinter);
  }
  ist = soll;
}

void Ausgabe::ZelleSchreiben(int x, int y) {
  const Zelle& z = Neu_.Zellen[y][x];
  Bewegen(x, y);
  SgrSetzen(SgrFuer(F_, z.Attribut));
  Cp437AlsUtf8(z.Zeichen, Aus_);
  Stand_.Zellen[y][x] = Kode(z);
  // In the last column the cursor may wait to wrap: its column is unknown.
  Stand_.CursorX = x + 1 < F_.Breite ? x + 1 : -1;
}

// Erased cells are right only when the terminal fills them with the current
// background and nothing else of the attributes matters.
bool Ausgabe::LoeschenErlaubt(const Sgr& s) const {
  return !s.Fett && !s.Invers && (F_.Bce || s == Sgr{});
}

// Writes every cell of row y that differs, erasing runs of blanks.
void Ausgabe::Schreiben(int y) {
  for (int x = 0; x < Breite; ++x) {
    if (Stand_.Zellen[y][x] == Soll(x, y)) {
      continue;
    }
    const Zelle& z = Neu_.Zellen[y][x];
    const Sgr s = SgrFuer(F_, z.Attribut);
    if (z.Zeichen == ' ' && F_.Ech && LoeschenErlaubt(s)) {
      int ende = x;  // the last differing cell of the run of blanks
      int naechste = -1;
      for (int i = x; i < Breite && Soll(i, y) == Soll(x, y); ++i) {
        if (Stand_.Zellen[y][i] != Soll(i, y)) {
          ende = i;
        }
      }
      for (int i = ende + 1; i < Breite && naechste < 0; ++i) {
        if (Stand_.Zellen[y][i] != Soll(i, y)) {
          naechste = i;
        }
      }
      const int n = ende - x + 1;
      const std::size_t weiter = naechste < 0 ? 0 : (F_.Cuf ? F_.Cuf(n).size() : n);
      if (F_.Ech(n).size() + weiter < static_cast<std::size_t>(n)) {
        Bewegen(x, y);
        SgrSetzen(s);
        Aus_ += F_.Ech(n);
        for (int i = x; i <= ende; ++i) {
          Stand_.Zellen[y][i] = Soll(x, y);
        }
        x = ende;
        continue;
      }
    }
    ZelleSchreiben(x, y);
  }
}

void Ausgabe::Einschieben(int y, int p, int k) {
  Bewegen(p, y);
  Aus_ += F_.Ich(k);
  auto& zeile = Stand_.Zellen[y];
  for (int i = Breite - 1; i >= p + k; --i) {
    zeile[i] = zeile[i - k];
  }
  for (int i = p; i < p + k; ++i) {
    zeile[i] = Bildstand::Unbekannt;
  }
}

void Ausgabe::Streichen(int y, int p, int k) {
  Bewegen(p, y);
  Aus_ += F_.Dch(k);
  auto& zeile = Stand_.Zellen[y];
  for (int i = p; i < Breite - k; ++i) {
    zeile[i] = zeile[i + k];
  }
  // What comes in from the right is the terminal's business.
  for (int i = Breite - k; i < Breite; ++i) {
    zeile[i] = Bildstand::Unbekannt;
  }
}

// k cells inserted at f, the cells after them shifted right as far as they
// match: the end of the shifted run is deleted first, so that what stands
// behind it (a frame) stays put.
bool Ausgabe::Einfuegen(int y, int f, int k) {
  const auto& alt = Stand_.Zellen[y];
  if (f + k >= Breite || Soll(f + k, y) != alt[f]) {
    return false;
  }
  int e = f + k;
  while (e + 1 < Breite && Soll(e + 1, y) == alt[e + 1 - k]) {
    ++e;
  }
  if (e + 1 < Breite || F_.Breite > Breite) {
    Streichen(y, e - k + 1, k);
  }
  Einschieben(y, f, k);
  return true;
}

// k cells deleted at f, the cells behind them shifted left as far as they
// match; blanks inserted behind the run keep the rest of the row in place.
bool Ausgabe::Entfernen(int y, int f, int k) {
  const auto& alt = Stand_.Zellen[y];
  if (f + k >= Breite || Soll(f, y) != alt[f + k]) {
    return false;
  }
  int e = f + k;
  while (e + 1 < Breite && Soll(e + 1 - k, y) == alt[e + 1]) {
    ++e;
  }
  Streichen(y, f, k);
  if (e + 1 < Breite) {
    Einschieben(y, e - k + 1, k);
  }
  return true;
}

// Row y: written cell by cell, or with characters inserted or deleted first,
// whichever takes the fewest bytes.
void Ausgabe::Zeile(int y) {
  int f = 0;
  while (f < Breite && Stand_.Zellen[y][f] == Soll(f, y)) {
    ++f;
  }
  if (f == Breite) {
    return;
  }
  int l = Breite - 1;
  while (Stand_.Zellen[y][l] == Soll(l, y)) {
    --l;
  }
  std::string beste;
  Bildstand besterStand = Stand_;
  {
    Bildstand probe = Stand_;
    Ausgabe a(F_, Neu_, probe, beste);
    a.Schreiben(y);
    besterStand = probe;
  }
  const bool einfuegen = static_cast<bool>(F_.Ich), entfernen = static_cast<bool>(F_.Dch);
  for (int k = 1; einfuegen && entfernen && k <= GroessteVerschiebung && k <= l - f; ++k) {
    for (const bool rein : {true, false}) {
      Bildstand probe = Stand_;
      std::string bytes;
      Ausgabe a(F_, Neu_, probe, bytes);
      if (rein ? a.Einfuegen(y, f, k) : a.Entfernen(y, f, k)) {
        a.Schreiben(y);
        if (bytes.size() < beste.size()) {
          beste = bytes;
          besterStand = probe;
        }
      }
    }
  }
  Aus_ += beste;
  Stand_ = besterStand;
}

}  // namespace

Sgr SgrFuer(const Faehigkeiten& f, std::uint8_t attribut) {
  // The PC counts blue-green-red, the terminal red-green-blue.
  constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int vorder = attribut & 0x0F;
  const int hinter = attribut >> 4;
  Sgr s;
  if (f.Farben >= 16) {
    s.Vorder = ansi[vorder & 7] + (vorder & 8);
    s.Hinter = ansi[hinter & 7] + (hinter & 8);
  } else if (f.Farben > 0) {
    s.Fett = vorder >= 8;
    s.Vorder = ansi[vorder & 7];
    s.Hinter = ansi[hinter & 7];
  } else {
    // Without colours a light background is inverse, a bright foreground bold.
    s.Invers = hinter == 7 || hinter > 8;
    s.Fett = vorder >= 8;
  }
  return s;
}

void BildAusgeben(const Faehigkeiten& f, const Bild& neu, Bildstand& alt, std::string& aus) {
  const bool sichtbar = neu.CursorSichtbar;
  if (!sichtbar && alt.Sichtbar != 0) {
    aus += f.CursorAus;
    alt.Sichtbar = 0;
  }
  if (!alt.Gueltig) {
    aus += f.Sgr0;
    aus += f.Loeschen;
    alt.Stand = Sgr{};
    alt.SgrBekannt = true;
    for (auto& zeile : alt.Zellen) {
      zeile.fill(Bildstand::Unbekannt);
    }
    alt.CursorX = 0;
    alt.CursorY = 0;
    alt.Gueltig = true;
  }
  Ausgabe a(f, neu, alt, aus);
  for (int y = 0; y < BildschirmHoehe; ++y) {
    a.Zeile(y);
  }
  if (sichtbar) {
    const int x = neu.CursorX < 0 ? 0 : (neu.CursorX >= Breite ? Breite - 1 : neu.CursorX);
    const int y =
        neu.CursorY < 0 ? 0 : (neu.CursorY >= BildschirmHoehe ? BildschirmHoehe - 1 : neu.CursorY);
    a.Bewegen(x, y);
    if (alt.Sichtbar != 1) {
      aus += f.CursorAn;
      alt.Sichtbar = 1;
    }
  }
}

}  // namespace platform
