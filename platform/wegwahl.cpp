#include "platform/wegwahl.h"

#include <utility>

namespace platform {

namespace {

// The rest of what a way may change, from the state into a part kept
// aside, or back.
template <typename Von, typename Nach>
void UebrigesUebertragen(const Von& von, Nach& nach) {
  nach.CursorX = von.CursorX;
  nach.CursorY = von.CursorY;
  nach.SgrBekannt = von.SgrBekannt;
  nach.Stand = von.Stand;
  nach.BereichOben = von.BereichOben;
  nach.BereichUnten = von.BereichUnten;
}

void Aufheben(const Bildstand& stand, Teilstand& teil, const Zeilenmenge& zeilen) {
  teil.Zellen.resize(zeilen.Zeilen.size());
  for (std::size_t i = 0; i < zeilen.Zeilen.size(); ++i) {
    teil.Zellen[i] = stand.Zellen[static_cast<std::size_t>(zeilen.Zeilen[i])];
  }
  UebrigesUebertragen(stand, teil);
}

void Zuruecklegen(const Teilstand& teil, Bildstand& stand, const Zeilenmenge& zeilen) {
  for (std::size_t i = 0; i < zeilen.Zeilen.size(); ++i) {
    stand.Zellen[static_cast<std::size_t>(zeilen.Zeilen[i])] = teil.Zellen[i];
  }
  UebrigesUebertragen(teil, stand);
}

}  // namespace

Zeilenmenge EineZeile(int y) {
  Zeilenmenge zeilen;
  zeilen.Dazu(y);
  return zeilen;
}

Zeilenmenge ZuPruefen(const GeaenderteSpalten& spalten) {
  Zeilenmenge zeilen;
  for (int y = 0; y < static_cast<int>(spalten.size()); ++y) {
    if (!spalten[y].Leer()) {
      zeilen.Dazu(y);
    }
  }
  return zeilen;
}

Wegwahl::Wegwahl(Ausgabe& a, const Zeilenmenge& zeilen) : A_(a), Zeilen_(zeilen) {
  Aufheben(a.Stand, Vorher_, Zeilen_);
}

void Wegwahl::Auswerten(Ausgabe& weg, bool gilt) {
  if (gilt && (!Gefunden_ || weg.Aus.size() < Bytes_.size())) {
    Bytes_ = std::move(weg.Aus);
    Aufheben(A_.Stand, Bester_, Zeilen_);
    ErsteSgr_ = weg.ErsteSgr;
    Gefunden_ = true;
  }
  Zuruecklegen(Vorher_, A_.Stand, Zeilen_);
}

void Wegwahl::Nehmen() {
  if (!Gefunden_) {
    return;
  }
  A_.Aus += Bytes_;
  Zuruecklegen(Bester_, A_.Stand, Zeilen_);
  if (!A_.ErsteSgr) {
    A_.ErsteSgr = ErsteSgr_;
  }
}

}  // namespace platform
