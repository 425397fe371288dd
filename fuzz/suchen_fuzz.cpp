// Find and replace on a small text against a plain model of their rules:
// characters equal with case ignored exactly where their Unicode letters
// are a pair (testhilfe::OhneFall), the search from the column after the
// cursor to the end of the text, then from its start up to the cursor; a
// replace run in the same order, wrapping once, never into a replacement
// made, an occurrence skipped where its line would grow beyond 1000
// characters. The run goes one occurrence after the other or all at once;
// with the journal on, one undo gives back the text and the cursor, one
// redo the replaced text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/journal.h"
#include "editor/suchen.h"
#include "editor/vorbereitung.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/suchen.h"
#include "platform/darstellung.h"
#include "platform/fenster.h"
#include "platform/kopflos.h"
#include "pruefung.h"
#include "suchfall.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using Zeilen = std::vector<std::string>;

bool Gleich(char a, char b) {
  return testhilfe::OhneFall(a) == testhilfe::OhneFall(b);
}

// A character of the model: its byte, and its index in the line before the
// run (-1 for one the run put in).
struct Stelle {
  char Byte;
  int Herkunft;
};
using Modellzeile = std::vector<Stelle>;

// Whether muster stands at p, of characters the text had before the run,
// in their order without a gap.
bool Passt(const Modellzeile& z, std::size_t p, const std::string& muster) {
  if (p + muster.size() > z.size()) {
    return false;
  }
  for (std::size_t i = 0; i < muster.size(); ++i) {
    const Stelle& s = z[p + i];
    if (!Gleich(s.Byte, muster[i]) || s.Herkunft < 0 ||
        (i > 0 && s.Herkunft != z[p + i - 1].Herkunft + 1)) {
      return false;
    }
  }
  return true;
}

struct Modellauf {
  std::vector<Modellzeile> Text;
  std::uint32_t Ersetzt = 0, Uebersprungen = 0;
};

// The occurrences of line nr from index p on, where vorCursor, only those
// that begin before index c of the line as it was.
void ZeileErsetzen(Modellauf& m, std::size_t nr, std::size_t p, bool vorCursor, std::size_t c,
                   const std::string& muster, const std::string& ersatz) {
  Modellzeile& z = m.Text[nr];
  while (p + muster.size() <= z.size()) {
    if (!Passt(z, p, muster) || (vorCursor && static_cast<std::size_t>(z[p].Herkunft) >= c)) {
      ++p;
      continue;
    }
    if (z.size() - muster.size() + ersatz.size() > editor::ZeilenGrenze) {
      ++m.Uebersprungen;
      ++p;
      continue;
    }
    bool unveraendert = muster.size() == ersatz.size();
    for (std::size_t i = 0; i < muster.size() && unveraendert; ++i) {
      unveraendert = z[p + i].Byte == ersatz[i];
    }
    m.Ersetzt += unveraendert ? 0 : 1;
    z.erase(z.begin() + static_cast<std::ptrdiff_t>(p),
            z.begin() + static_cast<std::ptrdiff_t>(p + muster.size()));
    for (std::size_t i = 0; i < ersatz.size(); ++i) {
      z.insert(z.begin() + static_cast<std::ptrdiff_t>(p + i), Stelle{ersatz[i], -1});
    }
    p += ersatz.size();
  }
}

// The run from the cursor (line nr, index c after it) on.
Modellauf ModellErsetzen(const Zeilen& text, std::size_t nr, std::size_t c,
                         const std::string& muster, const std::string& ersatz) {
  Modellauf m;
  for (const std::string& zeile : text) {
    Modellzeile z;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
      z.push_back({zeile[i], static_cast<int>(i)});
    }
    m.Text.push_back(z);
  }
  for (std::size_t i = nr; i < text.size(); ++i) {
    ZeileErsetzen(m, i, i == nr ? c : 0, false, c, muster, ersatz);
  }
  for (std::size_t i = 0; i <= nr; ++i) {
    ZeileErsetzen(m, i, 0, i == nr, c, muster, ersatz);
  }
  return m;
}

Zeilen Bytes(const Modellauf& m) {
  Zeilen z;
  for (const Modellzeile& zeile : m.Text) {
    std::string s;
    for (const Stelle& st : zeile) {
      s += st.Byte;
    }
    z.push_back(s);
  }
  return z;
}

