// The change journal in the running editor: every changing command undone
// and redone, random command sequences undone all the way, typing runs as
// one step, the saved mark, and short memory.
#include "editor/journal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/sitzung.h"
#include "hilfe/aktionslauf.h"
#include "hilfe/rueckweg.h"
#include "hilfe/stand.h"
#include "hilfe/szenario.h"
#include "text/laden.h"
#include "text/listen.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using testhilfe::Fall;
using testhilfe::Schnappschuss;
using testhilfe::StandUnterschied;

std::vector<std::string> AblageLesen() {
  std::vector<std::string> a;
  for (const text::TextZeile* l = editor::EditorZustand.Ablage; l != nullptr; l = l->Naechste) {
    a.emplace_back(l->Text, l->Laenge);
  }
  return a;
}

// What the journal actions of a run noted.
struct Protokoll {
  std::vector<Schnappschuss> Staende;  // one per A
  std::vector<std::uint64_t> Fassungen;
  std::vector<std::vector<std::string>> Ablagen;
  std::vector<std::uint32_t> Schritte;  // SchritteZurueck at each A
  std::string Antworten;                // one character per U, R and G: '1' or '0'
};

using Pruefung = std::function<void(const Protokoll&)>;

void Aktion(char a, Protokoll& p, const Pruefung& pruefen) {
  switch (a) {
    case 'E':
      editor::JournalEinschalten();
      break;
    case 'A':
      p.Staende.push_back(testhilfe::Aufnehmen());
      p.Fassungen.push_back(editor::Textfassung());
      p.Ablagen.push_back(AblageLesen());
      p.Schritte.push_back(editor::SchritteZurueck());
      break;
    case 'U':
      p.Antworten += testhilfe::Zuruecknehmen() ? '1' : '0';
      break;
    case 'R':
      p.Antworten += testhilfe::Wiederherstellen() ? '1' : '0';
      break;
    case 'M':
      editor::GespeichertMerken();
      break;
    case 'G':
      p.Antworten += editor::Gespeichert() ? '1' : '0';
      break;
    case 'P':
      pruefen(p);
      break;
    default:
      ADD_FAILURE() << "unbekannte Aktion " << a;
  }
}

// Runs the case with journal actions in braces (testhilfe::Aktionslauf):
//   E  switch the journal on     A  note the state, Textfassung and block store
//   U  undo                      R  redo
//   M  mark as saved             G  whether the text is in the saved state
//   P  call pruefen with what was noted so far
// The journal is switched off afterwards.
Protokoll Fahren(const Fall& f, const Pruefung& pruefen = {}) {
  Protokoll p;
  testhilfe::Aktionslauf(f, [&](char a) { Aktion(a, p, pruefen); });
  editor::JournalAusschalten();
  return p;
}

const std::vector<std::string> Kurz = {"Erste Zeile", "    zweite mit Einzug", "dritte Zeile ", "",
                                       "letzte"};

// 40 lines, the third one 250 characters long.
std::vector<std::string> Lang() {
  std::vector<std::string> z;
  for (int i = 1; i <= 40; ++i) {
    z.push_back("Zeile " + std::to_string(i) + " mit etwas Text");
  }
  z[2].clear();
  while (z[2].size() < 250) {
    z[2] += "lang" + std::to_string(z[2].size()) + " ";
  }
  z[2].resize(250);
  return z;
}

// Lines near the line limit, the fifth one at it.
std::vector<std::string> NaheGrenze() {
  std::vector<std::string> z;
  for (const char c : std::string("1234")) {
    z.emplace_back(900, c);
  }
  z[1].replace(762, 4, "ssss");
  z.push_back(std::string(158, '5') + std::string(842, '7'));
  z.emplace_back(900, '8');
  z.emplace_back(900, '9');
  z.emplace_back("ziel");
  return z;
}

const std::vector<std::string> Absatz = {"  Die erste Zeile eines", "Absatzes, der   neu",
                                         "umbrochen wird.", "", "Rest"};

