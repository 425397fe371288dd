#include "platform/bildausgabe.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/zeichensatz.h"

namespace platform {

namespace {

constexpr int Breite = BildschirmBreite;
constexpr int Hoehe = BildschirmHoehe;
constexpr int GroessteVerschiebung = 16;  // columns tried for inserts and deletes
constexpr int KuerzesterLauf = 4;  // cells a shift must bring into place to be worth a command
constexpr int Befehlskosten = 8;   // the estimated bytes of one row move
constexpr std::size_t GrossesBild = 512;  // bytes of a picture that is mostly new

// For every row of the new picture the row of the old one it is moved
// from, or -1 for a row written anew on erased cells. The old rows used
// rise with the new ones: rows never cross.
using Zuordnung = std::array<int, Hoehe>;
using Zeilenkode = std::array<std::int32_t, Breite>;

bool Bewegt(const Zuordnung& quelle) {
  for (int j = 0; j < Hoehe; ++j) {
    if (quelle[j] != j) {
      return true;
    }
  }
  return false;
}

std::int32_t Kode(const Zelle& z) {
  return static_cast<std::int32_t>(z.Zeichen) << 8 | z.Attribut;
}

// A parameterised capability for n, or its single step when that is shorter.
std::string Mal(const Parameter1& p, const std::string& eins, int n) {
  std::string mit = p(n);
  return n == 1 && !eins.empty() && eins.size() < mit.size() ? eins : mit;
}

// One SGR sequence more: written into the one before when both are plain
// CSI ... m, which saves the introducer.
void SgrAnhaengen(std::string& aus, std::size_t anfang, const std::string& sgr) {
  auto schlicht = [](const std::string& s, std::size_t von) {
    if (s.size() < von + 3 || s.compare(von, 2, "\033[") != 0 || s.back() != 'm') {
      return false;
    }
    for (std::size_t i = von + 2; i + 1 < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i])) && s[i] != ';') {
        return false;
      }
    }
    return true;
  };
  const std::size_t letzte = aus.rfind('\033');
  if (letzte != std::string::npos && letzte >= anfang && schlicht(aus, letzte) &&
      schlicht(sgr, 0)) {
    if (aus.size() == letzte + 3) {
      aus.insert(aus.size() - 1, "0");  // ESC [ m is ESC [ 0 m
    }
    aus.back() = ';';
    aus.append(sgr, 2);
  } else {
    aus += sgr;
  }
}

using Farbtafel = std::array<Sgr, 256>;

// What a picture without moved rows changes of the state: the rows to
// check, the cursor and the attributes. Kept aside without clearing the
// rest, as that would cost more than the picture.
struct Teilstand {
  std::array<std::array<std::int32_t, Breite>, Hoehe> Zellen;
  int CursorX, CursorY;
  bool SgrBekannt;
  Sgr Stand;
};

template <typename Von, typename Nach>
void Teilkopie(const Von& von, Nach& nach, const Aenderungen& zeilen) {
  for (int y = 0; y < Hoehe; ++y) {
    if (!zeilen[y].Leer()) {
      nach.Zellen[y] = von.Zellen[y];
    }
  }
  nach.CursorX = von.CursorX;
  nach.CursorY = von.CursorY;
  nach.SgrBekannt = von.SgrBekannt;
  nach.Stand = von.Stand;
}

// The cheapest of several ways tried: their bytes and the state after them.
struct Wahl {
  std::string Bytes;
  Bildstand Stand;
  std::optional<Sgr> ErsteSgr;
  bool Gefunden = false;
};

// Writes one picture: every step appends to Aus_ and keeps Stand_ equal to
// what the terminal then shows.
class Ausgabe {
 public:
  Ausgabe(const Faehigkeiten& f, const Farbtafel& farben, const Bild& neu, Bildstand& stand,
          std::string& aus, const Aenderungen& pruefen)
      : F_(f), Farben_(farben), Neu_(neu), Stand_(stand), Aus_(aus), Pruefen_(pruefen) {}

  using Zeilenweise = std::function<void(Ausgabe&)>;
  Zuordnung Zuordnen(bool& eindeutig) const;
  using Abstaende = std::bitset<2 * Hoehe>;
  Abstaende Wiedergefunden(const std::array<Zeilenkode, Hoehe>& soll) const;
  void Bildschirm(const Zuordnung& quelle, bool eindeutig, const Zeilenweise& zeilen,
                  int weise = -1);
  void MitCursor(int x, int y);
  void Zeilen();
  void Bewegen(int x, int y);
  void SgrSetzen(const Sgr& soll);

 private:
  std::string SgrWechsel(const Sgr& soll) const;
  std::int32_t Soll(int x, int y) const { return Kode(Neu_.Zellen[y][x]); }
  // Runs schritte on a copy of the state; kept in w if it worked and is
  // the cheapest so far.
  template <typename Schritte>
  void Versuchen(Wahl& w, Schritte&& schritte) const {
    Bildstand probe = Stand_;
    std::string bytes;
    Ausgabe a(F_, Farben_, Neu_, probe, bytes, Pruefen_);
    a.MerkenX_ = MerkenX_;
    a.MerkenY_ = MerkenY_;
    if (schritte(a) && (!w.Gefunden || bytes.size() < w.Bytes.size())) {
      w.Bytes = std::move(bytes);
      w.Stand = probe;
      w.ErsteSgr = a.ErsteSgr_;
      w.Gefunden = true;
    }
  }
  void Nehmen(const Wahl& w) {
    Aus_ += w.Bytes;
    Stand_ = w.Stand;
    if (!ErsteSgr_) {
      ErsteSgr_ = w.ErsteSgr;
    }
  }
  // What writing one row changes of the state.
  struct Zeilenstand {
    std::array<std::int32_t, Breite> Zellen;
    int CursorX, CursorY;
    bool SgrBekannt;
    Sgr Stand;
  };
  Zeilenstand ZeileMerken(int y) const;
  void ZeileSetzen(int y, const Zeilenstand& z);
  void CursorAmEnde(int x, int y);
  void CursorGemerkt(int x, int y, const std::optional<Sgr>& erste);
  void ZweiWege(int x, int y, bool merken);
  std::optional<Sgr> ErsteAttribute() const;
  void ZeilenVomCursor(int x, int y, bool merken);
  void ZeilenBisGemerkt(int x, int y);
  std::string Weg(int x, int y) const;
  bool AmRand(int von, int nach) const;
  void BereichSetzen(int oben, int unten);
  int Ansteuerspalte(int y) const;
  void ZeileAnsteuern(int y);
  Zeilenkode SollZeile(int y) const;
  std::int32_t Leerkode(int y) const;
  std::uint8_t HaeufigsteLeere(int y) const;
  std::int32_t Loeschkode(std::uint8_t attribut) const;
  std::int32_t Fuellen(int y);
  void Schieben(int oben, int unten, int k, std::int32_t leer);
  bool MitZeilenbefehlen(const Zuordnung& quelle);
  bool MitBereich(const Zuordnung& quelle);
  void Rollen(int oben, int unten, int weite, std::int32_t leer);
  void Zeile(int y);
  void Schreiben(int y, bool gleicheZuerst, int von = 0, int bis = Breite - 1);
  void Durchgang(int y, const Sgr* nur, int von, int bis);
  bool GleicheZuerstHilft(int y, int von, int bis) const;
  std::size_t Untergrenze(int y, int von, int bis) const;
  int ErsteAbweichung(int y) const;
  void ZelleSchreiben(int x, int y);
  bool LoeschenErlaubt(const Sgr& s) const;
  std::optional<std::string> Waagrecht(int von, int nach, int y, std::size_t grenze) const;
  int Laufende(int y, int f, int k, bool rein) const;
  void Einfuegen(int y, int f, int k, int e);
  void Entfernen(int y, int f, int k, int e);
  void Einschieben(int y, int p, int k);  // k cells inserted at p
  void Streichen(int y, int p, int k);    // k cells deleted at p

