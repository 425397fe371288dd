/*
 * Shows framed text windows over the editor and reads the keys that answer them. Texts come in as
 * UTF-8, are turned into code page 437 and wrapped, and the window is then sized to the result.
 * Open windows are kept in a shared list in the order of their opening, which is how they can be
 * centred again after a change of the screen's size; opening and closing therefore have to go
 * through the two helpers that maintain the list.
 */
#include "fileedit/dialog.h"

#include <algorithm>
#include <cstring>

#include "editor/tasten.h"
#include "fileedit/kodierung.h"
#include "platform/fenster.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace fileedit {

namespace {

constexpr char Einfach[] = "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9";  // single-line frame
// The widest and the most lines of a dialog's text on the screen, within
// its frame and margins.
std::size_t TextBreite() {
  // Frame and blank margin take four columns, and two more keep the window off the screen's edges:
  // 80 columns leave 74 for text. At least 1, so that wrapping moves forward on a tiny screen.
  return static_cast<std::size_t>(std::max(1, platform::BildschirmBreite() - 6));
}
// Frame and blank rows take all four, so the tallest dialog fills the screen: 25 rows leave 21
// lines.
std::size_t ZeilenHoechstens() {
  return static_cast<std::size_t>(std::max(1, platform::BildschirmHoehe() - 4));
}
constexpr std::uint16_t Feldbreite = 40;  // the shown part of an input line

struct Farben {
  platform::Farbe Vorder, Hinter, RahmenVorder, RahmenHinter;
};

Farben FarbenVon(Dialogart art) {
  switch (art) {
    case Dialogart::Hilfe:
      return {15, 1, 14, 1};  // white on blue
    case Dialogart::Frage:
      return {0, 3, 15, 3};  // black on cyan
    // Leaves the switch for the return below, so the function has a result on every path.
    case Dialogart::Fehler:
      break;
  }
  return {15, 4, 14, 4};  // white on red
}

// The lines in code page 437, each at most TextBreite() wide, broken at a
// blank where there is one.
std::vector<std::string> Umbrechen(const std::vector<std::string>& zeilen) {
  std::vector<std::string> aus;
  for (const std::string& utf8 : zeilen) {
    std::string rest = Cp437Text(utf8);
    while (rest.size() > TextBreite()) {
      // The search includes the position just past the width, so a line that fits exactly before a
      // blank stays whole. With width 10, "abcde fghijk" breaks at 5 into "abcde" and "fghijk".
      std::size_t schnitt = rest.rfind(' ', TextBreite());
      // A blank at position 0 would give an empty line; such text is cut hard at the full width
      // instead.
      if (schnitt == std::string::npos || schnitt == 0) {
        schnitt = TextBreite();
      }
      aus.push_back(rest.substr(0, schnitt));
      // The blank at the break belongs to neither line.
      rest.erase(0, rest[schnitt] == ' ' ? schnitt + 1 : schnitt);
    }
    aus.push_back(rest);
  }
  // Lines beyond the screen's height are dropped, not scrolled.
  if (aus.size() > ZeilenHoechstens()) {
    aus.resize(ZeilenHoechstens());
  }
  return aus;
}

// Opens the window: the lines with a blank column and row around them.
// An open dialog and its outer size, which a smaller screen may cut.
struct OffenerDialog {
  platform::FensterVerweis Fenster;
  int Breite, Hoehe;
};
// The dialogs open now, the last on top.
std::vector<OffenerDialog> Offene;

// The corners of a window of aussenBreite x aussenHoehe in the middle of
// the screen.
void Mitte(platform::FensterDef& d, int aussenBreite, int aussenHoehe) {
  // A window 30 wide on 80 columns runs from 25 to 54. One larger than the screen starts at 0, and
  // its far corner lies beyond the edge.
  d.X1 = static_cast<std::uint16_t>(std::max(0, platform::BildschirmBreite() - aussenBreite) / 2);
  d.Y1 = static_cast<std::uint16_t>(std::max(0, platform::BildschirmHoehe() - aussenHoehe) / 2);
  d.X2 = static_cast<std::uint16_t>(d.X1 + aussenBreite - 1);
  d.Y2 = static_cast<std::uint16_t>(d.Y1 + aussenHoehe - 1);
}

void Schliessen(platform::FensterVerweis& w) {
  // Taken off the list before the window closes, so that DialogeZentrieren meets open windows
  // only.
  std::erase_if(Offene, [w](const OffenerDialog& o) { return o.Fenster == w; });
  platform::FensterSchliessen(w);
}

// Wraps first, because the wrapped lines set the size; a longer title widens the window. Three
// lines of at most 20 characters give 24 by 7 outside. The caller has to end the window with
// Schliessen.
platform::FensterVerweis Oeffnen(Dialogart art, const std::string& titel,
                                 const std::vector<std::string>& zeilen, bool cursor = false) {
  const std::vector<std::string> text = Umbrechen(zeilen);
  const std::string kopf = " " + Cp437Text(titel) + " ";
  std::size_t breite = kopf.size();
  for (const std::string& z : text) {
    breite = std::max(breite, z.size());
  }
  const int aussenBreite = static_cast<int>(breite) + 4;
  const int aussenHoehe = static_cast<int>(text.size()) + 4;
  const Farben f = FarbenVon(art);
  platform::FensterDef d;
  Mitte(d, aussenBreite, aussenHoehe);
  d.Vordergrund = f.Vorder;
  d.Hintergrund = f.Hinter;
  d.RahmenAn = true;
  d.CursorAn = cursor;
  // Copies the terminating NUL as well, nine characters in all.
  std::copy(std::begin(Einfach), std::end(Einfach), d.Rahmen);
  d.RahmenVordergrund = f.RahmenVorder;
  d.RahmenHintergrund = f.RahmenHinter;
  const platform::FensterVerweis w = platform::FensterOeffnen(d);
  Offene.push_back({w, aussenBreite, aussenHoehe});
  platform::TitelSetzen(w, kopf.c_str(), platform::ObenMitte);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Starting at column 2 and row 2 leaves the blank margin inside the frame.
    platform::DirektSchreiben(2, static_cast<std::uint16_t>(i + 2), text[i].data(),
                              static_cast<std::uint16_t>(text[i].size()));
  }
  return w;
}

}  // namespace