// A command, run after Vorlauf with the journal just switched on.
struct Tat {
  const char* Name;
  std::vector<std::string> Vorher;
  std::string Vorlauf;
  std::string Tasten;
  bool EinfuegenAus = false;
  std::uint32_t ZeilenNr = 1;
  std::uint16_t BildZeile = 1;
};

Protokoll TatFahren(const Tat& t, const std::string& danach) {
  const std::string tasten = t.Vorlauf + "{EA}" + t.Tasten + danach;
  const Fall f{.Name = t.Name,
               .Vorher = t.Vorher,
               .BildZeile = t.BildZeile,
               .ZeilenNr = t.ZeilenNr,
               .Tasten = tasten,
               .EinfuegenAus = t.EinfuegenAus};
  return Fahren(f);
}

// Do, undo, redo, undo: the state before, after, before; one step only;
// the block store untouched by undo and redo.
void HinUndZurueck(const Tat& t) {
  SCOPED_TRACE(t.Name);
  const Protokoll p = TatFahren(t, "{AUARAUAU}");
  ASSERT_EQ(p.Staende.size(), 5u);
  const auto& s = p.Staende;
  EXPECT_NE(s[0].Zeilen, s[1].Zeilen) << "the command changes the text";
  EXPECT_EQ(StandUnterschied(s[0], s[2]), "") << "undo";
  EXPECT_EQ(StandUnterschied(s[1], s[3]), "") << "redo";
  EXPECT_EQ(StandUnterschied(s[0], s[4]), "") << "undo after redo";
  EXPECT_EQ(p.Antworten, "1110") << "one step: the second undo finds none";
  for (std::size_t i = 2; i < p.Ablagen.size(); ++i) {
    EXPECT_EQ(p.Ablagen[i], p.Ablagen[1]) << "block store at state " << i;
  }
  EXPECT_EQ(p.Fassungen[2], p.Fassungen[0]);
  EXPECT_EQ(p.Fassungen[3], p.Fassungen[1]);
  EXPECT_NE(p.Fassungen[1], p.Fassungen[0]);
}

const std::string AbsatzGrenze20 = "<Right*19><F2><Left*19>";
// On the long third line with the input limit at column 300.
const std::string Grenze300 = "<Down*2><Right*299><F2><Home>";

