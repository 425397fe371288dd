#include "platform/wegwahl.h"

#include <utility>

namespace platform {

namespace {

// What a way may change, from the state into a part kept aside, or back.
template <typename Von, typename Nach>
void Uebertragen(const Von& von, Nach& nach, const Zeilenmenge& zeilen) {
  if (zeilen.Anzahl == BildschirmHoehe) {
    nach.Zellen = von.Zellen;  // in one piece
  } else {
    for (int i = 0; i < zeilen.Anzahl; ++i) {
      const int y = zeilen.Zeilen[static_cast<std::size_t>(i)];
      nach.Zellen[y] = von.Zellen[y];
    }
  }
  nach.CursorX = von.CursorX;
  nach.CursorY = von.CursorY;
  nach.SgrBekannt = von.SgrBekannt;
  nach.Stand = von.Stand;
  nach.BereichOben = von.BereichOben;
  nach.BereichUnten = von.BereichUnten;
}

}  // namespace

Zeilenmenge EineZeile(int y) {
  Zeilenmenge zeilen;
  zeilen.Dazu(y);
  return zeilen;
}

Zeilenmenge AlleZeilen() {
  Zeilenmenge zeilen;
  for (int y = 0; y < BildschirmHoehe; ++y) {
    zeilen.Dazu(y);
  }
  return zeilen;
}

Zeilenmenge ZuPruefen(const GeaenderteSpalten& spalten) {
  Zeilenmenge zeilen;
  for (int y = 0; y < BildschirmHoehe; ++y) {
    if (!spalten[y].Leer()) {
      zeilen.Dazu(y);
    }
  }
  return zeilen;
}

Wegwahl::Wegwahl(Ausgabe& a, const Zeilenmenge& zeilen) : A_(a), Zeilen_(zeilen) {
  Uebertragen(a.Stand, Vorher_, Zeilen_);
}

void Wegwahl::Auswerten(Ausgabe& weg, bool gilt) {
  if (gilt && (!Gefunden_ || weg.Aus.size() < Bytes_.size())) {
    Bytes_ = std::move(weg.Aus);
    Uebertragen(A_.Stand, Bester_, Zeilen_);
    ErsteSgr_ = weg.ErsteSgr;
    Gefunden_ = true;
  }
  Uebertragen(Vorher_, A_.Stand, Zeilen_);
}

void Wegwahl::Nehmen() {
  if (!Gefunden_) {
    return;
  }
  A_.Aus += Bytes_;
  Uebertragen(Bester_, A_.Stand, Zeilen_);
  if (!A_.ErsteSgr) {
    A_.ErsteSgr = ErsteSgr_;
  }
}

}  // namespace platform
