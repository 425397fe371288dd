/*
 * Keeps the row changes of competing output attempts as a journal of steps, so that the shared
 * state can be rolled back and replayed. Code that draws reports through ZeileAendern and
 * ZeilenSchieben, which tell the innermost Wegwahl, and that passes the report outwards. Each
 * attempt goes through Vorbereiten, the caller's steps and Auswerten; Nehmen then leaves the
 * winner in the state and its bytes in the output.
 */
#include "platform/wegwahl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// What a way may change of the state besides the cells, from the state or
// into it.
template <typename Von, typename Nach>
void UebrigesUebertragen(const Von& von, Nach& nach) {
  // A further state field that a way may change has to be copied here and held in Uebriges, or it
  // would survive an undo.
  nach.CursorX = von.CursorX;
  nach.CursorY = von.CursorY;
  nach.SgrBekannt = von.SgrBekannt;
  nach.Stand = von.Stand;
  nach.BereichOben = von.BereichOben;
  nach.BereichUnten = von.BereichUnten;
}

Zeilenschub Zurueck(const Zeilenschub& s) {
  return {s.Oben, s.Unten, -s.Weite};
}

// The cells of a row and those kept aside for it change places; by three
// copies, which the library does a block at a time.
void Tauschen(Zeilenkode& zeile, Kode* aufgehoben) {
  thread_local Zeilenkode zwischen;
  const std::size_t bytes = zeile.size() * sizeof(Kode);
  zwischen.resize(zeile.size());
  std::memcpy(zwischen.data(), zeile.data(), bytes);
  std::memcpy(zeile.data(), aufgehoben, bytes);
  std::memcpy(aufgehoben, zwischen.data(), bytes);
}

}  // namespace

// The row is kept aside before the reference goes out, so call this before writing, not after.
Zeilenkode& ZeileAendern(Ausgabe& a, int y) {
  if (a.Wahl != nullptr) {
    a.Wahl->Vormerken(y);
  }
  return a.Stand.Zellen[static_cast<std::size_t>(y)];
}

void ZeilenSchieben(Ausgabe& a, const Zeilenschub& s) {
  if (a.Wahl != nullptr) {
    a.Wahl->Geschoben(s);
  }
  BandSchieben(a.Stand.Zellen, s);
}

// One pool per thread: the constructor takes up to two entries, the destructor returns two, and
// their vectors keep their capacity.
std::vector<Wegwahl::Aenderungen>& Wegwahl::Vorrat() {
  thread_local std::vector<Aenderungen> vorrat;
  return vorrat;
}

Wegwahl::Wegwahl(Ausgabe& a, std::size_t allein) : A_(a), Aussen_(a.Wahl), Allein_(allein) {
  UebrigesUebertragen(a.Stand, Vorher_);
  for (Aenderungen* x : {&Weg_, &Bester_}) {
    if (!Vorrat().empty()) {
      *x = std::move(Vorrat().back());
      Vorrat().pop_back();
    }
  }
}

Wegwahl::~Wegwahl() {
  if (!Genommen_ && Lage_ != Lage::Vorher) {
    Rueckgaengig(Weg_);  // no way taken: none was made
  }
  Vorrat().push_back(std::move(Weg_));
  Vorrat().push_back(std::move(Bester_));
}

void Wegwahl::Vormerken(int y) {
  char& aufgehoben = Weg_.Aufgehoben[static_cast<std::size_t>(y)];
  if (aufgehoben != 0) {
    return;  // and so is it by the ways around this one
  }
  if (Laufend_ != nullptr && Laufend_->size() > Allein_) {
    if (Aussen_ != nullptr) {
      Aussen_->Vormerken(y);
    }
    return;  // the way is taken as it goes
  }
  aufgehoben = 1;
  const Zeilenkode& zeile = A_.Stand.Zellen[static_cast<std::size_t>(y)];
  // An offset, not a pointer, since the insert may reallocate: with rows of 80 cells the first
  // lies at 0, the second at 80.
  Weg_.Schritte.push_back({{y, y, 0}, Weg_.Zellen.size()});
  Weg_.Zellen.insert(Weg_.Zellen.end(), zeile.begin(), zeile.end());
  if (Aussen_ != nullptr) {
    Aussen_->Vormerken(y);
  }
}