const Tat Taten[] = {
    {"Tippen am Zeilenanfang", Kurz, "", "xyz"},
    {"Tippen in der Mitte", Kurz, "<Down><Right*6>", "ab"},
    {"Tippen am Zeilenende", Kurz, "<End>", "!"},
    {"Tippen hinter dem Ende", Kurz, "<End><Right*4>", "x"},
    {"Tippen nach Blank am Ende", Kurz, "<Down*2><End>", "x"},
    {"Tippen in der letzten Zeile", Kurz, "<Ctrl-End><End>", "x\x84\x94"},
    {"Tippen im leeren Text", {}, "", "abc"},
    {"Tippen mit Versatz", Lang(), Grenze300 + "<Right*120>", "xy"},
    {"Tippen ueber den Fensterrand", Lang(), Grenze300 + "<Right*76>", "abcd"},
    {"Ueberschreiben", Kurz, "<Right*2>", "XYZ", true},
    {"Ueberschreiben hinter dem Ende", Kurz, "<End><Right*2>", "Q", true},
    {"Enter am Zeilenanfang", Kurz, "", "<Enter>"},
    {"Enter mit Einzug", Kurz, "<Down><Right*9>", "<Enter>"},
    {"Enter am Zeilenende", Kurz, "<Down><End>", "<Enter>"},
    {"Enter in der letzten Fensterreihe", Lang(), "<Down*21>", "<Enter>"},
    {"Enter in der letzten Zeile", Kurz, "<Ctrl-End><Right*3>", "<Enter>"},
    {"Enter im leeren Text", {}, "", "<Enter>"},
    {"Enter mit Versatz", Lang(), "<Down*2><Right*120>", "<Enter>"},
    {"Entf auf einem Zeichen", Kurz, "<Right*3>", "<Del>"},
    {"Entf hinter dem Ende verbindet", Kurz, "<End><Right*2>", "<Del>"},
    {"Entf auf dem Blank am Ende verbindet", Kurz, "<Down*2><End><Left>", "<Del>"},
    {"Entf am Ende der letzten Zeile kuerzt Blanks", {"abc  "}, "<End>", "<Del>"},
    {"Entf mit Versatz", Lang(), "<Down*2><Right*100>", "<Del>"},
    {"Rueck in der Zeile", Kurz, "<Right*5>", "<BS>"},
    {"Rueck in Spalte 1 loescht davor", Kurz, "<Down*2>", "<BS>"},
    {"Rueck in Spalte 1 verbindet", Kurz, "<Down*3>", "<BS>"},
    {"Rueck auf leerer Zeile", {"abc", "", "def"}, "<Down>", "<BS>"},
    {"Rueck auf leerer letzter Zeile", {"abc", ""}, "<Down>", "<BS>"},
    {"Rueck in der ersten Fensterreihe", Lang(), "", "<BS>", false, 10, 1},
    {"Strg-Y erste Zeile", Kurz, "", "<Ctrl-Y>"},
    {"Strg-Y mittlere Zeile", Kurz, "<Down*2>", "<Ctrl-Y>"},
    {"Strg-Y letzte Zeile", Kurz, "<Ctrl-End>", "<Ctrl-Y>"},
    {"Strg-Y einzige Zeile", {"nur"}, "", "<Ctrl-Y>"},
    {"Strg-Y mit Versatz", Lang(), "<Down*2><Right*120>", "<Ctrl-Y>"},
    {"F7 am Textanfang", Absatz, AbsatzGrenze20, "<F7>"},
    {"F8 am Textanfang", Absatz, AbsatzGrenze20, "<F8>"},
    {"F7 bis zum Textende", {"eins zwei drei", "vier"}, "<Right*11><F2><Left*11>", "<F7>"},
    {"F7 mit zu langem Wort",
     {"eins zwei", "Donaudampfschiff und", "mehr"},
     "<Right*11><F2><Left*11>",
     "<F7>"},
    {"F8 in der Textmitte", Kurz, "<Down>", "<F8>"},
    {"F8 mit Versatz", Lang(), "<Down*2><Right*100><F2>", "<F8>"},
    {"Block in einer Zeile loeschen", Kurz, "<Right*2>", "<Ctrl-K><Right*3>Y"},
    {"Block ueber Zeilen loeschen", Kurz, "<Right*4>", "<Ctrl-K><Down*2><Right*2>Y"},
    {"Block nach oben markiert", Kurz, "<Down*2><Right*3>", "<Ctrl-K><Up*2>y"},
    {"Block ueber den Fensterrand", Lang(), "<Down*5>", "<Ctrl-K><Down*25><Right*3>Y"},
    {"Block mit Versatz", Lang(), "<Down*2><Right*100>", "<Ctrl-K><Down><End>Y"},
    {"Block bis zum Textende", Kurz, "<Down><Right*3>", "<Ctrl-K><Ctrl-End><End>Y"},
    {"Ablage einfuegen", Kurz, "<Ctrl-K><Down><Right*3>C<Down*2><Right*2>", "<Ctrl-K>C"},
    {"leere Ablage einfuegen teilt die Zeile", Kurz, "<Right*3>", "<Ctrl-K>C"},
    {"Ablage am Textanfang", Kurz, "<Down><Ctrl-K><Down>C<Ctrl-Home>", "<Ctrl-K>c"},
    {"Ablage hinter dem Ende der letzten Zeile", Kurz, "<Ctrl-K><End>C<Ctrl-End><Right*8>",
     "<Ctrl-K>C"},
    {"Ablage mit Versatz", Lang(), "<Ctrl-K><Down*3>C<Down*2><Right*110>", "<Ctrl-K>C"},
    {"Ablage aus Zeilen nahe der Grenze", NaheGrenze(), "<Ctrl-K><Down*9>C", "<Ctrl-K>C"},
    {"Ablage teilt eine volle Zeile", NaheGrenze(), "<Right*3><Ctrl-K><Down*3>C<Down><Right*500>",
     "<Ctrl-K>C"},
};

