// kavor-edit's command line: --help, --version, or a file, optionally
// with the line (and column) to open it on, as +ZEILE[,SPALTE].
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fileedit {

// The command line in short, for the usage text and for a message.
inline constexpr char Aufrufform[] = "kavor-edit [+ZEILE[,SPALTE]] [--] DATEI";

struct Aufruf {
  bool Hilfe = false;
  bool Version = false;
  std::string Name;
  std::uint32_t Zeile = 1;  // numbers too large for the type are the largest
  std::uint16_t Spalte = 1;
  std::string Fehler;  // why the command line is wrong; empty when it is right
};

// Reads the arguments behind the program's name. --help and --version take
// effect where they stand; after "--" every argument is a file name.
Aufruf AufrufLesen(int argc, const char* const* argv);

// The usage text: the command line, the keys, the exit statuses (UTF-8).
std::string Hilfetext();

// A name for a message on the terminal: control codes become '?', an
// empty name is shown as "".
std::string Sichtbar(std::string_view name);

}  // namespace fileedit
