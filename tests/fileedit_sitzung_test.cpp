// kavor-edit's session on the headless screen: the name and the mark of
// unsaved changes in the frame, F10 with its confirmation, F1's help over
// the text, Esc's question, and failed saves that never lose the text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fileedit_lauf.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"
#include "platform/fenster.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Oben;
using fileedit_lauf::Zeigt;
using testhilfe::Schnappschuss;

constexpr char Frage[] = "Änderungen speichern? (J)a (N)ein (Esc) zurück";

// Each test has a folder of its own holding just f.txt, so a check of Namen() shows a file that a
// run added. Tests that need other text write f.txt again before they start the editor.
class Sitzung : public ::testing::Test {
 protected:
  void SetUp() override { o_.Schreiben("f.txt", "abc\n"); }
  std::string Pfad() const { return o_.Pfad("f.txt"); }
  testhilfe::Ordner o_;
};

TEST_F(Sitzung, NameUndMarkeImRahmenGespeichertBisZurNaechstenTaste) {
  // Each <?> takes one snapshot into Halte, in order: as opened, after x, after F10, after Right.
  const Lauf l = Ausfuehren(Pfad(), "<?>x<?><F10><?><Right><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 4u);
  const std::string name = " " + Pfad() + " ";
  // The corner, the name between blanks and the frame line are looked for as one string, so no
  // mark can stand after the name.
  EXPECT_EQ(Oben(l.Halte[0]).find("\xC9" + name + "\xCD"), 0u) << Oben(l.Halte[0]);
  EXPECT_NE(Oben(l.Halte[0]).find("Insert\xBB"), std::string::npos);
  EXPECT_EQ(l.Halte[0].StatusZeile().rfind("Zeile/Spalte/Eingabegrenze:1/1/78", 0), 0u);
  EXPECT_EQ(Oben(l.Halte[1]).find("\xC9 " + Pfad() + " * \xCD"), 0u) << Oben(l.Halte[1]);
  // The message has 11 characters, so 67 blanks must follow: nothing of the position display may
  // remain in the row.
  EXPECT_EQ(l.Halte[2].StatusZeile(), "gespeichert" + std::string(78 - 11, ' '));
  EXPECT_EQ(Oben(l.Halte[2]).find("\xC9" + name + "\xCD"), 0u) << "mark gone after saving";
  // Typing x moved the cursor from column 1 to 2 and Right to 3; that key also brought the
  // position back.
  EXPECT_EQ(l.Halte[3].StatusZeile().rfind("Zeile/Spalte/Eingabegrenze:1/3/78", 0), 0u);
  EXPECT_TRUE(l.ZuEnde) << "Esc ends at once when everything is saved";
  EXPECT_EQ(o_.Lesen("f.txt"), "xabc\n");
}

TEST_F(Sitzung, NeueDateiErstBeimSpeichern) {
  const Lauf l = Ausfuehren(o_.Pfad("neu.txt"), "<?><Right><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 2u);
  EXPECT_EQ(l.Halte[0].StatusZeile().rfind("neue Datei ", 0), 0u) << l.Halte[0].StatusZeile();
  EXPECT_EQ(l.Halte[1].StatusZeile().rfind("Zeile/Spalte", 0), 0u);
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Namen(), "f.txt") << "nothing written without F10";
}

TEST_F(Sitzung, EscOhneAenderungEndetSofort) {
  const Lauf l = Ausfuehren(Pfad(), "<Right><Left><Esc>");
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(l.Wartepunkte, 3) << "no question asked";
}

TEST_F(Sitzung, EscFragtZurueckUndNein) {
  // The first Esc asks and the second withdraws the question; y is then typed behind the x, and
  // the third Esc asks again for the N.
  const Lauf l = Ausfuehren(Pfad(), "x<Esc><?><Esc><?>y<Esc><?>n");
  ASSERT_EQ(l.Halte.size(), 3u);
  EXPECT_TRUE(Zeigt(l.Halte[0], Frage));
  EXPECT_FALSE(Zeigt(l.Halte[1], Frage)) << "Esc goes back to editing";
  EXPECT_EQ(l.Halte[1].Zeilen, std::vector<std::string>{"xabc"});
  EXPECT_TRUE(Zeigt(l.Halte[2], Frage));
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(l.Text, std::vector<std::string>{"xyabc"});
  EXPECT_EQ(o_.Lesen("f.txt"), "abc\n") << "N ends without saving";
}

TEST_F(Sitzung, EscJaSpeichertUndEndet) {
  const Lauf l = Ausfuehren(Pfad(), "x<Esc>j");
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("f.txt"), "xabc\n");
}

