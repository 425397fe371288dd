/*
 * Escapes a string byte by byte; the backslash is escaped as well, so a backslash in the result
 * can only begin an escape.
 */
#include "hilfe/sichtbar.h"

#include <cstdio>

namespace testhilfe {

std::string Sichtbar(const std::string& bytes) {
  std::string s;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      s += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      s += hex;
    }
  }
  return s;
}

}  // namespace testhilfe
