// The keys as the programs' texts tell them: one table from which the
// usage texts, kavor-edit's help window, the manual pages and the README's
// key table are made, so that they cannot tell different stories.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The programs that offer a key, as bits.
enum Programm : std::uint8_t { Demo = 1, Dateieditor = 2, Beide = 3 };

// A key or a group of keys. The German texts are UTF-8; Key and Effect are
// the English ones of the README.
struct TastenEintrag {
  const char* Taste;    // "Strg-Pos1/Ende"
  const char* Wirkung;  // for the usage text and the manual page
  const char* Kurz;     // in the help window; nullptr: not there
  bool Daneben;         // in the help window beside the key before it
  const char* Key;
  const char* Effect;
  Programm Programme;
};

std::span<const TastenEintrag> Tastenliste();

bool Bietet(const TastenEintrag& e, Programm p);

// The characters of a UTF-8 text, as the screen counts them.
std::size_t Zeichenzahl(std::string_view utf8);

// The keys of the program for its usage text: each key with its effect,
// indented, broken into lines of at most 80 characters.
std::string TastenHilfetext(Programm p);

// The lines of kavor-edit's help window: two keys side by side where the
// table puts them so.
std::vector<std::string> TastenFenster();

}  // namespace editor
