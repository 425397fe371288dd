// Saving under another name (Alt-F10, Ctrl-Q S): the field starts empty,
// an existing file is overwritten only after J, a text that would not give
// back the bytes it came from says so first; from then on the new file is
// the one being edited: its name in the frame, F10 saves there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileedit_lauf.h"
#include "hilfe/ordner.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Oben;
using fileedit_lauf::Zeigt;
using testhilfe::Ordner;

class Unter : public ::testing::Test {
 protected:
  void SetUp() override { o_.Schreiben("f.txt", "abc\n"); }
  std::string F() const { return o_.Pfad("f.txt"); }
  std::string Ziel() const { return o_.Pfad("ziel.txt"); }
  Ordner o_;
};

TEST_F(Unter, NeueDateiWirdDieBearbeitete) {
  const Lauf l = Ausfuehren(F(), "x<Alt-F10><?>" + Ziel() + "<Enter><?>y<F10><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 3u);
  EXPECT_TRUE(Zeigt(l.Halte[0], "Speichern unter: "));
  EXPECT_TRUE(Zeigt(l.Halte[0], "Bisher: " + F()));
  EXPECT_FALSE(Zeigt(l.Halte[0], "Speichern unter: /")) << "the field starts empty";
  EXPECT_EQ(l.Halte[1].StatusZeile().rfind("gespeichert ", 0), 0u);
  EXPECT_EQ(Oben(l.Halte[1]).find("\xC9 " + Ziel() + " \xCD"), 0u) << Oben(l.Halte[1]);
  EXPECT_EQ(l.Halte[2].StatusZeile().rfind("gespeichert ", 0), 0u) << "no question at F10";
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("ziel.txt"), "xyabc\n");
  EXPECT_EQ(o_.Lesen("f.txt"), "abc\n");
}

TEST_F(Unter, VorhandeneDateiNurNachJa) {
  o_.Schreiben("ziel.txt", "alt\n");
  const std::string frage = "\"" + Ziel() + "\" existiert. Überschreiben? (J)a (N)ein";
  const Lauf l = Ausfuehren(
      F(), "x<Alt-F10>" + Ziel() + "<Enter><?>n<?><Ctrl-Q>s" + Ziel() + "<Enter><?>j<?><Esc>");
  ASSERT_EQ(l.Halte.size(), 4u);
  EXPECT_TRUE(Zeigt(l.Halte[0], frage));
  EXPECT_EQ(Oben(l.Halte[1]).find("\xC9 " + F() + " * "), 0u) << "N: still f.txt, unsaved";
  EXPECT_TRUE(Zeigt(l.Halte[2], frage)) << "Ctrl-Q S as Alt-F10";
  EXPECT_EQ(l.Halte[3].StatusZeile().rfind("gespeichert ", 0), 0u);
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("ziel.txt"), "xabc\n");
  EXPECT_EQ(o_.Lesen("f.txt"), "abc\n");
}

TEST_F(Unter, EscOderLeerSchreibtNichts) {
  const Lauf l = Ausfuehren(F(), "x<Alt-F10>zz<Esc><Alt-F10><Enter><?><Esc>n");
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_EQ(Oben(l.Halte[0]).find("\xC9 " + F() + " * "), 0u);
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Namen(), "f.txt");
}

// € has no code page 437 character: the file opens read-only, and a new
// file gets ■ in its place.
TEST_F(Unter, AusNurLesenMitHinweisAufDenUnterschied) {
  o_.Schreiben("f.txt", "\xE2\x82\xAC\n");
  const Lauf l = Ausfuehren(
      F(), "x<?><Alt-F10>" + Ziel() + "<Enter><?>n<?><Alt-F10>" + Ziel() + "<Enter>j<?><Esc>");
  ASSERT_EQ(l.Halte.size(), 4u);
  EXPECT_EQ(l.Halte[0].StatusZeile().rfind("Nur lesen (F1 sagt, warum). Speichern unter: Alt-F10, "
                                           "Strg-Q S",
                                           0),
            0u)
      << "the first change tells the way out";
  EXPECT_TRUE(Zeigt(l.Halte[1], "Die neue Datei wird nicht gleich der alten: Zeile 1 hat ein"));
  EXPECT_TRUE(Zeigt(l.Halte[1], "Speichern? (J)a (N)ein"));
  EXPECT_NE(Oben(l.Halte[2]).find(F() + " * (nur lesen)"), std::string::npos) << "N: as before";
  EXPECT_EQ(l.Halte[3].StatusZeile().rfind("gespeichert ", 0), 0u);
  EXPECT_EQ(Oben(l.Halte[3]).find("\xC9 " + Ziel() + " \xCD"), 0u) << "no longer read-only";
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("ziel.txt"), "x\xE2\x96\xA0\n");
  EXPECT_EQ(o_.Lesen("f.txt"), "\xE2\x82\xAC\n");
}

}  // namespace
