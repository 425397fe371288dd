#include "editor/anzeige.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "editor/status.h"
#include "platform/fenster.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

namespace {

// A row of the window: Breite characters, at most the screen's width.
using Reihenpuffer = char[platform::GroessteBreite];

// The colours of the window while a marked piece is written; the window's
// own pair is kept from the first swap and given back at the second.
struct Tausch {
  bool Markiert = false;
  platform::Farbe Vordergrund = 0, Hintergrund = 7;
};
Tausch Farbtausch;

constexpr platform::Farbe MarkVordergrund = 15;
constexpr platform::Farbe MarkHintergrund = 0;

// Calls must come in pairs around a write: the first saves the top window's colours, the second
// restores them.
void FarbenTauschen() {
  const platform::FensterVerweis w = platform::OberstesFenster();
  if (!Farbtausch.Markiert) {
    platform::FensterDef d;
    platform::FensterDefLesen(w, d);
    Farbtausch.Vordergrund = d.Vordergrund;
    Farbtausch.Hintergrund = d.Hintergrund;
    platform::FensterFarbenSetzen(w, MarkVordergrund, MarkHintergrund);
  } else {
    platform::FensterFarbenSetzen(w, Farbtausch.Vordergrund, Farbtausch.Hintergrund);
  }
  Farbtausch.Markiert = !Farbtausch.Markiert;
}

void SichtbarerTeil(const text::TextZeile* z, Reihenpuffer& puffer) {
  const EditorZustandTyp& s = EditorZustand;
  std::uint16_t n = 0;
  if (z != nullptr && z->Laenge > s.Versatz) {
    n = static_cast<std::uint16_t>(z->Laenge - s.Versatz);
  }
  n = util::Min(n, s.Breite);
  if (n > 0) {
    std::memcpy(puffer, z->Text + s.Versatz, n);
  }
  std::memset(puffer + n, ' ', s.Breite - n);
}

// Inner columns von..bis of the row in puffer, written into text row r,
// marked or in the window's colours.
void Stueck(const Reihenpuffer& puffer, int von, int bis, std::uint16_t r, bool markiert) {
  // Empty when a block edge touches the window's edge: a block starting in the first visible
  // column asks for columns 1 to 0.
  if (von > bis) {
    return;
  }
  if (markiert) {
    FarbenTauschen();
  }
  platform::DirektSchreiben(static_cast<std::uint16_t>(von), static_cast<std::uint16_t>(r + 1),
                            puffer + von - 1, static_cast<std::uint16_t>(bis - von + 1));
  if (markiert) {
    FarbenTauschen();
  }
}

// Columns count from 1: with Versatz 40 and Breite 78, columns 41 to 118 are in view.
bool Sichtbar(const Position& p) {
  const EditorZustandTyp& s = EditorZustand;
  return s.Versatz < p.Spalte && p.Spalte <= s.Versatz + s.Breite;
}

int InnenSpalte(const Position& p) {
  return p.Spalte - EditorZustand.Versatz;
}

// The block begins at p; text row r shows p's line.
void BlockAnfangZeigen(const Position& p, std::uint16_t r) {
  const int breite = EditorZustand.Breite;
  Reihenpuffer puffer;
  SichtbarerTeil(p.Zeile, puffer);
  if (p.Spalte > EditorZustand.Versatz + breite) {
    Stueck(puffer, 1, breite, r, false);
  } else if (p.Spalte <= EditorZustand.Versatz) {
    Stueck(puffer, 1, breite, r, true);
  } else {
    Stueck(puffer, 1, InnenSpalte(p) - 1, r, false);
    Stueck(puffer, InnenSpalte(p), breite, r, true);
  }
}

// The block ends at p; text row r shows p's line.
void BlockEndeZeigen(const Position& p, std::uint16_t r) {
  const int breite = EditorZustand.Breite;
  Reihenpuffer puffer;
  SichtbarerTeil(p.Zeile, puffer);
  if (p.Spalte > EditorZustand.Versatz + breite) {
    Stueck(puffer, 1, breite, r, true);
  } else if (p.Spalte <= EditorZustand.Versatz) {
    Stueck(puffer, 1, breite, r, false);
  } else {
    // The block's last column is itself marked, so the plain part starts one column later.
    Stueck(puffer, 1, InnenSpalte(p), r, true);
    Stueck(puffer, InnenSpalte(p) + 1, breite, r, false);
  }
}

// A block within one line, drawn in text row r, the row of that line.
void BlockZeileZeigen(const Position& von, const Position& bis, std::uint16_t r) {
  // Relies on one end being in view: a hidden von then lies to the left, so marking starts at the
  // row's first column, and a hidden bis lies to the right, so it runs to the last.
  if (!Sichtbar(von)) {
    BlockEndeZeigen(bis, r);
  } else if (!Sichtbar(bis)) {
    BlockAnfangZeigen(von, r);
  } else {
    Reihenpuffer puffer;
    SichtbarerTeil(von.Zeile, puffer);
    Stueck(puffer, 1, InnenSpalte(von) - 1, r, false);
    Stueck(puffer, InnenSpalte(von), InnenSpalte(bis), r, true);
    Stueck(puffer, InnenSpalte(bis) + 1, EditorZustand.Breite, r, false);
  }
}

// The lines the text rows showed when the window was last drawn whole:
// where the same lines stand again some rows higher or lower, the window
// service moves those rows, and the terminal with them, rather than their
// being written anew. A row is written after the move unless it shows
// what it showed then: the same line, unchanged since (text::Geaendert),
// on the same window row, moved or not, with no other output on it since
// (platform::InnenStaende), in the same colours.
struct Gezeigt {
  std::uint32_t Fenster = 0;
  std::uint16_t Breite = 0, Versatz = 0;
  std::uint8_t Farben = 0;
  std::vector<const text::TextZeile*> Zeilen;  // text row r at r - 1; none past the text
  // The marks of the window's rows once drawn (0: not drawn whole since).
  std::vector<std::uint64_t> Staende;
};
Gezeigt Zuletzt;

// The longest run of rows of neu that show lines of alt d rows higher up
// (d < 0: lower down), from row anfang on.
struct Lauf {
  int D = 0, Anfang = 0, Laenge = 0;
};

Lauf LaengsterLauf(const std::vector<const text::TextZeile*>& alt,
                   const std::vector<const text::TextZeile*>& neu, int d) {
  const int h = static_cast<int>(neu.size());
  Lauf bester{d}, jetzt{d};
  for (int j = std::max(0, d); j < std::min(h, h + d); ++j) {
    if (neu[j] != nullptr && neu[j] == alt[j - d]) {
      jetzt.Anfang = jetzt.Laenge == 0 ? j : jetzt.Anfang;
      if (++jetzt.Laenge > bester.Laenge) {
        bester = jetzt;
      }
    } else {
      jetzt.Laenge = 0;
    }
  }
  return bester;
}

// Whether text row j shows now what it is to show once moved by d rows:
// a line record may have been used anew for another text since, or been
// changed where it stands, as a line split at the window's bottom is.
bool ZeigtSchon(const std::vector<const text::TextZeile*>& neu, int j, int d) {
  Reihenpuffer puffer;
  SichtbarerTeil(neu[j], puffer);
  return platform::InnenZeigt(1, static_cast<std::uint16_t>(j - d + 2), puffer,
                              EditorZustand.Breite);
}

// The run with the rows beside it that show now what they are to show once
// moved, other line records or not: a line split at its first column keeps
// its record for the empty part, while its text moves on in a new one.
Lauf Erweitert(Lauf lauf, const std::vector<const text::TextZeile*>& neu) {
  const int h = static_cast<int>(neu.size());
  const auto passt = [&](int j) {
    return j >= 0 && j < h && j - lauf.D >= 0 && j - lauf.D < h && neu[j] != nullptr &&
           ZeigtSchon(neu, j, lauf.D);
  };
  while (passt(lauf.Anfang - 1)) {
    --lauf.Anfang;
    ++lauf.Laenge;
  }
  while (passt(lauf.Anfang + lauf.Laenge)) {
    ++lauf.Laenge;
  }
  return lauf;
}

// The run without the rows at its ends that changed, if its middle row did
// not change either, and with the rows beside it that fit; a run of no
// rows else.
Lauf Nachgeprueft(Lauf lauf, const std::vector<const text::TextZeile*>& neu) {
  constexpr int Kuerzen = 2;  // rows taken off at each end at most
  for (int i = 0; lauf.Laenge > 0 && !ZeigtSchon(neu, lauf.Anfang, lauf.D); ++i) {
    ++lauf.Anfang;
    lauf.Laenge = i < Kuerzen ? lauf.Laenge - 1 : 0;
  }
  for (int i = 0; lauf.Laenge > 0 && !ZeigtSchon(neu, lauf.Anfang + lauf.Laenge - 1, lauf.D); ++i) {
    lauf.Laenge = i < Kuerzen ? lauf.Laenge - 1 : 0;
  }
  if (lauf.Laenge == 0 || !ZeigtSchon(neu, lauf.Anfang + lauf.Laenge / 2, lauf.D)) {
    return Lauf{};
  }
  return Erweitert(lauf, neu);
}

// What the text rows showed before ZeilenNachziehen, and the run of them
// it moved, if they can be compared with what they show now.
struct Vorher {
  Gezeigt Alt;
  bool Vergleichbar = false;
  Lauf Bewegt;
};

std::uint8_t Fensterfarben() {
  platform::FensterDef d;
  platform::FensterDefLesen(platform::AktuellesFenster(), d);
  return platform::Attribut(d.Vordergrund, d.Hintergrund);
}

// Moves the rows that show the lines shown before elsewhere to where they
// show them now, and notes what the rows show now. The distances tried
// are those of a few rows spread over the window: after a scroll, a line
// inserted or removed, one distance holds for most rows.
Vorher ZeilenNachziehen() {
  const EditorZustandTyp& s = EditorZustand;
  std::vector<const text::TextZeile*> neu(s.Hoehe);
  const text::TextZeile* z = text::ObersteZeile();
  for (auto& zeile : neu) {
    zeile = z;
    z = z != nullptr ? z->Naechste : nullptr;
  }
  const std::uint32_t fenster = platform::AktuellesFenster().Nummer;
  const std::uint8_t farben = Fensterfarben();
  Vorher vorher;
  vorher.Alt = std::move(Zuletzt);
  const std::vector<const text::TextZeile*>& alt = vorher.Alt.Zeilen;
  Lauf bester;
  vorher.Vergleichbar = fenster == vorher.Alt.Fenster && s.Breite == vorher.Alt.Breite &&
                        s.Versatz == vorher.Alt.Versatz && alt.size() == neu.size();
  if (vorher.Vergleichbar) {
    const int h = s.Hoehe;
    const std::array<int, 5> proben = {0, h / 4, h / 2, 3 * h / 4, h - 1};
    for (const int r : proben) {
      if (neu[r] == nullptr) {
        continue;  // past the text
      }
      const auto i = std::find(alt.begin(), alt.end(), neu[r]);
      const int d = r - static_cast<int>(i - alt.begin());
      if (i != alt.end() && d != 0 && d != bester.D) {
        const Lauf lauf = LaengsterLauf(alt, neu, d);
        bester = lauf.Laenge > bester.Laenge ? lauf : bester;
      }
    }
  }
  // Text row k + 1 (k counted from 0) is inner row k + 2.
  bester = Nachgeprueft(bester, neu);
  if (bester.Laenge >= 1) {
    const int ende = bester.Anfang + bester.Laenge - 1;
    const int von = bester.D > 0 ? bester.Anfang - bester.D : bester.Anfang;
    const int bis = bester.D > 0 ? ende : ende - bester.D;
    platform::ZeilenVerschieben(static_cast<std::uint16_t>(von + 2),
                                static_cast<std::uint16_t>(bis + 2), bester.D);
  }
  vorher.Vergleichbar = vorher.Vergleichbar && farben == vorher.Alt.Farben;
  vorher.Bewegt = bester;
  Zuletzt = {fenster, s.Breite,       s.Versatz,
             farben,  std::move(neu), std::vector<std::uint64_t>(s.Hoehe, 0)};
  return vorher;
}

// Whether text row j + 1 shows line z as it did before, moved or not;
// staende are the marks of the window's rows now.
bool ZeigtNoch(const Vorher& v, int j, const text::TextZeile* z,
               const std::vector<std::uint64_t>& staende) {
  if (!v.Vergleichbar) {
    return false;
  }
  const Lauf& b = v.Bewegt;
  const int i = j >= b.Anfang && j < b.Anfang + b.Laenge ? j - b.D : j;
  return v.Alt.Zeilen[i] == z && v.Alt.Staende[i] == staende[j + 1] &&
         (z == nullptr || !text::Geaendert(z));
}

Position BildAnfang() {
  const EditorZustandTyp& s = EditorZustand;
  return {text::ObersteZeile(), 1, 1, s.ZeilenNr - s.BildZeile + 1};
}

// Walks down from the current line to the last text row or the end of the text; the column is the
// last one in view, so a block clipped here reaches the right edge.
Position BildEnde() {
  const EditorZustandTyp& s = EditorZustand;
  Position p{s.AktZeile, static_cast<std::uint16_t>(s.Versatz + s.Breite), s.BildZeile, s.ZeilenNr};
  while (p.Zeile->Naechste != nullptr && p.BildZeile < s.Hoehe) {
    p.Zeile = p.Zeile->Naechste;
    ++p.ZeilenNr;
    ++p.BildZeile;
  }
  return p;
}

}  // namespace

