// Keys to commands: the only place in the editor where keys are known.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace editor {

enum class Befehl : std::uint8_t {
  KeinBefehl,
  Zeichen,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  AltF1,
  AltF2,
  AltF3,
  AltF4,
  AltF5,
  AltF6,
  AltF7,
  AltF8,
  AltF9,
  AltF10,
  Hoch,
  Unbelegt23,
  Runter,
  Unbelegt25,
  Links,
  StrgLinks,
  Rechts,
  StrgRechts,
  Pos1,
  StrgPos1,
  Ende,
  StrgEnde,
  BildHoch,
  StrgBildHoch,
  BildRunter,
  StrgBildRunter,
  Entf,
  Rueck,
  Eingabe,
  Esc,
  Einfg,
  StrgQ,
  StrgK,
  StrgY
};
constexpr int BefehlsAnzahl = 46;

// A set of commands, tested by value.
class BefehlsMenge {
 public:
  BefehlsMenge() = default;
  BefehlsMenge(std::initializer_list<Befehl> befehle) {
    for (Befehl b : befehle) {
      Bits_.set(static_cast<std::size_t>(b));
    }
  }
  // All commands from von to bis, both included.
  void Bereich(Befehl von, Befehl bis) {
    for (auto i = static_cast<std::size_t>(von); i <= static_cast<std::size_t>(bis); ++i) {
      Bits_.set(i);
    }
  }
  bool Enthaelt(Befehl b) const { return Bits_.test(static_cast<std::size_t>(b)); }

 private:
  std::bitset<BefehlsAnzahl> Bits_;
};

// The commands block marking accepts; filled at program start.
extern BefehlsMenge BlockBefehle;
void TastenVorbereiten();

// Waits for one key and maps it; zeichen is written only for Zeichen.
void BefehlLesen(Befehl& befehl, char& zeichen);

// TRUE when the key read last was a line break of pasted text: Enter then
// carries no indentation over, since the pasted lines bring their own.
extern bool UmbruchEingefuegt;

}  // namespace editor
