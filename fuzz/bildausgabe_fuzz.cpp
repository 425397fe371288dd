// The renderer on random sequences of pictures of random sizes, resized
// between pictures, and capability sets, applied to a model terminal: after every picture the model
// shows it cell for cell, with the cursor where it belongs, and no byte went out but the
// capabilities' own and the glyphs' UTF-8. The same picture again sends
// nothing. Bands of rows moved are told as the presenter tells them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ansi.h"
#include "bildfolge.h"
#include "hilfe/bildvergleich.h"
#include "hilfe/modellterminal.h"
#include "hilfe/sichtbar.h"
#include "platform/bildausgabe.h"
#include "pruefung.h"

namespace {

using platform::Bild;
using platform::StandardHoehe;
using platform::Zeilenschub;
using platform::Zelle;

constexpr int HoechstensBilder = 64;

// The editor's screen: a status row, a framed text window, words.
void Editorbild(Bild& b, fuzz::Zufall& z) {
  const int breite = b.Breite(), hoehe = b.Hoehe();
  const std::uint8_t text = platform::Attribut(0, 7), rahmen = platform::Attribut(15, 7),
                     status = platform::Attribut(0, 3);
  for (int x = 0; x < breite; ++x) {
    b.Zellen[0][x] = Zelle{' ', status};
    b.Zellen[hoehe - 1][x] = Zelle{0xCD, rahmen};
  }
  const std::string zeile = "Zeile 12 Spalte 34 Einf";
  for (std::size_t i = 0; i < zeile.size() && static_cast<int>(i) + 1 < breite; ++i) {
    b.Zellen[0][i + 1].Zeichen = static_cast<std::uint8_t>(zeile[i]);
  }
  const char* woerter[] = {"der", "die", "und", "nicht", "Fenster", "Zeile", "ein", "\x84rger"};
  for (int y = 1; y < hoehe - 1; ++y) {
    b.Zellen[y][0] = b.Zellen[y][breite - 1] = Zelle{0xBA, rahmen};
    std::string s;
    const std::size_t laenge = z.Bis(static_cast<std::size_t>(breite - 1));
    while (s.size() < laenge) {
      s += woerter[z.Bis(8)];
      s += ' ';
    }
    s.resize(laenge);
    for (int x = 1; x < breite - 1; ++x) {
      const auto i = static_cast<std::size_t>(x - 1);
      b.Zellen[y][x] = Zelle{static_cast<std::uint8_t>(i < s.size() ? s[i] : ' '), text};
    }
  }
}

// Cells x..ende of row y move k to the right (or the left); the k cells
// that open get z.
void Verschieben(Bild& b, int y, int x, int ende, int k, bool rechts, Zelle neu) {
  auto& zeile = b.Zellen[y];
  if (rechts) {
    for (int i = ende; i >= x + k; --i) {
      zeile[i] = zeile[i - k];
    }
  } else {
    for (int i = x; i + k <= ende; ++i) {
      zeile[i] = zeile[i + k];
    }
  }
  for (int i = 0; i < k && i <= ende - x; ++i) {
    zeile[rechts ? x + i : ende - i] = neu;
  }
}

// A picture of a size from the input, up to the terminal's width and the
// model terminal's height, with the cells of alt where they fit.
Bild Groesse(fuzz::Leser& l, int spalten, const Bild& alt) {
  const int breite = 1 + l.Byte() % spalten;
  Bild b(breite, 1 + l.Byte() % StandardHoehe);
  for (int y = 0; y < std::min(b.Hoehe(), alt.Hoehe()); ++y) {
    std::copy_n(alt.Zellen[y].begin(), std::min(breite, alt.Breite()), b.Zellen[y].begin());
  }
  b.CursorX = alt.CursorX;
  b.CursorY = alt.CursorY;
  b.CursorSichtbar = alt.CursorSichtbar;
  return b;
}

// Whether the band fits a picture of hoehe rows.
bool Passt(const Zeilenschub& s, int hoehe) {
  return s.Oben >= 0 && s.Unten < hoehe && s.Weite != 0 && std::abs(s.Weite) <= s.Unten - s.Oben;
}

// The rows of a band moved as the window service moves them; the rows that
// come free are filled with one cell. One that does not fit is only told.
void Schieben(fuzz::Leser& l, Bild& b, std::vector<Zeilenschub>& schuebe) {
  const int hoehe = b.Hoehe();
  Zeilenschub s;
  s.Oben = l.Byte() % hoehe;
  s.Unten = s.Oben + l.Byte() % (hoehe - s.Oben);
  s.Weite = static_cast<std::int8_t>(l.Byte());
  const std::uint8_t zeichen = l.Byte();
  const Zelle frei{zeichen, l.Byte()};
  schuebe.push_back(s);
  if (!Passt(s, hoehe)) {
    return;
  }
  platform::BandSchieben(b.Zellen, s);
  const int erste = s.Weite > 0 ? s.Oben : s.Unten + s.Weite + 1;
  for (int y = erste; y < erste + std::abs(s.Weite); ++y) {
    std::fill(b.Zellen[y].begin(), b.Zellen[y].end(), frei);
  }
}

// The columns that differ from the last picture with the bands moved that
// fit, as the presenter tells them; none (all columns) for a picture of
// another size.
platform::GeaenderteSpalten Geaendert(const Bild& zuletzt, const Bild& b,
                                      const std::vector<Zeilenschub>& schuebe) {
  if (schuebe.empty() || zuletzt.Breite() != b.Breite() || zuletzt.Hoehe() != b.Hoehe()) {
    return {};
  }
  Bild geschoben = zuletzt;
  for (const Zeilenschub& s : schuebe) {
    if (Passt(s, geschoben.Hoehe())) {
      platform::BandSchieben(geschoben.Zellen, s);
    }
  }
  return testhilfe::Unterschiede(geschoben, b);
}

// One step of the input; FALSE when its picture is not to be shown.
bool SchrittAusfuehren(fuzz::Leser& l, int spalten, Bild& b, platform::Bildstand& stand,
                       std::vector<Zeilenschub>& schuebe) {
  const std::uint8_t art = l.Byte();
  const int breite = b.Breite(), hoehe = b.Hoehe();
  auto x = [&] { return l.Byte() % breite; };
  auto y = [&] { return l.Byte() % hoehe; };
  if ((art & fuzz::Band) != 0) {
    Schieben(l, b, schuebe);
    return (art & fuzz::OhneZeigen) == 0;
  }
  switch (art & 7) {
    case fuzz::Zellen:
      for (int n = ((art >> 3) & 7) + 1; n > 0; --n) {
        const int cx = x(), cy = y();
        const std::uint8_t zeichen = l.Byte();
        b.Zellen[cy][cx] = Zelle{zeichen, l.Byte()};
      }
      break;
    case fuzz::Einfuegen:
    case fuzz::Entfernen: {
      const int cy = y(), cx = x();
      const int ende = cx + l.Byte() % (breite - cx);
      const int k = (l.Byte() & 7) + 1;
      const std::uint8_t zeichen = l.Byte();
      Verschieben(b, cy, cx, ende, k, (art & 7) == fuzz::Einfuegen, Zelle{zeichen, l.Byte()});
      break;
    }
    case fuzz::Rechteck: {
      const int x1 = x(), y1 = y();
      const int x2 = x1 + l.Byte() % (breite - x1);
      const int y2 = y1 + l.Byte() % (hoehe - y1);
      const std::uint8_t rahmen = l.Byte();
      const std::uint8_t attribut = l.Byte();
      for (int yy = y1; yy <= y2; ++yy) {
        for (int xx = x1; xx <= x2; ++xx) {
          b.Zellen[yy][xx] = Zelle{(xx == x1 || xx == x2) ? rahmen : std::uint8_t{' '}, attribut};
        }
      }
      break;
    }
    case fuzz::Zeilenrest: {
      const int cy = y(), cx = x();
      const std::uint8_t attribut = l.Byte();
      for (int i = cx; i < breite; ++i) {
        b.Zellen[cy][i] = Zelle{' ', attribut};
      }
      break;
    }
    case fuzz::Ganz: {
      const std::uint8_t wie = l.Byte() % 3;
      const std::uint8_t saat = l.Byte();
      if (wie == 0) {
        fuzz::Zufall z(&saat, 1);
        Editorbild(b, z);
      } else if (wie == 1) {
        for (int r = 1; r < hoehe - 2; ++r) {
          b.Zellen[r] = b.Zellen[r + 1];
        }
      } else {
        for (int r = hoehe - 2; r > 1; --r) {
          b.Zellen[r] = b.Zellen[r - 1];
        }
      }
      break;
    }
    case fuzz::Cursor:
      b.CursorX = static_cast<std::int8_t>(l.Byte());
      b.CursorY = static_cast<std::int8_t>(l.Byte());
      b.CursorSichtbar = (l.Byte() & 1) != 0;
      break;
    case fuzz::Vergessen:
      // A resize: the presenter forgets the state, or the renderer sees a
      // picture of another size than the last.
      if ((art & 0x08) != 0) {
        stand = platform::Bildstand{};
      }
      b = Groesse(l, spalten, b);
      break;
  }
  return (art & fuzz::OhneZeigen) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  fuzz::Leser l(daten, n);
  const fuzz::AnsiBytes art = {l.Byte(), l.Byte(), l.Byte(), l.Byte()};
  // The capability sets of real terminal descriptions (xterm, linux,
  // screen, vt100, vt220) join here as soon as platform/terminal builds
  // them without a terminal; until then the ANSI variants stand for them.
  const platform::Faehigkeiten f = fuzz::Ansi(art);
  testhilfe::ModellTerminal modell(f, testhilfe::Strenge::JedesTerminal);
  platform::Bildstand stand;
  Bild b = Groesse(l, f.Breite, Bild()), zuletzt = b;
  std::vector<Zeilenschub> schuebe;  // since the last picture shown
  for (int bilder = 0; bilder < HoechstensBilder;) {
    const bool ende = l.Ende();
    if (!ende && !SchrittAusfuehren(l, f.Breite, b, stand, schuebe)) {
      continue;
    }
    for (auto& zeile : b.Zellen) {  // as the presenter's copy gives them
      platform::ZellenUebernehmen(zeile.data(), zeile.data(), zeile.size());
    }
    std::string bytes;
    platform::BildAusgeben(f, b, stand, bytes, Geaendert(zuletzt, b, schuebe), schuebe);
    zuletzt = b;
    schuebe.clear();
    std::string fehler = modell.Zeigen(bytes, b);
    if (fehler.empty()) {
      bytes.clear();
      platform::BildAusgeben(f, b, stand, bytes);
      if (!bytes.empty()) {
        fehler = "dasselbe Bild noch einmal sendet \"" + testhilfe::Sichtbar(bytes) + "\"";
      }
    }
    if (!fehler.empty()) {
      fuzz::Fehler("Bild " + std::to_string(bilder + 1) + ": " + fehler);
    }
    ++bilder;
    if (ende) {
      break;
    }
  }
  return 0;
}