  const Faehigkeiten& F_;
  const Farbtafel& Farben_;  // the attributes of every PC colour
  const Bild& Neu_;
  Bildstand& Stand_;
  std::string& Aus_;
  std::optional<Sgr> ErsteSgr_;  // the attributes the first change set
  int Weise_ = -1;               // the way Bildschirm moved rows by
  // Where the cursor is to be saved as soon as a scroll leaves it there
  // (y -1: nowhere), whether it was, and with which attributes.
  int MerkenX_ = -1, MerkenY_ = -1;
  bool Gemerkt_ = false;
  Sgr GemerktSgr_;
  // A way tried for a row stops writing cells at this many bytes, where it
  // can no longer be the shortest.
  std::size_t Grenze_ = std::string::npos;
  Aenderungen Pruefen_;  // the columns that may differ from the state
};

// The horizontal way from column von to nach on row y: relative steps, or
// the cells in between written again when they are right already. A way of
// grenze bytes or more is of no use to the caller: none is made that long.
std::optional<std::string> Ausgabe::Waagrecht(int von, int nach, int y, std::size_t grenze) const {
  if (von == nach) {
    return std::string();
  }
  const std::string* befehl = nullptr;  // the shortest command
  auto nehmen = [&befehl](const std::string& s) {
    if (!s.empty() && (befehl == nullptr || s.size() < befehl->size())) {
      befehl = &s;
    }
  };
  const std::size_t n = static_cast<std::size_t>(std::abs(nach - von));
  if (nach > von) {
    if (F_.Cuf) {
      nehmen(F_.Cuf(nach - von));
    }
    if (n == 1) {
      nehmen(F_.Cuf1);
    }
    // The cells in between written again, where they are right already.
    const std::size_t kuerzer = std::min(grenze, befehl != nullptr ? befehl->size() : grenze);
    if (Stand_.SgrBekannt && n < kuerzer) {
      std::string neu;
      bool richtig = true;
      for (int x = von; richtig && x < nach; ++x) {
        const Zelle& z = Neu_.Zellen[y][x];
        richtig = Stand_.Zellen[y][x] == Kode(z) && Farben_[z.Attribut] == Stand_.Stand;
        Cp437AlsUtf8(z.Zeichen, neu);
        richtig = richtig && neu.size() < kuerzer;
      }
      if (richtig) {
        return neu;
      }
    }
  } else {
    if (F_.Cub) {
      nehmen(F_.Cub(von - nach));
    }
    const std::size_t schritte = n * F_.Cub1.size();
    if (!F_.Cub1.empty() && n <= 4 && schritte < grenze &&
        (befehl == nullptr || schritte < befehl->size())) {
      std::string s;
      for (std::size_t i = 0; i < n; ++i) {
        s += F_.Cub1;
      }
      return s;
    }
  }
  if (befehl == nullptr || befehl->size() >= grenze) {
    return std::nullopt;
  }
  return *befehl;
}

// The cheapest of an absolute move, relative moves, CR LF, and writing
// cells again. LF is used after CR, so that it lands in column 0 whether
// or not the terminal turns it into CR LF, and alone only where it keeps
// the column; it never scrolls, as the target row is above the terminal's
// last and no row moved over is the scroll region's last.
std::string Ausgabe::Weg(int x, int y) const {
  const int cx = Stand_.CursorX, cy = Stand_.CursorY;
  if (cx == x && cy == y) {
    return {};
  }
  // One cell on over a cell that is right in the current attributes: one
  // byte written again, which no command undercuts but a one-byte step.
  if (cy == y && cx >= 0 && x == cx + 1 && Stand_.SgrBekannt && F_.Cuf1.size() != 1) {
    const Zelle& z = Neu_.Zellen[y][cx];
    const std::string_view glyphe = Cp437Utf8(z.Zeichen);
    if (glyphe.size() == 1 && Stand_.Zellen[y][cx] == Kode(z) &&
        Farben_[z.Attribut] == Stand_.Stand) {
      return std::string(glyphe);
    }
  }
  const std::string& absolut = F_.Cup(y, x);
  std::string beste;  // a way shorter than the absolute one
  std::size_t laenge = absolut.size();
  const bool frei = cy >= 0 && !AmRand(cy, y);
  auto versuchen = [&](std::string_view vorweg, int von) {
    if (vorweg.size() >= laenge) {
      return;
    }
    const std::optional<std::string> rest = Waagrecht(von, x, y, laenge - vorweg.size());
    if (rest && vorweg.size() + rest->size() < laenge) {
      beste.assign(vorweg);
      beste += *rest;
      laenge = beste.size();
    }
  };
  if (frei && cx >= 0) {
    if (cy == y) {
      versuchen("", cx);
    } else if (cy > y) {
      if (cy - y == 1 && !F_.Cuu1.empty()) {
        versuchen(F_.Cuu1, cx);
      } else if (F_.Cuu) {
        versuchen(F_.Cuu(cy - y), cx);
      }
    } else {
      // CUD, or LF where the output leaves it alone, whichever is shorter.
      const auto n = static_cast<std::size_t>(y - cy);
      std::string_view runter = F_.Cud ? std::string_view(F_.Cud(y - cy)) : std::string_view();
      std::string vorschuebe;
      if (F_.LfBehaeltSpalte && (runter.empty() || n < runter.size())) {
        vorschuebe.assign(n, '\n');
        runter = vorschuebe;
      }
      if (!runter.empty()) {
        versuchen(runter, cx);
      }
    }
  }
  if (frei && y >= cy && static_cast<std::size_t>(y - cy) + 1 < laenge) {
    std::string wagenruecklauf = "\r";
    wagenruecklauf.append(static_cast<std::size_t>(y - cy), '\n');
    versuchen(wagenruecklauf, 0);
  }
  return laenge < absolut.size() ? beste : absolut;
}

// Whether a relative move from row von to row nach meets a margin of the
// scroll region, where the terminal stops it (and LF scrolls).
bool Ausgabe::AmRand(int von, int nach) const {
  const int oben = Stand_.BereichOben, unten = Stand_.BereichUnten;
  return nach > von ? von <= unten && nach > unten : von >= oben && nach < oben;
}

