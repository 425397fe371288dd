// The text window service: overlapping framed and titled windows on a
// screen of code page 437 cells, 80x25 unless a program sets another size.
// Pure: it only writes the screen memory below, which the presenter shows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// The screen as the system draws it.
constexpr int StandardBreite = 80;
constexpr int StandardHoehe = 25;
// The largest screen a program may set.
constexpr int GroessteBreite = 2000;
constexpr int GroessteHoehe = 1000;

// A colour of the 16-colour PC palette (0 black ... 15 white).
using Farbe = std::uint8_t;

enum TitelLage : std::uint8_t {
  KeinTitel,
  ObenLinks,
  ObenMitte,
  ObenRechts,
  UntenLinks,
  UntenMitte,
  UntenRechts
};

struct FensterDef {
  std::uint16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // outer corners, 0-based, inclusive
  Farbe Vordergrund = 7, Hintergrund = 0;
  bool CursorAn = false, UmbruchAn = false, Verborgen = false, RahmenAn = false;
  char Rahmen[9] = {};  // top-left, top, top-right, left, right, bottom-left, bottom, bottom-right
  Farbe RahmenVordergrund = 7, RahmenHintergrund = 0;
};

// A reference to an open window; Nummer 0 is no window. Numbers are never
// reused, so a reference to a closed window is recognised as such.
struct FensterVerweis {
  std::uint32_t Nummer = 0;
  explicit operator bool() const { return Nummer != 0; }
  bool operator==(const FensterVerweis&) const = default;
};

// One cell of the screen: a code page 437 byte and its colours,
// background in the high and foreground in the low four bits.
struct Zelle {
  std::uint8_t Zeichen = ' ';
  std::uint8_t Attribut = 0x07;
  bool operator==(const Zelle&) const = default;
};

constexpr std::uint8_t Attribut(Farbe vorder, Farbe hinter) {
  return static_cast<std::uint8_t>((hinter & 0x0F) << 4 | (vorder & 0x0F));
}

// Starts the service afresh on a screen of breite x hoehe (cut to
// 1..GroessteBreite, 1..GroessteHoehe): only the full-screen base window
// (white on black, no frame) is open, blank, and current.
void FensterdienstStarten(int breite = StandardBreite, int hoehe = StandardHoehe);

// The screen's size now.
int BildschirmBreite();
int BildschirmHoehe();
// The screen takes a new size (cut as at the start): the base window fills
// it, every other window keeps its place and stack place and is cut to the
// screen as FensterVersetzen cuts corners; every row counts as changed.
void BildschirmGroesseSetzen(int breite, int hoehe);

// Corners beyond the screen are cut to its last column and row. Using a
// closed window ends the program.
FensterVerweis FensterOeffnen(const FensterDef& d);
// The base window is never closed; w becomes no window either way.
void FensterSchliessen(FensterVerweis& w);
void FensterNachVorn(FensterVerweis w);
void TitelSetzen(FensterVerweis w, const char* titel, TitelLage lage);
// A second title beside the first, for a program's own use (such as the
// name of a file); where the two meet, the first stands on top.
void NebentitelSetzen(FensterVerweis w, const char* titel, TitelLage lage);
void FensterDefLesen(FensterVerweis w, FensterDef& d);
void FensterVersetzen(FensterVerweis w, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                      std::uint16_t y2);
FensterVerweis OberstesFenster();
// Sets the colours in which later output into the window is written.
void FensterFarbenSetzen(FensterVerweis w, Farbe vorder, Farbe hinter);

// Output into the current window, at 1-based inner positions.
void DirektSchreiben(std::uint16_t x, std::uint16_t y, const char* s, std::uint16_t n);
// x may be one behind the last column (shown on the last column).
void CursorPositionieren(std::uint16_t x, std::uint16_t y);
void TextFarbeSetzen(Farbe f);

// Whether inner row y of the current window shows the n characters s from
// inner column x on, in the colours in which output is now written.
bool InnenZeigt(std::uint16_t x, std::uint16_t y, const char* s, std::uint16_t n);

// A mark of each inner row of the current window, from the first, never 0
// and never the same for other cells: a new one whenever the row's cells
// change (written, erased, the window made anew), and it moves with the
// row (ZeilenVerschieben).
void InnenStaende(std::vector<std::uint64_t>& staende);

// What the console service needs of the current window.
FensterVerweis AktuellesFenster();
void InnenGroesse(std::uint16_t& breite, std::uint16_t& hoehe);
void CursorLesen(std::uint16_t& x, std::uint16_t& y);
void InnenRollen();  // the inner area moves up one row; the last row becomes blank
// Inner rows von..bis of the current window move by weite rows within them
// (down when weite > 0); the rows that come free are blank in the window's
// colours. Where the window is the one shown across the screen's whole
// width on these rows, the composed screen moves them as one band, which
// the presenter hears of (BildschirmSchuebe) and the terminal can repeat.
void ZeilenVerschieben(std::uint16_t von, std::uint16_t bis, int weite);
void InnenLoeschen();  // the inner area becomes blank, the cursor goes to 1,1

// The composed screen, as the presenter and the tests read it. It is kept
// up to date at every change, so reading costs no more than the lookup;
// outside the screen a blank cell.
const Zelle& BildschirmZelle(int x, int y);
// The BildschirmBreite() cells of screen row y; outside the screen a blank row.
const Zelle* BildschirmZeile(int y);
// A band of screen rows moved on the composed screen: rows Oben..Unten
// show what rows Oben - Weite..Unten - Weite showed (down when Weite > 0);
// the rows that came free within the band count as changed.
struct Zeilenschub {
  int Oben = 0, Unten = 0, Weite = 0;
  bool operator==(const Zeilenschub&) const = default;
};
// The entries Oben..Unten of the per-row records v as the band moves them;
// those that come free hold what moved out. |Weite| is at most the band's
// height.
template <typename T>
void BandSchieben(std::vector<T>& v, const Zeilenschub& s) {
  const auto anfang = v.begin() + s.Oben, ende = v.begin() + s.Unten + 1;
  std::rotate(anfang, s.Weite > 0 ? ende - s.Weite : anfang - s.Weite, ende);
}
// The bands moved since the last SchadenQuittieren, in the order moved.
const std::vector<Zeilenschub>& BildschirmSchuebe();
// What changed on the composed screen since the last SchadenQuittieren,
// on the screen as it stood then with the bands moved. Row y reports the columns von..bis from the
// first to the last of its cells that were given a new value: every cell that differs from the
// picture then lies in von..bis. A row whose cells were all left as they
// were (covered, or written with what they showed) reports nothing.
bool ZeileGeaendert(int y, int& von, int& bis);
// The rows for which ZeileGeaendert reports something, each once, in no
// particular order.
const std::vector<int>& GeaenderteZeilen();
// The presenter has taken the picture: no row counts as changed any more.
void SchadenQuittieren();
// The hardware cursor in screen positions; sichtbar is false when the
// current window has its cursor off.
void BildschirmCursor(int& x, int& y, bool& sichtbar);
// Counts the changes of the composed screen, of the cursor and of the
// window stack; output that leaves everything as it was counts nothing.
// The presenter compares it.
std::uint64_t BildschirmStand();

}  // namespace platform
