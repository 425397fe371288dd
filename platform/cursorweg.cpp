#include "platform/cursorweg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/zeichensatz.h"

namespace platform {

namespace {

// The horizontal part of a way: a command (CUF, CUF1, CUB), Schritte times
// CUB1, or the cells from Von up to Bis written again; its bytes are only
// made for the way taken.
struct Waagrechter {
  const std::string* Befehl = nullptr;
  int Schritte = 0;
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
  const std::string* befehl = nullptr;  // the shortest command
  auto nehmen = [&befehl](const std::string& s) {
    if (!s.empty() && (befehl == nullptr || s.size() < befehl->size())) {
      befehl = &s;
    }
  };
  const std::size_t n = static_cast<std::size_t>(std::abs(nach - von));
  if (nach > von) {
    if (f.Cuf) {
      nehmen(f.Cuf(nach - von));
    }
    if (n == 1) {
      nehmen(f.Cuf1);
    }
    // The cells in between written again, where they are right already.
    const std::size_t kuerzer = std::min(grenze, befehl != nullptr ? befehl->size() : grenze);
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
        return Waagrechter{nullptr, 0, von, nach, laenge};
      }
    }
  } else {
    if (f.Cub) {
      nehmen(f.Cub(von - nach));
    }
    const std::size_t schritte = n * f.Cub1.size();
    if (!f.Cub1.empty() && n <= 4 && schritte < grenze &&
        (befehl == nullptr || schritte < befehl->size())) {
      return Waagrechter{&f.Cub1, static_cast<int>(n), 0, 0, schritte};
    }
  }
  if (befehl == nullptr || befehl->size() >= grenze) {
    return std::nullopt;
  }
  return Waagrechter{befehl, 1, 0, 0, befehl->size()};
}

// Whether a relative move from row von to row nach meets a margin of the
// scroll region, where the terminal stops it (and LF scrolls).
bool AmRand(const Bildstand& stand, int von, int nach) {
  const int oben = stand.BereichOben, unten = stand.BereichUnten;
  return nach > von ? von <= unten && nach > unten : von >= oben && nach < oben;
}

// The vertical part of a way: a command, then Vorschuebe line feeds.
struct Senkrechter {
  std::string_view Befehl;
  int Vorschuebe = 0;
  std::size_t Laenge() const { return Befehl.size() + static_cast<std::size_t>(Vorschuebe); }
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
  const std::string& absolut = f.Cup(y, x);
  std::size_t laenge = absolut.size();  // of the shortest way so far
  Senkrechter senkrecht;                // of a way shorter than the absolute one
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
        versuchen({f.Cuu1}, cx);
      } else if (f.Cuu) {
        versuchen({f.Cuu(cy - y)}, cx);
      }
    } else {
      // CUD, or LF where the output leaves it alone, whichever is shorter.
      const int n = y - cy;
      Senkrechter runter{f.Cud ? std::string_view(f.Cud(n)) : std::string_view()};
      if (f.LfBehaeltSpalte &&
          (runter.Befehl.empty() || static_cast<std::size_t>(n) < runter.Befehl.size())) {
        runter = {{}, n};
      }
      if (runter.Laenge() > 0) {
        versuchen(runter, cx);
      }
    }
  }
  if (frei && y >= cy && static_cast<std::size_t>(y - cy) + 1 < laenge) {
    versuchen({"\r", y - cy}, 0);
  }
  if (laenge == absolut.size()) {
    return absolut;
  }
  std::string weg;
  weg.reserve(laenge);
  weg += senkrecht.Befehl;
  weg.append(static_cast<std::size_t>(senkrecht.Vorschuebe), '\n');
  if (waagrecht.Befehl != nullptr) {
    for (int i = 0; i < waagrecht.Schritte; ++i) {
      weg += *waagrecht.Befehl;
    }
  }
  for (int i = waagrecht.Von; i < waagrecht.Bis; ++i) {
    Cp437AlsUtf8(neu.Zellen[y][i].Zeichen, weg);
  }
  return weg;
}

}  // namespace platform
