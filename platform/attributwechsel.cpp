/*
 * Composes the bytes that take the terminal from one set of attributes to another, and keeps them
 * for reuse. SgrWechsel packs both sets into a key for the cache held by f; only on a miss does
 * Wechsel build the string, adding sequences through SgrAnhaengen so that neighbours can merge.
 */
#include "platform/attributwechsel.h"

#include <cctype>

namespace platform {

namespace {

// One SGR sequence more: written into the one before when both are plain
// CSI ... m, which saves the introducer.
void SgrAnhaengen(std::string& aus, const std::string& sgr) {
  auto schlicht = [](const std::string& s, std::size_t von) {
    if (s.size() < von + 3 || s.compare(von, 2, "\033[") != 0 || s.back() != 'm') {
      return false;
    }
    for (std::size_t i = von + 2; i + 1 < s.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(s[i])) && s[i] != ';') {
        return false;
      }
    }
    return true;
  };
  // Only the last sequence of aus can be extended; whatever stands before it stays untouched.
  const std::size_t letzte = aus.rfind('\033');
  if (letzte != std::string::npos && schlicht(aus, letzte) && schlicht(sgr, 0)) {
    if (aus.size() == letzte + 3) {
      aus.back() = '0';  // ESC [ m is ESC [ 0 m
      aus.push_back(';');
    } else {
      // The final m becomes a separator: ESC[1m and ESC[34m give ESC[1;34m.
      aus.back() = ';';
    }
    aus.append(sgr, 2);
  } else {
    aus += sgr;
  }
}

}  // namespace

const Farbtafel& FarbtafelFuer(int farben) {
  static const std::array<Farbtafel, 3> tafeln = [] {
    std::array<Farbtafel, 3> t;
    Faehigkeiten f;
    for (int art = 0; art < 3; ++art) {
      f.Farben = art * 8;
      for (int attribut = 0; attribut < 256; ++attribut) {
        t[art][attribut] = SgrFuer(f, static_cast<std::uint8_t>(attribut));
      }
    }
    return t;
  }();
  // More than 16 colours share the last table, 1 to 15 the middle one.
  return tafeln[farben >= 16 ? 2 : (farben > 0 ? 1 : 0)];
}

namespace {

std::string Wechsel(const Faehigkeiten& f, const Sgr& ist, bool bekannt, const Sgr& soll) {
  std::string aus;
  Sgr von = ist;
  // A reset also drops what ist and soll share, so von becomes blank and the steps below set it
  // again: bold colour 1 to plain colour 1 gives the reset, then colour 1.
  if (!bekannt || (von.Fett && !soll.Fett) || (von.Invers && !soll.Invers) ||
      (soll.Vorder < 0 && von.Vorder >= 0) || (soll.Hinter < 0 && von.Hinter >= 0)) {
    aus = f.Sgr0;
    von = Sgr{};
  } else if (von == soll) {
    return aus;
  }
  if (soll.Fett && !von.Fett) {
    SgrAnhaengen(aus, f.Fett);
  }
  if (soll.Invers && !von.Invers) {
    SgrAnhaengen(aus, f.Invers);
  }
  if (soll.Vorder >= 0 && soll.Vorder != von.Vorder) {
    SgrAnhaengen(aus, f.Setaf(soll.Vorder));
  }
  if (soll.Hinter >= 0 && soll.Hinter != von.Hinter) {
    SgrAnhaengen(aus, f.Setab(soll.Hinter));
  }
  return aus;
}

// Attributes in 20 bits: a colour is an ANSI colour of at most 256, or -1.
std::uint64_t SgrKode(const Sgr& s) {
  // Adding 1 turns -1 into 0, so a colour index up to 255 fits its 9 bits.
  return static_cast<std::uint64_t>(s.Fett) | static_cast<std::uint64_t>(s.Invers) << 1 |
         static_cast<std::uint64_t>((s.Vorder + 1) & 0x1FF) << 2 |
         static_cast<std::uint64_t>((s.Hinter + 1) & 0x1FF) << 11;
}

}  // namespace

const std::string& SgrWechsel(const Faehigkeiten& f, const Sgr& ist, bool bekannt,
                              const Sgr& soll) {
  // Unknown attributes leave ist out, so such calls share one entry per soll; the low 1 keeps a
  // known blank state apart from them.
  const std::uint64_t schluessel = (bekannt ? SgrKode(ist) << 1 | 1 : 0) << 20 | SgrKode(soll);
  auto [stelle, neu] = f.Sgrwechsel.try_emplace(schluessel);
  if (neu) {
    stelle->second = Wechsel(f, ist, bekannt, soll);
  }
  return stelle->second;
}

}  // namespace platform
