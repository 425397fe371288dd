// The key decoder on any bytes: whole, split at random points, byte by
// byte, with pauses where nothing waits and with pauses anywhere. The same
// bytes in the same pauses give the same keys however the reads split
// them, and every key is one the editor knows: a character, or 0 followed
// by a scan code of the PC keyboard.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pctasten.h"
#include "platform/tastendecoder.h"
#include "pruefung.h"

namespace {

using platform::TastenDecoder;
using Bytes = std::vector<std::uint8_t>;

// The scan codes the decoder may deliver: no command, Ctrl-Space, and the
// PC's codes of the function, cursor and editing keys with their Shift,
// Ctrl and Alt forms.
constexpr bool ImFBlock(std::uint8_t s, std::uint8_t erster) {
  return s >= erster && s < erster + platform::Scan::FTasten;
}

// Every scan code the decoder may give.
constexpr bool BekannterScancode(std::uint8_t s) {
  using namespace platform::Scan;
  if (ImFBlock(s, F1) || ImFBlock(s, UmschaltF1) || ImFBlock(s, StrgF1) || ImFBlock(s, AltF1)) {
    return true;
  }
  switch (s) {
    case platform::KeinScancode:
    case platform::EinfuegeUmbruch:
    case StrgAt:
    case RueckTab:
    case F11:
    case F12:
    case UmschaltF11:
    case UmschaltF12:
    case StrgF11:
    case StrgF12:
    case AltF11:
    case AltF12:
    case Pos1:
    case Hoch:
    case BildHoch:
    case Links:
    case Mitte:
    case Rechts:
    case Ende:
    case Runter:
    case BildRunter:
    case Einfg:
    case Entf:
    case StrgLinks:
    case StrgRechts:
    case StrgEnde:
    case StrgBildRunter:
    case StrgPos1:
    case StrgBildHoch:
    case StrgHoch:
    case StrgMitte:
    case StrgRunter:
    case StrgEinfg:
    case StrgEntf:
    case StrgTab:
    case AltPos1:
    case AltHoch:
    case AltBildHoch:
    case AltLinks:
    case AltRechts:
    case AltEnde:
    case AltRunter:
    case AltBildRunter:
    case AltEinfg:
    case AltEntf:
    case AltTab:
      return true;
    default:
      return false;
  }
}

struct Ergebnis {
  Bytes Tasten;
  int Rollen = 0;
  bool Wartet = false;  // something waited at the end, before the last pause
  bool operator==(const Ergebnis&) const = default;
};

// A piece of the input, and whether the wait for more runs out behind it.
struct Stueck {
  std::size_t Ende;
  bool Pause;
};

class Lauf {
 public:
  Lauf(const std::uint8_t* daten, bool strgS) : Daten_(daten) { D_.StrgSRollt(strgS); }

  // Feeds the pieces in turn; at the end the wait runs out in any case.
  Ergebnis Dekodieren(const std::vector<Stueck>& stuecke) {
    std::size_t ab = 0;
    for (const Stueck& s : stuecke) {
      D_.Eingeben(Daten_ + ab, s.Ende - ab, Aus_);
      ab = s.Ende;
      if (s.Pause) {
        Pause();
      }
    }
    Ergebnis e;
    e.Wartet = D_.Wartet();
    Pause();
    e.Tasten = Aus_.Bytes;
    e.Rollen = Aus_.Rollenwechsel;
    return e;
  }

 private:
  // A pause with nothing waiting must deliver nothing.
  void Pause() {
    const bool wartet = D_.Wartet();
    const std::size_t vorher = Aus_.Bytes.size();
    D_.Zeitablauf(Aus_);
    if (!wartet && Aus_.Bytes.size() != vorher) {
      fuzz::Fehler("eine Pause ohne wartende Bytes gibt Tasten");
    }
    if (D_.Wartet()) {
      fuzz::Fehler("nach der Pause wartet noch etwas");
    }
  }

  const std::uint8_t* Daten_;
  TastenDecoder D_;
  TastenDecoder::Ausgabe Aus_;
};

void TastenPruefen(const Ergebnis& e, bool strgS) {
  const Bytes& t = e.Tasten;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == 0) {
      if (i + 1 == t.size() || !BekannterScancode(t[i + 1])) {
        fuzz::Fehler("unbekannter Scancode " +
                     (i + 1 == t.size() ? "am Ende" : std::to_string(t[i + 1])));
      }
      ++i;
    } else if (strgS && t[i] == platform::Steuer::StrgS) {
      fuzz::Fehler("Zeichen " + std::to_string(t[i]) + " ist keine Taste");
    }
  }
}

void Vergleichen(const Ergebnis& soll, const Ergebnis& ist, const char* wie) {
  if (!(soll == ist)) {
    fuzz::Fehler(std::string("andere Tasten ") + wie);
  }
}

// Cuts [von, bis) at random points, about one in jeder.
void Teilen(fuzz::Zufall& z, std::size_t von, std::size_t bis, std::size_t jeder,
            std::vector<Stueck>& stuecke) {
  for (std::size_t i = von + 1; i < bis; ++i) {
    if (z.EinsAus(jeder)) {
      stuecke.push_back({i, false});
    }
  }
  stuecke.push_back({bis, false});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  fuzz::Zufall z(daten, n);
  const bool strgS = !z.EinsAus(4);

  const Ergebnis ganz = Lauf(daten, strgS).Dekodieren({{n, false}});
  TastenPruefen(ganz, strgS);

  std::vector<Stueck> einzeln;
  for (std::size_t i = 1; i <= n; ++i) {
    einzeln.push_back({i, false});
  }
  Vergleichen(ganz, Lauf(daten, strgS).Dekodieren(einzeln), "byteweise");

  for (const std::size_t jeder : {2u, 7u, 40u}) {
    std::vector<Stueck> geteilt;
    Teilen(z, 0, n, jeder, geteilt);
    Vergleichen(ganz, Lauf(daten, strgS).Dekodieren(geteilt), "geteilt");
  }

  // Pauses where nothing waits change nothing.
  {
    TastenDecoder d;
    d.StrgSRollt(strgS);
    TastenDecoder::Ausgabe aus;
    std::vector<Stueck> ruhig;
    for (std::size_t i = 0; i < n; ++i) {
      d.Eingeben(daten + i, 1, aus);
      if (!d.Wartet() && z.EinsAus(3)) {
        ruhig.push_back({i + 1, true});
      }
    }
    ruhig.push_back({n, false});
    Vergleichen(ganz, Lauf(daten, strgS).Dekodieren(ruhig), "mit Pausen, wo nichts wartet");
  }

  // Pauses anywhere: the keys depend on the pauses, not on how the bytes
  // between two pauses are read.
  std::vector<Stueck> pausen, feiner;
  std::size_t ab = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    if (i == n || z.EinsAus(16)) {
      pausen.push_back({i, true});
      Teilen(z, ab, i, 3, feiner);
      feiner.back().Pause = true;
      ab = i;
    }
  }
  const Ergebnis mitPausen = Lauf(daten, strgS).Dekodieren(pausen);
  TastenPruefen(mitPausen, strgS);
  Vergleichen(mitPausen, Lauf(daten, strgS).Dekodieren(feiner), "geteilt zwischen Pausen");
  return 0;
}
