#include "platform/wegwahl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

// Room for the parts kept aside, kept from way to way: a picture tries
// many ways, and each keeps two parts aside.
thread_local std::vector<std::vector<std::int32_t>> Vorrat;

std::vector<std::int32_t> Raum() {
  if (Vorrat.empty()) {
    return {};
  }
  std::vector<std::int32_t> raum = std::move(Vorrat.back());
  Vorrat.pop_back();
  return raum;
}

void Aufheben(const Bildstand& stand, Teilstand& teil, const Zeilenmenge& zeilen) {
  const std::size_t breite = stand.Zellen.empty() ? 0 : stand.Zellen[0].size();
  teil.Zellen.resize(zeilen.Zeilen.size() * breite);
  auto ziel = teil.Zellen.begin();
  for (const int y : zeilen.Zeilen) {
    ziel = std::copy(stand.Zellen[static_cast<std::size_t>(y)].begin(),
                     stand.Zellen[static_cast<std::size_t>(y)].end(), ziel);
  }
  UebrigesUebertragen(stand, teil);
}

void Zuruecklegen(const Teilstand& teil, Bildstand& stand, const Zeilenmenge& zeilen) {
  auto quelle = teil.Zellen.begin();
  for (const int y : zeilen.Zeilen) {
    auto& zeile = stand.Zellen[static_cast<std::size_t>(y)];
    std::copy(quelle, quelle + static_cast<std::ptrdiff_t>(zeile.size()), zeile.begin());
    quelle += static_cast<std::ptrdiff_t>(zeile.size());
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
  Vorher_.Zellen = Raum();
  Bester_.Zellen = Raum();
  Aufheben(a.Stand, Vorher_, Zeilen_);
}

Wegwahl::~Wegwahl() {
  if (!Genommen_ && Lage_ != Lage::Vorher) {
    Zuruecklegen(Vorher_, A_.Stand, Zeilen_);  // no way taken: none was made
  }
  Vorrat.push_back(std::move(Vorher_.Zellen));
  Vorrat.push_back(std::move(Bester_.Zellen));
}

void Wegwahl::Vorbereiten() {
  if (Lage_ == Lage::Bester) {
    Aufheben(A_.Stand, Bester_, Zeilen_);
  }
  if (Lage_ != Lage::Vorher) {
    Zuruecklegen(Vorher_, A_.Stand, Zeilen_);
  }
  Lage_ = Lage::Vorher;
}

void Wegwahl::Auswerten(Ausgabe& weg, bool gilt) {
  Lage_ = Lage::Anderer;
  if (gilt && (!Gefunden_ || weg.Aus.size() < Bytes_.size())) {
    Bytes_ = std::move(weg.Aus);
    ErsteSgr_ = weg.ErsteSgr;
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
  A_.Aus += Bytes_;
  if (Lage_ == Lage::Anderer) {
    Zuruecklegen(Bester_, A_.Stand, Zeilen_);
  }
  Lage_ = Lage::Bester;
  if (!A_.ErsteSgr) {
    A_.ErsteSgr = ErsteSgr_;
  }
}

}  // namespace platform