// The folder is gone once the file is loaded: every save, once J says to
// write over the vanished file, fails, and the text stays in the editor with
// its mark until N says to leave it.
TEST_F(Sitzung, ScheiternderSpeicherLaesstDenTextImEditor) {
  ASSERT_EQ(mkdir(o_.Pfad("sub").c_str(), 0755), 0);
  o_.Schreiben("sub/f.txt", "abc\n");
  const std::string pfad = o_.Pfad("sub/f.txt");
  // The last argument names the folder that goes once the file is loaded. F10 needs one J, for the
  // vanished file; after Esc it takes two, the first for Esc's question and the second for the
  // vanished file. Enter closes the message each time.
  const Lauf l = Ausfuehren(pfad, "x<F10>j<?><Enter><?><Esc>jj<?><Enter><?>n", o_.Pfad("sub"));
  ASSERT_EQ(l.Halte.size(), 4u);
  for (const int i : {0, 2}) {
    EXPECT_TRUE(Zeigt(l.Halte[i], "Nicht gespeichert")) << i;
    EXPECT_TRUE(Zeigt(l.Halte[i], "lässt sich keine Datei anlegen:")) << i;
    EXPECT_TRUE(Zeigt(l.Halte[i], "Der Text bleibt im Editor.")) << i;
  }
  EXPECT_FALSE(Zeigt(l.Halte[1], "Nicht gespeichert")) << "a key closes the message";
  EXPECT_EQ(Oben(l.Halte[1]).find("\xC9 " + pfad + " * "), 0u) << "still unsaved";
  EXPECT_EQ(l.Halte[1].Zeilen, std::vector<std::string>{"xabc"});
  EXPECT_TRUE(Zeigt(l.Halte[3], Frage)) << "the question comes back";
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Namen(), "f.txt");
}

// +ZEILE,SPALTE: a line past the end is the last one, a column past the
// input limit is the limit.
TEST_F(Sitzung, StartpositionAufDerZeileUndSpalte) {
  o_.Schreiben("f.txt", "a\nbb\nccc\ndddd\neeeee\n");
  struct Fall {
    std::uint32_t Zeile;
    std::uint16_t Spalte;
    std::string Status;
  };
  const Fall faelle[] = {
      {3, 2, "3/2/78"},          {5, 1, "5/1/78"},    {6, 4, "5/4/78"},
      {UINT32_MAX, 1, "5/1/78"}, {2, 200, "2/78/78"}, {1, UINT16_MAX, "1/78/78"},
  };
  for (const Fall& f : faelle) {
    const Lauf l = Ausfuehren(Pfad(), "<?><Esc>", "", f.Zeile, f.Spalte);
    ASSERT_EQ(l.Halte.size(), 1u);
    // The blank after the numbers keeps a longer last number from passing as 78.
    EXPECT_EQ(l.Halte[0].StatusZeile().rfind("Zeile/Spalte/Eingabegrenze:" + f.Status + " ", 0), 0u)
        << l.Halte[0].StatusZeile();
  }
}

TEST_F(Sitzung, HilfeErklaertDieWarnungUndGibtDasBildZurueck) {
  o_.Schreiben("f.txt", std::string(78, 'a') + "\n");
  // The line is full up to the limit, so x at its end brings the first warning, and F2 after Home
  // the second. A blank or q closes the help; Right then clears the warning before F1 is pressed
  // for the last time.
  const Lauf l = Ausfuehren(Pfad(), "<End>x<?><F1><?> <?><Home><F2><F1><?>q<Right><F1><?>q<Esc>");
  ASSERT_EQ(l.Halte.size(), 5u);
  const Schnappschuss& vorher = l.Halte[0];
  EXPECT_EQ(vorher.StatusZeile().substr(71), "F1=HELP");
  EXPECT_TRUE(Zeigt(l.Halte[1], "Hilfe"));
  EXPECT_TRUE(Zeigt(l.Halte[1], "F10          Speichern"));
  EXPECT_TRUE(Zeigt(l.Halte[1], "Warnung: Die Eingabegrenze ist erreicht"));
  for (int y = 0; y < platform::StandardHoehe; ++y) {
    EXPECT_EQ(l.Halte[2].Bildzeile(y), vorher.Bildzeile(y)) << "row " << y;
  }
  EXPECT_TRUE(Zeigt(l.Halte[3], "Warnung: Die Eingabegrenze lässt sich nur in Spalte 2"));
  EXPECT_FALSE(Zeigt(l.Halte[4], "Warnung")) << "no warning pending";
  EXPECT_TRUE(Zeigt(l.Halte[4], "diese Hilfe"));
  // Esc ends without an N, so neither the x nor the keys that closed the help got into the text.
  EXPECT_TRUE(l.ZuEnde);
}

