/*
 * Bounds a key's allocation by a flat amount, plus a full line per text line for replacing, or a
 * line at the input limit per word for formatting.
 */
#include "tastenbedarf.h"

#include <string>

namespace fuzz {
namespace {

std::size_t Woerter(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Counts word starts, so a run of blanks adds nothing.
    n += s[i] != ' ' && (i == 0 || s[i - 1] == ' ');
  }
  return n;
}

}  // namespace

std::size_t Bedarf(const std::vector<std::uint8_t>& taste, const testhilfe::Schnappschuss& s) {
  static const std::vector<std::uint8_t> ersetzen = testhilfe::Tasten("<Alt-F5>")[0];
  if (taste == ersetzen) {
    return Tastenbedarf + s.Zeilen.size() * Zeile;
  }
  const bool formatieren = taste.size() == 2 && (taste[1] == 65 || taste[1] == 66);
  if (!formatieren) {
    return Tastenbedarf;
  }
  // Starts at 1, so text without words still counts one line.
  std::size_t woerter = 1;
  for (std::size_t i = s.ZeilenNr - 1; i < s.Zeilen.size(); ++i) {
    woerter += Woerter(s.Zeilen[i]);
  }
  return Tastenbedarf + woerter * (sizeof(text::TextZeile) + s.Eingabegrenze + 1);
}

}  // namespace fuzz
