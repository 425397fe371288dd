#include "platform/konsole.h"

#include <cstdint>

#include "platform/darstellung.h"
#include "platform/fenster.h"

namespace platform {

namespace {

// The line feed: down a row, or the inner area moves up at the last row.
void Zeilenvorschub(std::uint16_t x, std::uint16_t y, std::uint16_t hoehe) {
  if (y < hoehe) {
    ++y;
  } else {
    InnenRollen();
  }
  CursorPositionieren(x, y);
}

void Zeichen(std::uint8_t c) {
  std::uint16_t breite = 0, hoehe = 0, x = 1, y = 1;
  InnenGroesse(breite, hoehe);
  CursorLesen(x, y);
  switch (c) {
    case 7:
      AktuelleDarstellung().Klingeln();
      return;
    case 8:
      if (x > 1 && breite > 0) {
        --x;
        DirektSchreiben(x, y, " ", 1);
        CursorPositionieren(x, y);
      }
      return;
    case 10:
      if (hoehe > 0) {
        Zeilenvorschub(x, y, hoehe);
      }
      return;
    case 12:
      InnenLoeschen();
      return;
    case 13:
      CursorPositionieren(1, y);
      return;
    default:
      break;
  }
  if (breite == 0 || hoehe == 0) {
    return;
  }
  if (x > breite) {
    // Behind the last column: the output wraps to the next row only when
    // the window wraps; otherwise it is dropped until a CR or LF.
    FensterDef d;
    FensterDefLesen(AktuellesFenster(), d);
    if (!d.UmbruchAn) {
      return;
    }
    Zeilenvorschub(1, y, hoehe);
    CursorLesen(x, y);
  }
  const char zeichen = static_cast<char>(c);
  DirektSchreiben(x, y, &zeichen, 1);
  CursorPositionieren(static_cast<std::uint16_t>(x + 1), y);
}

}  // namespace

void TextSchreiben(const char* s) {
  if (s == nullptr) {
    return;
  }
  for (; *s != '\0'; ++s) {
    Zeichen(static_cast<std::uint8_t>(*s));
  }
}

void NeueZeile() {
  TextSchreiben("\r\n");
}

}  // namespace platform
