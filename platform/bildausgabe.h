// The differential renderer of the screen, of any size: the bytes that turn the
// picture a terminal shows into a new one, with the terminal's own
// capabilities. Pure: the capabilities come in as strings and functions, so
// that it runs without a terminal.
// Our own, not curses: only what changed, by the terminal's cheapest means,
// proven on a model terminal. A picture is made in this order: the old rows
// that stand elsewhere in the new picture are taken from the bands the
// window service moved, or else found (zeilenzuordnung), and moved by the
// terminal (zeilenbewegung), the rows still differing are written
// (zeilenschrift), and the cursor is left where the picture wants it
// (cursorsicherung); cursor moves (cursorweg) and attribute changes
// (attributwechsel) are the steps all of them take (ausgabe), and where
// several ways are possible each is run and the shortest kept (wegwahl).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/fenster.h"

namespace platform {

// The shape nearly every terminal's numeric capabilities have: text, the
// first argument in decimal, text, the second in decimal (if there are
// two), text; the arguments counted from Plus.
struct Dezimalform {
  int Plus = 0;
  std::string Vor, Mitte, Nach;
};

// The characters of n in decimal.
inline std::size_t Stellen(int n) {
  std::size_t stellen = n < 0 ? 2 : 1;
  for (unsigned rest = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n); rest >= 10;
       rest /= 10) {
    ++stellen;
  }
  return stellen;
}

// A parameterised capability: a decimal form, filled in by hand, or the
// function that fills in its arguments. Empty: a capability the terminal
// does not have. Nothing is kept from call to call: a key's picture asks
// for a few dozen of them some time after the last, and looking them up in
// memory that the processor no longer holds costs more than making them.
// Where only the length decides, Laenge gives it without the string.
template <typename... Argumente>
class Parameter {
 public:
  using Form = std::function<std::string(Argumente...)>;

  Parameter() = default;
  // From the function itself, implicitly: a capability is its function.
  template <typename F>
  requires(!std::is_same_v<std::decay_t<F>, Parameter>) Parameter(F&& form)
      : Form_(std::forward<F>(form)) {}
  explicit Parameter(Dezimalform form) : Dezimal_(std::move(form)) {}

  explicit operator bool() const { return Dezimal_ || Form_; }

  std::string operator()(Argumente... argumente) const {
    if (!Dezimal_) {
      return Form_(argumente...);
    }
    // Made in place, in a string of its length: within itself for the
    // short ones a terminal has.
    const Dezimalform& d = *Dezimal_;
    std::string s(Laenge(argumente...), '\0');
    char* p = std::copy(d.Vor.begin(), d.Vor.end(), s.data());
    bool erstes = true;
    for (const int wert : {argumente...}) {
      if (!erstes) {
        p = std::copy(d.Mitte.begin(), d.Mitte.end(), p);
      }
      erstes = false;
      p = std::to_chars(p, s.data() + s.size(), wert + d.Plus).ptr;
    }
    std::copy(d.Nach.begin(), d.Nach.end(), p);
    return s;
  }

  std::size_t Laenge(Argumente... argumente) const {
    if (!Dezimal_) {
      return Form_(argumente...).size();
    }
    std::size_t laenge = Dezimal_->Vor.size() + Dezimal_->Nach.size() +
                         (sizeof...(Argumente) - 1) * Dezimal_->Mitte.size();
    for (const int wert : {argumente...}) {
      laenge += Stellen(wert + Dezimal_->Plus);
    }
    return laenge;
  }

 private:
  std::optional<Dezimalform> Dezimal_;
  Form Form_;
};

using Parameter1 = Parameter<int>;
using Parameter2 = Parameter<int, int>;

struct Faehigkeiten {
  Parameter2 Cup;  // row, column, 0-based
  Parameter1 Cuf, Cub, Cuu, Cud;
  Parameter1 Ich, Dch, Ech;
  Parameter1 Il, Dl;                     // lines inserted, deleted at the cursor's row
  Parameter2 Csr;                        // the scroll region: rows oben..unten, 0-based
  std::function<std::string()> CsrGanz;  // the whole terminal scrolls again
  Parameter1 Setaf, Setab;               // ANSI colour number
  std::string Cuf1, Cub1, Cuu1;          // single steps; empty when absent
  std::string Ich1, Dch1, Il1, Dl1;
  std::string Ind, Ri;  // the region scrolled up at its last row, down at its first
  std::string Sc, Rc;   // the cursor and the attributes saved, restored
  std::string Sgr0, Fett, Invers;
  std::string Loeschen;  // clears the screen and homes the cursor
  std::string CursorAus, CursorAn;
  int Farben = 0;               // 16, 8, or 0: monochrome
  bool Bce = false;             // erased cells take the current background
  int Breite = StandardBreite;  // columns of the terminal (at least the picture's)
  // LF keeps the column: the output does not turn it into CR LF.
  bool LfBehaeltSpalte = false;
  // The attribute changes worked out so far (SgrWechsel), by what they
  // change from and to: a picture needs the same few many times.
  mutable std::unordered_map<std::uint64_t, std::string> Sgrwechsel;
};

