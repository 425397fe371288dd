/*
 * Keeps key bytes in one first-in, first-out queue that the presenter fills through TasteEinreihen
 * while TastenHolen runs.
 */
#include "platform/tastatur.h"

#include <deque>

#include "platform/darstellung.h"

namespace platform {

namespace {

std::deque<std::uint8_t>& Schlange() {
  static std::deque<std::uint8_t> schlange;
  return schlange;
}

}  // namespace

bool TasteGedrueckt() {
  AktuelleDarstellung().TastenHolen(false);
  return TasteWartet();
}

// A key without a character takes two calls: 0 first, then its scan code.
std::uint8_t TasteLesen() {
  // Checked again after each wait, since front() on an empty deque is undefined.
  while (!TasteWartet()) {
    AktuelleDarstellung().TastenHolen(true);
  }
  const std::uint8_t code = Schlange().front();
  Schlange().pop_front();
  return code;
}

void TasteEinreihen(std::uint8_t code) {
  Schlange().push_back(code);
}

void TastaturLeeren() {
  Schlange().clear();
}

bool TasteWartet() {
  return !Schlange().empty();
}

}  // namespace platform
