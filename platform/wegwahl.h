// The cheapest of several ways to the same picture, found by running each
// of them: the renderer's estimates decide which ways are worth trying, but
// only the bytes a way really takes decide between them. Every way runs on
// the terminal's state itself and writes into bytes of its own. What a way
// changes of the state's cells is noted as it happens (ZeileAendern,
// ZeilenSchieben): a row is kept aside before its first change, a band's
// move is noted as a move. Undoing a way moves the bands back and swaps the
// rows kept aside with those of the state, so that what is then kept aside
// is the way's result, and the way can be done again by the same steps
// forwards. A way thus costs what it changed, not the rows it might have
// reached: a one-row scroll moves the rows of the text at the cost of an
// index each and keeps aside only the rows it writes. Ways nest (a way for
// the picture tries ways for its rows); a change is noted by every way
// being tried around it. A way after the first stops writing cells once it
// is as long as the shortest, as it can then no longer win; on a tie the
// way tried first is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ausgabe.h"

namespace platform {

class Wegwahl {
 public:
  // Ways from the state of a. A way that has made more than allein bytes is
  // the only one the caller tries, and takes: from then on it keeps no row
  // aside, as it is never undone (a picture too large for a second way
  // writes its rows once).
  explicit Wegwahl(Ausgabe& a, std::size_t allein = std::string::npos);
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
    weg.Wahl = this;
    weg.Grenze = Gefunden_ ? Bytes_.size() : std::string::npos;
    Laufend_ = &bytes;
    bool gilt = true;
    if constexpr (std::is_same_v<std::invoke_result_t<Schritte&, Ausgabe&>, bool>) {
      gilt = schritte(weg);
    } else {
      schritte(weg);
    }
    Laufend_ = nullptr;
    Auswerten(weg, gilt);
  }

  bool Gefunden() const { return Gefunden_; }
  std::size_t Laenge() const { return Bytes_.size(); }
  // The attributes the shortest way set first.
  const std::optional<Sgr>& ErsteSgr() const { return ErsteSgr_; }

  // The shortest way's bytes appended, and its state taken, with the place
  // it noted for saving the cursor; the state before the ways where none
  // applies. Until then the state is that of
  // the last way tried.
  void Nehmen();

  // Row y of the state is about to change in the way being tried.
  void Vormerken(int y);
  // The state's rows moved as s says in the way being tried.
  void Geschoben(const Zeilenschub& s);

 private:
  // The changes of one way to the state's cells, in their order: a band
  // moved, or a row kept aside (Weite 0, row Oben, its cells at Stelle).
  struct Schritt {
    Zeilenschub Schub;
    std::size_t Stelle;
  };
  // Besides the cells, what a way may change of the state.
  struct Uebriges {
    int CursorX, CursorY;
    bool SgrBekannt;
    Sgr Stand;
    int BereichOben, BereichUnten;
  };
  struct Aenderungen {
    std::vector<Schritt> Schritte;
    std::vector<Kode> Zellen;      // the rows kept aside, one after another
    std::vector<char> Aufgehoben;  // the state's rows kept aside, as they now stand
    Uebriges Danach;               // once undone: what the way left
  };
  // What the state holds between the ways: it is only put back when
  // another way needs it, so that the last way tried, when it is the
  // shortest, is not undone at all.
  enum class Lage { Vorher, Bester, Anderer };

  void Vorbereiten();
  void Auswerten(Ausgabe& weg, bool gilt);
  // Undoes the changes, which then hold what they did; or does them again.
  void Rueckgaengig(Aenderungen& a);
  void Wiederholen(Aenderungen& a);
  // One change undone (zurueck) or done again, its row swapped with the
  // cells kept aside at aufgehoben, and told to the way around.
  void Anwenden(const Schritt& s, Kode* aufgehoben, bool zurueck);
  // Room for the changes, kept from way to way: a picture tries many.
  static std::vector<Aenderungen>& Vorrat();

  Ausgabe& A_;
  Wegwahl* Aussen_;  // the way being tried around these, if any
  std::size_t Allein_;
  const std::string* Laufend_ = nullptr;  // the bytes of the way being tried
  Uebriges Vorher_;
  Aenderungen Weg_, Bester_;  // of the way the state holds; of the shortest, undone
  std::string Bytes_;
  std::optional<Sgr> ErsteSgr_;
  std::size_t Merkstelle_ = std::string::npos;
  Sgr MerkSgr_;
  bool Gefunden_ = false;
  Lage Lage_ = Lage::Vorher;
  bool Genommen_ = false;
};

}  // namespace platform
