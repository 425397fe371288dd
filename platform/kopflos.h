// The headless presenter for tests: a fake clock, keys from a script with
// the times they arrive at, a bell counter and a record of every wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/darstellung.h"

namespace platform {

class Kopflos : public Darstellung {
 public:
  struct Ereignis {
    std::uint64_t Zeit = 0;           // fake milliseconds at which it arrives
    std::vector<std::uint8_t> Bytes;  // PC key bytes for the queue
    int Rollen = -1;                  // 0 or 1: Scroll Lock set off or on instead
  };

  void TastenHolen(bool warten) override;
  void Warten(unsigned n) override;
  void Bewegung(std::uint32_t fenster) override;
  void Klingeln() override { ++Klingeln_; }
  unsigned VideoModus() override { return Videomodus_; }
  bool RollenAktiv() override { return Rollen_; }
  void Beenden() override {}

  // Keys at time 0 (already there when the program asks).
  void Tasten(const std::vector<std::uint8_t>& bytes);
  void Ereignisse(std::vector<Ereignis> e);
  void Videomodus(unsigned m) { Videomodus_ = m; }

  std::uint64_t Zeit() const { return Zeit_; }
  int Klingelzahl() const { return Klingeln_; }
  const std::vector<unsigned>& Wartezeiten() const { return Wartezeiten_; }
  int Bewegungen() const { return Bewegungen_; }
  // Row y of the screen as a string of code page 437 bytes.
  static std::string Zeile(int y);
  // The colour attribute of the screen cell x, y.
  static std::uint8_t AttributBei(int x, int y);
  // Events of the script not yet delivered.
  std::size_t Ausstehend() const { return Ereignisse_.size() - Naechstes_; }

 private:
  void Zustellen();

  std::vector<Ereignis> Ereignisse_;
  std::size_t Naechstes_ = 0;
  std::uint64_t Zeit_ = 0;
  unsigned Videomodus_ = 3;
  bool Rollen_ = false;
  int Klingeln_ = 0;
  int Bewegungen_ = 0;
  std::vector<unsigned> Wartezeiten_;
};

}  // namespace platform
