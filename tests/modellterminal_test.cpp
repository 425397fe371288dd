// The model terminal the renderer's tests and its fuzz target rely on: what
// it refuses in each strictness, and what it shows.
#include "hilfe/modellterminal.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminfo.h"

namespace testhilfe {
namespace {

using platform::Bild;
using platform::Faehigkeiten;

// The capabilities of xterm's terminfo entry: BCE, 8 colours, the cursor
// saved and restored; the output may turn LF into CR LF.
Faehigkeiten Satz() {
  Faehigkeiten f;
  std::string fehler;
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
  // compile only in void functions; after a failed lookup the test goes on with whatever f holds.
  EXPECT_TRUE(platform::TerminfoFaehigkeiten("xterm", f, fehler)) << fehler;
  return f;
}

// Whatever either model starts with: the whole screen as the region,
// attributes off, cleared, the cursor home.
constexpr const char* Anfang = "\033[1;25r\033(B\033[m\033[H\033[2J";

TEST(ModellTerminal, WasJedeStrengeZurueckweist) {
  struct Fall {
    const char* Name;
    std::string Bytes;
    // True where Anwenden must return an error text, one flag per strictness. No row pairs true
    // with false: whatever is refused as an xterm is refused for every terminal too.
    bool FehlerWieXterm, FehlerJedes;
  };
  // Two neighbouring rows often differ in one detail that tips the result. In "\033[1;80Hxy" the x
  // fills the last column and the y wraps, which JedesTerminal alone refuses; started in row 25,
  // the same wrap would scroll, and both refuse it. After DL in column 5 an x is refused for every
  // terminal, but a CR in between makes it acceptable. An octal escape takes at most three digits,
  // so "\0337" is ESC followed by the character 7.
  const Fall faelle[] = {
      {"text, CR, LF, BS", "ab\r\ncd\bx", false, false},
      {"a control byte of no capability", "a\007", true, true},
      {"DEL", "\177", true, true},
      {"CSI of no capability", "\033[6n", true, true},
      {"ESC of no capability", "\033c", true, true},
      {"private mode unknown", "\033[?1049h", true, true},
      {"row outside", "\033[26;1H", true, true},
      {"column outside", "\033[1;81H", true, true},
      {"SGR unknown", "\033[4m", true, true},
      {"SGR of a colour beyond 15", "\033[38;5;100m", true, true},
      {"ED unknown", "\033[1J", true, true},
      {"no UTF-8", "\xff", true, true},
      {"UTF-8 cut short", "\xc3", true, true},
      {"an overlong UTF-8", "\xc0\xa0", true, true},
      {"a C1 control as text", "\xc2\x85", true, true},
      {"the wrap in the last column", "\033[1;80Hxy", false, true},
      {"the wrap that scrolls", "\033[25;80Hxy", true, true},
      {"an edit while a wrap waits", "\033[1;80Hx\033[X", false, true},
      {"the cursor saved while a wrap waits", "\033[1;80Hx\0337", false, true},
      {"CUU over the top", "\033[A", false, true},
      {"CUF beyond the last column", "\033[1;79H\033[5C", false, true},
      {"CUD over the region's bottom", "\033[5;10r\033[10;1H\033[B", false, true},
      {"BS in the first column", "\b", false, true},
      {"LF scrolls the region", "\033[5;10r\033[10;1H\n", false, false},
      {"LF scrolls the whole terminal", "\033[r\033[25;1H\n", false, true},
      {"LF below the region in the last row", "\033[5;10r\033[25;1H\n", true, true},
      {"RI above the region in the first row", "\033[5;10r\033M", true, true},
      {"IL outside the region", "\033[5;10r\033[2;1H\033[L", true, true},
      {"a region of one row", "\033[5;5r", true, true},
      {"a region's bottom beyond the terminal", "\033[1;30r", false, true},
      {"text after LF outside the first column", "\033[3;5H\nx", false, true},
      {"text after DL", "\033[3;5H\033[Mx", false, true},
      {"text after DL and CR", "\033[3;5H\033[M\rx", false, false},
  };
  for (const Fall& fall : faelle) {
    for (const Strenge strenge : {Strenge::WieXterm, Strenge::JedesTerminal}) {
      const bool jedes = strenge == Strenge::JedesTerminal;
      // A new model for each case and strictness, so that no region, cursor position or waiting
      // wrap is carried into the next case.
      ModellTerminal m(Satz(), strenge);
      // If the opening bytes were refused, the result for the case's own bytes would mean nothing,
      // so the test stops here.
      ASSERT_EQ(m.Anwenden(Anfang), "");
      // Only whether there is an error text is compared; its wording may change without touching
      // the table.
      EXPECT_EQ(!m.Anwenden(fall.Bytes).empty(), jedes ? fall.FehlerJedes : fall.FehlerWieXterm)
          << fall.Name << (jedes ? ", on every terminal" : ", as an xterm");
    }
  }
}

TEST(ModellTerminal, WasEsZeigt) {
  struct Fall {
    const char* Name;
    Strenge Art;
    // Whether ESC 8 brings back the attributes that ESC 7 saved, or the cursor position alone.
    bool RcMitSgr;
    std::string Bytes;
    // The cell to look at, counted from 0, while the escape sequences count rows and columns from
    // 1: "\033[3;1H" addresses X 0, Y 2.
    int X, Y;
    char32_t Glyphe;
    platform::Sgr Stand;
  };
  // The first field is bold, the last two are foreground and background, with -1 for the
  // terminal's own colour; "\033[1;31;42m" thus gives {true, false, 1, 2}.
  const platform::Sgr ohne{}, fett{true, false, -1, -1};
  // For DL, a stands in row 3 and b in row 4 of the region 3 to 6; deleting row 3 moves b up to
  // it, which is Y 2. IL by two rows takes the a from row 3 to row 5, which is Y 4.
  const Fall faelle[] = {
      {"text in the last column wraps", Strenge::WieXterm, true, "\033[1;80Hxy", 0, 1, U'y', ohne},
      {"LF comes as CR LF", Strenge::WieXterm, true, "\033[3;5H\nx", 0, 3, U'x', ohne},
      {"the cursor restored with its attributes", Strenge::JedesTerminal, true,
       "\033[1m\033[2;2H\0337\033(B\033[m\033[9;9H\0338x", 1, 1, U'x', fett},
      {"the cursor restored without them", Strenge::JedesTerminal, false,
       "\033[1m\033[2;2H\0337\033(B\033[m\033[9;9H\0338x", 1, 1, U'x', ohne},
      {"DL pulls the region's rows up", Strenge::JedesTerminal, true,
       "\033[3;1Ha\033[4;1Hb\033[3;6r\033[3;1H\033[M", 0, 2, U'b', ohne},
      {"DL brings a blank row in at the region's bottom", Strenge::JedesTerminal, true,
       "\033[6;1Hc\033[3;6r\033[3;1H\033[M", 0, 5, U' ', ohne},
      {"IL pushes them down", Strenge::WieXterm, true, "\033[3;1Ha\033[3;6r\033[3;1H\033[2L", 0, 4,
       U'a', ohne},
      {"ICH moves the row right", Strenge::JedesTerminal, true, "\033[1;1Hab\033[1;1H\033[@", 1, 0,
       U'a', ohne},
      {"DCH moves it left", Strenge::JedesTerminal, true, "\033[1;1Hab\033[1;1H\033[P", 0, 0, U'b',
       ohne},
      {"ECH erases in the background only", Strenge::JedesTerminal, true,
       "\033[1;1Hab\033[1;1H\033[1;31;42m\033[2X", 1, 0, U' ', platform::Sgr{false, false, -1, 2}},
      {"as an xterm in all the attributes", Strenge::WieXterm, true,
       "\033[1;1Hab\033[1;1H\033[1;31;42m\033[2X", 1, 0, U' ', platform::Sgr{true, false, 1, 2}},
      {"UTF-8 text", Strenge::JedesTerminal, true, "\033[1;1H\xe2\x95\x91", 0, 0, U'\u2551', ohne},
  };
  for (const Fall& fall : faelle) {
    // The height is spelled out only to reach the parameter after it.
    ModellTerminal m(Satz(), fall.Art, platform::StandardHoehe, fall.RcMitSgr);
    // Refused bytes end the test before a cell is read, since the screen would then prove nothing.
    ASSERT_EQ(m.Anwenden(Anfang + fall.Bytes), "") << fall.Name;
    const ModellTerminal::Zeichen& z = m.Bei(fall.X, fall.Y);
    EXPECT_EQ(z.Glyphe, fall.Glyphe) << fall.Name;
    EXPECT_TRUE(z.Stand == fall.Stand) << fall.Name;
  }
}

// A picture of blanks in the terminal's own colours, the cursor hidden.
Bild Leerbild() {
  Bild b;
  for (auto& zeile : b.Zellen) {
    // Attribut(7, 0) has to count as the terminal's default colours, or the rows below that expect
    // no difference would fail.
    std::fill(zeile.begin(), zeile.end(), platform::Zelle{' ', platform::Attribut(7, 0)});
  }
  return b;
}

// The picture compared: each cell, the cells right of it, the cursor; a
// blank's foreground counts only as an xterm.
TEST(ModellTerminal, AbweichungVomBild) {
  Faehigkeiten breit = Satz();
  // Two columns more than the picture's 80, so that column 81 exists and something left there can
  // be noticed.
  breit.Breite = 82;
  breit.Farben = 0;
  struct Fall {
    const char* Name;
    Strenge Art;
    std::string Bytes;
    bool Abweichend;
  };
  // Hiding the cursor is part of the bytes because Anfang does not do it.
  const std::string leer = "\033[?25l";  // the picture: all blank, the cursor hidden
  const Fall faelle[] = {
      {"as the picture", Strenge::JedesTerminal, leer, false},
      {"a character more", Strenge::JedesTerminal, leer + "\033[3;3Hx", true},
      {"a character right of the picture", Strenge::JedesTerminal, leer + "\033[1;81Hx", true},
      {"a blank in colour right of it", Strenge::WieXterm, leer + "\033[1;81H\033[41m ", true},
      {"a blank in another foreground", Strenge::JedesTerminal, leer + "\033[31m\033[3;3H ", false},
      {"as an xterm", Strenge::WieXterm, leer + "\033[31m\033[3;3H ", true},
      {"the cursor shown", Strenge::JedesTerminal, "\033[?25h", true},
  };
  for (const Fall& fall : faelle) {
    ModellTerminal m(breit, fall.Art);
    // Zeigen applies the bytes and returns a description of the difference, empty when the screen
    // matches the picture.
    EXPECT_EQ(!m.Zeigen(Anfang + fall.Bytes, Leerbild()).empty(), fall.Abweichend) << fall.Name;
  }
  ModellTerminal m(breit, Strenge::JedesTerminal);
  Bild b = Leerbild();
  b.CursorSichtbar = true;
  // Column 80 counted from 0, matching the "\033[1;80H" sent below.
  b.CursorX = 79;
  b.CursorY = 0;
  EXPECT_EQ(m.Zeigen(std::string(Anfang) + "\033[1;80H", b), "");
  // The same model goes on from the call before, without Anfang. A blank over a blank leaves the
  // cells as they were, so the difference must come from the cursor.
  EXPECT_NE(m.Zeigen(" ", b), "") << "a wrap waiting";
}

}  // namespace
}  // namespace testhilfe