void ZeileZeigen(const text::TextZeile* z, std::uint16_t r) {
  Reihenpuffer puffer;
  SichtbarerTeil(z, puffer);
  platform::DirektSchreiben(1, static_cast<std::uint16_t>(r + 1), puffer, EditorZustand.Breite);
}

void ZeilenZeigen(std::uint16_t von, std::uint16_t bis, const text::TextZeile* z) {
  // The counter is wider than bis, so the loop also ends when bis is 65535.
  for (std::uint32_t r = von; r <= bis; ++r) {
    ZeileZeigen(z, static_cast<std::uint16_t>(r));
    if (z != nullptr) {
      z = z->Naechste;
    }
  }
}

void BildNeu() {
  text::ZeileSichern();
  VersatzAnpassen();
  LageMerken();
  Vorher vorher = ZeilenNachziehen();
  const std::size_t hoehe = EditorZustand.Hoehe;
  std::vector<std::uint64_t> staende;  // of the window's rows, the status line's first
  platform::InnenStaende(staende);
  const bool alleReihen = staende.size() > hoehe;  // the window has a mark for every text row
  vorher.Vergleichbar = vorher.Vergleichbar && alleReihen;
  const text::TextZeile* z = text::ObersteZeile();
  for (std::size_t j = 0; j < hoehe; ++j) {
    if (!ZeigtNoch(vorher, static_cast<int>(j), z, staende)) {
      ZeileZeigen(z, static_cast<std::uint16_t>(j + 1));
    }
    z = z != nullptr ? z->Naechste : nullptr;
  }
  platform::InnenStaende(staende);
  if (alleReihen) {
    Zuletzt.Staende.assign(staende.begin() + 1, staende.begin() + 1 + static_cast<long>(hoehe));
  }
  text::AenderungenVergessen();
}