// The terminal's attributes as the renderer left them.
struct Sgr {
  bool Fett = false, Invers = false;
  int Vorder = -1, Hinter = -1;  // ANSI colour, -1: the terminal's own
  bool operator==(const Sgr&) const = default;
};

// A cell as the state holds it: its two bytes, Zeichen in the low one.
using Kode = std::uint16_t;
// The cells of one row, as the state holds them.
using Zeilenkode = std::vector<Kode>;

// What the terminal shows, as far as the renderer knows it.
struct Bildstand {
  // The code of a NUL in black on black, which no picture holds
  // (ZellenUebernehmen).
  static constexpr Kode Unbekannt = 0;
  // A row each of a cell each (Zellkode), or Unbekannt; as large as the
  // last picture.
  std::vector<Zeilenkode> Zellen;
  // false: unknown; the next picture clears first. A picture of another
  // size than the last is shown as on an unknown terminal.
  bool Gueltig = false;
  int CursorX = -1, CursorY = -1;  // -1: unknown
  int Sichtbar = -1;               // the cursor: 0 hidden, 1 shown, -1 unknown
  bool SgrBekannt = false;
  Sgr Stand;
  // The scroll region, rows BereichOben..BereichUnten, or the whole
  // terminal, however high (BereichUnten Ganz). Kept from picture to
  // picture; reset with the rest while the state is unknown.
  static constexpr int Ganz = std::numeric_limits<int>::max();
  int BereichOben = 0, BereichUnten = Ganz;
};

// A cell as the state holds it: its two bytes as they lie, so that rows
// are compared as they are, and in two bytes a cell the state is no more
// memory for a picture to touch than the picture.
inline Kode Zellkode(const Zelle& z) {
  return static_cast<Kode>(z.Zeichen | unsigned{z.Attribut} << 8);
}

// The attribute of a cell's code.
inline std::uint8_t KodeAttribut(Kode k) {
  return static_cast<std::uint8_t>(k >> 8);
}

// The picture to show: the screen's cells, a row each, and the cursor. It
// holds no cell whose code is Bildstand::Unbekannt (ZellenUebernehmen).
struct Bild {
  explicit Bild(int breite = StandardBreite, int hoehe = StandardHoehe)
      : Zellen(static_cast<std::size_t>(hoehe),
               std::vector<Zelle>(static_cast<std::size_t>(breite))) {}
  int Breite() const { return Zellen.empty() ? 0 : static_cast<int>(Zellen[0].size()); }
  int Hoehe() const { return static_cast<int>(Zellen.size()); }

  std::vector<std::vector<Zelle>> Zellen;
  int CursorX = 0, CursorY = 0;
  bool CursorSichtbar = false;
};

// The attributes a cell's PC colours become on the terminal.
Sgr SgrFuer(const Faehigkeiten& f, std::uint8_t attribut);

// The columns of a row of a picture that may differ from what the terminal
// shows: Von..Bis, none where Bis < Von.
struct Spalten {
  int Von = 0, Bis = -1;
  bool Leer() const { return Bis < Von; }
  bool operator==(const Spalten&) const = default;
};
inline constexpr Spalten KeineSpalten{0, -1};
// The columns of every row of a picture; none at all: all of them.
using GeaenderteSpalten = std::vector<Spalten>;

// Copies n cells from quelle to ziel as a picture holds them: a NUL in
// black on black, whose code stands for an unknown cell, as the blank in
// black it shows. ziel may be quelle.
void ZellenUebernehmen(Zelle* ziel, const Zelle* quelle, std::size_t n);

// All columns of every row of neu.
GeaenderteSpalten AlleSpalten(const Bild& neu);

// Appends to aus the bytes that show neu on a terminal in state alt, and
// brings alt up to date. Only the columns in geaendert are compared with
// alt: the others must show there what neu holds (all while alt is unknown
// or geaendert is empty). schuebe are the bands of rows that moved since
// the picture alt shows, in order: geaendert then holds the columns that
// differ from that picture with the bands moved, and the terminal moves
// them too where that is cheaper than writing them.
void BildAusgeben(const Faehigkeiten& f, const Bild& neu, Bildstand& alt, std::string& aus,
                  const GeaenderteSpalten& geaendert = GeaenderteSpalten{},
                  const std::vector<Zeilenschub>& schuebe = {});

}  // namespace platform
