#include "editor/tasten.h"

#include "platform/tastatur.h"

namespace editor {

BefehlsMenge BlockBefehle;
bool UmbruchEingefuegt = false;

namespace {

// The command of a control character below 32.
Befehl Steuerzeichen(unsigned code) {
  switch (code) {
    case 8:
      return Befehl::Rueck;
    case 11:
      return Befehl::StrgK;
    case 13:
      return Befehl::Eingabe;
    case 17:
      return Befehl::StrgQ;
    case 25:
      return Befehl::StrgY;
    case 27:
      return Befehl::Esc;
    default:
      return Befehl::KeinBefehl;
  }
}

Befehl Versetzt(Befehl erster, unsigned abstand) {
  return static_cast<Befehl>(static_cast<unsigned>(erster) + abstand);
}

// The command of a scan code that followed a leading 0.
Befehl Scancode(unsigned code) {
  if (code >= 59 && code <= 68) {
    return Versetzt(Befehl::F1, code - 59);
  }
  if (code >= 104 && code <= 113) {
    return Versetzt(Befehl::AltF1, code - 104);
  }
  switch (code) {
    case platform::EinfuegeUmbruch:
      return Befehl::Eingabe;
    case 71:
      return Befehl::Pos1;
    case 72:
      return Befehl::Hoch;
    case 73:
      return Befehl::BildHoch;
    case 75:
      return Befehl::Links;
    case 77:
      return Befehl::Rechts;
    case 79:
      return Befehl::Ende;
    case 80:
      return Befehl::Runter;
    case 81:
      return Befehl::BildRunter;
    case 82:
      return Befehl::Einfg;
    case 83:
      return Befehl::Entf;
    case 115:
      return Befehl::StrgLinks;
    case 116:
      return Befehl::StrgRechts;
    case 117:
      return Befehl::StrgEnde;
    case 118:
      return Befehl::StrgBildRunter;
    case 119:
      return Befehl::StrgPos1;
    case 132:
      return Befehl::StrgBildHoch;
    default:
      return Befehl::KeinBefehl;
  }
}

}  // namespace

void TastenVorbereiten() {
  BlockBefehle = {Befehl::F3, Befehl::AltF3, Befehl::Hoch, Befehl::Runter};
  BlockBefehle.Bereich(Befehl::Links, Befehl::StrgEnde);
}

void BefehlLesen(Befehl& befehl, char& zeichen) {
  const unsigned erstes = platform::TasteLesen();
  befehl = Befehl::KeinBefehl;
  UmbruchEingefuegt = false;
  if (erstes == 0) {
    const unsigned scancode = platform::TasteLesen();
    befehl = Scancode(scancode);
    UmbruchEingefuegt = scancode == platform::EinfuegeUmbruch;
  } else if (erstes >= 32) {
    befehl = Befehl::Zeichen;
    zeichen = static_cast<char>(erstes);
  } else {
    befehl = Steuerzeichen(erstes);
  }
}

}  // namespace editor