// The first occurrence from the cursor on, as Suchen must give it.
bool ModellSuchen(const Zeilen& text, std::size_t nr, std::size_t c, const std::string& muster,
                  editor::Fund& fund) {
  auto bei = [&](std::size_t i, std::size_t p) {
    const std::string& z = text[i];
    if (p + muster.size() > z.size()) {
      return false;
    }
    for (std::size_t k = 0; k < muster.size(); ++k) {
      if (!Gleich(z[p + k], muster[k])) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t runde = 0; runde < 2; ++runde) {
    for (std::size_t i = runde == 0 ? nr : 0; i < (runde == 0 ? text.size() : nr + 1); ++i) {
      const std::size_t von = runde == 0 && i == nr ? c : 0;
      for (std::size_t p = von; p < text[i].size(); ++p) {
        if (runde == 1 && i == nr && p + 1 > c) {
          return false;
        }
        if (bei(i, p)) {
          fund.ZeilenNr = static_cast<std::uint32_t>(i + 1);
          fund.Spalte = static_cast<std::uint16_t>(p + 1);
          fund.Umgebrochen = runde == 1;
          return true;
        }
      }
    }
  }
  return false;
}

// The editor on the text, its cursor on line nr (from 0) in column spalte,
// in the standard window of a headless session.
void Aufstellen(const Zeilen& text, std::size_t nr, std::uint16_t spalte) {
  editor::EditorZustandTyp& z = editor::EditorZustand;
  text::ListeFreigeben(z.ErsteZeile);
  z.Hoehe = 22;
  z.Breite = 78;
  z.Eingabegrenze = editor::ZeilenGrenze;
  z.ErsteZeile = testhilfe::ListeBauen(text);
  z.AktZeile = z.ErsteZeile;
  for (std::size_t i = 0; i < nr; ++i) {
    z.AktZeile = z.AktZeile->Naechste;
  }
  z.ZeilenNr = static_cast<std::uint32_t>(nr + 1);
  z.Spalte = spalte;
  z.BildZeile = 1;
  z.Versatz = 0;
  text::ZeileHolen();
}

Zeilen Jetzt() {
  text::ZeileSichern();
  return testhilfe::ListenText(editor::EditorZustand.ErsteZeile);
}

void Erwarten(bool ja, const std::string& was) {
  if (!ja) {
    fuzz::Fehler(was);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static platform::Kopflos darsteller;
  editor::ZustandVorbelegen();
  platform::FensterdienstStarten();
  platform::DarstellungSetzen(&darsteller);
  editor::EditorVorbereiten();
  editor::NachpruefungEinschalten();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  fuzz::Leser l(daten, n);
  const fuzz::Suchfall f = fuzz::SuchfallLesen(l);
  const Zeilen text = fuzz::Suchtext(f);
  const std::size_t nr = f.Zeile % text.size();
  const std::string& muster = f.Muster;
  const std::string& ersatz = f.Ersatz;
  const bool einzeln = f.Einzeln;
  const auto spalte = static_cast<std::uint16_t>(1 + f.Cursor % (text[nr].size() + 1));

  Aufstellen(text, nr, spalte);
  editor::Fund fund;
  editor::Fund soll;
  const bool gefunden = editor::Suchen(muster.c_str(), fund);
  const bool sollGefunden = ModellSuchen(text, nr, spalte, muster, soll);
  Erwarten(gefunden == sollGefunden &&
               (!gefunden || (fund.ZeilenNr == soll.ZeilenNr && fund.Spalte == soll.Spalte &&
                              fund.Umgebrochen == soll.Umgebrochen)),
           "Suchen: " + std::to_string(fund.ZeilenNr) + "/" + std::to_string(fund.Spalte) +
               " statt " + std::to_string(soll.ZeilenNr) + "/" + std::to_string(soll.Spalte));

  editor::JournalEinschalten();
  editor::Ersetzung e;
  if (einzeln) {
    editor::ErsetzenBeginnen(e, muster.c_str(), ersatz.c_str());
    while (editor::NaechsterFund(e, fund)) {
      editor::FundErsetzen(e, fund);
    }
    editor::ErsetzenBeenden(e);
  } else {
    testhilfe::AllesErsetzen(e, muster.c_str(), ersatz.c_str());
  }
  const Modellauf m = ModellErsetzen(text, nr, spalte, muster, ersatz);
  const Zeilen nachher = Jetzt();
  Erwarten(nachher == Bytes(m), std::string(einzeln ? "einzeln" : "in einem Zug") +
                                    ": der Text nach dem Ersetzen weicht ab");
  Erwarten(e.Ersetzt == m.Ersetzt && e.Uebersprungen == m.Uebersprungen,
           "gezaehlt " + std::to_string(e.Ersetzt) + " ersetzt, " +
               std::to_string(e.Uebersprungen) + " uebersprungen statt " +
               std::to_string(m.Ersetzt) + ", " + std::to_string(m.Uebersprungen));

  const bool schritt = editor::SchritteZurueck() > 0;
  Erwarten(schritt == (nachher != text), "ein Schritt genau dann, wenn sich der Text aendert");
  if (schritt) {
    Erwarten(editor::Rueckgaengig() && Jetzt() == text, "Rueckgaengig gibt den Text nicht zurueck");
    const editor::EditorZustandTyp& z = editor::EditorZustand;
    Erwarten(z.ZeilenNr == nr + 1 && z.Spalte == spalte,
             "Rueckgaengig: der Cursor steht nicht am Anfang des Laufs");
    Erwarten(editor::Wiederholen() && Jetzt() == nachher, "Wiederholen gibt den Text nicht wieder");
  }
  editor::JournalAusschalten();
  return 0;
}
