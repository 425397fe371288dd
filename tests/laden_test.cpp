#include "text/laden.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hilfe/liste_pruefen.h"
#include "platform/datei.h"
#include "platform/fenster.h"
#include "platform/speicher.h"
#include "zustand/zustand.h"

namespace text {
namespace {

using testhilfe::ListeGueltig;
using testhilfe::ListenText;
using testhilfe::SpeicherStimmt;
using Zeilen = std::vector<std::string>;

constexpr char Platzmangel[] = "Wg. Platzmangel Datei nicht ganz gelesen";

// n characters that differ from their neighbours, so that a lost or a
// doubled character shows.
std::string Folge(std::size_t n, std::size_t ab = 0) {
  std::string s;
  for (std::size_t i = ab; i < ab + n; ++i) {
    s += static_cast<char>('a' + i % 26);
  }
  return s;
}

// A directory of its own for the files of each test.
class LadenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor::ZustandVorbelegen();
    platform::FensterdienstStarten();
    platform::FehlerAbbruch = true;
    std::string muster = ::testing::TempDir() + "kavor_laden_XXXXXX";
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    verzeichnis_ = muster;
    budget_ = platform::SpeicherBudget();
    basis_ = platform::SpeicherBelegt();
  }
  void TearDown() override {
    ListeFreigeben(text_);
    platform::SpeicherBudgetSetzen(budget_);
    platform::FehlerAbbruch = true;
    EXPECT_EQ(platform::SpeicherBelegt(), basis_);
    std::string befehl = "rm -rf '" + verzeichnis_ + "'";
    chmod(verzeichnis_.c_str(), 0700);
    EXPECT_EQ(std::system(befehl.c_str()), 0);
  }

  std::string Datei(const std::string& inhalt, const char* name = "text.doc") const {
    const std::string pfad = verzeichnis_ + "/" + name;
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad;
  }
  // Loads the bytes; the lines must be sound and cost exactly their blocks.
  Zeilen Laden(const std::string& inhalt) {
    TextLaden(Datei(inhalt).c_str(), text_);
    EXPECT_TRUE(ListeGueltig(text_));
    EXPECT_TRUE(SpeicherStimmt(basis_, {text_}));
    return ListenText(text_);
  }

  std::string verzeichnis_;
  TextZeile* text_ = nullptr;
  std::size_t budget_ = 0;
  std::size_t basis_ = 0;
};

struct LadeFall {
  const char* Name;
  std::string Inhalt;
  Zeilen Text;
};

TEST_F(LadenTest, VonBytesZuZeilen) {
  using namespace std::string_literals;
  const LadeFall faelle[] = {
      {"CR LF", "eins\r\nzwei\r\ndrei\r\n", {"eins", "zwei", "drei"}},
      {"ohne letztes Zeilenende", "eins\r\nzwei\r\ndrei", {"eins", "zwei", "drei"}},
      {"zwei CR LF am Schluss", "eins\r\nzwei\r\n\r\n", {"eins", "zwei", ""}},
      {"CR allein", "eins\rzwei\r", {"eins", "zwei"}},
      {"LF allein", "eins\nzwei\n", {"eins", "zwei"}},
      {"LF allein ohne letztes", "eins\nzwei", {"eins", "zwei"}},
      {"LF allein, leere Zeile", "eins\n\nzwei\n", {"eins", "", "zwei"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR", "a\n\rb", {"a", "", "b"}},
      {"CR LF LF", "a\r\n\nb", {"a", "", "b"}},
      {"leere Datei", "", {""}},
      {"nur CR LF", "\r\n", {""}},
      {"nur LF", "\n", {""}},
      {"nur CR", "\r", {""}},
      {"26 am Anfang",
       "\x1A"
       "eins\r\n",
       {""}},
      {"26 am Anfang einer Zeile",
       "eins\r\n\x1A"
       "zwei\r\n",
       {"eins"}},
      {"26 in einer Zeile",
       "ab\x1A"
       "cd\r\nef",
       {"ab", "cd", "ef"}},
      {"26 in einer Zeile vor CR LF", "ab\x1A\r\ncd", {"ab", "", "cd"}},
      {"26 am Ende", "ab\r\ncd\x1A", {"ab", "cd"}},
      {"NUL wird Blank", "ab\0cd\r\n\0\r\n"s, {"ab cd", " "}},
      {"Bytes bleiben wie sie sind",
       "\t\x01\x7F\x80\x84\x94\x81\xE1\xC9\xFF\r\n",
       {"\t\x01\x7F\x80\x84\x94\x81\xE1\xC9\xFF"}},
  };
  for (const LadeFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    EXPECT_EQ(Laden(f.Inhalt), f.Text);
    ListeFreigeben(text_);
  }
}

struct LangFall {
  std::size_t Laenge;
  std::string Ende;  // behind the long line
  std::vector<std::size_t> Stuecke;
};

TEST_F(LadenTest, LangeZeilenVerlierenKeinZeichen) {
  const LangFall faelle[] = {
      {1000, "", {1000}},
      {1000, "\r\n", {1000}},
      {1000, "\r", {1000}},
      {1000, "\n", {1000}},
      {1000, "\x1A", {1000}},
      {1001, "\r\n", {1000, 1}},
      {1002, "\r\n", {1000, 2}},
      {1002, "", {1000, 2}},
      {2000, "\r\n", {1000, 1000}},
      {2500, "\r\n", {1000, 1000, 500}},
      {6000, "\n", {1000, 1000, 1000, 1000, 1000, 1000}},
  };
  for (const LangFall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Laenge) + " Zeichen, Ende " + std::to_string(f.Ende.size()));
    const std::string lang = Folge(f.Laenge);
    Zeilen erwartet;
    std::size_t ab = 0;
    for (const std::size_t n : f.Stuecke) {
      erwartet.push_back(lang.substr(ab, n));
      ab += n;
    }
    erwartet.push_back("danach");
    EXPECT_EQ(Laden(lang + f.Ende + (f.Ende.empty() ? "" : "danach")),
              f.Ende.empty() ? Zeilen(erwartet.begin(), erwartet.end() - 1) : erwartet);
    ListeFreigeben(text_);
  }
}