TEST(Journal, JederBefehlWirdRueckgaengigUndWiederholt) {
  for (const Tat& t : Taten) {
    HinUndZurueck(t);
  }
}

// Commands that leave the text as it is make no step.
const Tat OhneAenderung[] = {
    {"Bewegungen", Kurz, "", "<Down><Right*3><PgDn><Ctrl-Home>"},
    {"Block kopieren", Kurz, "", "<Ctrl-K><Down*2>C"},
    {"Strg-K Esc", Kurz, "", "<Ctrl-K><Esc>"},
    {"Strg-K Y leert die Ablage", Kurz, "<Ctrl-K><Right>C", "<Ctrl-K>Y"},
    {"F2 und Einfg", Kurz, "<Right*5>", "<F2><Ins>"},
    {"Entf am Ende der letzten Zeile", {"abc"}, "<End>", "<Del>"},
    {"Rueck in Spalte 1 der ersten Zeile", Kurz, "", "<BS>"},
    {"Rueck hinter dem Ende", Kurz, "<End><Right*3>", "<BS>"},
    {"F7 auf leerer Zeile", Kurz, "<Down*3>", "<F7>"},
    {"Tippen hinter der Eingabegrenze", Kurz, "<Right*5><F2><Right*2>", "x"},
};

TEST(Journal, OhneAenderungKeinSchritt) {
  for (const Tat& t : OhneAenderung) {
    SCOPED_TRACE(t.Name);
    const Protokoll p = TatFahren(t, "{AUA}");
    ASSERT_EQ(p.Staende.size(), 3u);
    EXPECT_EQ(p.Staende[1].Zeilen, p.Staende[0].Zeilen);
    EXPECT_EQ(p.Antworten, "0");
    EXPECT_EQ(StandUnterschied(p.Staende[1], p.Staende[2]), "") << "a failed undo changes nothing";
    EXPECT_EQ(p.Fassungen[1], p.Fassungen[0]);
  }
}

// A group whose first declared step changes nothing, then a command that
// changes a line elsewhere: its undo puts the cursor where it stood at
// GruppeBeginnen, not where the first change began.
TEST(Journal, GruppeZurueckZumCursorIhresBeginns) {
  const struct {
    const char* Name;
    editor::Befehl Aenderung;
  } faelle[] = {{"Zeichen", editor::Befehl::Zeichen}, {"Enter", editor::Befehl::Eingabe}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    std::vector<Schnappschuss> s;
    bool zurueck = false;
    Fahren({.Name = f.Name, .Vorher = Kurz, .Tasten = "{E}<Right*2>{P}"}, [&](const Protokoll&) {
      s.push_back(testhilfe::Aufnehmen());
      editor::GruppeBeginnen();
      editor::AenderungVorher(1, 1);
      editor::AenderungNachher();
      editor::Befehlsverteiler(editor::Befehl::Runter, '\0');
      editor::Befehlsverteiler(f.Aenderung, 'x');
      editor::GruppeBeenden();
      zurueck = testhilfe::Zuruecknehmen();
      s.push_back(testhilfe::Aufnehmen());
    });
    EXPECT_TRUE(zurueck);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(StandUnterschied(s[0], s[1]), "");
  }
}

TEST(Journal, AusBisEingeschaltet) {
  EXPECT_FALSE(editor::JournalAn());
  const Protokoll p = Fahren({.Name = "ohne Journal", .Vorher = Kurz, .Tasten = "abc<Enter>{UR}"});
  EXPECT_EQ(p.Antworten, "00");
}

// How many undo steps a run of keys makes.
struct Lauf {
  const char* Name;
  std::string Tasten;
  std::uint32_t Schritte;
};

