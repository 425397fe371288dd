// Finding and replacing: case ignored over the letter pairs of code page
// 437, the search order from the cursor round the end of the text, the
// line scan against a plain search, replacing as one undo step.
#include "editor/suchen.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "editor/anzeige.h"
#include "editor/journal.h"
#include "hilfe/aktionslauf.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/rueckweg.h"
#include "hilfe/stand.h"
#include "hilfe/suchen.h"
#include "hilfe/szenario.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;

// The search ignores case exactly for the letters that differ only in case
// in Unicode: a one-character line holding a, the cursor on it, is found by
// the pattern b (after the wrap) exactly when the two are such a pair.
TEST(Suchen, FallGleichGenauFuerDieBuchstabenpaareDerCodeseite) {
  int paare = 0;
  testhilfe::Aktionslauf({.Name = "Paare", .Vorher = {""}, .Tasten = "{S}"}, [&](char) {
    char* puffer = editor::EditorZustand.Puffer;
    for (int a = 1; a < 256; ++a) {
      for (int b = a + 1; b < 256; ++b) {
        puffer[0] = static_cast<char>(a);
        puffer[1] = '\0';
        const char muster[] = {static_cast<char>(b), '\0'};
        editor::Fund fund;
        const bool paar = testhilfe::OhneFall(puffer[0]) == testhilfe::OhneFall(muster[0]);
        EXPECT_EQ(editor::Suchen(muster, fund), paar) << a << " " << b;
        paare += paar ? 1 : 0;
      }
    }
    puffer[0] = '\0';
  });
  // a-z, ä ö ü é å æ ç ñ, σ φ
  EXPECT_EQ(paare, 26 + 8 + 2);
}

const std::vector<std::string> Text = {"Hallo Welt",
                                       "Gr\x94\xE1"
                                       "e aus K\x94ln",
                                       "\x8Erger \x81"
                                       "ber \x9A"
                                       "bel",
                                       "",
                                       "\x82t\x82 \x86 \x91 \x87 \xA4 \xE5 \xED",
                                       "letzte Zeile mit Welt"};

// A search from a cursor and what it must find; no Spalte: nothing.
struct Suche {
  const char* Name;
  std::string Vorlauf;  // keys that put the cursor
  std::string Muster;
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0;
  bool Umgebrochen = false;
};

const Suche Suchen[] = {
    {"vorwaerts in derselben Zeile", "", "welt", 1, 7},
    {"ab der Spalte hinter dem Cursor", "<Right*6>", "Welt", 6, 18},
    {"am Ende der letzten Zeile", "<Down*4>", "WELT", 6, 18},
    {"nach dem Textende von vorn", "<Ctrl-End><End><Left*4>", "welt", 1, 7, true},
    {"am Cursor erst nach dem Umlauf", "", "HALLO", 1, 1, true},
    {"im Cursor erst nach dem Umlauf", "<Right*2>", "hallo", 1, 1, true},
    {"Umlaute gross fuer klein", "", "K\x99LN", 2, 11},
    {"Umlaute klein fuer gross", "", "\x84RGER", 3, 1},
    {"ue fuer Ue", "<Down*2><Right>",
     "\x9A"
     "ber",
     3, 7},
    {"die weiteren Paare", "", "\x90T\x90 \x8F \x92 \x80 \xA5 \xE4 \xE8", 5, 1},
    {"sz hat kein Gegenstueck", "", "GROSSE"},
    {"nicht im Text", "", "Mond"},
    {"laenger als jede Zeile", "", std::string(30, 'l')},
    {"leeres Muster", "", ""},
    {"Cursor hinter dem Zeilenende", "<Right*30>", "l", 2, 13},
    {"nur vor dem Cursor in seiner Zeile", "<Down*5><End>", "Zeile", 6, 8, true},
};

TEST(Suchen, VomCursorBisZumEndeUndVonVorn) {
  for (const Suche& s : Suchen) {
    SCOPED_TRACE(s.Name);
    bool gefunden = false;
    editor::Fund fund;
    const text::TextZeile* zeile = nullptr;  // line ZeilenNr of the text
    testhilfe::Aktionslauf({.Name = s.Name, .Vorher = Text, .Tasten = s.Vorlauf + "{S}"},
                           [&](char) {
                             gefunden = editor::Suchen(s.Muster.c_str(), fund);
                             zeile = editor::EditorZustand.ErsteZeile;
                             for (std::uint32_t i = 1; i < s.ZeilenNr; ++i) {
                               zeile = zeile->Naechste;
                             }
                           });
    ASSERT_EQ(gefunden, s.Spalte != 0);
    if (gefunden) {
      EXPECT_EQ(fund.ZeilenNr, s.ZeilenNr);
      EXPECT_EQ(fund.Spalte, s.Spalte);
      EXPECT_EQ(fund.Laenge, s.Muster.size());
      EXPECT_EQ(fund.Umgebrochen, s.Umgebrochen);
      EXPECT_EQ(fund.Zeile, zeile);
    }
  }
}

