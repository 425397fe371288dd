/*
 * Plays scripted events against a clock that moves only when the program waits or asks for a key
 * not there yet. Zustellen hands over what is due and advances Naechstes_, which divides delivered
 * from pending events. The screen readers look straight at the composed screen and keep no state.
 */
#include "platform/kopflos.h"

#include <algorithm>

#include "platform/fenster.h"
#include "platform/tastatur.h"

namespace platform {

namespace {

bool Frueher(const Kopflos::Ereignis& a, const Kopflos::Ereignis& b) {
  return a.Zeit < b.Zeit;
}

}  // namespace

void Kopflos::Zustellen() {
  while (Naechstes_ < Ereignisse_.size() && Ereignisse_[Naechstes_].Zeit <= Zeit_) {
    const Ereignis& e = Ereignisse_[Naechstes_++];
    for (const std::uint8_t b : e.Bytes) {
      TasteEinreihen(b);
    }
    if (e.Rollen >= 0) {
      Rollen_ = e.Rollen != 0;
    }
  }
}

void Kopflos::TastenHolen(bool warten) {
  Zustellen();
  // An event may carry no key, only Scroll Lock, so the clock jumps from event to event, say from
  // 100 to 300, until a key waits.
  while (warten && !TasteWartet()) {
    if (Naechstes_ == Ereignisse_.size()) {
      ProgrammAbbruch("Tastenskript zu Ende");
    }
    Zeit_ = std::max(Zeit_, Ereignisse_[Naechstes_].Zeit);
    Zustellen();
  }
}

void Kopflos::Warten(unsigned n) {
  Wartezeiten_.push_back(n);
  Zeit_ += n;
  Zustellen();
}

void Kopflos::Bewegung(std::uint32_t) {
  ++Bewegungen_;
}

void Kopflos::Tasten(const std::vector<std::uint8_t>& bytes) {
  // Time 0 is due whatever the clock shows; -1 leaves Scroll Lock alone.
  Ereignisse({Ereignis{0, bytes, -1}});
}

// New events join those not yet delivered, in the order of their times;
// events at the same time keep the order in which they were given.
void Kopflos::Ereignisse(std::vector<Ereignis> e) {
  // Delivered events must go first, or the index reset to 0 would deliver them again.
  Ereignisse_.erase(Ereignisse_.begin(),
                    Ereignisse_.begin() + static_cast<std::ptrdiff_t>(Naechstes_));
  Naechstes_ = 0;
  Ereignisse_.insert(Ereignisse_.end(), std::make_move_iterator(e.begin()),
                     std::make_move_iterator(e.end()));
  std::stable_sort(Ereignisse_.begin(), Ereignisse_.end(), Frueher);
}

std::string Kopflos::Zeile(int y) {
  std::string zeile;
  for (int x = 0; x < BildschirmBreite(); ++x) {
    zeile += static_cast<char>(BildschirmZelle(x, y).Zeichen);
  }
  return zeile;
}

std::uint8_t Kopflos::AttributBei(int x, int y) {
  return BildschirmZelle(x, y).Attribut;
}

}  // namespace platform