TEST(Journal, GetippteZeichenInFolgeSindEinSchritt) {
  const Lauf laeufe[] = {
      {"drei Zeichen", "abc", 1},
      {"Bewegung dazwischen", "ab<Left>c", 2},
      {"Bewegung hin und zurueck", "ab<Left><Right>c", 2},
      {"Einfg dazwischen", "ab<Ins>c", 2},
      {"Enter dazwischen", "ab<Enter>cd", 3},
      {"Rueck dazwischen", "ab<BS>c", 3},
      {"abgewiesene Zeichen machen keinen Schritt", "<End><F2>xyz", 1},
      {"Taste ohne Befehl trennt nicht", "ab<F4>c", 1},
  };
  for (const Lauf& l : laeufe) {
    SCOPED_TRACE(l.Name);
    std::uint32_t schritte = 0;
    Fahren({.Name = l.Name, .Vorher = Kurz, .Tasten = "{E}" + l.Tasten + "{P}"},
           [&](const Protokoll&) { schritte = editor::SchritteZurueck(); });
    EXPECT_EQ(schritte, l.Schritte);
  }
}

TEST(Journal, RueckgaengigUndWiederholenAnDenEnden) {
  const Protokoll p =
      Fahren({.Name = "Enden", .Vorher = Kurz, .Tasten = "{EUR}ab<Enter>{URRUUU}x{R}"});
  // Nothing to undo or redo at the start; after two steps: undo, redo,
  // redo at the newest fails, two undos, a third fails; a new change drops
  // what could be redone.
  EXPECT_EQ(p.Antworten,
            "00"
            "110110"
            "0");
}

TEST(Journal, GespeicherterStand) {
  const Protokoll p = Fahren(
      {.Name = "Marke", .Vorher = Kurz, .Tasten = "{E}ab{M}c{GUGUGRG}<Left>{G}<Enter>{GUG}"});
  // Saved after "ab" (the typing after the mark is a step of its own): not
  // after "c"; undo back to it; before "ab" not; redo to it; a movement
  // keeps it; Enter leaves it and its undo comes back.
  EXPECT_EQ(p.Antworten,
            "0"
            "11"
            "10"
            "11"
            "1"
            "0"
            "11");
  const Protokoll q =
      Fahren({.Name = "Marke hinter neuer Aenderung", .Vorher = Kurz, .Tasten = "{E}ab{MU}x{GUG}"});
  // The saved state was undone and then replaced by another change: it
  // cannot come back.
  EXPECT_EQ(q.Antworten,
            "1"
            "0"
            "1"
            "0");
}

