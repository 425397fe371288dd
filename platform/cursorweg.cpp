#include "platform/cursorweg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/zeichensatz.h"

namespace platform {

namespace {

// A command of a way: a capability with its argument, or a fixed string
// Schritte times; compared by its length, made only for the way taken.
struct Befehl {
  const Parameter1* Mit = nullptr;
  int Argument = 0;
  std::string_view Fest;
  int Schritte = 0;
  std::size_t Laenge = 0;

  static Befehl Parametrisiert(const Parameter1& p, int argument) {
    return {&p, argument, {}, 0, p.Laenge(argument)};
  }
  static Befehl Wiederholt(std::string_view s, int schritte) {
    return {nullptr, 0, s, schritte, s.size() * static_cast<std::size_t>(schritte)};
  }
  bool Leer() const { return Laenge == 0; }
  void Anhaengen(std::string& aus) const {
    if (Mit != nullptr) {
      aus += (*Mit)(Argument);
    }
    for (int i = 0; i < Schritte; ++i) {
      aus += Fest;
    }
  }
};

// The horizontal part of a way: a command (CUF, CUF1, CUB, Schritte times
// CUB1), or the cells from Von up to Bis written again.
struct Waagrechter {
  Befehl Schritt;
  int Von = 0, Bis = 0;
  std::size_t Laenge = 0;
};

// The horizontal way from column von to nach on row y: relative steps, or
// the cells in between written again when they are right already. A way of
// grenze bytes or more is of no use to the caller: none is given that long.
std::optional<Waagrechter> Waagrecht(const Faehigkeiten& f, const Farbtafel& farben,
                                     const Bildstand& stand, const Bild& neu, int von, int nach,
                                     int y, std::size_t grenze) {
  if (von == nach) {
    return Waagrechter{};
  }
  Befehl befehl;  // the shortest command
  auto nehmen = [&befehl](const Befehl& b) {
    if (!b.Leer() && (befehl.Leer() || b.Laenge < befehl.Laenge)) {
      befehl = b;
    }
  };
  const std::size_t n = static_cast<std::size_t>(std::abs(nach - von));
  if (nach > von) {
    if (f.Cuf) {
      nehmen(Befehl::Parametrisiert(f.Cuf, nach - von));
    }
    if (n == 1) {
      nehmen(Befehl::Wiederholt(f.Cuf1, 1));
    }
    // The cells in between written again, where they are right already.
    const std::size_t kuerzer = std::min(grenze, !befehl.Leer() ? befehl.Laenge : grenze);
    if (stand.SgrBekannt && n < kuerzer) {
      std::size_t laenge = 0;
      bool richtig = true;
      for (int x = von; richtig && x < nach; ++x) {
        const Zelle& z = neu.Zellen[y][x];
        laenge += Cp437Utf8(z.Zeichen).size();
        richtig = stand.Zellen[y][x] == Zellkode(z) && farben[z.Attribut] == stand.Stand &&
                  laenge < kuerzer;
      }
      if (richtig) {
        return Waagrechter{{}, von, nach, laenge};
      }
    }
  } else {
    if (f.Cub) {
      nehmen(Befehl::Parametrisiert(f.Cub, von - nach));
    }
    const Befehl schritte = Befehl::Wiederholt(f.Cub1, static_cast<int>(n));
    if (!f.Cub1.empty() && n <= 4 && schritte.Laenge < grenze &&
        (befehl.Leer() || schritte.Laenge < befehl.Laenge)) {
      return Waagrechter{schritte, 0, 0, schritte.Laenge};
    }
  }
  if (befehl.Leer() || befehl.Laenge >= grenze) {
    return std::nullopt;
  }
  return Waagrechter{befehl, 0, 0, befehl.Laenge};
}

// Whether a relative move from row von to row nach meets a margin of the
// scroll region, where the terminal stops it (and LF scrolls).
bool AmRand(const Bildstand& stand, int von, int nach) {
  const int oben = stand.BereichOben, unten = stand.BereichUnten;
  return nach > von ? von <= unten && nach > unten : von >= oben && nach < oben;
}

// The vertical part of a way: a command, then Vorschuebe line feeds.
struct Senkrechter {
  Befehl Schritt;
  int Vorschuebe = 0;
  std::size_t Laenge() const { return Schritt.Laenge + static_cast<std::size_t>(Vorschuebe); }
};

}  // namespace

// LF never scrolls here: the target row is above the terminal's last, and
// no row moved over is the scroll region's last.
std::string Cursorweg(const Faehigkeiten& f, const Farbtafel& farben, const Bildstand& stand,
                      const Bild& neu, int x, int y) {
  const int cx = stand.CursorX, cy = stand.CursorY;
  if (cx == x && cy == y) {
    return {};
  }
  // One cell on over a cell that is right in the current attributes: one
  // byte written again, which no command undercuts but a one-byte step.
  if (cy == y && cx >= 0 && x == cx + 1 && stand.SgrBekannt && f.Cuf1.size() != 1) {
    const Zelle& z = neu.Zellen[y][cx];
    const std::string_view glyphe = Cp437Utf8(z.Zeichen);
    if (glyphe.size() == 1 && stand.Zellen[y][cx] == Zellkode(z) &&
        farben[z.Attribut] == stand.Stand) {
      return std::string(glyphe);
    }
  }
  const std::size_t absolut = f.Cup.Laenge(y, x);
  std::size_t laenge = absolut;  // of the shortest way so far
  Senkrechter senkrecht;         // of a way shorter than the absolute one
  Waagrechter waagrecht;
  const bool frei = cy >= 0 && !AmRand(stand, cy, y);
  auto versuchen = [&](const Senkrechter& vorweg, int von) {
    if (vorweg.Laenge() >= laenge) {
      return;
    }
    const std::optional<Waagrechter> rest =
        Waagrecht(f, farben, stand, neu, von, x, y, laenge - vorweg.Laenge());
    if (rest && vorweg.Laenge() + rest->Laenge < laenge) {
      senkrecht = vorweg;
      waagrecht = *rest;
      laenge = vorweg.Laenge() + rest->Laenge;
    }
  };
  if (frei && cx >= 0) {
    if (cy == y) {
      versuchen({}, cx);
    } else if (cy > y) {
      if (cy - y == 1 && !f.Cuu1.empty()) {
        versuchen({Befehl::Wiederholt(f.Cuu1, 1)}, cx);
      } else if (f.Cuu) {
        versuchen({Befehl::Parametrisiert(f.Cuu, cy - y)}, cx);
      }
    } else {
      // CUD, or LF where the output leaves it alone, whichever is shorter.
      const int n = y - cy;
      Senkrechter runter{f.Cud ? Befehl::Parametrisiert(f.Cud, n) : Befehl{}};
      if (f.LfBehaeltSpalte &&
          (runter.Schritt.Leer() || static_cast<std::size_t>(n) < runter.Schritt.Laenge)) {
        runter = {{}, n};
      }
      if (runter.Laenge() > 0) {
        versuchen(runter, cx);
      }
    }
  }
  if (frei && y >= cy && static_cast<std::size_t>(y - cy) + 1 < laenge) {
    versuchen({Befehl::Wiederholt("\r", 1), y - cy}, 0);
  }
  if (laenge == absolut) {
    return f.Cup(y, x);
  }
  std::string weg;
  weg.reserve(laenge);
  senkrecht.Schritt.Anhaengen(weg);
  weg.append(static_cast<std::size_t>(senkrecht.Vorschuebe), '\n');
  waagrecht.Schritt.Anhaengen(weg);
  for (int i = waagrecht.Von; i < waagrecht.Bis; ++i) {
    Cp437AlsUtf8(neu.Zellen[y][i].Zeichen, weg);
  }
  return weg;
}

}  // namespace platform
