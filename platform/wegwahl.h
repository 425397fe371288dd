// The cheapest of several ways to the same picture, found by running each
// of them: the renderer's estimates decide which ways are worth trying, but
// only the bytes a way really takes decide between them. Every way runs on
// the terminal's state itself and writes into bytes of its own; before it
// the part of the state it may change is kept aside (the rows it may touch,
// the cursor, the attributes, the scroll region) and put back after it, and
// the result of the shortest so far is kept until it is taken. Keeping only
// that part, and not the whole state, is what makes trying affordable for
// every row that changed: a row's ways touch that row alone. A way after
// the first stops writing cells once it is as long as the shortest, as it
// can then no longer win; on a tie the way tried first is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ausgabe.h"

namespace platform {

// Rows of the screen, as a list: a way mostly changes one or a few rows,
// and keeping them aside goes through them alone.
struct Zeilenmenge {
  std::vector<int> Zeilen;
  void Dazu(int y) { Zeilen.push_back(y); }
};

Zeilenmenge EineZeile(int y);
// The rows of the screen that have columns to check.
Zeilenmenge ZuPruefen(const GeaenderteSpalten& spalten);

// What a way may change of the state: the cells of some rows, in the order
// of their Zeilenmenge (the others are left as they are), the cursor, the
// attributes, the scroll region.
struct Teilstand {
  std::vector<std::int32_t> Zellen;  // the rows one after another
  int CursorX, CursorY;
  bool SgrBekannt;
  Sgr Stand;
  int BereichOben, BereichUnten;
};

class Wegwahl {
 public:
  // Ways from the state of a that change no cells but those of zeilen.
  Wegwahl(Ausgabe& a, const Zeilenmenge& zeilen);
  ~Wegwahl();
  Wegwahl(const Wegwahl&) = delete;
  Wegwahl& operator=(const Wegwahl&) = delete;

  // Runs schritte on a way of its own; a way whose schritte return false
  // does not apply.
  template <typename Schritte>
  void Versuchen(Schritte&& schritte) {
    Vorbereiten();
    std::string bytes;
    Ausgabe weg(A_, bytes);
    weg.Grenze = Gefunden_ ? Bytes_.size() : std::string::npos;
    if constexpr (std::is_same_v<std::invoke_result_t<Schritte&, Ausgabe&>, bool>) {
      Auswerten(weg, schritte(weg));
    } else {
      schritte(weg);
      Auswerten(weg, true);
    }
  }

  bool Gefunden() const { return Gefunden_; }
  std::size_t Laenge() const { return Bytes_.size(); }
  // The attributes the shortest way set first.
  const std::optional<Sgr>& ErsteSgr() const { return ErsteSgr_; }

  // The shortest way's bytes appended, and its state taken; the state
  // before the ways where none applies. Until then the state is that of
  // the last way tried.
  void Nehmen();

 private:
  // What the state holds between the ways: it is only put back when
  // another way needs it, so that the last way tried, when it is the
  // shortest, is not copied at all.
  enum class Lage { Vorher, Bester, Anderer };

  void Vorbereiten();
  void Auswerten(Ausgabe& weg, bool gilt);

  Ausgabe& A_;
  Zeilenmenge Zeilen_;  // the rows of the state a way may change
  Teilstand Vorher_, Bester_;
  std::string Bytes_;
  std::optional<Sgr> ErsteSgr_;
  bool Gefunden_ = false;
  Lage Lage_ = Lage::Vorher;
  bool Genommen_ = false;
};

}  // namespace platform
