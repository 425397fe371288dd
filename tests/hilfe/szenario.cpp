/*
 * Drives the editor with a key script and records its state on the way. Tasten turns the script
 * into entries of key bytes; Vorbereiten stores them with a callback in one static Skript and
 * installs a fresh Skriptdarstellung. When the editor waits and no key is queued, that presenter
 * runs the callback, then queues the next entry, or Esc once the script is used up. Ausfuehren
 * takes its snapshots inside the callback, and Pruefen compares the last one with the
 * expectations. Script and presenter are static, so runs must follow one another and each has to
 * begin with Vorbereiten.
 */
#include "hilfe/szenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "editor/journal.h"
#include "editor/sitzung.h"
#include "editor/vorbereitung.h"
#include "hilfe/fall_bytes.h"
#include "hilfe/invarianten.h"
#include "hilfe/liste_pruefen.h"
#include "platform/darstellung.h"
#include "platform/kopflos.h"
#include "platform/pctasten.h"
#include "platform/speicher.h"
#include "platform/tastatur.h"
#include "zustand/zustand.h"

namespace testhilfe {

namespace {

using Taste = std::vector<std::uint8_t>;

constexpr std::uint8_t EscCode = platform::Steuer::Esc;
// Esc answers at most this many waits after the script; a session that
// still waits then is stuck.
constexpr int EscNachlauf = 8;

struct Name {
  const char* Text;
  Taste Bytes;
};

Taste Scan(int code) {
  return {0, static_cast<std::uint8_t>(code)};
}

std::vector<Name> Namen() {
  namespace S = platform::Scan;
  namespace T = platform::Steuer;
  std::vector<Name> n = {
      {"Enter", {T::Eingabe}},
      {"Esc", {T::Esc}},
      {"BS", {T::Rueck}},
      {"Tab", {T::Tab}},
      {"Ctrl-Enter", {T::StrgEingabe}},
      {"Paste-Enter", Scan(platform::EinfuegeUmbruch)},
      {"Del", Scan(S::Entf)},
      {"Ins", Scan(S::Einfg)},
      {"Up", Scan(S::Hoch)},
      {"Down", Scan(S::Runter)},
      {"Left", Scan(S::Links)},
      {"Right", Scan(S::Rechts)},
      {"Home", Scan(S::Pos1)},
      {"End", Scan(S::Ende)},
      {"PgUp", Scan(S::BildHoch)},
      {"PgDn", Scan(S::BildRunter)},
      {"Mitte", Scan(S::Mitte)},
      {"Ctrl-Left", Scan(S::StrgLinks)},
      {"Ctrl-Right", Scan(S::StrgRechts)},
      {"Ctrl-End", Scan(S::StrgEnde)},
      {"Ctrl-PgDn", Scan(S::StrgBildRunter)},
      {"Ctrl-Home", Scan(S::StrgPos1)},
      {"Ctrl-PgUp", Scan(S::StrgBildHoch)},
  };
  return n;
}

// The key of a name, or an empty Taste when the name is unknown.
Taste NamensTaste(const std::string& name) {
  for (const Name& n : Namen()) {
    if (name == n.Text) {
      return n.Bytes;
    }
  }
  struct Reihe {
    const char* Vorsatz;
    int ErsterScan;
  };
  for (const Reihe& r :
       {Reihe{"F", platform::Scan::F1}, Reihe{"Shift-F", platform::Scan::UmschaltF1},
        Reihe{"Ctrl-F", platform::Scan::StrgF1}, Reihe{"Alt-F", platform::Scan::AltF1}}) {
    const std::string v = r.Vorsatz;
    // The name must be longer than the prefix, so "Ctrl-F" alone falls through to the letter rule
    // below and gives byte 6, while "Ctrl-F5" is a function key with the scan code StrgF1 + 4.
    if (name.size() > v.size() && name.compare(0, v.size(), v) == 0) {
      const std::string zahl = name.substr(v.size());
      // Digits alone, and two at most, keep std::stoi from throwing; "F0" and "F11" then fail the
      // range check.
      if (zahl.find_first_not_of("0123456789") == std::string::npos && zahl.size() <= 2) {
        const int k = std::stoi(zahl);
        if (k >= 1 && k <= platform::Scan::FTasten) {
          return Scan(r.ErsterScan + k - 1);
        }
      }
    }
  }
  if (name.size() == 6 && name.compare(0, 5, "Ctrl-") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
    // Control codes count from A = 1, so Ctrl-K is byte 11.
    return {static_cast<std::uint8_t>(name[5] - 'A' + 1)};
  }
  return {};
}

// A decimal number of at most hoechstens.
bool Zahl(const std::string& s, int& wert, int hoechstens = 255) {
  // The limit of five digits comes before std::stoi, which therefore cannot overflow; wert may be
  // set even when the result is FALSE because it exceeds hoechstens.
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  wert = std::stoi(s);
  return wert <= hoechstens;
}

// One <...> group without its brackets: the key and how often it repeats.
bool Gruppe(const std::string& innen, Taste& taste, int& anzahl) {
  std::string name = innen;
  anzahl = 1;
  // The last star separates the count, so "**3" is the star three times. A star in first place is
  // no separator: "*" alone is the character itself.
  const std::size_t stern = innen.rfind('*');
  if (stern != std::string::npos && stern > 0) {
    if (!Zahl(innen.substr(stern + 1), anzahl, 99999) || anzahl < 1) {
      return false;
    }
    name = innen.substr(0, stern);
  }
  int wert = 0;
  if (name == "?") {
    taste = {};
    // A checkpoint cannot be repeated, so "?*2" is a script error.
    return anzahl == 1;
  }
  // Single characters are taken before the number forms, which makes "<#>" the character # and not
  // a number without digits.
  if (name.size() == 1) {
    taste = {static_cast<std::uint8_t>(name[0])};
    return true;
  }
  if (name[0] == '#' && Zahl(name.substr(1), wert)) {
    taste = {static_cast<std::uint8_t>(wert)};
    return true;
  }
  if (name.compare(0, 2, "0:") == 0 && Zahl(name.substr(2), wert)) {
    taste = Scan(wert);
    return true;
  }
  taste = NamensTaste(name);
  // An unknown name has to be refused here, because an empty entry would pass for a checkpoint in
  // the script.
  return !taste.empty();
}

// The running script and what the presenter does at each wait.
struct Skript {
  std::vector<Taste> Tasten;
  // Index of the next entry to hand out; equal to Tasten.size() once the script is used up.
  std::size_t Naechste = 0;
  // Counts the waits answered after the script's end, held against EscNachlauf.
  int Nachlauf = 0;
  std::function<void(bool)> JedeTaste;
};

Skript& Aktuelles() {
  static Skript s;
  return s;
}

// The headless presenter that hands out one key at each wait.
class Skriptdarstellung : public platform::Kopflos {
 public:
  void TastenHolen(bool warten) override {
    // Nothing is handed out while bytes are still queued, so the second byte of a scan code key is
    // no wait of its own.
    if (warten && !platform::TasteWartet()) {
      Ausgeben();
    }
    Kopflos::TastenHolen(warten);
  }