TEST(Suchen, FindetWasInPufferGetipptIst) {
  bool gefunden = false;
  editor::Fund fund;
  testhilfe::Aktionslauf({.Name = "Puffer", .Vorher = Text, .Tasten = "<Down*3>Mond<Home>{S}"},
                         [&](char) { gefunden = editor::Suchen("MOND", fund); });
  ASSERT_TRUE(gefunden);
  EXPECT_EQ(fund.ZeilenNr, 4u);
  EXPECT_EQ(fund.Spalte, 1);
  EXPECT_TRUE(fund.Umgebrochen);
}

// The plain search: the first occurrence from index von of each line, the
// characters compared by their Unicode small letters.
std::optional<std::pair<std::size_t, std::size_t>> Schlicht(const std::vector<std::string>& text,
                                                            std::size_t zeile, std::size_t spalte,
                                                            const std::string& muster) {
  auto falten = [](const std::string& s) {
    std::u32string f;
    for (const char c : s) {
      f += testhilfe::OhneFall(c);
    }
    return f;
  };
  const std::u32string m = falten(muster);
  // From the column after the cursor to the end, then from the start up to
  // the cursor's column.
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const std::size_t z = (zeile + k) % text.size();
    const std::u32string t = falten(text[z]);
    const std::size_t von = k == 0 ? spalte : 0;
    const std::size_t i = von <= t.size() ? t.find(m, von) : std::u32string::npos;
    if (i != std::u32string::npos && (k < text.size() || i < spalte)) {
      return std::make_pair(z, i);
    }
  }
  return std::nullopt;
}

// Random lines of a few letters in both cases, long and short, against the
// plain search: every cursor position of a line, patterns of one to twelve.
TEST(Suchen, WieDieSchlichteSuche) {
  std::mt19937 zufall(5);
  // With å and î, which differ from ä and Ä in the same bits as ä from Ä.
  static const std::string zeichen = "aAbB\x84\x8E\x86\x8C ";
  editor::ZustandVorbelegen();
  for (int runde = 0; runde < 500; ++runde) {
    std::vector<std::string> text(1 + zufall() % 4);
    for (std::string& z : text) {
      z.resize(zufall() % 3 == 0 ? zufall() % 16 : zufall() % 130);
      for (char& c : z) {
        c = zeichen[zufall() % zeichen.size()];
      }
    }
    std::string muster(1 + zufall() % (zufall() % 4 == 0 ? 12 : 4), ' ');
    for (char& c : muster) {
      c = zeichen[zufall() % (zeichen.size() - 1)];
    }
    editor::EditorZustandTyp& z = editor::EditorZustand;
    z.ErsteZeile = testhilfe::ListeBauen(text);
    const std::size_t zeile = zufall() % text.size();
    z.AktZeile = z.ErsteZeile;
    for (std::size_t i = 0; i < zeile; ++i) {
      z.AktZeile = z.AktZeile->Naechste;
    }
    z.ZeilenNr = static_cast<std::uint32_t>(zeile + 1);
    for (std::uint16_t spalte = 1; spalte <= text[zeile].size() + 2; ++spalte) {
      z.Spalte = spalte;
      text::ZeileHolen();
      editor::Fund fund;
      const bool gefunden = editor::Suchen(muster.c_str(), fund);
      const auto soll = Schlicht(text, zeile, spalte, muster);
      ASSERT_EQ(gefunden, soll.has_value())
          << "Runde " << runde << ", Zeile " << zeile << ", Spalte " << spalte;
      if (gefunden) {
        ASSERT_EQ(fund.ZeilenNr, soll->first + 1) << "Runde " << runde << ", Spalte " << spalte;
        ASSERT_EQ(fund.Spalte, soll->second + 1) << "Runde " << runde << ", Spalte " << spalte;
      }
    }
    text::ListeFreigeben(z.ErsteZeile);
  }
}

