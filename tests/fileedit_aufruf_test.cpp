// kavor-edit's command line: the file, the start position +ZEILE[,SPALTE],
// --help and --version where they stand, and every wrong one refused with
// its reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fileedit/aufruf.h"

namespace {

// Puts the program name in front, as in a real argv, so the cases list only what the user types;
// an empty list gives a count of 1. argv points into the strings of argumente, which the case
// tables keep alive over the call and the checks after it.
fileedit::Aufruf Lesen(const std::vector<std::string>& argumente) {
  std::vector<const char*> argv = {"kavor-edit"};
  for (const std::string& a : argumente) {
    argv.push_back(a.c_str());
  }
  return fileedit::AufrufLesen(static_cast<int>(argv.size()), argv.data());
}

struct Richtig {
  std::vector<std::string> Argumente;
  std::string Name;
  std::uint32_t Zeile;
  std::uint16_t Spalte;
};

TEST(Aufruf, DateiUndStartposition) {
  const Richtig faelle[] = {
      {{"f.txt"}, "f.txt", 1, 1},
      {{"+12", "f.txt"}, "f.txt", 12, 1},
      {{"+12,7", "f.txt"}, "f.txt", 12, 7},
      {{"f.txt", "+3"}, "f.txt", 3, 1},
      {{"+1", "--", "+2"}, "+2", 1, 1},
      {{"--", "-x"}, "-x", 1, 1},
      {{"+007,010", "f"}, "f", 7, 10},
      {{"+99999999999999999999", "f"}, "f", UINT32_MAX, 1},
      {{"+4294967296,65536", "f"}, "f", UINT32_MAX, UINT16_MAX},
  };
  for (const Richtig& f : faelle) {
    const fileedit::Aufruf a = Lesen(f.Argumente);
    const std::string wo = f.Argumente.front() + " ...";
    EXPECT_EQ(a.Fehler, "") << wo;
    EXPECT_EQ(a.Name, f.Name) << wo;
    EXPECT_EQ(a.Zeile, f.Zeile) << wo;
    EXPECT_EQ(a.Spalte, f.Spalte) << wo;
    EXPECT_FALSE(a.Hilfe || a.Version) << wo;
  }
}

struct Falsch {
  std::vector<std::string> Argumente;
  std::string Fehler;
};

TEST(Aufruf, FalscheAufrufe) {
  const std::string start = " (+ZEILE oder +ZEILE,SPALTE)";
  // The whole message is compared. Escape and BEL come out as '?', so the quoted option cannot
  // send these control codes to a terminal. In the last case -x is met before --help and wins.
  const Falsch faelle[] = {
      {{}, "keine Datei angegeben"},
      {{"+3"}, "keine Datei angegeben"},
      {{"a", "b"}, "nur eine Datei, bitte"},
      {{"-x", "f"}, "unbekannte Option: -x"},
      {{"-\x1b]0;t\x07", "f"}, "unbekannte Option: -?]0;t?"},
      {{"+", "f"}, "falsche Zeilenangabe: +" + start},
      {{"+0", "f"}, "falsche Zeilenangabe: +0" + start},
      {{"+3,0", "f"}, "falsche Zeilenangabe: +3,0" + start},
      {{"+x", "f"}, "falsche Zeilenangabe: +x" + start},
      {{"+3,", "f"}, "falsche Zeilenangabe: +3," + start},
      {{"+,3", "f"}, "falsche Zeilenangabe: +,3" + start},
      {{"+3,4,5", "f"}, "falsche Zeilenangabe: +3,4,5" + start},
      {{"+-3", "f"}, "falsche Zeilenangabe: +-3" + start},
      {{"+ 3", "f"}, "falsche Zeilenangabe: + 3" + start},
      {{"+3x", "f"}, "falsche Zeilenangabe: +3x" + start},
      {{"+3", "+4", "f"}, "nur eine Zeilenangabe, bitte"},
      {{"-x", "--help"}, "unbekannte Option: -x"},
  };
  for (const Falsch& f : faelle) {
    const fileedit::Aufruf a = Lesen(f.Argumente);
    // The first case has no arguments, and front() on an empty vector is undefined, hence the
    // choice.
    EXPECT_EQ(a.Fehler, f.Fehler) << (f.Argumente.empty() ? "" : f.Argumente.front());
    EXPECT_FALSE(a.Hilfe || a.Version);
  }
}

TEST(Aufruf, HilfeUndVersionWoSieStehen) {
  struct Fall {
    std::vector<std::string> Argumente;
    bool Hilfe, Version;
  };
  // --help ends the reading: g and h behind it would otherwise be refused as further files.
  const Fall faelle[] = {
      {{"--help"}, true, false},
      {{"--version"}, false, true},
      {{"f", "--help", "g", "h"}, true, false},
      {{"+x", "--version"}, false, false},  // the wrong start position comes first
      {{"--", "--help"}, false, false},     // a file of that name
  };
  for (const Fall& f : faelle) {
    const fileedit::Aufruf a = Lesen(f.Argumente);
    EXPECT_EQ(a.Hilfe, f.Hilfe) << f.Argumente.back();
    EXPECT_EQ(a.Version, f.Version) << f.Argumente.back();
  }
}

}  // namespace