void Wegwahl::Geschoben(const Zeilenschub& s) {
  Weg_.Schritte.push_back({s, 0});
  // The marks move with their rows, so a row already kept aside is not kept again at its new
  // place.
  BandSchieben(Weg_.Aufgehoben, s);
  if (Aussen_ != nullptr) {
    Aussen_->Geschoben(s);
  }
}

void Wegwahl::Anwenden(const Schritt& s, Kode* aufgehoben, bool zurueck) {
  if (s.Schub.Weite != 0) {
    const Zeilenschub schub = zurueck ? Zurueck(s.Schub) : s.Schub;
    if (Aussen_ != nullptr) {
      Aussen_->Geschoben(schub);
    }
    BandSchieben(A_.Stand.Zellen, schub);
    return;
  }
  // The way around must copy the row before the swap overwrites it.
  if (Aussen_ != nullptr) {
    Aussen_->Vormerken(s.Schub.Oben);
  }
  Tauschen(A_.Stand.Zellen[static_cast<std::size_t>(s.Schub.Oben)], aufgehoben + s.Stelle);
}

void Wegwahl::Rueckgaengig(Aenderungen& x) {
  // Backwards, because a step's row numbers hold only for the order of rows at its time.
  for (auto s = x.Schritte.rbegin(); s != x.Schritte.rend(); ++s) {
    Anwenden(*s, x.Zellen.data(), true);
  }
  UebrigesUebertragen(A_.Stand, x.Danach);
  UebrigesUebertragen(Vorher_, A_.Stand);
}

void Wegwahl::Wiederholen(Aenderungen& x) {
  for (const Schritt& s : x.Schritte) {
    Anwenden(s, x.Zellen.data(), false);
  }
  UebrigesUebertragen(x.Danach, A_.Stand);
}

void Wegwahl::Vorbereiten() {
  if (Lage_ != Lage::Vorher) {
    Rueckgaengig(Weg_);
  }
  // Weg_, just undone, was the shortest: it moves to Bester_, and the buffers of the one it beat
  // are reused.
  if (Lage_ == Lage::Bester) {
    std::swap(Weg_, Bester_);
  }
  Weg_.Schritte.clear();
  Weg_.Zellen.clear();
  Weg_.Aufgehoben.assign(A_.Stand.Zellen.size(), 0);
  Lage_ = Lage::Vorher;
}

void Wegwahl::Auswerten(Ausgabe& weg, bool gilt) {
  Lage_ = Lage::Anderer;
  if (gilt && (!Gefunden_ || weg.Aus.size() < Bytes_.size())) {
    Bytes_ = std::move(weg.Aus);
    ErsteSgr_ = weg.ErsteSgr;
    Merkstelle_ = weg.Merkstelle;
    MerkSgr_ = weg.MerkSgr;
    Gefunden_ = true;
    Lage_ = Lage::Bester;
  }
}

void Wegwahl::Nehmen() {
  Genommen_ = true;
  if (!Gefunden_) {
    Vorbereiten();
    return;
  }
  if (Merkstelle_ != std::string::npos) {
    // Counted from the way's own start, so this comes before the append: 40 bytes already out and
    // a place at 7 give 47.
    A_.Merkstelle = A_.Aus.size() + Merkstelle_;
    A_.MerkSgr = MerkSgr_;
  }
  A_.Aus += Bytes_;
  if (Lage_ == Lage::Anderer) {
    Rueckgaengig(Weg_);
    Wiederholen(Bester_);
  }
  Lage_ = Lage::Bester;
  // An attribute set earlier in the outer output stays the first.
  if (!A_.ErsteSgr) {
    A_.ErsteSgr = ErsteSgr_;
  }
}

}  // namespace platform
