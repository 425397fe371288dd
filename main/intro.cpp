#include "main/intro.h"

#include <cstdint>
#include <cstring>

#include "platform/darstellung.h"
#include "platform/dienste.h"
#include "platform/fenster.h"
#include "platform/konsole.h"
#include "platform/tastatur.h"

namespace demo {

namespace {

using platform::FensterDef;
using platform::FensterVerweis;

constexpr int IntroFensterZahl = 30;
constexpr std::uint8_t Esc = 27;

struct Ecke {
  std::uint16_t X1, Y1;
};

// The top-left corners of the small windows (10x4 each), letter by letter
// from left to right: ten windows each draw a large "K" (the stem, then the
// arms from top right to bottom right), "E" (the stem, the top, middle and
// bottom bars) and "D" (the stem, then the bow from the top round to the
// bottom).
constexpr Ecke Startecken[IntroFensterZahl] = {
    {0, 0},  {0, 4},  {0, 8},  {0, 11},  {13, 0}, {10, 3}, {6, 6},  {3, 6},  {10, 9},  {13, 11},
    {25, 0}, {25, 4}, {25, 8}, {25, 11}, {32, 0}, {38, 0}, {32, 6}, {35, 6}, {32, 11}, {38, 11},
    {50, 0}, {50, 4}, {50, 8}, {50, 11}, {58, 0}, {63, 2}, {65, 5}, {65, 8}, {63, 11}, {58, 11}};

constexpr char EinfacherRahmen[] = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";  // ┌─┐││└─┘

const FensterDef WillkommenDef = {.X1 = 0,
                                  .Y1 = 15,
                                  .X2 = 75,
                                  .Y2 = 24,
                                  .Vordergrund = 15,
                                  .Hintergrund = 0,
                                  .CursorAn = false,
                                  .UmbruchAn = true,
                                  .Verborgen = false,
                                  .RahmenAn = true,
                                  .Rahmen = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC",  // ╔═╗║║╚═╝
                                  .RahmenVordergrund = 1,
                                  .RahmenHintergrund = 7};

bool Monochrom = false;
FensterVerweis IntroFenster[IntroFensterZahl];

void MonochromErmitteln() {
  const unsigned modus = platform::VideoModus();
  Monochrom = modus == 0 || modus == 2 || modus == 5 || modus == 6 || modus == 7;
}

void FarbeWaehlen(platform::Farbe farbig, platform::Farbe mono) {
  platform::TextFarbeSetzen(Monochrom ? mono : farbig);
}

// Colour: eight colour pairs in turn, the frame light grey on the window's
// background (on green for the black one, black for the light grey one).
// Monochrome: black on light grey and white on black in turn.
FensterDef IntroFensterDef(int i) {
  FensterDef d;
  d.X1 = Startecken[i].X1;
  d.Y1 = Startecken[i].Y1;
  d.X2 = d.X1 + 9;
  d.Y2 = d.Y1 + 3;
  if (Monochrom) {
    const bool ungerade = i % 2 == 1;
    d.Vordergrund = ungerade ? 15 : 0;
    d.Hintergrund = ungerade ? 0 : 7;
    d.RahmenHintergrund = d.Hintergrund;
  } else {
    d.Vordergrund = static_cast<platform::Farbe>(15 - i % 8);
    d.Hintergrund = static_cast<platform::Farbe>(i % 8);
    d.RahmenHintergrund = d.Hintergrund == 0 ? 2 : d.Hintergrund;
  }
  d.RahmenVordergrund = d.RahmenHintergrund == 7 ? 0 : 7;
  d.CursorAn = false;
  d.UmbruchAn = false;
  d.Verborgen = false;
  d.RahmenAn = true;
  std::memcpy(d.Rahmen, EinfacherRahmen, sizeof EinfacherRahmen);
  return d;
}

void KleineFensterOeffnen() {
  for (int i = 0; i < IntroFensterZahl; ++i) {
    IntroFenster[i] = platform::FensterOeffnen(IntroFensterDef(i));
    platform::TitelSetzen(IntroFenster[i], "KAVOR", platform::ObenMitte);
    platform::TextSchreiben(" Text- ");
    platform::NeueZeile();
    platform::TextSchreiben(" Editor");
  }
}

// Writes into the welcome window, the current window.
void WillkommenSchreiben() {
  FarbeWaehlen(15, 15);
  platform::NeueZeile();
  platform::NeueZeile();
  platform::TextSchreiben("              Willkommen zur KAVOR-Demo !");
  platform::NeueZeile();
  platform::NeueZeile();
  platform::TextSchreiben(
      "      Mit [SCROLL LOCK] k\x94nnen Sie die Intro-Fenster \"einfrieren\". ");
  platform::NeueZeile();
  platform::TextSchreiben("            Jede andere Taste startet KAVOR.");
  platform::NeueZeile();
  platform::NeueZeile();
}

void WillkommenOeffnen() {
  FensterDef d = WillkommenDef;
  if (Monochrom) {
    d.RahmenVordergrund = 0;
  }
  const FensterVerweis w = platform::FensterOeffnen(d);
  platform::TitelSetzen(w, " KAVOR: Ihr Modula2-Texteditor ", platform::ObenMitte);
  WillkommenSchreiben();
}

// While Scroll Lock is on, nothing else may run; keys typed meanwhile wait
// in the keyboard queue.
void Einfrieren() {
  if (platform::RollenAktiv()) {
    platform::Sperren();
    while (platform::RollenAktiv()) {
      platform::Warten(10);
    }
    platform::Entsperren();
  }
}

// Raises the small windows in turn, ever faster, until a key waits; the
// key stays in the queue.
void Hochheben() {
  unsigned d = 1000;
  int k = 0;
  while (!platform::TasteGedrueckt()) {
    Einfrieren();
    if (d > 100) {
      d -= 20;
    } else if (d > 1) {
      d -= 1;
    }
    platform::Warten(d);
    platform::FensterNachVorn(IntroFenster[k]);
    k = (k + 1) % IntroFensterZahl;
  }
}

// Moves every small window by 3 columns and 1 row per pass, without waits,
// until all have their left column in 29..35 and their top row at 5.
void Sammeln() {
  bool bewegung = true;
  while (bewegung) {
    bewegung = false;
    for (const FensterVerweis w : IntroFenster) {
      FensterDef d;
      platform::FensterDefLesen(w, d);
      bool bewegt = true;
      if (d.X1 < 29) {
        d.X1 += 3;
        d.X2 += 3;
      } else if (d.X1 > 35) {
        d.X1 -= 3;
        d.X2 -= 3;
      } else if (d.Y1 == 5) {
        bewegt = false;
      }
      if (d.Y1 < 5) {
        ++d.Y1;
        ++d.Y2;
      } else if (d.Y1 > 5) {
        --d.Y1;
        --d.Y2;
      }
      if (bewegt) {
        platform::FensterVersetzen(w, d.X1, d.Y1, d.X2, d.Y2);
        bewegung = true;
      }
    }
  }
}

// The thirty small windows and the welcome window, top first.
void Schliessen() {
  for (int n = 0; n < IntroFensterZahl + 1; ++n) {
    FensterVerweis t = platform::OberstesFenster();
    platform::Warten(10);
    platform::FensterSchliessen(t);
  }
}

// Reads the key that ended the raising, whole: for a key without a
// character its scan code too, so that nothing of it reaches the editor.
void Entscheiden() {
  const std::uint8_t taste = platform::TasteLesen();
  if (taste == Esc) {
    platform::ProgrammEnde(0);
  }
  if (taste == 0) {
    platform::TasteLesen();
  }
}

void IntroAnimation() {
  KleineFensterOeffnen();
  WillkommenOeffnen();
  Hochheben();
  Sammeln();
  Schliessen();
  Entscheiden();
}

}  // namespace

void IntroZeigen() {
  MonochromErmitteln();
  IntroAnimation();
}

}  // namespace demo