// A random command as keys: a typed run, movements, a line command, F7 or
// F8 at a limit set with F2, or a block command. Each changes the text at
// most once, and only at its last key, or types a run of characters.
std::string ZufallsBefehl(std::mt19937& zufall) {
  auto bis = [&zufall](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  static const char* const bewegungen[] = {
      "<Left>", "<Right>",      "<Up>",       "<Down>", "<Home>",      "<End>",     "<Ctrl-Left>",
      "<PgUp>", "<Ctrl-Right>", "<Right*40>", "<PgDn>", "<Ctrl-Home>", "<Ctrl-End>"};
  static const char* const zeilenbefehle[] = {"<Enter>", "<Del>", "<BS>", "<Ctrl-Y>", "<Ins>"};
  static const char* const blockenden[] = {"C", "y", "<Esc>"};
  static const std::string zeichen = "abcxyz   .\x84\x94\x81\x8E";
  const int art = bis(20);
  std::string s;
  if (art < 7) {
    for (int i = 1 + bis(5); i > 0; --i) {
      s += zeichen[static_cast<std::size_t>(bis(static_cast<int>(zeichen.size())))];
    }
  } else if (art < 11) {
    s = bewegungen[bis(std::size(bewegungen))];
  } else if (art < 16) {
    s = zeilenbefehle[bis(std::size(zeilenbefehle))];
  } else if (art < 17) {
    // The limit first, as a command of its own.
    s = "<Home><Right*" + std::to_string(1 + bis(50)) + "><F2>{A}" + (bis(2) ? "<F7>" : "<F8>");
  } else if (art < 18) {
    s = bis(2) ? "<Ctrl-K>C" : "<Ctrl-K>Y";
  } else {
    s = "<Ctrl-K>";
    for (int i = 1 + bis(4); i > 0; --i) {
      s += bewegungen[bis(9)];
    }
    s += blockenden[bis(std::size(blockenden))];
  }
  return s;
}

bool Getippt(const std::string& befehl) {
  return befehl[0] != '<';
}

// The script of n random commands, each after an A, two typed runs never
// one after the other (they would be one run); the journal on when
// mitJournal.
std::string ZufallsSkript(unsigned saat, int n, bool mitJournal) {
  std::mt19937 zufall(saat);
  std::string s = mitJournal ? "{E}" : "";
  std::string befehl = "<Left>";
  for (int i = 0; i < n; ++i) {
    std::string naechster = ZufallsBefehl(zufall);
    while (Getippt(befehl) && Getippt(naechster)) {
      naechster = ZufallsBefehl(zufall);
    }
    befehl = naechster;
    s += "{A}" + befehl;
  }
  return s + "{A}";
}

// Undoes every step and then redoes them, comparing each state reached with
// the state noted with the same Textfassung: after an undo the last one
// (where the undone command began), after a redo the first one (where the
// redone command ended). Short of memory, undo and redo may stop early
// unless vorMuss. Returns how many steps were undone.
std::uint32_t ZurueckUndVor(const Protokoll& p, const std::string& wo, bool vorMuss) {
  std::uint32_t zurueck = 0;
  auto vergleichen = [&](bool letzte, const char* was) {
    const std::uint64_t f = editor::Textfassung();
    std::size_t i = p.Fassungen.size();
    for (std::size_t k = 0; k < p.Fassungen.size(); ++k) {
      if (p.Fassungen[k] == f && (letzte || i == p.Fassungen.size())) {
        i = k;
      }
    }
    ASSERT_LT(i, p.Fassungen.size()) << wo << ": " << was << " reaches a state never seen";
    EXPECT_EQ(StandUnterschied(p.Staende[i], testhilfe::Aufnehmen()), "")
        << wo << ": " << was << " " << zurueck << ", state " << i;
  };
  while (testhilfe::Zuruecknehmen()) {
    ++zurueck;
    vergleichen(true, "undo");
    if (::testing::Test::HasFatalFailure()) {
      return zurueck;
    }
  }
  for (std::uint32_t i = 0; i < zurueck; ++i) {
    if (!testhilfe::Wiederherstellen()) {
      EXPECT_FALSE(vorMuss) << wo << ": redo " << i;
      return zurueck;
    }
    vergleichen(false, "redo");
    if (::testing::Test::HasFatalFailure()) {
      return zurueck;
    }
  }
  EXPECT_FALSE(testhilfe::Wiederherstellen());
  return zurueck;
}

std::vector<std::string> Gemischt() {
  std::vector<std::string> z = Lang();
  z.insert(z.begin() + 5, Absatz.begin(), Absatz.end());
  z[10] = "    eingerueckt " + std::string(60, 'w');
  return z;
}

TEST(Journal, ZufallsfolgenGanzZurueckUndWiederVor) {
  const std::vector<std::string> texte[] = {Kurz, Gemischt(), {}};
  for (unsigned saat = 1; saat <= 6; ++saat) {
    for (const auto& text : texte) {
      const std::string wo =
          "Saat " + std::to_string(saat) + ", " + std::to_string(text.size()) + " Zeilen";
      SCOPED_TRACE(wo);
      std::uint32_t zurueck = 0;
      const Fall f{
          .Name = "Zufall", .Vorher = text, .Tasten = ZufallsSkript(saat, 300, true) + "{P}"};
      Fahren(f, [&](const Protokoll& p) {
        zurueck = ZurueckUndVor(p, wo, true);
        // All the way back: the text as it was loaded.
        EXPECT_TRUE(testhilfe::AllesRueckgaengig() == zurueck);
        EXPECT_EQ(testhilfe::Aufnehmen().Zeilen, p.Staende.front().Zeilen);
        EXPECT_EQ(editor::Textfassung(), p.Fassungen.front());
      });
      EXPECT_GT(zurueck, 50u) << "the script changes the text often";
    }
  }
}

// With little memory the journal gives its steps back: the same script with
// the journal on and off gives the same text, cursor, block store, bells and
// warnings at every command.
void GleichMitUndOhne(const std::vector<std::string>& text, const std::string& skript,
                      std::size_t frei, const std::string& wo) {
  SCOPED_TRACE(wo + ", frei " + std::to_string(frei));
  const Fall ohne{.Name = "ohne", .Vorher = text, .Tasten = skript, .FreierSpeicher = frei};
  Fall mit = ohne;
  mit.Name = "mit";
  mit.Tasten = "{E}" + skript + "{P}";
  const Protokoll a = Fahren(ohne);
  const Protokoll b = Fahren(mit, [&](const Protokoll& p) { ZurueckUndVor(p, wo, false); });
  ASSERT_EQ(a.Staende.size(), b.Staende.size());
  for (std::size_t i = 0; i < a.Staende.size(); ++i) {
    const Schnappschuss& x = a.Staende[i];
    const Schnappschuss& y = b.Staende[i];
    ASSERT_EQ(StandUnterschied(x, y), "") << "state " << i;
    ASSERT_EQ(x.Klingeln, y.Klingeln) << "state " << i;
    ASSERT_EQ(x.Fehlernummer, y.Fehlernummer) << "state " << i;
    ASSERT_EQ(a.Ablagen[i], b.Ablagen[i]) << "state " << i;
  }
}

TEST(Journal, WenigSpeicherAendertNichts) {
  for (unsigned saat = 11; saat <= 13; ++saat) {
    for (const std::size_t frei : {11000u, 16000u, 30000u, 80000u}) {
      GleichMitUndOhne(Gemischt(), ZufallsSkript(saat, 200, false), frei,
                       "Saat " + std::to_string(saat));
    }
  }
}

// A block store of 30 lines inserted again and again: each insertion stops
// at the reserve at the same line with and without the journal, whatever
// the journal holds from the typing between.
TEST(Journal, AblageAnDerReserveGrenze) {
  std::string skript = "<Ctrl-K><Down*30>C{A}";
  for (int i = 0; i < 6; ++i) {
    skript += "<Ctrl-End>{A}Ein paar Zeichen dazu{A}<Ctrl-K>C{A}";
  }
  for (std::size_t frei = 10000; frei < 40000; frei += 1777) {
    GleichMitUndOhne(Lang(), skript, frei, "Ablage");
  }
}

// A text loaded while the journal holds steps, as a program does that takes
// another file into the session: the journal gives way to the loader's
// reserve as to any other request, so as many lines are loaded as without it.
TEST(Journal, LadenBekommtDenSpeicherWieOhneJournal) {
  const std::string datei = ::testing::TempDir() + "kavor_journal_laden.doc";
  {
    std::ofstream aus(datei, std::ios::binary);
    for (int i = 0; i < 600; ++i) {
      aus << "Zeile " << i << " einer Datei\r\n";
    }
  }
  std::string skript;
  for (int i = 0; i < 40; ++i) {
    skript += std::string(30, 'x') + "<Enter>";
  }
  std::size_t zeilen[2] = {};
  std::uint32_t schritte = 0;
  for (const int mit : {0, 1}) {
    testhilfe::Aktionslauf({.Name = "Laden",
                            .Vorher = {""},
                            .Tasten = (mit ? "{E}" : "") + skript + "{L}",
                            .FreierSpeicher = 40000},
                           [&](char a) {
                             if (a == 'E') {
                               editor::JournalEinschalten();
                               return;
                             }
                             schritte = editor::SchritteZurueck();
                             text::TextZeile* text = nullptr;
                             text::TextLaden(datei.c_str(), text);
                             for (const text::TextZeile* l = text; l != nullptr; l = l->Naechste) {
                               ++zeilen[mit];
                             }
                             text::ListeFreigeben(text);
                           });
    editor::JournalAusschalten();
  }
  std::remove(datei.c_str());
  EXPECT_EQ(schritte, 80u) << "the journal holds every step before the load";
  EXPECT_LT(zeilen[0], 600u) << "the reserve cuts the load short";
  EXPECT_EQ(zeilen[1], zeilen[0]);
}

TEST(Journal, GibtAlteSchritteZuerstHer) {
  // Each line typed and each Enter is one step; with room for some of them
  // only, the oldest go one by one and the newest can still be undone.
  std::string skript = "{E}";
  for (int i = 0; i < 60; ++i) {
    skript += std::string(40, static_cast<char>('a' + i % 26)) + "{A}<Enter>{A}";
  }
  std::uint32_t schritte = 0;
  std::uint32_t zurueck = 0;
  Fahren(
      {.Name = "alte Schritte", .Vorher = {""}, .Tasten = skript + "{P}", .FreierSpeicher = 14000},
      [&](const Protokoll& p) {
        schritte = editor::SchritteZurueck();
        zurueck = ZurueckUndVor(p, "alte Schritte", false);
        for (std::size_t i = 1; i < p.Schritte.size(); ++i) {
          EXPECT_GE(p.Schritte[i] + 2, p.Schritte[i - 1]) << "at state " << i;
        }
      });
  EXPECT_GT(schritte, 10u);
  EXPECT_LT(schritte, 120u) << "some steps are given back";
  EXPECT_EQ(zurueck, schritte);
}

// A handler that declares the lines Von to Bis to the journal and then
// changes line Ziel (rewrites or removes it), as a faulty command would.
struct Erklaerung {
  const char* Name;
  std::uint32_t Von, Bis, Ziel;
  bool Entfernen;
  bool Falsch;  // Ziel lies outside the declared lines
};

const Erklaerung Erklaerungen[] = {
    {"die Zeile hinter dem Bereich", 2, 3, 4, false, true},
    {"die Zeile vor dem Bereich", 2, 3, 1, false, true},
    {"die letzte Zeile, weit hinter dem Bereich", 1, 1, 5, false, true},
    {"die Zeile hinter dem Bereich entfernt", 2, 2, 3, true, true},
    {"eine Zeile im Bereich", 2, 4, 3, false, false},
    {"eine Zeile im Bereich entfernt", 2, 4, 4, true, false},
};

Erklaerung Befehlsfall{};

void Falschbefehl() {
  const Erklaerung& e = Befehlsfall;
  editor::AenderungVorher(e.Von, e.Bis);
  text::TextZeile* z = editor::EditorZustand.ErsteZeile;
  for (std::uint32_t k = 1; k < e.Ziel; ++k) {
    z = z->Naechste;
  }
  if (e.Entfernen) {
    text::ZeileEntfernen(z);
  } else if (z == editor::EditorZustand.AktZeile) {
    std::strcpy(editor::EditorZustand.Puffer, "veraendert");
  } else {
    text::Speichern(z, "veraendert");
  }
  editor::AenderungNachher();
}

// The session starts with the cursor on line 1.
std::vector<std::string> MitFalschbefehl(const Erklaerung& e, bool journal) {
  Befehlsfall = e;
  editor::Aufrufer.Befehle[static_cast<std::size_t>(editor::Befehl::F10)] = Falschbefehl;
  if (journal) {
    editor::JournalEinschalten();
  }
  const testhilfe::Ergebnis r =
      testhilfe::Ausfuehren({.Name = e.Name, .Vorher = Kurz, .Tasten = "<F10>"});
  editor::JournalAusschalten();
  editor::Aufrufer = {};
  return r.Ende.Zeilen;
}

TEST(JournalDeathTest, EinBefehlDerZuWenigErklaertEndetDasProgramm) {
  for (const Erklaerung& e : Erklaerungen) {
    for (const bool journal : {false, true}) {
      SCOPED_TRACE(std::string(e.Name) + (journal ? ", Journal an" : ", Journal aus"));
      if (e.Falsch) {
        EXPECT_EXIT(MitFalschbefehl(e, journal), ::testing::ExitedWithCode(1),
                    "FEHLER: AenderungVorher");
      } else {
        EXPECT_NE(MitFalschbefehl(e, journal), Kurz) << "the handler changes the text";
      }
    }
  }
}

}  // namespace