// The 40 lines "Zeile 1" to "Zeile 40", the word Ziel in line 3 and in line 30.
std::vector<std::string> Vierzig() {
  std::vector<std::string> z;
  for (int i = 1; i <= 40; ++i) {
    z.push_back("Zeile " + std::to_string(i));
  }
  z[2] += " Ziel";
  z[29] += " mit Ziel";
  return z;
}

TEST(Suchen, FundZeigenSetztDenCursorUndMarkiert) {
  struct Zeigen {
    const char* Name;
    std::string Vorlauf;
    testhilfe::Ort Cursor;
    std::string Markierung;
  };
  const Zeigen faelle[] = {
      // In the window: the window stays, the cursor goes to the line's row.
      {"im Fenster", "", {3, 9, 3}, "3:9-12"},
      // Below the window: the line comes to the cursor's row.
      {"unter dem Fenster", "<Down*4>", {30, 14, 5}, "5:14-17"},
      // Round the end to line 3, above the window.
      {"ueber dem Fenster", "<Down*34>", {3, 9, 3}, "3:9-12"},
  };
  for (const Zeigen& f : faelle) {
    SCOPED_TRACE(f.Name);
    testhilfe::Schnappschuss s;
    testhilfe::Aktionslauf({.Name = f.Name, .Vorher = Vierzig(), .Tasten = f.Vorlauf + "{S}"},
                           [&](char) {
                             editor::Fund fund;
                             ASSERT_TRUE(editor::Suchen("ZIEL", fund));
                             editor::FundZeigen(fund);
                             s = testhilfe::Aufnehmen();
                           });
    EXPECT_EQ(s.ZeilenNr, f.Cursor.ZeilenNr);
    EXPECT_EQ(s.Spalte, f.Cursor.Spalte);
    EXPECT_EQ(s.BildZeile, f.Cursor.BildZeile);
    EXPECT_EQ(s.Markierung(), f.Markierung);
    const std::string& zeile = s.Zeilen[s.ZeilenNr - 1];
    EXPECT_EQ(s.TextReihe(s.BildZeile).substr(0, zeile.size()), zeile);
  }
}

// A replace-all from the cursor and what it must leave.
struct Ersetzen {
  const char* Name;
  std::vector<std::string> Vorher;
  std::string Vorlauf;
  std::string Muster, Ersatz;
  std::vector<std::string> Nachher;
  std::uint32_t Ersetzt = 0, Uebersprungen = 0;
};

std::string X(std::size_t n, char c = 'x') {
  return std::string(n, c);
}

const Ersetzen Ersetzungen[] = {
    {"jedes Vorkommen", {"a b a", "ba"}, "", "A", "c", {"c b c", "bc"}, 3},
    {"Umlaute beider Faelle",
     {"\x84rger",
      "\x8E"
      "RGER"},
     "",
     "\x84RGER",
     "Zorn",
     {"Zorn", "Zorn"},
     2},
    {"Ersatz enthaelt das Muster", {"ab ab"}, "", "ab", "xab", {"xab xab"}, 2},
    {"leerer Ersatz loescht", {"eins, zwei, drei"}, "", ", ", "", {"einszweidrei"}, 2},
    {"vom Cursor ueber das Textende",
     {"aa", "aa aa"},
     "<Down><Right*3>",
     "aa",
     "b",
     {"b", "b b"},
     3},
    {"im Vorkommen am Cursor", {"aaaa"}, "<Right>", "aa", "X", {"XX"}, 2},
    {"nichts in schon Ersetztes hinein", {"aaa"}, "", "aa", "a", {"aa"}, 1},
    {"auch nicht in einer langen Zeile",
     {X(100) + "aaa"},
     "<Right*100>",
     "aa",
     "a",
     {X(100) + "aa"},
     1},
    {"ueber 1000 Zeichen wird uebersprungen",
     {X(999) + "y", "y"},
     "",
     "Y",
     "zz",
     {X(999) + "y", "zz"},
     1,
     1},
    {"bis 1000 Zeichen geht es", {X(997) + "yy"}, "", "y", "zz", {X(997) + "zzy"}, 1, 1},
    {"kein Vorkommen", {"abc"}, "", "d", "e", {"abc"}, 0},
    {"Ersatz gleich dem Vorkommen zaehlt nicht",
     {"AB ab", "AB"},
     "",
     "ab",
     "AB",
     {"AB AB", "AB"},
     1},
    {"in einer Zeile, nach dem ersten zu lang",
     {X(994) + "a a a", "a"},
     "",
     "A",
     "bb",
     {X(994) + "bb a a", "bb"},
     2,
     2},
    {"nach dem Umbruch in der Startzeile",
     {"ab ab ab"},
     "<Right*3>",
     "ab",
     "xyz",
     {"xyz xyz xyz"},
     3},
};

