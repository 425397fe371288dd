/*
 * Turns keyboard codes into editor commands. BefehlLesen takes one code, or two when the first is
 * 0, and sorts them into scan codes, characters and control characters; a code without an entry
 * comes out as KeinBefehl. It also leaves a flag for pasted line breaks that ZeileEinfuegen reads
 * afterwards. BlockBefehle is empty until TastenVorbereiten has run.
 */
#include "editor/tasten.h"

#include "platform/pctasten.h"
#include "platform/tastatur.h"

namespace editor {

BefehlsMenge BlockBefehle;
bool UmbruchEingefuegt = false;

namespace {

// The command of a control character below 32.
Befehl Steuerzeichen(unsigned code) {
  namespace S = platform::Steuer;
  switch (code) {
    case S::Rueck:
      return Befehl::Rueck;
    case S::StrgK:
      return Befehl::StrgK;
    case S::Eingabe:
      return Befehl::Eingabe;
    case S::StrgQ:
      return Befehl::StrgQ;
    case S::StrgY:
      return Befehl::StrgY;
    case S::Esc:
      return Befehl::Esc;
    default:
      return Befehl::KeinBefehl;
  }
}

// Relies on the function keys standing in unbroken order in Befehl: F1 is 2, so a distance of 4
// gives 6, which is F5.
Befehl Versetzt(Befehl erster, unsigned abstand) {
  return static_cast<Befehl>(static_cast<unsigned>(erster) + abstand);
}

// The command of a scan code that followed a leading 0.
Befehl Scancode(unsigned code) {
  namespace S = platform::Scan;
  if (code >= S::F1 && code < S::F1 + S::FTasten) {
    return Versetzt(Befehl::F1, code - S::F1);
  }
  if (code >= S::AltF1 && code < S::AltF1 + S::FTasten) {
    return Versetzt(Befehl::AltF1, code - S::AltF1);
  }
  switch (code) {
    // The same command as Enter; only UmbruchEingefuegt tells the two apart.
    case platform::EinfuegeUmbruch:
      return Befehl::Eingabe;
    case S::Pos1:
      return Befehl::Pos1;
    case S::Hoch:
      return Befehl::Hoch;
    case S::BildHoch:
      return Befehl::BildHoch;
    case S::Links:
      return Befehl::Links;
    case S::Rechts:
      return Befehl::Rechts;
    case S::Ende:
      return Befehl::Ende;
    case S::Runter:
      return Befehl::Runter;
    case S::BildRunter:
      return Befehl::BildRunter;
    case S::Einfg:
      return Befehl::Einfg;
    case S::Entf:
      return Befehl::Entf;
    case S::StrgLinks:
      return Befehl::StrgLinks;
    case S::StrgRechts:
      return Befehl::StrgRechts;
    case S::StrgEnde:
      return Befehl::StrgEnde;
    case S::StrgBildRunter:
      return Befehl::StrgBildRunter;
    case S::StrgPos1:
      return Befehl::StrgPos1;
    case S::StrgBildHoch:
      return Befehl::StrgBildHoch;
    default:
      return Befehl::KeinBefehl;
  }
}

}  // namespace

void TastenVorbereiten() {
  // Hoch and Runter are named singly because unassigned values follow them in Befehl; the range
  // then adds the eight from Links to StrgEnde, leaving the page keys out.
  BlockBefehle = {Befehl::F3, Befehl::AltF3, Befehl::Hoch, Befehl::Runter};
  BlockBefehle.Bereich(Befehl::Links, Befehl::StrgEnde);
}

void BefehlLesen(Befehl& befehl, char& zeichen) {
  const unsigned erstes = platform::TasteLesen();
  befehl = Befehl::KeinBefehl;
  // Cleared on each call, or an Enter typed after a paste would lose its indentation.
  UmbruchEingefuegt = false;
  if (erstes == 0) {
    // Read even when the key turns out to be unknown, else its scan code would pass for a key of
    // its own at the next call.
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
