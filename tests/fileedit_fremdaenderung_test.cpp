// Another program's work on the file between loading and saving: appended
// to, replaced by a rename, removed, saved by a second kavor-edit, or a
// symbolic link put in its place. F10 and J of Esc's question then ask
// before they write; J writes, N writes nothing and keeps the text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fileedit/format.h"
#include "fileedit/sichern.h"
#include "fileedit_lauf.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/ordner.h"
#include "text/zeile.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Oben;
using fileedit_lauf::Zeigt;
using testhilfe::Ordner;

constexpr char Frage[] = "Die Datei wurde inzwischen geändert. Überschreiben? (J)a (N)ein";
constexpr char Anders[] = "geheim\n";  // another file, the target of a link swapped in

void Anhaengen(const Ordner& o) {
  const int fd = open(o.Pfad("f.txt").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "fremd\n", 6), 6);
  close(fd);
}

void Umbenennen(const Ordner& o) {
  o.Schreiben("neu.tmp", "neu\n");
  ASSERT_EQ(std::rename(o.Pfad("neu.tmp").c_str(), o.Pfad("f.txt").c_str()), 0);
}

void Loeschen(const Ordner& o) {
  ASSERT_EQ(unlink(o.Pfad("f.txt").c_str()), 0);
}

// What a second kavor-edit on the same file does when it saves.
void ZweiteInstanz(const Ordner& o) {
  fileedit::Dateistand stand;
  std::string grund;
  ASSERT_TRUE(fileedit::StandErmitteln(o.Pfad("f.txt"), stand, grund)) << grund;
  text::TextZeile* text = testhilfe::ListeBauen({"zweite"});
  EXPECT_EQ(fileedit::Sichern(stand, text, fileedit::NeuesFormat(), grund),
            fileedit::Sicherung::Gespeichert)
      << grund;
  text::ListeFreigeben(text);
}

void VerweisEinsetzen(const Ordner& o) {
  ASSERT_EQ(unlink(o.Pfad("f.txt").c_str()), 0);
  ASSERT_EQ(symlink("anders", o.Pfad("f.txt").c_str()), 0);
}

struct Fall {
  const char* Name;
  void (*Aendern)(const Ordner&);
  // The bytes of f.txt (followed when a link) and of the other file after
  // J, then after N.
  std::string NachJa, AndersNachJa, NachNein, AndersNachNein;
};

const std::vector<Fall> Faelle = {
    {"angehaengt", Anhaengen, "xabc\n", Anders, "abc\nfremd\n", Anders},
    {"umbenannt", Umbenennen, "xabc\n", Anders, "neu\n", Anders},
    {"geloescht", Loeschen, "xabc\n", Anders, "", Anders},
    {"zweite Instanz", ZweiteInstanz, "xabc\n", Anders, "zweite\n", Anders},
    {"Verweis", VerweisEinsetzen, "xabc\n", "xabc\n", Anders, Anders},
};

TEST(Fremdaenderung, F10FragtJaSchreibtNeinBehaeltDenText) {
  for (const Fall& fall : Faelle) {
    for (const bool ja : {true, false}) {
      SCOPED_TRACE(std::string(fall.Name) + (ja ? ", J" : ", N"));
      Ordner o;
      o.Schreiben("f.txt", "abc\n");
      o.Schreiben("anders", Anders);
      const Lauf l = Ausfuehren(o.Pfad("f.txt"), ja ? "x<F10><?>j<?><Esc>" : "x<F10><?>n<?><Esc>n",
                                [&] { fall.Aendern(o); });
      ASSERT_EQ(l.Halte.size(), 2u);
      EXPECT_TRUE(Zeigt(l.Halte[0], Frage));
      EXPECT_FALSE(Zeigt(l.Halte[1], Frage));
      if (ja) {
        EXPECT_EQ(l.Halte[1].StatusZeile().rfind("gespeichert ", 0), 0u);
      } else {
        EXPECT_NE(Oben(l.Halte[1]).find(" * "), std::string::npos) << "still unsaved";
      }
      EXPECT_EQ(l.Halte[1].Zeilen, std::vector<std::string>{"xabc"});
      EXPECT_TRUE(l.ZuEnde);
      EXPECT_EQ(o.Lesen("f.txt"), ja ? fall.NachJa : fall.NachNein);
      EXPECT_EQ(o.Lesen("anders"), ja ? fall.AndersNachJa : fall.AndersNachNein);
    }
  }
}

TEST(Fremdaenderung, EscJaFragtEbenso) {
  Ordner o;
  o.Schreiben("f.txt", "abc\n");
  const Lauf l = Ausfuehren(o.Pfad("f.txt"), "x<Esc>j<?>n<?>n", [&] { Anhaengen(o); });
  ASSERT_EQ(l.Halte.size(), 2u);
  EXPECT_TRUE(Zeigt(l.Halte[0], Frage));
  EXPECT_TRUE(Zeigt(l.Halte[1], "Änderungen speichern? (J)a (N)ein (Esc) zurück"))
      << "not saved: the question comes back";
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o.Lesen("f.txt"), "abc\nfremd\n");
}

// The program's own saves change the file too: no question for them.
TEST(Fremdaenderung, EigenesSpeichernFragtNicht) {
  Ordner o;
  o.Schreiben("f.txt", "abc\n");
  const Lauf l = Ausfuehren(o.Pfad("f.txt"), "x<F10>y<F10><?><Esc>", [] {});
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_EQ(l.Halte[0].StatusZeile().rfind("gespeichert ", 0), 0u);
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o.Lesen("f.txt"), "xyabc\n");
}

// A file that did not exist at the start and was made by another since.
TEST(Fremdaenderung, NeueDateiInzwischenAngelegt) {
  Ordner o;
  const Lauf l =
      Ausfuehren(o.Pfad("neu.txt"), "x<F10><?>n<Esc>n", [&] { o.Schreiben("neu.txt", "fremd\n"); });
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_TRUE(Zeigt(l.Halte[0], Frage));
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o.Lesen("neu.txt"), "fremd\n");
}

}  // namespace