// The same run one occurrence after the other, as the questions make it.
void EinzelnErsetzen(editor::Ersetzung& e, const char* muster, const char* ersatz) {
  editor::ErsetzenBeginnen(e, muster, ersatz);
  editor::Fund fund;
  while (editor::NaechsterFund(e, fund)) {
    editor::FundErsetzen(e, fund);
  }
  editor::ErsetzenBeenden(e);
  editor::BildNeu();
}

// AlleErsetzen writes each line once; it must replace exactly what the
// replacements one by one replace.
TEST(Ersetzen, AllesVomCursorAn) {
  const struct {
    const char* Name;
    void (*Lauf)(editor::Ersetzung&, const char*, const char*);
  } wege[] = {{"in einem Zug", testhilfe::AllesErsetzen}, {"einzeln", EinzelnErsetzen}};
  for (const auto& weg : wege) {
    for (const Ersetzen& e : Ersetzungen) {
      SCOPED_TRACE(std::string(weg.Name) + ": " + e.Name);
      editor::Ersetzung r;
      testhilfe::Schnappschuss s;
      testhilfe::Aktionslauf({.Name = e.Name, .Vorher = e.Vorher, .Tasten = e.Vorlauf + "{S}"},
                             [&](char) {
                               weg.Lauf(r, e.Muster.c_str(), e.Ersatz.c_str());
                               s = testhilfe::Aufnehmen();
                             });
      EXPECT_EQ(s.Zeilen, e.Nachher);
      EXPECT_EQ(r.Ersetzt, e.Ersetzt);
      EXPECT_EQ(r.Uebersprungen, e.Uebersprungen);
    }
  }
}

// Undoing a run gives back the text and the cursor where the run began, also
// when its first occurrences are replaced by the same bytes; a run that
// changes nothing leaves no step and no change behind.
TEST(Ersetzen, RueckgaengigZumAnfangDesLaufs) {
  const struct {
    const char* Name;
    std::vector<std::string> Vorher;
    std::string Vorlauf;
    const char *Muster, *Ersatz;
    std::uint32_t Schritte;  // steps to undo after the run
  } faelle[] = {
      {"erstes Vorkommen unveraendert", {"xx", "AB ab"}, "", "ab", "AB", 1},
      {"Vorkommen weit vom Cursor", {"AB", "x", "x", "ab"}, "<Down*2><Right>", "ab", "AB", 1},
      {"nichts veraendert", {"xx", "AB AB"}, "<Right>", "ab", "AB", 0},
      {"jedes Vorkommen veraendert", {"ab", "ab ab"}, "<Down><End>", "ab", "cd", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<testhilfe::Schnappschuss> s;
    std::uint64_t aenderungen = 0;
    std::uint32_t schritte = 0;
    bool zurueck = false;
    testhilfe::Aktionslauf(
        {.Name = f.Name, .Vorher = f.Vorher, .Tasten = "{E}" + f.Vorlauf + "{S}"}, [&](char a) {
          if (a == 'E') {
            editor::JournalEinschalten();
            return;
          }
          s.push_back(testhilfe::Aufnehmen());
          aenderungen = editor::Aenderungen();
          editor::Ersetzung r;
          testhilfe::AllesErsetzen(r, f.Muster, f.Ersatz);
          schritte = editor::SchritteZurueck();
          if (schritte > 0) {
            EXPECT_NE(editor::Aenderungen(), aenderungen);
            zurueck = testhilfe::Zuruecknehmen();
          } else {
            EXPECT_EQ(editor::Aenderungen(), aenderungen);
          }
          s.push_back(testhilfe::Aufnehmen());
        });
    editor::JournalAusschalten();
    EXPECT_EQ(schritte, f.Schritte);
    ASSERT_EQ(s.size(), 2u);
    if (f.Schritte > 0) {
      EXPECT_TRUE(zurueck);
      EXPECT_EQ(testhilfe::StandUnterschied(s[0], s[1]), "");
    } else {
      EXPECT_EQ(s[1].Zeilen, s[0].Zeilen);
    }
  }
}

// Replacing every character of 100 lines of 1,000: the journal holds the
// run by the lines it touched, so that it fits a budget of a few times the
// text and one undo takes it back, one redo brings it again.
TEST(Ersetzen, LangeZeilenInEinemSchrittUnterKleinemBudget) {
  const std::vector<std::string> vorher(100, X(editor::ZeilenGrenze, 'a'));
  const std::vector<std::string> nachher(100, X(editor::ZeilenGrenze, 'b'));
  std::vector<std::vector<std::string>> zeilen;
  std::string antworten;
  testhilfe::Aktionslauf({.Name = "lang", .Vorher = vorher, .Tasten = "{S}"}, [&](char) {
    editor::JournalEinschalten();
    const std::size_t budget = platform::SpeicherBudget();
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 1000000);
    editor::Ersetzung r;
    testhilfe::AllesErsetzen(r, "a", "b");
    EXPECT_EQ(r.Ersetzt, 100u * editor::ZeilenGrenze);
    zeilen.push_back(testhilfe::Aufnehmen().Zeilen);
    antworten += testhilfe::Zuruecknehmen() ? '1' : '0';
    zeilen.push_back(testhilfe::Aufnehmen().Zeilen);
    antworten += testhilfe::Wiederherstellen() ? '1' : '0';
    zeilen.push_back(testhilfe::Aufnehmen().Zeilen);
    platform::SpeicherBudgetSetzen(budget);
  });
  editor::JournalAusschalten();
  EXPECT_EQ(antworten, "11");
  ASSERT_EQ(zeilen.size(), 3u);
  EXPECT_EQ(zeilen[0], nachher);
  EXPECT_EQ(zeilen[1], vorher);
  EXPECT_EQ(zeilen[2], nachher);
}