TEST_F(LadenTest, ZeilenUeberDieGrenzenDesLesepuffers) {
  // Lines of every length from 0 to 120, with all three line ends, over
  // many fillings of the read buffer; and a CR LF split between two.
  std::string inhalt;
  Zeilen erwartet;
  const char* enden[] = {"\r\n", "\r", "\n"};
  for (std::size_t i = 0; i < 3000; ++i) {
    erwartet.push_back(Folge(i % 121, i));
    // An LF behind a CR belongs to it, so an empty line there ends with CR LF.
    inhalt += erwartet.back() + (erwartet.back().empty() ? "\r\n" : enden[i % 3]);
  }
  EXPECT_EQ(Laden(inhalt), erwartet);
  ListeFreigeben(text_);

  // The first filling of the 5127-byte buffer ends with a CR whose LF
  // opens the second: still one line end.
  inhalt.clear();
  erwartet.clear();
  for (std::size_t i = 0; i < 5; ++i) {
    erwartet.push_back(Folge(1000, i));
    inhalt += erwartet.back() + "\r\n";
  }
  erwartet.push_back(Folge(5126 - inhalt.size()));
  inhalt += erwartet.back() + "\r\nzwei";
  erwartet.push_back("zwei");
  ASSERT_EQ(inhalt[5126], '\r');
  EXPECT_EQ(Laden(inhalt), erwartet);
}

TEST_F(LadenTest, FehlendeDateiLaesstDieVariableStehen) {
  for (const bool abbruch : {true, false}) {
    SCOPED_TRACE(abbruch);
    platform::FehlerAbbruch = abbruch;
    TextZeile* text = nullptr;
    TextLaden((verzeichnis_ + "/fehlt.doc").c_str(), text);
    EXPECT_EQ(text, nullptr);
    TextZeile alt{};
    TextZeile* vorher = &alt;
    text = vorher;
    TextLaden((verzeichnis_ + "/fehlt.doc").c_str(), text);
    EXPECT_EQ(text, vorher);
    EXPECT_EQ(platform::FehlerAbbruch, abbruch);
    EXPECT_EQ(platform::SpeicherBelegt(), basis_);
  }
}

TEST_F(LadenTest, FehlendesEdDocImArbeitsverzeichnis) {
  char alt[4096];
  ASSERT_NE(getcwd(alt, sizeof alt), nullptr);
  ASSERT_EQ(chdir(verzeichnis_.c_str()), 0);
  TextLaden("ed.doc", text_);
  EXPECT_EQ(text_, nullptr);
  Datei("eins\r\nzwei\r\n", "ed.doc");
  TextLaden("ed.doc", text_);
  EXPECT_EQ(ListenText(text_), (Zeilen{"eins", "zwei"}));
  ASSERT_EQ(chdir(alt), 0);
}