// The scroll region rows oben..unten (Bildstand::Ganz: the whole
// terminal), unless the terminal has it already. Setting it homes the
// cursor (the renderer never sets origin mode).
void Ausgabe::BereichSetzen(int oben, int unten) {
  if (Stand_.BereichOben == oben && Stand_.BereichUnten == unten) {
    return;
  }
  Aus_ += unten == Bildstand::Ganz ? F_.CsrGanz() : F_.Csr(oben, unten);
  Stand_.BereichOben = oben;
  Stand_.BereichUnten = unten;
  Stand_.CursorX = Stand_.CursorY = 0;
}

void Ausgabe::Bewegen(int x, int y) {
  if (Stand_.CursorX == x && Stand_.CursorY == y) {
    return;
  }
  Aus_ += Weg(x, y);
  Stand_.CursorX = x;
  Stand_.CursorY = y;
}

// To row y, in its first column or the cursor's, whichever is cheaper: for
// commands that work on whole rows.
int Ausgabe::Ansteuerspalte(int y) const {
  const int x = Stand_.CursorX;
  return x >= 0 && Weg(x, y).size() < Weg(0, y).size() ? x : 0;
}

void Ausgabe::ZeileAnsteuern(int y) {
  Bewegen(Ansteuerspalte(y), y);
}

void Ausgabe::SgrSetzen(const Sgr& soll) {
  if (Stand_.SgrBekannt && Stand_.Stand == soll) {
    return;
  }
  if (!ErsteSgr_) {
    ErsteSgr_ = soll;
  }
  Aus_ += SgrWechsel(soll);
  Stand_.Stand = soll;
  Stand_.SgrBekannt = true;
}

// The bytes that change the terminal's attributes to soll.
std::string Ausgabe::SgrWechsel(const Sgr& soll) const {
  std::string aus;
  Sgr ist = Stand_.Stand;
  if (!Stand_.SgrBekannt || (ist.Fett && !soll.Fett) || (ist.Invers && !soll.Invers) ||
      (soll.Vorder < 0 && ist.Vorder >= 0) || (soll.Hinter < 0 && ist.Hinter >= 0)) {
    aus = F_.Sgr0;
    ist = Sgr{};
  } else if (ist == soll) {
    return aus;
  }
  if (soll.Fett && !ist.Fett) {
    SgrAnhaengen(aus, 0, F_.Fett);
  }
  if (soll.Invers && !ist.Invers) {
    SgrAnhaengen(aus, 0, F_.Invers);
  }
  if (soll.Vorder >= 0 && soll.Vorder != ist.Vorder) {
    SgrAnhaengen(aus, 0, F_.Setaf(soll.Vorder));
  }
  if (soll.Hinter >= 0 && soll.Hinter != ist.Hinter) {
    SgrAnhaengen(aus, 0, F_.Setab(soll.Hinter));
  }
  return aus;
}

