// Files in and out: every kind of file that opens for writing gives back
// exactly its bytes when saved unchanged, and the expected bytes after an
// edit; every other kind opens read-only and is never written; a file that
// cannot be read is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fileedit/bearbeitung.h"
#include "fileedit/laden.h"
#include "fileedit/sichern.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"
#include "platform/speicher.h"
#include "text/zeile.h"

namespace {

using fileedit::Datei;
using testhilfe::Ordner;

struct Reise {
  const char* Name;
  std::string Vorher;
  std::string NurLesen;  // the start of the reason; empty: opens for writing
  std::string Tasten;    // the edit, before F10 and Esc
  std::string Nachher;   // the file after the edit; for a read-only file its bytes unchanged
};

std::string Lang(int n) {
  return std::string(static_cast<std::size_t>(n), 'x');
}

const Reise Reisen[] = {
    {"CP437 mit CR LF",
     "Gr\x81\xE1"
     "e\r\nZeile 2\r\n",
     "", "<End>!",
     "Gr\x81\xE1"
     "e!\r\nZeile 2\r\n"},
    {"LF", "a\nb\n", "", "<Down><Enter>", "a\n\nb\n"},
    {"CR", "a\rb\r", "", "<Enter>", "\ra\rb\r"},
    {"UTF-8 mit Umlauten und Rahmen",
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\nzwei\n",
     "", "\x84\x94",
     "\xC3\xA4\xC3\xB6"
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\nzwei\n"},
    {"UTF-8: neue Zeile", "\xC3\xA4\n", "", "<End><Enter>\x94", "\xC3\xA4\n\xC3\xB6\n"},
    // A file of ASCII alone, or an empty one, is UTF-8 as a new file is; a
    // file with code page 437 bytes stays code page 437.
    {"reines ASCII wird UTF-8", "abc\n", "", "<End>\x84", "abc\xC3\xA4\n"},
    {"leere Datei wird UTF-8", "", "",
     "Gr\x81\xE1"
     "e",
     "Gr\xC3\xBC\xC3\x9F"
     "e"},
    {"ASCII: drei Zeichen bleiben drei", "a\r\n", "", "<End>\xE2\x82\xAC",
     "a\xCE\x93\xC3\xA9\xC2\xBC\r\n"},
    {"CP437 bleibt CP437", "\x81\n", "", "<End>\xE1", "\x81\xE1\n"},
    {"ohne Schlusszeilenende", "eins\nzwei", "", "<Down><End>!", "eins\nzwei!"},
    {"leere Datei", "", "", "x", "x"},
    {"leere letzte Zeile ohne Schlusszeilenende", "abc", "", "<End><Enter>", "abc\n\n"},
    {"leere letzte Zeile vor Strg-Z", "a\x1a", "", "<End><Enter>", "a\n\n\x1a"},
    {"leere Datei, Enter", "", "", "<Enter>", "\n\n"},
    {"letzte Zeile geleert", "eins\nzwei", "", "<Down><End><BS><BS><BS><BS>", "eins\n\n"},
    {"nur ein Zeilenende", "\n", "", "x", "x\n"},
    {"Strg-Z am Ende", "a\r\nb\r\n\x1a", "", "<Ctrl-Y>", "b\r\n\x1a"},
    {"Strg-Z hinter der letzten Zeile", "a\x1a", "", "<End>b", "ab\x1a"},
    {"Zeile von 1000 Zeichen", Lang(1000) + "\r\n", "", "<Del>", Lang(999) + "\r\n"},
    {"Tab und andere Steuerzeichen", "a\tb\x01\x7F\n", "", "<End>c",
     "a\tb\x01\x7F"
     "c\n"},
    {"UTF-8 ausserhalb Codepage 437", "\xE2\x82\xAC\n", "Zeile 1 hat ein Zeichen", "x",
     "\xE2\x82\xAC\n"},
    {"UTF-8 mit Beta", "\xC3\xA4\xCE\xB2\n", "Zeile 1 hat ein Zeichen", "x", "\xC3\xA4\xCE\xB2\n"},
    {"Zeile von 1001 Zeichen", Lang(1001), "Zeile 1 ist länger", "<Down>x", Lang(1001)},
    {"NUL", std::string("a\0b\n", 4), "Zeile 1 hat ein NUL", "x", std::string("a\0b\n", 4)},
    {"Strg-Z mitten im Text",
     "a\x1a"
     "b\n",
     "Zeile 1 hat ein Strg-Z", "x",
     "a\x1a"
     "b\n"},
    {"gemischte Zeilenenden", "a\r\nb\n", "Zeile 2 endet mit LF", "x", "a\r\nb\n"},
};

// Everything started afresh, with the keys for a session.
void Vorbereiten(const std::string& tasten = "") {
  testhilfe::Vorbereiten(testhilfe::Tasten(tasten));
}

TEST(Rundreise, UnveraendertGespeichertGibtDieBytesZurueck) {
  for (const Reise& r : Reisen) {
    SCOPED_TRACE(r.Name);
    Ordner o;
    o.Schreiben("f", r.Vorher);
    Vorbereiten();
    Datei d;
    std::string fehler;
    ASSERT_TRUE(fileedit::DateiLaden(o.Pfad("f").c_str(), d, fehler)) << fehler;
    EXPECT_FALSE(d.Neu);
    if (!r.NurLesen.empty()) {
      EXPECT_EQ(d.NurLesen.substr(0, r.NurLesen.size()), r.NurLesen) << d.NurLesen;
    } else {
      EXPECT_EQ(d.NurLesen, "");
      std::string grund;
      EXPECT_EQ(fileedit::Sichern(d.Stand, d.Text, d.Form, grund), fileedit::Sicherung::Gespeichert)
          << grund;
      EXPECT_EQ(o.Lesen("f"), r.Vorher);
      EXPECT_EQ(o.Namen(), "f") << "no temporary file left";
    }
    text::ListeFreigeben(d.Text);
  }
}

// The lines of the file as it opens.
std::vector<std::string> Zeilen(const std::string& pfad) {
  Datei d;
  std::string fehler;
  EXPECT_TRUE(fileedit::DateiLaden(pfad.c_str(), d, fehler)) << fehler;
  std::vector<std::string> aus = testhilfe::ListenText(d.Text);
  text::ListeFreigeben(d.Text);
  return aus;
}

// The edit in the program itself: keys, F10, Esc (and N for a read-only
// file, whose changes cannot be saved).
TEST(Rundreise, BearbeitetUndGespeichert) {
  for (const Reise& r : Reisen) {
    SCOPED_TRACE(r.Name);
    Ordner o;
    o.Schreiben("f", r.Vorher);
    const bool nurLesen = !r.NurLesen.empty();
    Vorbereiten(r.Tasten + "<F10><Esc>" + (nurLesen ? "n" : ""));
    Datei d;
    std::string fehler;
    ASSERT_TRUE(fileedit::DateiLaden(o.Pfad("f").c_str(), d, fehler)) << fehler;
    fileedit::Bearbeiten(o.Pfad("f"), d);
    EXPECT_TRUE(testhilfe::SkriptZuEnde());
    EXPECT_EQ(o.Lesen("f"), r.Nachher);
    EXPECT_EQ(o.Namen(), "f");
    if (nurLesen) {
      EXPECT_GE(testhilfe::Klingelzahl(), 1) << "F10 rings the bell";
    } else {
      EXPECT_EQ(Zeilen(o.Pfad("f")), testhilfe::ListenText(d.Text))
          << "the saved text reopens as it was";
    }
    text::ListeFreigeben(d.Text);
  }
}

TEST(Rundreise, NeueDateiEntstehtBeimErstenSpeichernMitLfUndUtf8) {
  Ordner o;
  Vorbereiten("\x84<Enter>b<F10><Esc>");
  Datei d;
  std::string fehler;
  ASSERT_TRUE(fileedit::DateiLaden(o.Pfad("neu").c_str(), d, fehler));
  EXPECT_TRUE(d.Neu);
  EXPECT_EQ(d.NurLesen, "");
  EXPECT_EQ(o.Namen(), "");
  fileedit::Bearbeiten(o.Pfad("neu"), d);
  EXPECT_EQ(o.Lesen("neu"), "\xC3\xA4\nb\n");
  text::ListeFreigeben(d.Text);
}

TEST(Laden, UnlesbareDateienWerdenAbgewiesen) {
  Ordner o;
  ASSERT_EQ(mkdir(o.Pfad("ordner").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(o.Pfad("fifo").c_str(), 0644), 0);
  o.Schreiben("geheim", "geheim\n");
  ASSERT_EQ(chmod(o.Pfad("geheim").c_str(), 0600), 0);
  struct Fall {
    std::string Pfad;
    std::string Fehler;
  };
  const Fall faelle[] = {
      {o.Pfad("ordner"), "ist ein Ordner"},
      {o.Pfad("fifo"), "ist keine gewöhnliche Datei"},
      {"/dev/null", "ist keine gewöhnliche Datei"},
      {o.Pfad("datei/darunter"), "lässt sich nicht öffnen: ein Teil des Pfades ist kein Ordner"},
      // A regular file of size 0 whose first read fails.
      {"/proc/self/mem", "lässt sich nicht lesen: Ein-/Ausgabefehler"},
      // Names under which no save could ever create a file.
      {"", "ist kein Dateiname"},
      {o.Pfad("fehlt/"), "endet mit \"/\""},
      {o.Pfad("ordner/fehlt/"), "endet mit \"/\""},
      {o.Pfad("fehlt/neu"), "lässt sich nicht anlegen: den Ordner gibt es nicht"},
      {o.Pfad("fehlt/auch/neu"), "lässt sich nicht anlegen: den Ordner gibt es nicht"},
  };
  o.Schreiben("datei", "x");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Pfad);
    Vorbereiten();
    Datei d;
    std::string fehler;
    EXPECT_FALSE(fileedit::DateiLaden(f.Pfad.c_str(), d, fehler));
    EXPECT_EQ(fehler.substr(0, f.Fehler.size()), f.Fehler) << fehler;
    EXPECT_EQ(d.Text, nullptr);
  }
  // No permission: only as a user without rights, since root may read it.
  const std::string geheim = o.Pfad("geheim");
  ASSERT_EQ(chmod(o.Pfad("").c_str(), 0755), 0);
  EXPECT_EQ(testhilfe::AlsNiemand([&] {
              Datei d;
              std::string fehler;
              return !fileedit::DateiLaden(geheim.c_str(), d, fehler) &&
                             fehler == "lässt sich nicht öffnen: keine Berechtigung"
                         ? 0
                         : 1;
            }),
            0);
}

// Short of memory the text is cut: it must not be saved over the file.
TEST(Laden, ZuWenigSpeicherOeffnetNurZumLesen) {
  std::string cp437, utf8, ascii;
  for (int i = 0; i < 2000; ++i) {
    cp437 += "Zeile mit \x84 und mehr Text, damit sie etwas kostet\r\n";
    utf8 += "Zeile mit \xC3\xA4 und mehr Text, damit sie etwas kostet\n";
    ascii += "Zeile mit ae und mehr Text, damit sie etwas kostet\n";
  }
  for (const std::string* bytes : {&cp437, &utf8, &ascii}) {
    Ordner o;
    o.Schreiben("f", *bytes);
    Vorbereiten();
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 40000);
    Datei d;
    std::string fehler;
    ASSERT_TRUE(fileedit::DateiLaden(o.Pfad("f").c_str(), d, fehler));
    EXPECT_EQ(d.NurLesen.rfind("nicht ganz gelesen", 0), 0u) << d.NurLesen;
    text::ListeFreigeben(d.Text);
    platform::SpeicherBudgetSetzen(std::size_t{1} << 30);
  }
}

// Memory runs short at the line behind the first: a line that a line end
// closes, a CR at the very end too, is where the text was cut, and that is
// what the reason says, before what the examination found (the NUL).
TEST(Laden, DerSchnittAmZeilenendeIstDerGrund) {
  using namespace std::string_literals;
  for (const std::string& bytes : {"\xC3\xA4\0\nb\r"s, "\xC3\xA4\0\nb\n"s}) {
    Ordner o;
    o.Schreiben("f", bytes);
    Vorbereiten();
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 5000);
    Datei d;
    std::string fehler;
    ASSERT_TRUE(fileedit::DateiLaden(o.Pfad("f").c_str(), d, fehler));
    EXPECT_EQ(d.NurLesen.rfind("nicht ganz gelesen", 0), 0u) << testing::PrintToString(bytes);
    ASSERT_NE(d.Text, nullptr);
    EXPECT_EQ(std::string(d.Text->Text), "\x84 ");
    EXPECT_EQ(d.Text->Naechste, nullptr);
    text::ListeFreigeben(d.Text);
    platform::SpeicherBudgetSetzen(std::size_t{1} << 30);
  }
}

}  // namespace