TEST_F(LadenTest, VerzeichnisGibtKeinenText) {
  for (const bool abbruch : {true, false}) {
    platform::FehlerAbbruch = abbruch;
    TextLaden(verzeichnis_.c_str(), text_);
    EXPECT_EQ(text_, nullptr);
    EXPECT_EQ(platform::FehlerAbbruch, abbruch);
  }
}

TEST_F(LadenTest, UnlesbareDateiGibtKeinenText) {
  const std::string pfad = Datei("geheim\r\n");
  ASSERT_EQ(chmod(pfad.c_str(), 0), 0);
  ASSERT_EQ(chmod(verzeichnis_.c_str(), 0755), 0);
  // The check runs in a child process that is not root, so that the
  // permission holds; the exit status tells the outcome.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) {
          std::_Exit(3);
        }
        TextZeile* text = nullptr;
        TextLaden(pfad.c_str(), text);
        std::_Exit(text == nullptr && platform::FehlerAbbruch ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LadenTest, LesefehlerEndetDenText) {
  // /proc/self/mem opens, but reading its first bytes fails.
  for (const bool abbruch : {true, false}) {
    platform::FehlerAbbruch = abbruch;
    TextLaden("/proc/self/mem", text_);
    EXPECT_EQ(ListenText(text_), Zeilen{""});
    EXPECT_EQ(platform::FehlerAbbruch, abbruch);
    ListeFreigeben(text_);
  }
}

TEST_F(LadenTest, FehlerAbbruchBleibtAufJedemWeg) {
  const std::string ganz = Datei("a\r\nb\r\n", "ganz.doc");
  const std::string gekuerzt = Datei("a\r\nb\r\nc\r\n", "gekuerzt.doc");
  for (const bool abbruch : {true, false}) {
    SCOPED_TRACE(abbruch);
    platform::FehlerAbbruch = abbruch;
    TextLaden(ganz.c_str(), text_);
    EXPECT_EQ(platform::FehlerAbbruch, abbruch);
    ListeFreigeben(text_);
    // After "a" and "b" fewer than 10000 bytes are left.
    platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + 2 * (sizeof(TextZeile) + 2) + 9999);
    TextLaden(gekuerzt.c_str(), text_);
    EXPECT_EQ(ListenText(text_).back(), Platzmangel);
    EXPECT_EQ(platform::FehlerAbbruch, abbruch);
    ListeFreigeben(text_);
    platform::SpeicherBudgetSetzen(budget_);
  }
}

struct MangelFall {
  const char* Name;
  std::size_t Gespeichert;  // lines stored before the reserve is missing
  Zeilen Text;
};

TEST_F(LadenTest, ReserveFehlt) {
  const Zeilen datei = {"eins", "zwei", "drei", "vier", "fuenf"};
  std::string inhalt;
  for (const std::string& z : datei) {
    inhalt += z + "\r\n";
  }
  const MangelFall faelle[] = {
      {"nach der ersten Zeile", 1, {"eins", Platzmangel}},
      {"mittendrin", 3, {"eins", "zwei", "drei", Platzmangel}},
      {"vor der letzten Zeile", 4, {"eins", "zwei", "drei", "vier", Platzmangel}},
      {"erst nach der letzten Zeile", 5, datei},
  };
  for (const MangelFall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Room for the lines to be stored and one byte less than the reserve.
    std::size_t budget = platform::SpeicherBelegt() + 9999;
    for (std::size_t i = 0; i < f.Gespeichert; ++i) {
      budget += sizeof(TextZeile) + datei[i].size() + 1;
    }
    platform::SpeicherBudgetSetzen(budget);
    EXPECT_EQ(Laden(inhalt), f.Text);
    platform::SpeicherBudgetSetzen(budget_);
    ListeFreigeben(text_);
  }
}

