// What a terminal shows of the composed screen: the terminal presenter's
// way from the window service to the bytes (BildUebernehmen, then
// BildAusgeben with the capabilities of a real terminfo entry), played on a
// model terminal and held against the whole composed screen. A damaged row
// the presenter fails to send shows as a cell that differs.
#pragma once

#include <cstdint>
#include <string>

#include "hilfe/modellterminal.h"
#include "platform/bildausgabe.h"
#include "platform/bilduebernahme.h"

namespace testhilfe {

// The way alone, as platform/terminal.cpp goes it at every picture, for the
// tests and the benchmarks that want its bytes.
class Bildweg {
 public:
  explicit Bildweg(const platform::Faehigkeiten& f) : F_(f) {}

  // Brings the picture up to date with the composed screen and makes the
  // bytes that show it: FALSE, and no bytes made, while the screen counted
  // no change and the terminal's state is known.
  bool Ausgeben();
  // The bytes of the last picture.
  const std::string& Bytes() const { return Bytes_; }
  const platform::Faehigkeiten& Faehigkeiten() const { return F_; }
  // The terminal's state forgotten, as after a resize: the next picture
  // clears the terminal and draws every row.
  void Vergessen() { Stand_ = platform::Bildstand{}; }

 private:
  platform::Faehigkeiten F_;
  platform::Bild Bild_;
  platform::Bildaenderung Aenderung_;
  platform::Bildstand Stand_;
  std::uint64_t Bildschirmstand_ = 0;
  std::string Bytes_;
};

class TerminalBild {
 public:
  explicit TerminalBild(const char* eintrag = "xterm-256color");

  // Shows the composed screen as the terminal presenter does (Bildweg) on
  // two model terminals, one as an xterm takes the bytes and one held to
  // what every terminal does alike, then compares each with every cell of
  // the composed screen and its cursor: the first fault or difference,
  // empty when they agree.
  std::string Zeigen();
  void Vergessen() { Weg_.Vergessen(); }

 private:
  Bildweg Weg_;
  ModellTerminal Xterm_, Jedes_;
};

}  // namespace testhilfe