 private:
  void Ausgeben() {
    Skript& s = Aktuelles();
    bool halt = false;
    // Checkpoints are skipped before the callback runs. When one ends the script, SkriptZuEnde is
    // therefore already TRUE in the callback, and Halte and Ende are both taken at this wait.
    while (s.Naechste < s.Tasten.size() && s.Tasten[s.Naechste].empty()) {
      halt = true;
      ++s.Naechste;
    }
    if (s.JedeTaste) {
      s.JedeTaste(halt);
    }
    // The position is read again after the callback, so a SkriptBeenden called in there makes this
    // very wait answer with Esc.
    if (s.Naechste < s.Tasten.size()) {
      for (const std::uint8_t b : s.Tasten[s.Naechste++]) {
        platform::TasteEinreihen(b);
      }
      return;
    }
    // The first eight waits after the script get an Esc each; the ninth aborts the program instead
    // of looping forever.
    if (++s.Nachlauf > EscNachlauf) {
      platform::ProgrammAbbruch("Szenario: die Sitzung endet nicht auf Esc");
    }
    platform::TasteEinreihen(EscCode);
  }
};

std::unique_ptr<Skriptdarstellung>& Darsteller() {
  static std::unique_ptr<Skriptdarstellung> d;
  return d;
}

std::string Rechtsbuendig(std::string s) {
  while (!s.empty() && s.back() == ' ') {
    s.pop_back();
  }
  return s;
}

// The characters of screen row y strictly between the frame columns: X1 = 0 and X2 = 79 give the
// 78 columns 1 to 78. A row off the screen gives an empty string, and columns beyond the screen
// are left out.
std::string Innen(const Schnappschuss& s, int y) {
  const platform::FensterDef& f = s.Fenster;
  std::string zeile;
  if (y < 0 || y >= platform::StandardHoehe) {
    return zeile;
  }
  zeile.reserve(platform::StandardBreite);
  for (int x = f.X1 + 1; x < f.X2 && x < platform::StandardBreite; ++x) {
    zeile += static_cast<char>(s.Bild[y][x].Zeichen);
  }
  return zeile;
}

// The budget is read once, at the first call, and kept. That call has to come before a case
// shrinks the budget, which Vorbereiten ensures by asking for it at the start of a run.
std::size_t StandardBudget() {
  static const std::size_t budget = platform::SpeicherBudget();
  return budget;
}

// The frame row as it must look with title t right-aligned in it (or
// without a title).
std::string RahmenMit(char strich, std::size_t breite, const std::string& t) {
  // With a row of 10 characters, "Insert" follows four frame characters; a title as wide as the
  // row or wider is cut to its first characters.
  if (t.size() >= breite) {
    return t.substr(0, breite);
  }
  return std::string(breite - t.size(), strich) + t;
}

std::string Hinweis(const Fall& f) {
  return std::string(f.Name) + " | Tasten: " + f.Tasten;
}

}  // namespace

std::vector<Taste> Tasten(std::string_view skript) {
  std::vector<Taste> tasten;
  std::size_t i = 0;
  while (i < skript.size()) {
    const char c = skript[i];
    if (c != '<') {
      tasten.push_back({static_cast<std::uint8_t>(c)});
      ++i;
      continue;
    }
    if (i + 1 < skript.size() && skript[i + 1] == '<') {
      tasten.push_back({static_cast<std::uint8_t>('<')});
      i += 2;
      continue;
    }
    // The search starts one character after the opening bracket's neighbour, so a group has at
    // least one character and Gruppe may look at name[0]. It also makes "<>>" the key '>'.
    const std::size_t ende = skript.find('>', i + 2);
    Taste taste;
    int anzahl = 0;
    if (ende == std::string_view::npos ||
        !Gruppe(std::string(skript.substr(i + 1, ende - i - 1)), taste, anzahl)) {
      ADD_FAILURE() << "Tastenskript fehlerhaft bei Stelle " << i << ": " << skript;
      // Keys already read are dropped too, so a faulty script does not run halfway.
      return {};
    }
    for (int k = 0; k < anzahl; ++k) {
      tasten.push_back(taste);
    }
    i = ende + 1;
  }
  return tasten;
}

std::string Schnappschuss::Bildzeile(int y) const {
  std::string zeile;
  for (int x = 0; x < platform::StandardBreite; ++x) {
    zeile += static_cast<char>(Bild[y][x].Zeichen);
  }
  return zeile;
}

std::string Schnappschuss::StatusZeile() const {
  return Innen(*this, Fenster.Y1 + 1);
}

std::string Schnappschuss::TextReihe(int r) const {
  // Inner row Y1 + 1 is the status row, so text row 1 lies at Y1 + 2.
  return Innen(*this, Fenster.Y1 + 1 + r);
}

std::string Schnappschuss::RahmenOben() const {
  return Innen(*this, Fenster.Y1);
}

std::string Schnappschuss::RahmenUnten() const {
  return Innen(*this, Fenster.Y2);
}

std::string Schnappschuss::Markierung() const {
  const std::uint8_t markiert = platform::Attribut(15, 0);
  std::ostringstream aus;
  for (int r = 1; r <= Hoehe; ++r) {
    const int y = Fenster.Y1 + 1 + r;
    if (y >= platform::StandardHoehe) {
      break;
    }
    int anfang = 0;
    // The loop goes one column past the window, where an is FALSE, to close a run that reaches the
    // edge: with Breite 78 and columns 76 to 78 marked, k = 79 writes "76-78".
    for (int k = 1; k <= Breite + 1; ++k) {
      const int x = Fenster.X1 + k;
      const bool an =
          k <= Breite && x < platform::StandardBreite && Bild[y][x].Attribut == markiert;
      if (an && anfang == 0) {
        anfang = k;
      } else if (!an && anfang != 0) {
        if (aus.tellp() > 0) {
          aus << ' ';
        }
        aus << r << ':' << anfang << '-' << (k - 1);
        anfang = 0;
      }
    }
  }
  return aus.str();
}

void Vorbereiten(std::vector<Taste> tasten, std::function<void(bool)> jedeTaste) {
  platform::FensterdienstStarten();
  platform::TastaturLeeren();
  platform::SpeicherBudgetSetzen(StandardBudget());
  editor::EditorVorbereiten();
  Skript& s = Aktuelles();
  s.Tasten = std::move(tasten);
  s.Naechste = 0;
  s.Nachlauf = 0;
  s.JedeTaste = std::move(jedeTaste);
  auto neu = std::make_unique<Skriptdarstellung>();
  // The new presenter is set first; the assignment after it destroys the one of the previous run,
  // which is then no longer the one in use.
  platform::DarstellungSetzen(neu.get());
  Darsteller() = std::move(neu);
}

bool SkriptZuEnde() {
  const Skript& s = Aktuelles();
  return s.Naechste >= s.Tasten.size();
}

void SkriptBeenden() {
  Skript& s = Aktuelles();
  s.Naechste = s.Tasten.size();
}

int Klingelzahl() {
  return Darsteller() ? Darsteller()->Klingelzahl() : 0;
}

Schnappschuss Aufnehmen() {
  const editor::EditorZustandTyp& z = editor::EditorZustand;
  Schnappschuss s;
  // A broken list must not hang the test: the invariant checker reports it.
  constexpr std::size_t hoechstens = 10'000'000;
  for (const text::TextZeile* l = z.ErsteZeile; l != nullptr && s.Zeilen.size() < hoechstens;
       l = l->Naechste) {
    // Puffer stands in for the current line because its record may lag behind while the line is
    // edited; Satz below keeps the record itself.
    s.Zeilen.emplace_back(l == z.AktZeile ? z.Puffer : std::string(l->Text, l->Laenge));
  }
  s.Puffer = z.Puffer;
  if (z.AktZeile != nullptr) {
    s.Satz.assign(z.AktZeile->Text, z.AktZeile->Laenge);
  }
  s.ZeilenNr = z.ZeilenNr;
  s.Spalte = z.Spalte;
  s.BildZeile = z.BildZeile;
  s.Versatz = z.Versatz;
  s.Eingabegrenze = z.Eingabegrenze;
  s.Hoehe = z.Hoehe;
  s.Breite = z.Breite;
  s.EinfuegeModus = z.EinfuegeModus;
  s.Fehlernummer = z.Fehlernummer;
  s.Klingeln = Klingelzahl();
  for (int y = 0; y < platform::StandardHoehe; ++y) {
    for (int x = 0; x < platform::StandardBreite; ++x) {
      s.Bild[y][x] = platform::BildschirmZelle(x, y);
    }
  }
  // Without a window of its own in EditorZustand, the topmost one is described.
  platform::FensterDefLesen(z.Fenster ? z.Fenster : platform::OberstesFenster(), s.Fenster);
  platform::BildschirmCursor(s.CursorX, s.CursorY, s.CursorSichtbar);
  return s;
}

Ergebnis Ausfuehren(const Fall& f, const std::function<void(const Schnappschuss&)>& jedeTaste) {
  FallAblegen(f);
  // A command that changes lines it has not declared to the journal fails
  // here, at the end of its step.
  editor::NachpruefungEinschalten();
  Ergebnis e;
  bool endeGenommen = false;
  const std::string hinweis = Hinweis(f);
  Vorbereiten(Tasten(f.Tasten), [&](bool halt) {
    ++e.Wartepunkte;
    for (const std::string& fehler : InvariantenPruefen(true)) {
      ADD_FAILURE() << hinweis << " | Wartepunkt " << e.Wartepunkte << ": " << fehler;
    }
    if (halt) {
      e.Halte.push_back(Aufnehmen());
    }
    if (jedeTaste) {
      jedeTaste(Aufnehmen());
    }
    // The callback runs before a key is handed out, so the effect of the last key shows one wait
    // later: for "ab", waits 1 and 2 hand out the keys and wait 3 takes Ende. The flag keeps the
    // later Esc waits from overwriting it.
    if (SkriptZuEnde() && !endeGenommen) {
      e.Ende = Aufnehmen();
      endeGenommen = true;
    }
  });
  // Set after Vorbereiten, which puts the EditorZustand defaults back and would undo it.
  editor::EditorZustand.EinfuegeModus = !f.EinfuegenAus;
  editor::Aufrufer.EndLeerBehalten = f.EndLeerBehalten;
  platform::FensterVerweis eigenes;
  if (f.Fenster) {
    eigenes = platform::FensterOeffnen(*f.Fenster);
  }
  text::TextZeile* text = ListeBauen(f.Vorher);
  if (f.FreierSpeicher) {
    // The limit counts from what is in use now, so window and text are already paid for and
    // FreierSpeicher is what the session itself can use.
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + *f.FreierSpeicher);
  }
  editor::Editieren(f.Spalte, f.BildZeile, f.ZeilenNr, text);
  editor::Aufrufer.EndLeerBehalten = false;
  // The session ended before another wait came, as with a script that closes it by <Esc>. The
  // state must be taken here, while the list still exists.
  if (!endeGenommen) {
    e.Ende = Aufnehmen();
  }
  // The callback holds references to e, hinweis and other locals of this function, so it must not
  // outlive the call.
  Aktuelles().JedeTaste = {};
  e.FensterOffen = eigenes && platform::OberstesFenster() == eigenes;
  platform::SpeicherBudgetSetzen(StandardBudget());
  text::ListeFreigeben(editor::EditorZustand.ErsteZeile);
  // AktZeile pointed into the list just freed.
  editor::EditorZustand.AktZeile = nullptr;
  return e;
}