// The budget is swept over every value from the one that just holds the
// first line to past the one that holds the whole file and the reserve, so
// that every boundary is met: loading never ends the program once the first
// line is in, stores each further line while 10000 bytes stay free before
// it, and closes a text cut short with the message.
TEST_F(LadenTest, KnapperSpeicherAufJederGrenze) {
  const std::vector<Zeilen> dateien = {
      {Folge(1000), Folge(1000, 7), "", Folge(37, 3), "x"},
      {"", Folge(999, 5), "zwei", Folge(1000, 1)},
      {"a", "b"},
  };
  for (const Zeilen& datei : dateien) {
    std::string inhalt;
    std::vector<std::size_t> kosten;  // the bytes of each line
    for (const std::string& z : datei) {
      inhalt += z + "\r\n";
      kosten.push_back(sizeof(TextZeile) + z.size() + 1);
    }
    const std::string pfad = Datei(inhalt);
    std::size_t alle = 0;
    for (const std::size_t k : kosten) {
      alle += k;
    }
    SCOPED_TRACE("erste Zeile " + std::to_string(datei[0].size()) + " Zeichen");
    for (std::size_t frei = kosten[0]; frei <= alle + 10000 + 100; ++frei) {
      // The lines stored: the first, then each further one while 10000
      // bytes are free before it.
      Zeilen erwartet = {datei[0]};
      std::size_t belegt = kosten[0];
      while (erwartet.size() < datei.size() && frei - belegt >= 10000) {
        belegt += kosten[erwartet.size()];
        erwartet.push_back(datei[erwartet.size()]);
      }
      if (erwartet.size() < datei.size()) {
        erwartet.push_back(Platzmangel);
      }
      platform::SpeicherBudgetSetzen(basis_ + frei);
      TextLaden(pfad.c_str(), text_);
      ASSERT_EQ(ListenText(text_), erwartet) << frei << " Bytes frei";
      ASSERT_TRUE(ListeGueltig(text_));
      ASSERT_TRUE(SpeicherStimmt(basis_, {text_}));
      ListeFreigeben(text_);
    }
  }
}

TEST_F(LadenTest, EinzeiligeDateiBrauchtKeineReserve) {
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + sizeof(TextZeile) + 4);
  EXPECT_EQ(Laden("abc"), Zeilen{"abc"});
}