TEST(Ersetzen, MitFrageJeVorkommen) {
  // Replace, skip, and after the wrap replace the first one of line 1: the
  // run goes on behind each occurrence and ends where it began.
  editor::Ersetzung r;
  std::vector<std::string> zeilen;
  testhilfe::Aktionslauf({.Name = "Fragen", .Vorher = {"eins eins", "eins"}, .Tasten = "{S}"},
                         [&](char) {
                           editor::ErsetzenBeginnen(r, "eins", "zwei");
                           editor::Fund fund;
                           for (const bool ja : {true, false, true}) {
                             ASSERT_TRUE(editor::NaechsterFund(r, fund));
                             if (ja) {
                               EXPECT_TRUE(editor::FundErsetzen(r, fund));
                             }
                           }
                           EXPECT_FALSE(editor::NaechsterFund(r, fund));
                           editor::ErsetzenBeenden(r);
                           zeilen = testhilfe::Aufnehmen().Zeilen;
                         });
  EXPECT_EQ(zeilen, (std::vector<std::string>{"zwei zwei", "eins"}));
  EXPECT_EQ(r.Ersetzt, 2u);
}

TEST(Ersetzen, EinSchrittFuerDasJournal) {
  std::vector<testhilfe::Schnappschuss> s;
  std::string antworten;
  editor::Ersetzung r;
  auto aktion = [&](char a) {
    switch (a) {
      case 'E':
        editor::JournalEinschalten();
        break;
      case 'A':
        s.push_back(testhilfe::Aufnehmen());
        break;
      case 'X':
        testhilfe::AllesErsetzen(r, "ziel", "Treffer");
        break;
      case 'B':
        // Inside a run nothing can be undone.
        editor::ErsetzenBeginnen(r, "zeile", "Z");
        antworten += testhilfe::Zuruecknehmen() ? '1' : '0';
        editor::ErsetzenBeenden(r);
        break;
      default:
        antworten +=
            (a == 'U' ? testhilfe::Zuruecknehmen() : testhilfe::Wiederherstellen()) ? '1' : '0';
    }
  };
  testhilfe::Aktionslauf(
      {.Name = "Journal", .Vorher = Vierzig(), .Tasten = "{E}x<Down*10><Right*3>{BAXAUARAUU}"},
      aktion);
  editor::JournalAusschalten();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(r.Ersetzt, 2u);
  EXPECT_NE(s[1].Zeilen, s[0].Zeilen);
  EXPECT_EQ(testhilfe::StandUnterschied(s[0], s[2]), "") << "one undo takes back every replacement";
  EXPECT_EQ(testhilfe::StandUnterschied(s[1], s[3]), "") << "redo";
  // Refused inside the run; the replacements undone at once, redone, undone
  // again; then the x typed before.
  EXPECT_EQ(antworten,
            "0"
            "1"
            "1"
            "1"
            "1");
}

}  // namespace
