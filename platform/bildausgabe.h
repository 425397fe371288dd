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

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/fenster.h"

namespace platform {

// A parameterised capability: the function that fills in its arguments,
// and the strings it made, kept for the small arguments a screen needs (the
// renderer asks for the same few many times a picture). Empty: a capability
// the terminal does not have. The function must give the same string for
// the same arguments.
template <typename... Argumente>
class Parameter {
 public:
  using Form = std::function<std::string(Argumente...)>;

  Parameter() = default;
  // From the function itself, implicitly: a capability is its function.
  // Another capability is copied instead.
  template <typename F>
  requires(!std::is_same_v<std::decay_t<F>, Parameter>) Parameter(F&& form)
      : Form_(std::forward<F>(form)) {}
  // A copy has the function; it makes its strings anew.
  Parameter(const Parameter& p) : Form_(p.Form_) {}
  Parameter& operator=(const Parameter& p) {
    if (this != &p) {
      *this = Parameter(p);
    }
    return *this;
  }
  Parameter(Parameter&&) noexcept = default;
  Parameter& operator=(Parameter&&) noexcept = default;
  ~Parameter() = default;

  explicit operator bool() const { return static_cast<bool>(Form_); }

  // The string for these arguments; it stays valid while the capability does.
  const std::string& operator()(Argumente... argumente) const {
    const Schluessel a{argumente...};
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] < 0 || a[i] >= Grenzen[i]) {
        auto weitere = Weitere_.find(a);
        if (weitere == Weitere_.end()) {
          weitere = Weitere_.emplace(a, Form_(argumente...)).first;
        }
        return weitere->second;
      }
    }
    // A row of the table for the first of two arguments (a single one
    // has one row), as long as the last has needed so far.
    const auto erstes = a.size() == 2 ? static_cast<std::size_t>(a[0]) : 0;
    if (Tafel_.size() <= erstes) {
      Tafel_.resize(erstes + 1);
    }
    auto& reihe = Tafel_[erstes];
    const auto letztes = static_cast<std::size_t>(a.back());
    if (reihe.size() <= letztes / StueckLaenge) {
      reihe.resize(letztes / StueckLaenge + 1);
    }
    std::unique_ptr<Stueck>& stueck = reihe[letztes / StueckLaenge];
    if (!stueck) {
      stueck = std::make_unique<Stueck>();
    }
    std::optional<std::string>& s = (*stueck)[letztes % StueckLaenge];
    if (!s) {
      s = Form_(argumente...);
    }
    return *s;
  }

 private:
  using Schluessel = std::array<int, sizeof...(Argumente)>;
  // One argument: a count or a colour; two: a row and a column or row of
  // the largest screen.
  static constexpr Schluessel Grenzen = [] {
    Schluessel g{};
    g.fill(256);
    if constexpr (sizeof...(Argumente) == 2) {
      g = {GroessteHoehe, GroessteBreite};
    }
    return g;
  }();
  // A row's strings in pieces that stay where they are as the row grows.
  static constexpr std::size_t StueckLaenge = 64;
  using Stueck = std::array<std::optional<std::string>, StueckLaenge>;
  Form Form_;
  mutable std::vector<std::vector<std::unique_ptr<Stueck>>> Tafel_;
  mutable std::map<Schluessel, std::string> Weitere_;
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

// The cells of one row, as the state holds them.
using Zeilenkode = std::vector<std::int32_t>;

// What the terminal shows, as far as the renderer knows it.
struct Bildstand {
  static constexpr std::int32_t Unbekannt = -1;
  // A row each of a cell each, as Zeichen << 8 | Attribut, or Unbekannt;
  // as large as the last picture.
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

// A cell as the state holds it.
inline std::int32_t Zellkode(const Zelle& z) {
  return static_cast<std::int32_t>(z.Zeichen) << 8 | z.Attribut;
}

// The picture to show: the screen's cells, a row each, and the cursor.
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
