/*
 * Folds case by Unicode ranges and runs a replacement from ErsetzenBeginnen to ErsetzenBeenden
 * without questions.
 */
#include "hilfe/suchen.h"

#include <cstdint>

#include "editor/anzeige.h"
#include "platform/zeichensatz.h"

namespace testhilfe {

char32_t OhneFall(char c) {
  const char32_t u = platform::Cp437ZuUnicode(static_cast<std::uint8_t>(c));
  // In these ranges a small letter lies 0x20 above its capital, as U+00C4 and U+00E4; 0xD7 is the
  // multiplication sign.
  const bool latein = (u >= U'A' && u <= U'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
  const bool griechisch = u >= 0x391 && u <= 0x3A9 && u != 0x3A2;
  return latein || griechisch ? u + 0x20 : u;
}

void AllesErsetzen(editor::Ersetzung& e, const char* muster, const char* ersatz) {
  editor::ErsetzenBeginnen(e, muster, ersatz);
  editor::Fund fund;
  if (editor::NaechsterFund(e, fund)) {
    editor::AlleErsetzen(e, fund);
  }
  editor::ErsetzenBeenden(e);
  editor::BildNeu();
}

}  // namespace testhilfe