// Only a regular file gives a text. A FIFO without a writer (which open()
// would wait for), a FIFO that holds a line, devices and a socket give
// none, like a file that cannot be read, and loading never waits for them:
// the child that tries them is ended by an alarm if it waits.
TEST_F(LadenTest, NurGewoehnlicheDateienGebenEinenText) {
  const std::string leer = verzeichnis_ + "/leeres_rohr";
  const std::string voll = verzeichnis_ + "/volles_rohr";
  ASSERT_EQ(mkfifo(leer.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(voll.c_str(), 0600), 0);
  const int schreiber = open(voll.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(schreiber, 0);
  ASSERT_EQ(write(schreiber, "abc\r\n", 5), 5);
  const std::string buchse = verzeichnis_ + "/buchse";
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un adresse = {};
  adresse.sun_family = AF_UNIX;
  ASSERT_LT(buchse.size(), sizeof adresse.sun_path);
  std::strcpy(adresse.sun_path, buchse.c_str());
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
  const std::string verweis = verzeichnis_ + "/verweis.doc";
  ASSERT_EQ(symlink(Datei("eins\r\n").c_str(), verweis.c_str()), 0);

  const std::string keine[] = {leer, voll, "/dev/null", "/dev/zero", buchse};
  EXPECT_EXIT(
      {
        alarm(5);
        for (std::size_t i = 0; i < std::size(keine); ++i) {
          for (const bool abbruch : {true, false}) {
            platform::FehlerAbbruch = abbruch;
            TextZeile* text = nullptr;
            TextLaden(keine[i].c_str(), text);
            if (text != nullptr || platform::DateiOK || platform::FehlerAbbruch != abbruch) {
              std::_Exit(static_cast<int>(10 + i));
            }
          }
        }
        TextZeile* text = nullptr;
        TextLaden(verweis.c_str(), text);
        std::_Exit(ListenText(text) == Zeilen{"eins"} ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  close(s);
  close(schreiber);
}

// The file service on its own, with a small array and a small buffer.
class DateiTest : public LadenTest {
 protected:
  platform::DateiVerweis Oeffnen(const std::string& inhalt) {
    platform::DateiVerweis d = platform::DateiOeffnen(Datei(inhalt).c_str());
    EXPECT_TRUE(platform::DateiOK);
    platform::LesepufferSetzen(d, sizeof puffer_, puffer_);
    return d;
  }
  std::string Zeile(platform::DateiVerweis d, std::size_t groesse) {
    char zeichen[8];
    std::memset(zeichen, '#', sizeof zeichen);
    platform::DateiZeileLesen(d, zeichen, groesse);
    // Behind the characters: the NUL when the array is not full, else
    // nothing written.
    return std::string(zeichen, sizeof zeichen);
  }

  char puffer_[4];
};

TEST_F(DateiTest, ZeilenendeHinterVollemFeldWirdMitgenommen) {
  platform::DateiVerweis d = Oeffnen(
      "abc\r\nde\r\nfghij\nk\x1A"
      "l");
  EXPECT_EQ(Zeile(d, 3), "abc#####");
  EXPECT_FALSE(platform::DateiEnde);
  EXPECT_EQ(Zeile(d, 3), std::string("de\0#####", 8));
  EXPECT_EQ(Zeile(d, 3), "fgh#####");
  EXPECT_EQ(Zeile(d, 3), std::string("ij\0#####", 8));
  EXPECT_EQ(Zeile(d, 1), "k#######");
  EXPECT_FALSE(platform::DateiEnde);
  EXPECT_EQ(Zeile(d, 3), std::string("l\0######", 8));
  EXPECT_FALSE(platform::DateiEnde);  // a last line without a line end
  EXPECT_TRUE(platform::DateiOK);
  EXPECT_EQ(Zeile(d, 3), std::string("\0#######", 8));
  EXPECT_TRUE(platform::DateiEnde);
  EXPECT_EQ(Zeile(d, 3), std::string("\0#######", 8));
  EXPECT_TRUE(platform::DateiEnde);
  platform::DateiSchliessen(d);
  EXPECT_EQ(d, nullptr);
}

TEST_F(DateiTest, LiestInBloeckenDurchDenPufferDesAufrufers) {
  platform::DateiVerweis d = Oeffnen("abcdefg\r\n");
  EXPECT_EQ(Zeile(d, 2), "ab######");
  EXPECT_EQ(std::string(puffer_, 4), "abcd");
  EXPECT_EQ(Zeile(d, 7), std::string("cdefg\0##", 8));
  EXPECT_EQ(std::string(puffer_, 1), "\n");
  platform::DateiSchliessen(d);
}

TEST_F(DateiTest, LesefehlerOhneAbbruch) {
  platform::FehlerAbbruch = false;
  platform::DateiVerweis d = platform::DateiOeffnen("/proc/self/mem");
  ASSERT_TRUE(platform::DateiOK);
  char zeichen[8];
  platform::DateiZeileLesen(d, zeichen, 7);
  EXPECT_TRUE(platform::DateiEnde);
  EXPECT_FALSE(platform::DateiOK);
  EXPECT_EQ(zeichen[0], '\0');
  platform::DateiSchliessen(d);
}

using DateiTod = LadenTest;

TEST_F(DateiTod, MitAbbruchEndetEinFehlerDasProgramm) {
  platform::FehlerAbbruch = true;
  const std::string fehlt = verzeichnis_ + "/fehlt.doc";
  EXPECT_EXIT(platform::DateiOeffnen(fehlt.c_str()), ::testing::ExitedWithCode(1),
              "Datei \".*fehlt.doc\" l.*sst sich nicht .*ffnen: No such file");
  EXPECT_EXIT(platform::DateiOeffnen(verzeichnis_.c_str()), ::testing::ExitedWithCode(1),
              "Is a directory");
  EXPECT_EXIT(
      {
        platform::DateiVerweis d = platform::DateiOeffnen("/proc/self/mem");
        char zeichen[8];
        platform::DateiZeileLesen(d, zeichen, 7);
      },
      ::testing::ExitedWithCode(1), "Datei \"/proc/self/mem\" nicht lesbar");
}

TEST_F(DateiTod, MitAbbruchEndetEinFifoDasProgrammOhneZuWarten) {
  platform::FehlerAbbruch = true;
  const std::string fifo = verzeichnis_ + "/rohr";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        alarm(5);
        platform::DateiOeffnen(fifo.c_str());
      },
      ::testing::ExitedWithCode(1),
      "Datei \".*rohr\" l.*sst sich nicht .*ffnen: keine gew.*hnliche Datei");
}

TEST_F(DateiTod, KeinSpeicherFuerDieErsteZeile) {
  const std::string pfad = Datei("eine Zeile\r\n");
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + sizeof(TextZeile) + 5);
  EXPECT_EXIT(TextLaden(pfad.c_str(), text_), ::testing::ExitedWithCode(1), "Speicher ersch");
  // One byte short of the first line of a longer file.
  const std::string laenger = Datei(Folge(1000) + "\r\nzwei\r\n", "laenger.doc");
  platform::SpeicherBudgetSetzen(platform::SpeicherBelegt() + sizeof(TextZeile) + 1000);
  EXPECT_EXIT(TextLaden(laenger.c_str(), text_), ::testing::ExitedWithCode(1),
              "Speicher ersch.*pft: 1001 Bytes verlangt, 1000 Bytes frei");
}

}  // namespace
}  // namespace text
