#include "platform/wegwahl.h"

#include <utility>

namespace platform {

namespace {

void Sichern(const Bildstand& stand, Teilstand& teil) {
  for (int y = 0; y < BildschirmHoehe; ++y) {
    if (teil.Zeilen[static_cast<std::size_t>(y)]) {
      teil.Zellen[y] = stand.Zellen[y];
    }
  }
  teil.CursorX = stand.CursorX;
  teil.CursorY = stand.CursorY;
  teil.SgrBekannt = stand.SgrBekannt;
  teil.Stand = stand.Stand;
  teil.BereichOben = stand.BereichOben;
  teil.BereichUnten = stand.BereichUnten;
}

void Zuruecksetzen(const Teilstand& teil, Bildstand& stand) {
  for (int y = 0; y < BildschirmHoehe; ++y) {
    if (teil.Zeilen[static_cast<std::size_t>(y)]) {
      stand.Zellen[y] = teil.Zellen[y];
    }
  }
  stand.CursorX = teil.CursorX;
  stand.CursorY = teil.CursorY;
  stand.SgrBekannt = teil.SgrBekannt;
  stand.Stand = teil.Stand;
  stand.BereichOben = teil.BereichOben;
  stand.BereichUnten = teil.BereichUnten;
}

}  // namespace

Zeilenmenge ZuPruefen(const GeaenderteSpalten& spalten) {
  Zeilenmenge zeilen;
  for (int y = 0; y < BildschirmHoehe; ++y) {
    zeilen[static_cast<std::size_t>(y)] = !spalten[y].Leer();
  }
  return zeilen;
}

Wegwahl::Wegwahl(Ausgabe& a, Zeilenmenge zeilen) : A_(a) {
  Vorher_.Zeilen = zeilen;
  Bester_.Zeilen = zeilen;
  Sichern(a.Stand, Vorher_);
}

void Wegwahl::Auswerten(Ausgabe& weg, bool gilt) {
  if (gilt && (!Gefunden_ || weg.Aus.size() < Bytes_.size())) {
    Bytes_ = std::move(weg.Aus);
    Sichern(A_.Stand, Bester_);
    ErsteSgr_ = weg.ErsteSgr;
    Gefunden_ = true;
  }
  Zuruecksetzen(Vorher_, A_.Stand);
}

void Wegwahl::Nehmen() {
  if (!Gefunden_) {
    return;
  }
  A_.Aus += Bytes_;
  Zuruecksetzen(Bester_, A_.Stand);
  if (!A_.ErsteSgr) {
    A_.ErsteSgr = ErsteSgr_;
  }
}

}  // namespace platform
