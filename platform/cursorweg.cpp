#include "platform/cursorweg.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/zeichensatz.h"

namespace platform {

namespace {

// The horizontal way from column von to nach on row y: relative steps, or
// the cells in between written again when they are right already. A way of
// grenze bytes or more is of no use to the caller: none is made that long.
std::optional<std::string> Waagrecht(const Faehigkeiten& f, const Farbtafel& farben,
                                     const Bildstand& stand, const Bild& neu, int von, int nach,
                                     int y, std::size_t grenze) {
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
    if (f.Cuf) {
      nehmen(f.Cuf(nach - von));
    }
    if (n == 1) {
      nehmen(f.Cuf1);
    }
    // The cells in between written again, where they are right already.
    const std::size_t kuerzer = std::min(grenze, befehl != nullptr ? befehl->size() : grenze);
    if (stand.SgrBekannt && n < kuerzer) {
      std::string zellen;
      bool richtig = true;
      for (int x = von; richtig && x < nach; ++x) {
        const Zelle& z = neu.Zellen[y][x];
        richtig = stand.Zellen[y][x] == Zellkode(z) && farben[z.Attribut] == stand.Stand;
        Cp437AlsUtf8(z.Zeichen, zellen);
        richtig = richtig && zellen.size() < kuerzer;
      }
      if (richtig) {
        return zellen;
      }
    }
  } else {
    if (f.Cub) {
      nehmen(f.Cub(von - nach));
    }
    const std::size_t schritte = n * f.Cub1.size();
    if (!f.Cub1.empty() && n <= 4 && schritte < grenze &&
        (befehl == nullptr || schritte < befehl->size())) {
      std::string s;
      for (std::size_t i = 0; i < n; ++i) {
        s += f.Cub1;
      }
      return s;
    }
  }
  if (befehl == nullptr || befehl->size() >= grenze) {
    return std::nullopt;
  }
  return *befehl;
}

// Whether a relative move from row von to row nach meets a margin of the
// scroll region, where the terminal stops it (and LF scrolls).
bool AmRand(const Bildstand& stand, int von, int nach) {
  const int oben = stand.BereichOben, unten = stand.BereichUnten;
  return nach > von ? von <= unten && nach > unten : von >= oben && nach < oben;
}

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
  std::string beste;  // a way shorter than the absolute one
  std::size_t laenge = absolut.size();
  const bool frei = cy >= 0 && !AmRand(stand, cy, y);
  auto versuchen = [&](std::string_view vorweg, int von) {
    if (vorweg.size() >= laenge) {
      return;
    }
    const std::optional<std::string> rest =
        Waagrecht(f, farben, stand, neu, von, x, y, laenge - vorweg.size());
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
      if (cy - y == 1 && !f.Cuu1.empty()) {
        versuchen(f.Cuu1, cx);
      } else if (f.Cuu) {
        versuchen(f.Cuu(cy - y), cx);
      }
    } else {
      // CUD, or LF where the output leaves it alone, whichever is shorter.
      const auto n = static_cast<std::size_t>(y - cy);
      std::string_view runter = f.Cud ? std::string_view(f.Cud(y - cy)) : std::string_view();
      std::string vorschuebe;
      if (f.LfBehaeltSpalte && (runter.empty() || n < runter.size())) {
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

}  // namespace platform