void Ausgabe::ZelleSchreiben(int x, int y) {
  const Zelle& z = Neu_.Zellen[y][x];
  if (Stand_.CursorX != x || Stand_.CursorY != y) {
    Bewegen(x, y);
  }
  const Sgr& s = Farben_[z.Attribut];
  if (!Stand_.SgrBekannt || !(Stand_.Stand == s)) {
    SgrSetzen(s);
  }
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

// Writes every cell of row y that differs, erasing runs of blanks; with
// gleicheZuerst the cells in the attributes the terminal has go first,
// which saves switching there and back. Cells outside von..bis must be
// right already.
void Ausgabe::Schreiben(int y, bool gleicheZuerst, int von, int bis) {
  if (gleicheZuerst && Stand_.SgrBekannt) {
    Durchgang(y, &Stand_.Stand, von, bis);
  }
  Durchgang(y, nullptr, von, bis);
}

// Whether writing the cells in the terminal's attributes first can differ
// from writing them in order: only when the differing cells of von..bis
// need those attributes and others too.
bool Ausgabe::GleicheZuerstHilft(int y, int von, int bis) const {
  if (!Stand_.SgrBekannt) {
    return false;
  }
  // Cells all of one colour cannot need two attributes.
  int anders = von;
  while (anders <= bis && Neu_.Zellen[y][anders].Attribut == Neu_.Zellen[y][von].Attribut) {
    ++anders;
  }
  if (anders > bis) {
    return false;
  }
  bool gleiche = false, andere = false;
  int attribut = -1;  // the last one compared, and whether it is the terminal's
  bool wie = false;
  for (int x = von; x <= bis && !(gleiche && andere); ++x) {
    if (Stand_.Zellen[y][x] != Soll(x, y)) {
      if (Neu_.Zellen[y][x].Attribut != attribut) {
        attribut = Neu_.Zellen[y][x].Attribut;
        wie = Farben_[attribut] == Stand_.Stand;
      }
      gleiche = gleiche || wie;
      andere = andere || !wie;
    }
  }
  return gleiche && andere;
}

// The cells of row y that differ, only those in the attributes nur if given.
void Ausgabe::Durchgang(int y, const Sgr* nur, int von, int bis) {
  const Sgr nurSgr = nur != nullptr ? *nur : Sgr{};
  for (int x = von; x <= bis && Aus_.size() < Grenze_; ++x) {
    if (Stand_.Zellen[y][x] == Soll(x, y)) {
      continue;
    }
    const Zelle& z = Neu_.Zellen[y][x];
    const Sgr& s = Farben_[z.Attribut];
    if (nur != nullptr && !(s == nurSgr)) {
      continue;
    }
    const bool loeschbar = F_.Ech && LoeschenErlaubt(s);
    if (z.Zeichen == ' ' && loeschbar) {
      const std::int32_t leer = Soll(x, y);
      int ende = x;  // the last differing cell of the run of blanks
      for (int i = x; i < Breite && Soll(i, y) == leer; ++i) {
        if (Stand_.Zellen[y][i] != leer) {
          ende = i;
        }
      }
      const int n = ende - x + 1;
      const std::string& loeschen = F_.Ech(n);
      int naechste = -1;  // the next differing cell, where the cursor goes on
      for (int i = ende + 1;
           loeschen.size() < static_cast<std::size_t>(n) && i < Breite && naechste < 0; ++i) {
        if (Stand_.Zellen[y][i] != Soll(i, y)) {
          naechste = i;
        }
      }
      const std::size_t weiter = naechste < 0 ? 0 : (F_.Cuf ? F_.Cuf(n).size() : n);
      if (loeschen.size() + weiter < static_cast<std::size_t>(n)) {
        Bewegen(x, y);
        SgrSetzen(s);
        Aus_ += loeschen;
        for (int i = x; i <= ende; ++i) {
          Stand_.Zellen[y][i] = leer;
        }
        x = ende;
        continue;
      }
    }
    ZelleSchreiben(x, y);
    // The differing cells after it in the same colours follow at once, with
    // no move and no attributes between them.
    const auto& neu = Neu_.Zellen[y];
    auto& stand = Stand_.Zellen[y];
    int ende = x;
    while (ende < bis && ende + 1 < F_.Breite) {
      const Zelle& n = neu[ende + 1];
      if (n.Attribut != z.Attribut || (n.Zeichen == ' ' && loeschbar) ||
          stand[ende + 1] == Kode(n)) {
        break;
      }
      ++ende;
    }
    for (int i = x + 1; i <= ende; ++i) {
      Cp437AlsUtf8(neu[i].Zeichen, Aus_);
      stand[i] = Kode(neu[i]);
    }
    if (ende > x) {
      Stand_.CursorX = ende + 1 < F_.Breite ? ende + 1 : -1;
      x = ende;
    }
  }
}

void Ausgabe::Einschieben(int y, int p, int k) {
  Bewegen(p, y);
  Aus_ += Mal(F_.Ich, F_.Ich1, k);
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
  Aus_ += Mal(F_.Dch, F_.Dch1, k);
  auto& zeile = Stand_.Zellen[y];
  for (int i = p; i < Breite - k; ++i) {
    zeile[i] = zeile[i + k];
  }
  // What comes in from the right is the terminal's business.
  for (int i = Breite - k; i < Breite; ++i) {
    zeile[i] = Bildstand::Unbekannt;
  }
}

// With k cells inserted at f (rein) or deleted there, the last cell of the
// run of old cells that then stand where the new picture wants them; -1
// when too few of them are wrong where they stand now for the shift to be
// worth its commands (blanks shifted over blanks gain nothing).
int Ausgabe::Laufende(int y, int f, int k, bool rein) const {
  const auto& alt = Stand_.Zellen[y];
  const int a = rein ? 0 : k, n = rein ? k : 0;  // old cell x - n + a goes to x
  int e = f + k - 1, gewonnen = 0;
  while (e + 1 < Breite && Soll(e + 1 - a, y) == alt[e + 1 - n]) {
    ++e;
    gewonnen += Soll(e - a, y) != alt[e - a] ? 1 : 0;
  }
  return gewonnen >= KuerzesterLauf ? e : -1;
}

// k cells inserted at f, the cells after them shifted right up to e: the end
// of the shifted run is deleted first, so that what stands behind it (a
// frame) stays put.
void Ausgabe::Einfuegen(int y, int f, int k, int e) {
  if (e + 1 < Breite || F_.Breite > Breite) {
    Streichen(y, e - k + 1, k);
  }
  Einschieben(y, f, k);
}

// k cells deleted at f, the cells behind them shifted left up to e; blanks
// inserted behind the run keep the rest of the row in place, and on a wider
// terminal what stands right of the screen.
void Ausgabe::Entfernen(int y, int f, int k, int e) {
  Streichen(y, f, k);
  if (e + 1 < Breite || F_.Breite > Breite) {
    Einschieben(y, e - k + 1, k);
  }
}

// The first column of row y that differs from the state, or -1.
int Ausgabe::ErsteAbweichung(int y) const {
  const Spalten& s = Pruefen_[y];
  for (int x = s.Von; x <= s.Bis; ++x) {
    if (Stand_.Zellen[y][x] != Soll(x, y)) {
      return x;
    }
  }
  return -1;
}

// The cells of row y from von to bis that differ and are no blanks.
std::size_t Ausgabe::Untergrenze(int y, int von, int bis) const {
  std::size_t n = 0;
  for (int x = von; x <= bis; ++x) {
    n += Stand_.Zellen[y][x] != Soll(x, y) && Neu_.Zellen[y][x].Zeichen != ' ' ? 1 : 0;
  }
  return n;
}

// Row y: written cell by cell, or with characters inserted or deleted first,
// whichever takes the fewest bytes.
void Ausgabe::Zeile(int y) {
  const int f = ErsteAbweichung(y);
  if (f < 0) {
    return;
  }
  int l = Pruefen_[y].Bis;
  while (Stand_.Zellen[y][l] == Soll(l, y)) {
    --l;
  }
  struct Verschiebung {
    int K, Ende;
    bool Rein;
  };
  std::array<Verschiebung, 2 * GroessteVerschiebung> verschiebungen;
  int anzahl = 0;
  const int weiteste = F_.Ich && F_.Dch ? std::min(GroessteVerschiebung, l - f) : 0;
  for (int k = 1; k <= weiteste; ++k) {
    for (const bool rein : {true, false}) {
      // The first cell of the run first: it mostly fails.
      if (rein ? Soll(f + k, y) != Stand_.Zellen[y][f] : Soll(f, y) != Stand_.Zellen[y][f + k]) {
        continue;
      }
      const int e = Laufende(y, f, k, rein);
      if (e >= 0) {
        verschiebungen[static_cast<std::size_t>(anzahl++)] = {k, e, rein};
      }
    }
  }
  const bool gleicheZuerst = GleicheZuerstHilft(y, f, l);
  if (anzahl == 0 && !gleicheZuerst) {
    Schreiben(y, false, f, l);  // the only way
    return;
  }
  // The ways tried change only row y, the cursor and the attributes: those
  // are put back after each, which spares copying the whole state.
  const Zeilenstand vorher = ZeileMerken(y);
  Zeilenstand bester = vorher;
  std::string beste;
  std::optional<Sgr> ersteSgr;
  bool gefunden = false;
  auto versuchen = [&](auto&& schritte) {
    std::string bytes;
    Ausgabe a(F_, Farben_, Neu_, Stand_, bytes, Pruefen_);
    a.Grenze_ = gefunden ? beste.size() : std::string::npos;
    schritte(a);
    if (!gefunden || bytes.size() < beste.size()) {
      beste = std::move(bytes);
      bester = ZeileMerken(y);
      ersteSgr = a.ErsteSgr_;
      gefunden = true;
    }
    ZeileSetzen(y, vorher);
  };
  // The shifts first: where one applies it is mostly the shortest, and the
  // ways after it stop early.
  for (int i = 0; i < anzahl; ++i) {
    const Verschiebung& v = verschiebungen[static_cast<std::size_t>(i)];
    versuchen([&](Ausgabe& a) {
      if (v.Rein) {
        a.Einfuegen(y, f, v.K, v.Ende);
      } else {
        a.Entfernen(y, f, v.K, v.Ende);
      }
      a.Schreiben(y, false, f);
    });
  }
  // Writing the row where it stands needs a byte at least for every cell
  // that differs, but blanks, which may be erased: not tried when the
  // shortest so far is no longer.
  if (!gefunden || Untergrenze(y, f, l) < beste.size()) {
    versuchen([&](Ausgabe& a) { a.Schreiben(y, false, f, l); });
    if (gleicheZuerst) {
      versuchen([&](Ausgabe& a) { a.Schreiben(y, true, f, l); });
    }
  }
  Aus_ += beste;
  ZeileSetzen(y, bester);
  if (!ErsteSgr_) {
    ErsteSgr_ = ersteSgr;
  }
}

Ausgabe::Zeilenstand Ausgabe::ZeileMerken(int y) const {
  return {Stand_.Zellen[y], Stand_.CursorX, Stand_.CursorY, Stand_.SgrBekannt, Stand_.Stand};
}

void Ausgabe::ZeileSetzen(int y, const Zeilenstand& z) {
  Stand_.Zellen[y] = z.Zellen;
  Stand_.CursorX = z.CursorX;
  Stand_.CursorY = z.CursorY;
  Stand_.SgrBekannt = z.SgrBekannt;
  Stand_.Stand = z.Stand;
}

Zeilenkode Ausgabe::SollZeile(int y) const {
  Zeilenkode kode;
  for (int x = 0; x < Breite; ++x) {
    kode[x] = Soll(x, y);
  }
  return kode;
}

// The estimated bytes that turn the cells ist into soll: a byte a cell
// and a cursor move for each run, where a run starts at a differing cell
// with no other among the four before it.
int Abweichung(const Zeilenkode& ist, const Zeilenkode& soll) {
  // Without branches, so that the compiler works on many cells at once: it
  // is asked for every pair of rows that may have moved.
  constexpr int Vorlauf = 4;
  std::array<std::uint8_t, Vorlauf + Breite> anders{};  // cell x at Vorlauf + x
  for (int x = 0; x < Breite; ++x) {
    anders[Vorlauf + x] = ist[x] != soll[x] ? 1 : 0;
  }
  int zellen = 0, laeufe = 0;
  for (int x = 0; x < Breite; ++x) {
    const int davor = anders[x] | anders[x + 1] | anders[x + 2] | anders[x + 3];
    zellen += anders[Vorlauf + x];
    laeufe += anders[Vorlauf + x] & (davor ^ 1);
  }
  return zellen + 4 * laeufe;
}

// What the cells of a row erased for row y hold at best: a blank in the
// colours of most of the row's blanks, where erasing can give those. On a
// terminal wider than the screen erased rows reach past it, where they
// keep the terminal's own colours.
std::int32_t Ausgabe::Leerkode(int y) const {
  const auto& zeile = Neu_.Zellen[y];
  int erste = 0;
  while (erste < Breite && zeile[erste].Zeichen != ' ') {
    ++erste;
  }
  if (erste == Breite) {
    return Bildstand::Unbekannt;
  }
  // Mostly all blanks of a row have the same attribute.
  bool eines = true;
  for (int x = erste; x < Breite; ++x) {
    eines &= zeile[x].Zeichen != ' ' || zeile[x].Attribut == zeile[erste].Attribut;
  }
  return Loeschkode(eines ? zeile[erste].Attribut : HaeufigsteLeere(y));
}

// The attribute of most blanks of row y, the lowest of those with the most.
std::uint8_t Ausgabe::HaeufigsteLeere(int y) const {
  // The blanks of each attribute, counted in the order the attributes
  // come: a row has only a few.
  std::array<std::uint8_t, Breite> attribute;
  std::array<int, Breite> anzahl;
  int arten = 0, meiste = 0;
  std::uint8_t attribut = 0;
  for (const Zelle& z : Neu_.Zellen[y]) {
    if (z.Zeichen != ' ') {
      continue;
    }
    int i = 0;
    while (i < arten && attribute[i] != z.Attribut) {
      ++i;
    }
    if (i == arten) {
      attribute[i] = z.Attribut;
      anzahl[i] = 0;
      ++arten;
    }
    const int n = ++anzahl[i];
    if (n > meiste || (n == meiste && z.Attribut < attribut)) {
      meiste = n;
      attribut = z.Attribut;
    }
  }
  return attribut;
}

// The code of erased cells, if erasing gives blanks in the attribute.
std::int32_t Ausgabe::Loeschkode(std::uint8_t attribut) const {
  const Sgr& s = Farben_[attribut];
  if (!LoeschenErlaubt(s) || (F_.Breite > Breite && !(s == Sgr{}))) {
    return Bildstand::Unbekannt;
  }
  return Kode(Zelle{' ', attribut});
}

// The distances by which rows of the new picture with some text on them
// stand unchanged in the old one (bit Hoehe + j - i for old row i, new row
// j), and 0. Rows are searched for only at these distances: a row that
// moved and changed too, by a distance no other row moved, is written where
// it is, as searching every pair costs more than that would save.
Ausgabe::Abstaende Ausgabe::Wiedergefunden(const std::array<Zeilenkode, Hoehe>& soll) const {
  Abstaende abstaende;
  abstaende.set(Hoehe);
  for (int j = 0; j < Hoehe; ++j) {
    int text = 0;  // counted up to what makes a row worth looking for
    for (int x = 0; x < Breite && text < Befehlskosten; ++x) {
      text += Neu_.Zellen[j][x].Zeichen != ' ' ? 1 : 0;
    }
    for (int i = 0; i < Hoehe && text >= Befehlskosten; ++i) {
      // The middle cell first: the frames of rows are alike.
      const auto& alt = Stand_.Zellen[i];
      if (i != j && alt[Breite / 2] == soll[j][Breite / 2] && alt == soll[j]) {
        abstaende.set(static_cast<std::size_t>(Hoehe + j - i));
      }
    }
  }
  return abstaende;
}

// The rows of the old picture that stand in the new one some rows higher or
// lower, as the alignment of old and new rows with the fewest estimated
// bytes: a row kept costs the cells it still differs in, a row written anew
// its cells on an erased row; every run of rows deleted or inserted costs a
// command. The old rows not kept are dropped. eindeutig: the moves are
// estimated at less than half the bytes of writing the rows in place.
Zuordnung Ausgabe::Zuordnen(bool& eindeutig) const {
  Zuordnung quelle;
  eindeutig = false;
  int anders = 0;  // rows that differ where they are
  for (int j = 0; j < Hoehe; ++j) {
    quelle[j] = j;
    anders += ErsteAbweichung(j) >= 0 ? 1 : 0;
  }
  if (anders < 3) {
    return quelle;  // too few to gain from moving rows
  }
  std::array<Zeilenkode, Hoehe> soll;  // the new picture's cells, as the state holds them
  for (int j = 0; j < Hoehe; ++j) {
    soll[j] = SollZeile(j);
  }
  const Abstaende abstaende = Wiedergefunden(soll);
  if (abstaende.count() == 1) {
    return quelle;  // no row with text moved
  }
  enum { Behalten, Entfallen, Eingefuegt, Arten };  // the last step of an alignment
  constexpr int Unendlich = 1 << 28;
  std::array<std::array<int, Hoehe>, Hoehe> abweichung;
  std::array<int, Hoehe> neuschrift;
  for (int j = 0; j < Hoehe; ++j) {
    for (int i = 0; i < Hoehe; ++i) {
      if (!abstaende[static_cast<std::size_t>(Hoehe + j - i)]) {
        abweichung[i][j] = Unendlich;
      } else if (i == j && Pruefen_[j].Leer()) {
        abweichung[i][j] = 0;  // a row that did not change
      } else {
        abweichung[i][j] = Abweichung(Stand_.Zellen[i], soll[j]);
      }
    }
    Zeilenkode leer;
    leer.fill(Leerkode(j));
    neuschrift[j] = Abweichung(leer, soll[j]) + Befehlskosten;
  }
  // kosten[art][i][j]: old rows 0..i-1 aligned with new rows 0..j-1.
  std::array<std::array<std::array<int, Hoehe + 1>, Hoehe + 1>, Arten> kosten;
  for (auto& a : kosten) {
    for (auto& z : a) {
      z.fill(Unendlich);
    }
  }
  kosten[Behalten][0][0] = 0;
  auto nach = [&](int art, int i, int j, int neuart) {
    const bool weiter = art == neuart && art != Behalten;
    return kosten[art][i][j] + (weiter || neuart == Behalten ? 0 : Befehlskosten);
  };
  auto& k = kosten;
  for (int i = 0; i <= Hoehe; ++i) {
    for (int j = 0; j <= Hoehe; ++j) {
      if (i > 0 && j > 0) {
        const int vorher = std::min(
            {k[Behalten][i - 1][j - 1], k[Entfallen][i - 1][j - 1], k[Eingefuegt][i - 1][j - 1]});
        k[Behalten][i][j] = std::min(Unendlich, vorher + abweichung[i - 1][j - 1]);
      }
      if (i > 0) {
        const int anders = std::min(k[Behalten][i - 1][j], k[Eingefuegt][i - 1][j]);
        k[Entfallen][i][j] = std::min({Unendlich, k[Entfallen][i - 1][j], anders + Befehlskosten});
      }
      if (j > 0) {
        const int anders = std::min(k[Behalten][i][j - 1], k[Entfallen][i][j - 1]);
        k[Eingefuegt][i][j] =
            std::min(Unendlich,
                     std::min(k[Eingefuegt][i][j - 1], anders + Befehlskosten) + neuschrift[j - 1]);
      }
    }
  }
  // Back from the end; on a tie a row is kept rather than moved.
  int i = Hoehe, j = Hoehe, art = Behalten;
  for (int a = 0; a < Arten; ++a) {
    if (kosten[a][i][j] < kosten[art][i][j]) {
      art = a;
    }
  }
  // A gain of a few bytes in the estimate is not worth trying the moves.
  int anOrt = 0;
  for (int y = 0; y < Hoehe; ++y) {
    anOrt += abweichung[y][y];
  }
  if (kosten[art][i][j] > anOrt - std::max(2 * Befehlskosten, anOrt / 8)) {
    return quelle;
  }
  eindeutig = 2 * kosten[art][i][j] < anOrt;
  while (i > 0 || j > 0) {
    const int wert = kosten[art][i][j];
    int vor = 0;
    if (art == Behalten) {
      while (kosten[vor][i - 1][j - 1] + abweichung[i - 1][j - 1] != wert) {
        ++vor;
      }
      quelle[--j] = --i;
    } else if (art == Entfallen) {
      while (nach(vor, i - 1, j, Entfallen) != wert) {
        ++vor;
      }
      --i;
    } else {
      while (nach(vor, i, j - 1, Eingefuegt) + neuschrift[j - 1] != wert) {
        ++vor;
      }
      quelle[--j] = -1;
    }
    art = vor;
  }
  return quelle;
}

// Before rows are erased for row y: the attributes they are erased with,
// and the code their cells then have.
std::int32_t Ausgabe::Fuellen(int y) {
  const std::int32_t leer = Leerkode(y);
  if (F_.Bce && (leer != Bildstand::Unbekannt || F_.Breite > Breite)) {
    SgrSetzen(leer != Bildstand::Unbekannt ? Farben_[leer & 0xFF] : Sgr{});
  }
  // Erased with other colours than the picture's the cells are unknown.
  return leer;
}

// What the terminal does to rows oben..unten when it moves them by k rows
// (down when k > 0): the rows moved in are erased to leer.
void Ausgabe::Schieben(int oben, int unten, int k, std::int32_t leer) {
  auto& z = Stand_.Zellen;
  auto zeile = [&](int y) {
    if (y - k >= oben && y - k <= unten) {
      z[y] = z[y - k];
    } else {
      z[y].fill(leer);
    }
  };
  for (int n = 0; n <= unten - oben; ++n) {
    zeile(k > 0 ? unten - n : oben + n);  // against the move, so that no row is lost
  }
  Stand_.CursorX = -1;  // the column after a line command differs between terminals
}

// The rows moved with deleting and inserting lines in the scroll region:
// first the old rows not kept go, bottom up, so that the rows above stay
// where they were counted; then the new rows come in, top down. As many
// come in as went, so only erased rows fall off the region's bottom.
bool Ausgabe::MitZeilenbefehlen(const Zuordnung& quelle) {
  if (!F_.Il || !F_.Dl) {
    return false;
  }
  // The region the terminal has serves if no row moves into it or out of
  // it; else the whole terminal.
  auto drinnen = [&](int y) { return y >= Stand_.BereichOben && y <= Stand_.BereichUnten; };
  for (int j = 0; j < Hoehe; ++j) {
    if (drinnen(j) ? quelle[j] >= 0 && !drinnen(quelle[j]) : quelle[j] != j) {
      BereichSetzen(0, Bildstand::Ganz);
      break;
    }
  }
  const bool ganz = Stand_.BereichUnten == Bildstand::Ganz;
  const int oben = Stand_.BereichOben, unten = ganz ? Hoehe - 1 : Stand_.BereichUnten;
  std::array<bool, Hoehe> behalten{};
  for (const int i : quelle) {
    if (i >= 0) {
      behalten[i] = true;
    }
  }
  // Within a region the renderer set, the deletes bring in erased rows at
  // its bottom (on the whole terminal, rows from below the screen): the
  // new rows below the last one kept are those and need no insert. Else
  // the inserts push the old rows below the last one kept out of the
  // region: they need no delete.
  int letzte = unten, letzteAlte = unten;
  while (!ganz && letzte >= oben && quelle[letzte] < 0) {
    --letzte;
  }
  while (letzte == unten && letzteAlte >= oben && !behalten[letzteAlte]) {
    --letzteAlte;
  }
  for (int ende = letzteAlte; ende >= 0; --ende) {
    if (behalten[ende]) {
      continue;
    }
    int anfang = ende;
    while (anfang > 0 && !behalten[anfang - 1]) {
      --anfang;
    }
    const std::int32_t leer = letzte < unten ? Fuellen(letzte + 1) : Bildstand::Unbekannt;
    ZeileAnsteuern(anfang);
    Aus_ += Mal(F_.Dl, F_.Dl1, ende - anfang + 1);
    Schieben(anfang, unten, anfang - ende - 1, leer);
    ende = anfang;
  }
  for (int anfang = 0; anfang < Hoehe; ++anfang) {
    if (quelle[anfang] >= 0 || anfang > letzte) {
      continue;
    }
    int ende = anfang;
    while (ende + 1 < Hoehe && quelle[ende + 1] < 0) {
      ++ende;
    }
    const std::int32_t leer = Fuellen(anfang);
    ZeileAnsteuern(anfang);
    Aus_ += Mal(F_.Il, F_.Il1, ende - anfang + 1);
    Schieben(anfang, unten, ende - anfang + 1, leer);
    // Written at once, where the cursor is.
    for (; anfang <= ende; ++anfang) {
      Zeile(anfang);
    }
    anfang = ende;
  }
  return true;
}

// The rows moved in bands with a scroll region each: a band of old rows
// that keeps its order and its distance scrolls within the rows it leaves
// and enters. Bands that move up go first, from the top; then those that
// move down, from the bottom: so no band's rows are touched before they
// move or after.
bool Ausgabe::MitBereich(const Zuordnung& quelle) {
  if (!F_.Csr || !F_.CsrGanz || F_.Ind.empty() || F_.Ri.empty()) {
    return false;
  }
  struct Band {
    int Anfang, Ende, Weite;  // new rows, moved Weite rows down (< 0: up)
  };
  std::vector<Band> hoch, runter;
  for (int j = 0; j < Hoehe; ++j) {
    const int weite = j - quelle[j];
    if (quelle[j] < 0 || weite == 0) {
      continue;
    }
    int ende = j;
    while (ende + 1 < Hoehe && quelle[ende + 1] == quelle[ende] + 1 &&
           ende + 1 - quelle[ende + 1] == weite) {
      ++ende;
    }
    (weite < 0 ? hoch : runter).push_back({j, ende, weite});
    j = ende;
  }
  if (hoch.empty() && runter.empty()) {
    return false;
  }
  // The region stays set after the picture: the next scroll is likely to
  // need the same. With one band, the rows that come in are written at
  // once, where the cursor is.
  const bool eines = hoch.size() + runter.size() == 1;
  auto rollen = [&](int oben, int unten, int weite, int leerzeile) {
    BereichSetzen(oben, unten);
    Rollen(oben, unten, weite, Fuellen(leerzeile));
    if (eines && Stand_.CursorY == MerkenY_ && Stand_.CursorX == MerkenX_ && Stand_.SgrBekannt) {
      Aus_ += F_.Sc;
      Gemerkt_ = true;
      GemerktSgr_ = Stand_.Stand;
    }
    const int erste = weite < 0 ? unten + weite + 1 : oben;
    for (int y = erste; eines && y < erste + std::abs(weite); ++y) {
      Zeile(y);
    }
  };
  for (const Band& b : hoch) {
    rollen(b.Anfang, b.Ende - b.Weite, b.Weite, b.Ende + 1);
  }
  for (auto b = runter.rbegin(); b != runter.rend(); ++b) {
    rollen(b->Anfang - b->Weite, b->Ende, b->Weite, b->Anfang - b->Weite);
  }
  return true;
}

// The scroll region oben..unten moved by weite rows (down when > 0), the
// rows coming in erased to leer: IND at its last row or RI at its first,
// repeated, or as many lines deleted or inserted at its first row,
// whichever is cheaper from the cursor. IND and RI keep the cursor's
// column, unless they are an LF that the terminal may take for CR LF.
void Ausgabe::Rollen(int oben, int unten, int weite, std::int32_t leer) {
  const int n = std::abs(weite);
  int zeile = weite < 0 ? unten : oben;
  std::string befehl;
  for (int i = 0; i < n; ++i) {
    befehl += weite < 0 ? F_.Ind : F_.Ri;
  }
  bool spalteBleibt = F_.LfBehaeltSpalte || befehl.find('\n') == std::string::npos;
  auto kosten = [&](int y, const std::string& b) {
    return Weg(Ansteuerspalte(y), y).size() + b.size();
  };
  const Parameter1& zeilen = weite < 0 ? F_.Dl : F_.Il;
  if (zeilen) {
    std::string anders = Mal(zeilen, weite < 0 ? F_.Dl1 : F_.Il1, n);
    if (kosten(oben, anders) < kosten(zeile, befehl)) {
      zeile = oben;
      befehl = std::move(anders);
      spalteBleibt = false;
    }
  }
  ZeileAnsteuern(zeile);
  Aus_ += befehl;
  const int x = Stand_.CursorX;
  Schieben(oben, unten, weite, leer);
  if (spalteBleibt) {
    Stand_.CursorX = x;
  }
}

void Ausgabe::Zeilen() {
  for (int y = 0; y < Hoehe; ++y) {
    if (!Pruefen_[y].Leer()) {
      Zeile(y);
    }
  }
}

// The whole picture: rows that moved are moved by the terminal, by deleting
// and inserting lines or within a scroll region, when that and writing
// what is left takes fewer bytes than writing the rows where they are;
// unless eindeutig, when that is not tried if the terminal can move rows.
// zeilen writes the rows that are left. With weise, only that way is tried
// (Weise_ tells which one the shortest took).
void Ausgabe::Bildschirm(const Zuordnung& quelle, bool eindeutig, const Zeilenweise& zeilen,
                         int weise) {
  const bool bewegt = Bewegt(quelle);
  if (!bewegt) {
    zeilen(*this);
    return;
  }
  // Once rows are moved, the rows to check are those that then differ
  // from the new picture; unmoved, those told.
  std::array<Zeilenkode, Hoehe> soll;
  for (int j = 0; j < Hoehe; ++j) {
    soll[j] = SollZeile(j);
  }
  Wahl w;
  auto mit = [&](bool (Ausgabe::*bewegen)(const Zuordnung&)) {
    Versuchen(w, [&](Ausgabe& a) {
      if (bewegen != nullptr) {
        a.Pruefen_ = Aenderungen{};  // moved rows differ from the state wherever they go
        if (!(a.*bewegen)(quelle)) {
          return false;
        }
        for (int j = 0; j < Hoehe; ++j) {
          a.Pruefen_[j] = a.Stand_.Zellen[j] == soll[j] ? KeineSpalten : Spalten{};
        }
      }
      zeilen(a);
      return true;
    });
  };
  const std::array<bool (Ausgabe::*)(const Zuordnung&), 3> weisen = {&Ausgabe::MitZeilenbefehlen,
                                                                     &Ausgabe::MitBereich, nullptr};
  for (int i = 0; i < 3; ++i) {
    const bool versucht = weise >= 0 ? i == weise : i < 2 || !eindeutig || !w.Gefunden;
    const std::size_t bisher = w.Gefunden ? w.Bytes.size() : std::string::npos;
    if (versucht) {
      mit(weisen[static_cast<std::size_t>(i)]);
    }
    if (w.Gefunden && w.Bytes.size() < bisher) {
      Weise_ = i;
    }
  }
  Nehmen(w);
}

// The rows, then the cursor moved to x, y.
void Ausgabe::CursorAmEnde(int x, int y) {
  Zeilen();
  Bewegen(x, y);
}

// The cursor's row first, the cursor saved at x, y, the other rows, and the
// cursor restored. Not every terminal restores the attributes with the
// cursor: they are the same at both ends, erste, those the rest needs first.
void Ausgabe::CursorGemerkt(int x, int y, const std::optional<Sgr>& erste) {
  if (!Pruefen_[y].Leer()) {
    Zeile(y);
  }
  Bewegen(x, y);
  if (erste) {
    SgrSetzen(*erste);
  }
  Aus_ += F_.Sc;
  const bool bekannt = Stand_.SgrBekannt;
  const Sgr gemerkt = Stand_.Stand;
  Zeilen();
  if (bekannt) {
    SgrSetzen(gemerkt);
  }
  Aus_ += F_.Rc;
  Stand_.CursorX = x;
  Stand_.CursorY = y;
  Stand_.SgrBekannt = bekannt;
}

// The rows left and the cursor at x, y, from elsewhere: each way is tried
// on the state itself, and what it changes is put back.
void Ausgabe::ZweiWege(int x, int y, bool merken) {
  Teilstand vorher, amEnde;
  Teilkopie(Stand_, vorher, Pruefen_);
  std::string bytes;
  Ausgabe a(F_, Farben_, Neu_, Stand_, bytes, Pruefen_);
  a.CursorAmEnde(x, y);
  std::optional<Sgr> erste = a.ErsteSgr_;
  if (merken && bytes.size() <= GrossesBild) {
    Teilkopie(Stand_, amEnde, Pruefen_);
    Teilkopie(vorher, Stand_, Pruefen_);
    std::string gemerkt;
    Ausgabe b(F_, Farben_, Neu_, Stand_, gemerkt, Pruefen_);
    b.CursorGemerkt(x, y, erste);
    if (gemerkt.size() < bytes.size()) {
      bytes = std::move(gemerkt);
      erste = b.ErsteSgr_;
    } else {
      Teilkopie(amEnde, Stand_, Pruefen_);
    }
  }
  Aus_ += bytes;
  if (!ErsteSgr_) {
    ErsteSgr_ = erste;
  }
}

// The attributes of the first cell that differs in the rows to check, if
// any does.
std::optional<Sgr> Ausgabe::ErsteAttribute() const {
  for (int j = 0; j < Hoehe; ++j) {
    const int i = ErsteAbweichung(j);
    if (i >= 0) {
      return Farben_[Neu_.Zellen[j][i].Attribut];
    }
  }
  return std::nullopt;
}

// The rows left, the cursor saved at x, y already: restored after them,
// with the attributes it was saved with.
void Ausgabe::ZeilenBisGemerkt(int x, int y) {
  Zeilen();
  SgrSetzen(GemerktSgr_);
  Aus_ += F_.Rc;
  Stand_.CursorX = x;
  Stand_.CursorY = y;
}

// The rows left, begun with the cursor at x, y: it is moved back after
// them, or saved before them and restored, whichever is shorter. The
// attributes the rows need first are set before them, so that both ways
// share their bytes; not every terminal restores the attributes with the
// cursor, so they are set back before it is restored.
void Ausgabe::ZeilenVomCursor(int x, int y, bool merken) {
  const std::optional<Sgr> erste = ErsteAttribute();
  if (!erste) {
    return;
  }
  if (merken) {
    SgrSetzen(*erste);
  }
  const Sgr gemerkt = Stand_.Stand;
  const std::size_t anfang = Aus_.size();
  Zeilen();
  std::string zurueck = Weg(x, y);
  if (merken) {
    const std::string wechsel = SgrWechsel(gemerkt);
    if (F_.Sc.size() + wechsel.size() + F_.Rc.size() < zurueck.size()) {
      Aus_.insert(anfang, F_.Sc);
      zurueck = wechsel + F_.Rc;
      Stand_.Stand = gemerkt;
    }
  }
  Aus_ += zurueck;
  Stand_.CursorX = x;
  Stand_.CursorY = y;
}

// The picture with the cursor at x, y: moved there at the end, or saved
// there once its row is written and restored at the end, whichever takes
// fewer bytes. Where no rows move, the cursor's row is written once for
// both, and the rest too where the cursor then stands at x, y. On a picture
// of many bytes the few the cursor may save are not worth writing it twice.
void Ausgabe::MitCursor(int x, int y) {
  bool eindeutig = false;
  const Zuordnung quelle = Zuordnen(eindeutig);
  const bool merken = !F_.Sc.empty() && !F_.Rc.empty();
  const bool bewegt = Bewegt(quelle);
  if (!bewegt) {
    // Only the rows to check change, and on the state itself. The cursor's
    // row goes first, where the cursor is mostly left.
    if (!Pruefen_[y].Leer()) {
      Zeile(y);
      Pruefen_[y] = KeineSpalten;  // right now
    }
    if (Stand_.CursorX == x && Stand_.CursorY == y && Stand_.SgrBekannt) {
      ZeilenVomCursor(x, y, merken);
    } else {
      ZweiWege(x, y, merken);
    }
    return;
  }
  // The cursor saved is tried with the rows moved the way found shortest
  // for the cursor moved at the end.
  Wahl w;
  std::optional<Sgr> erste;
  int weise = -1;
  Versuchen(w, [&](Ausgabe& a) {
    a.Bildschirm(quelle, eindeutig, [](Ausgabe& b) { b.Zeilen(); });
    a.Bewegen(x, y);
    erste = a.ErsteSgr_;
    weise = a.Weise_;
    return true;
  });
  if (merken && w.Bytes.size() <= GrossesBild) {
    // A scroll that leaves the cursor where it is wanted saves it there.
    MerkenX_ = x;
    MerkenY_ = y;
    Versuchen(w, [&](Ausgabe& a) {
      a.Bildschirm(
          quelle, eindeutig,
          [&](Ausgabe& b) {
            if (b.Gemerkt_) {
              b.ZeilenBisGemerkt(x, y);
            } else {
              b.CursorGemerkt(x, y, erste);
            }
          },
          weise);
      return true;
    });
    MerkenY_ = -1;
  }
  Nehmen(w);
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

namespace {

// The attributes of every PC colour for a terminal of 0, 8 or 16 colours,
// worked out once.
const Farbtafel& FarbtafelFuer(int farben) {
  static const std::array<Farbtafel, 3> tafeln = [] {
    std::array<Farbtafel, 3> t;
    Faehigkeiten f;
    for (int art = 0; art < 3; ++art) {
      f.Farben = art * 8;
      for (int attribut = 0; attribut < 256; ++attribut) {
        t[art][attribut] = SgrFuer(f, static_cast<std::uint8_t>(attribut));
      }
    }
    return t;
  }();
  return tafeln[farben >= 16 ? 2 : (farben > 0 ? 1 : 0)];
}

}  // namespace

void BildAusgeben(const Faehigkeiten& f, const Bild& neu, Bildstand& alt, std::string& aus,
                  const Aenderungen& geaendert) {
  const Aenderungen pruefen = alt.Gueltig ? geaendert : Aenderungen{};
  const bool sichtbar = neu.CursorSichtbar;
  if (!sichtbar && alt.Sichtbar != 0) {
    aus += f.CursorAus;
    alt.Sichtbar = 0;
  }
  if (!alt.Gueltig) {
    if (f.CsrGanz) {
      aus += f.CsrGanz();  // a scroll region may be left from before
    }
    alt.BereichOben = 0;
    alt.BereichUnten = Bildstand::Ganz;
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
  Ausgabe a(f, FarbtafelFuer(f.Farben), neu, alt, aus, pruefen);
  if (!sichtbar) {
    bool eindeutig = false;
    const Zuordnung quelle = a.Zuordnen(eindeutig);
    a.Bildschirm(quelle, eindeutig, [](Ausgabe& b) { b.Zeilen(); });
  } else {
    const int x = neu.CursorX < 0 ? 0 : (neu.CursorX >= Breite ? Breite - 1 : neu.CursorX);
    const int y =
        neu.CursorY < 0 ? 0 : (neu.CursorY >= BildschirmHoehe ? BildschirmHoehe - 1 : neu.CursorY);
    a.MitCursor(x, y);
    if (alt.Sichtbar != 1) {
      aus += f.CursorAn;
      alt.Sichtbar = 1;
    }
  }
}

}  // namespace platform