// A code page 437 file ("\x81" is ü) whose bytes would open as UTF-8
// once "Γé¼" is typed in place of the ü: saving asks first, once.
TEST_F(Sitzung, Cp437AlsUtf8LesbarFragtVorDemSpeichern) {
  const std::string frage = "Würde als UTF-8 gelesen: speichern als (U)TF-8 (C)P437 (Esc) zurück";
  struct Fall {
    const char* Tasten;  // after the question
    std::string Status;
    std::string Datei;
  };
  // In code page 437 the three characters are the bytes E2 82 AC, which read as UTF-8 are one €. U
  // writes each character in UTF-8, six bytes in all; C writes the three bytes as they are; Esc
  // writes nothing and the ü stays in the file.
  const Fall faelle[] = {
      {"u<?><F10><?><Esc>", "gespeichert", "\xCE\x93\xC3\xA9\xC2\xBC\n"},
      {"c<?><F10><?><Esc>", "gespeichert", "\xE2\x82\xAC\n"},
      {"<Esc><?><Esc>n", "nicht gespeichert", "\x81\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Tasten);
    o_.Schreiben("f.txt", "\x81\n");
    const Lauf l = Ausfuehren(Pfad(), std::string("<Del>\xE2\x82\xAC<F10><?>") + f.Tasten);
    ASSERT_GE(l.Halte.size(), 2u);
    EXPECT_TRUE(Zeigt(l.Halte[0], frage));
    EXPECT_EQ(l.Halte[1].StatusZeile().rfind(f.Status + " ", 0), 0u) << l.Halte[1].StatusZeile();
    if (l.Halte.size() > 2) {
      EXPECT_EQ(l.Halte[2].StatusZeile().rfind("gespeichert ", 0), 0u) << "asked only once";
    }
    EXPECT_TRUE(l.ZuEnde);
    EXPECT_EQ(o_.Lesen("f.txt"), f.Datei);
  }
  // Esc's J asks as F10 does.
  o_.Schreiben("f.txt", "\x81\n");
  // J answers Esc's question and u the one about the encoding; the session then ends without a
  // further key.
  const Lauf l = Ausfuehren(Pfad(), "<Del>\xE2\x82\xAC<Esc>j<?>u");
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_TRUE(Zeigt(l.Halte[0], frage));
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("f.txt"), "\xCE\x93\xC3\xA9\xC2\xBC\n");
}

TEST_F(Sitzung, NurLesenKlingeltBeiF10UndSchreibtNichts) {
  o_.Schreiben("f.txt", "\xE2\x82\xAC\n");
  // The x is taken although the file is read-only, which is why Esc asks at the end and needs the
  // N.
  const Lauf l = Ausfuehren(Pfad(), "<?>x<F10><?><F1><?> <Esc><?>n");
  ASSERT_EQ(l.Halte.size(), 4u);
  const std::string grund = "Zeile 1 hat ein Zeichen außerhalb von Codepage 437";
  EXPECT_TRUE(Zeigt(l.Halte[0], "Nur lesen: " + grund));
  EXPECT_NE(Oben(l.Halte[0]).find(" (nur lesen) "), std::string::npos);
  EXPECT_TRUE(Zeigt(l.Halte[1], "Nur lesen: " + grund));
  EXPECT_EQ(l.Halte[1].Klingeln, 1);
  EXPECT_TRUE(Zeigt(l.Halte[2], "Nur lesen: " + grund)) << "the help says why";
  EXPECT_TRUE(Zeigt(l.Halte[3], Frage));
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("f.txt"), "\xE2\x82\xAC\n");
}

}  // namespace