void DialogeZentrieren() {
  // Goes from the oldest to the newest, each brought to the front in turn, so the newest ends on
  // top. The stored outer size is used, so a dialog regains its full size when the screen grows
  // again; its text is not wrapped anew.
  for (const OffenerDialog& o : Offene) {
    platform::FensterDef d;
    Mitte(d, o.Breite, o.Hoehe);
    platform::FensterNachVorn(o.Fenster);
    platform::FensterVersetzen(o.Fenster, d.X1, d.Y1, d.X2, d.Y2);
  }
}

void DialogZeigen(Dialogart art, const std::string& titel, const std::vector<std::string>& zeilen) {
  platform::FensterVerweis w = Oeffnen(art, titel, zeilen);
  editor::Befehl befehl = editor::Befehl::KeinBefehl;
  char zeichen = '\0';
  editor::BefehlLesen(befehl, zeichen);
  Schliessen(w);
}

char DialogFragen(const std::string& titel, const std::vector<std::string>& frage,
                  const char* antworten) {
  platform::FensterVerweis w = Oeffnen(Dialogart::Frage, titel, frage);
  const char antwort = AntwortLesen(antworten);
  Schliessen(w);
  return antwort;
}

char AntwortLesen(const char* antworten) {
  for (;;) {
    editor::Befehl befehl = editor::Befehl::KeinBefehl;
    char zeichen = '\0';
    editor::BefehlLesen(befehl, zeichen);
    if (befehl == editor::Befehl::Esc) {
      return 0;
    }
    const char gross = util::Gross(zeichen);
    // strchr also finds the terminating NUL of antworten, so a NUL character has to be ruled out
    // first.
    if (befehl == editor::Befehl::Zeichen && gross != '\0' && std::strchr(antworten, gross)) {
      return gross;
    }
  }
}

bool DialogEingabe(const std::string& titel, const std::string& frage, std::string& text,
                   const std::vector<std::string>& hinweis) {
  const std::string vorn = Cp437Text(frage) + " ";
  // The 41 blanks make the window wide enough: one between prompt and field, 40 for the field
  // itself.
  std::vector<std::string> zeilen = {frage + std::string(Feldbreite + 1, ' ')};
  if (!hinweis.empty()) {
    zeilen.emplace_back();
    zeilen.insert(zeilen.end(), hinweis.begin(), hinweis.end());
  }
  platform::FensterVerweis w = Oeffnen(Dialogart::Frage, titel, zeilen, true);
  const auto x = static_cast<std::uint16_t>(2 + vorn.size());
  // Editing works on a copy, so Esc has nothing to undo.
  std::string neu = text;
  for (;;) {
    // The end of the text, with a place for the cursor after it.
    const std::size_t ab = neu.size() < Feldbreite ? 0 : neu.size() - Feldbreite + 1;
    // Up to 39 characters are shown whole. With 45, ab is 6: the last 39 are shown and the cursor
    // stands in the 40th cell.
    std::string feld = neu.substr(ab);
    const auto cursor = static_cast<std::uint16_t>(x + feld.size());
    // The padding wipes what a deleted character left on the screen. The cursor is worked out
    // before it, or it would stand behind the field.
    feld.resize(Feldbreite, ' ');
    platform::DirektSchreiben(x, 2, feld.data(), Feldbreite);
    platform::CursorPositionieren(cursor, 2);
    editor::Befehl befehl = editor::Befehl::KeinBefehl;
    char zeichen = '\0';
    editor::BefehlLesen(befehl, zeichen);
    if (befehl == editor::Befehl::Esc || befehl == editor::Befehl::Eingabe) {
      Schliessen(w);
      if (befehl == editor::Befehl::Esc) {
        return false;
      }
      text = neu;
      return true;
    }
    if (befehl == editor::Befehl::Rueck && !neu.empty()) {
      neu.pop_back();
    } else if (befehl == editor::Befehl::Zeichen && neu.size() < editor::ZeilenGrenze) {
      neu.push_back(zeichen);
    }
  }
}

}  // namespace fileedit