Ergebnis Pruefen(const Fall& f) {
  SCOPED_TRACE(Hinweis(f));
  Ergebnis e = Ausfuehren(f);
  const Schnappschuss& s = e.Ende;
  if (f.Nachher) {
    EXPECT_EQ(s.Zeilen, *f.Nachher);
  }
  if (f.Cursor.ZeilenNr != 0) {
    EXPECT_EQ(s.ZeilenNr, f.Cursor.ZeilenNr) << "ZeilenNr";
  }
  if (f.Cursor.Spalte != 0) {
    EXPECT_EQ(s.Spalte, f.Cursor.Spalte) << "Spalte";
  }
  if (f.Cursor.BildZeile != 0) {
    EXPECT_EQ(s.BildZeile, f.Cursor.BildZeile) << "BildZeile";
  }
  if (f.Versatz) {
    EXPECT_EQ(s.Versatz, *f.Versatz) << "Versatz";
  }
  if (f.Eingabegrenze) {
    EXPECT_EQ(s.Eingabegrenze, *f.Eingabegrenze) << "Eingabegrenze";
  }
  const std::string status = s.StatusZeile();
  const std::string hilfe = "F1=HELP";
  // The length is checked first, since the subtraction would wrap around for a row shorter than
  // the help text.
  const bool mitHilfe = status.size() >= hilfe.size() &&
                        status.compare(status.size() - hilfe.size(), hilfe.size(), hilfe) == 0;
  if (f.Status) {
    EXPECT_EQ(Rechtsbuendig(mitHilfe ? status.substr(0, status.size() - hilfe.size()) : status),
              *f.Status)
        << "Statuszeile";
  }
  if (f.Hilfe) {
    EXPECT_EQ(mitHilfe, *f.Hilfe) << "F1=HELP in der Statuszeile: " << status;
  }
  if (f.Modus) {
    const std::size_t breite = s.RahmenOben().size();
    // Both frame rows are compared: one must carry the mode, the other must be plain frame. A mode
    // left standing in the wrong row fails as well.
    const bool oben = *f.Modus == "Insert";
    EXPECT_EQ(s.RahmenOben(), RahmenMit(s.Fenster.Rahmen[1], breite, oben ? *f.Modus : ""));
    EXPECT_EQ(s.RahmenUnten(), RahmenMit(s.Fenster.Rahmen[6], breite, oben ? "" : *f.Modus));
  }
  if (f.Klingeln) {
    EXPECT_EQ(s.Klingeln, *f.Klingeln) << "Klingeln";
  }
  if (f.Fehlernummer) {
    EXPECT_EQ(s.Fehlernummer, *f.Fehlernummer) << "Fehlernummer";
  }
  if (f.Markierung) {
    EXPECT_EQ(s.Markierung(), *f.Markierung) << "Markierung";
  }
  for (const auto& [r, text] : f.Reihen) {
    EXPECT_EQ(Rechtsbuendig(s.TextReihe(r)), text) << "Textreihe " << r;
  }
  return e;
}

}  // namespace testhilfe