void AktZeileZeigen() {
  // With the column out of view nothing is drawn here; Anzeigen then rebuilds the whole window.
  if (SpalteSichtbar()) {
    text::ZeileSichern();
    ZeileZeigen(EditorZustand.AktZeile, EditorZustand.BildZeile);
  }
}

void CursorSetzen() {
  const EditorZustandTyp& s = EditorZustand;
  platform::CursorPositionieren(static_cast<std::uint16_t>(s.Spalte - s.Versatz),
                                static_cast<std::uint16_t>(s.BildZeile + 1));
}

void Anzeigen() {
  StatusZeigen();
  if (!SpalteSichtbar() || Verschoben()) {
    BildNeu();
  }
  LageMerken();
  CursorSetzen();
}

void AuschnittErmitteln(const Position& anker, const Position& cursor, Position& von,
                        Position& bis) {
  const Position oben = BildAnfang();
  const Position unten = BildEnde();
  util::Pruefe(oben.ZeilenNr <= cursor.ZeilenNr && cursor.ZeilenNr <= unten.ZeilenNr,
               "AuschnittErmitteln");
  von = anker;
  if (anker.ZeilenNr < oben.ZeilenNr) {
    von = oben;
  }
  if (anker.ZeilenNr > unten.ZeilenNr) {
    von = unten;
  }
  bis = cursor;
  PositionenOrdnen(von, bis);
}

void BlockSeiteAusgeben(const Position& anker, const Position& cursor) {
  EditorZustandTyp& s = EditorZustand;
  util::Pruefe(cursor.Zeile == s.AktZeile, "BlockSeiteAusgeben");
  StatusZeigen();
  VersatzAnpassen();
  ZeilenNachziehen();
  const text::TextZeile* z = text::ObersteZeile();
  text::ZeileSichern();
  Position von, bis;
  AuschnittErmitteln(anker, cursor, von, bis);
  std::uint16_t r = 1;
  Reihenpuffer puffer;
  while (z != von.Zeile) {
    ZeileZeigen(z, r++);
    z = z->Naechste;
  }
  if (von.Zeile == bis.Zeile) {
    BlockZeileZeigen(von, bis, r++);
  } else {
    BlockAnfangZeigen(von, r++);
    z = z->Naechste;
    while (z != bis.Zeile) {
      SichtbarerTeil(z, puffer);
      Stueck(puffer, 1, s.Breite, r++, true);
      z = z->Naechste;
    }
    BlockEndeZeigen(bis, r++);
  }
  z = z->Naechste;
  ZeilenZeigen(r, s.Hoehe, z);
  LageMerken();
  CursorSetzen();
}

}  // namespace editor
