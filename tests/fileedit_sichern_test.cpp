// Saving: each step that can fail leaves the original untouched and no
// temporary file behind; a symbolic link stays a link; mode and owner are
// kept; a new file gets 0666 less the umask. In place: the inode kept, no
// write through a link put in the file's place, no room leaves the file.
#include "fileedit/sichern.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fileedit/format.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"
#include "text/zeile.h"

namespace {

using testhilfe::Ordner;

// The content before a save, which a refused save must leave byte for byte.
constexpr char Alt[] = "der alte Text\n";

class Sichern : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::Vorbereiten({});
    text_ = testhilfe::ListeBauen({"der neue Text", std::string(900, 'x')});
    neu_ = "der neue Text\n" + std::string(900, 'x') + "\n";
  }
  void TearDown() override { text::ListeFreigeben(text_); }

  // Saves as the format of a new file over the file as it is now; grund
  // receives the reason.
  fileedit::Sicherung Versuchen(const std::string& name, std::string& grund) const {
    fileedit::Dateistand stand;
    if (!fileedit::StandErmitteln(name, stand, grund)) {
      return fileedit::Sicherung::Fehlgeschlagen;
    }
    return fileedit::Sichern(stand, text_, fileedit::NeuesFormat(), grund);
  }
  bool Speichern(const std::string& name, std::string& grund) const {
    return Versuchen(name, grund) == fileedit::Sicherung::Gespeichert;
  }
  // The same in a child process, which answers 0 when the save ended as
  // ergebnis for a reason that starts with erwartet.
  std::function<int()> Scheitert(
      const std::string& name, const std::string& erwartet,
      fileedit::Sicherung ergebnis = fileedit::Sicherung::Fehlgeschlagen) const {
    return [this, name, erwartet, ergebnis] {
      std::string grund;
      return Versuchen(name, grund) == ergebnis && grund.rfind(erwartet, 0) == 0 ? 0 : 1;
    };
  }

  // Runs schritt in a child process whose files may not grow beyond 500
  // bytes: a write past that fails as on a full disk.
  static int MitGroessengrenze(const std::function<int()>& schritt) {
    return testhilfe::ImKind([&] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit grenze{500, 500};
      setrlimit(RLIMIT_FSIZE, &grenze);
      return schritt();
    });
  }

  Ordner o_;
  text::TextZeile* text_ = nullptr;
  std::string neu_;
};

TEST_F(Sichern, OrdnerWeg) {
  ASSERT_EQ(mkdir(o_.Pfad("weg").c_str(), 0755), 0);
  o_.Schreiben("weg/f", Alt);
  // The path had a file, but its folder is gone by the time of the save, so the reason has to name
  // the folder and not the file.
  std::filesystem::remove_all(o_.Pfad("weg"));
  std::string grund;
  EXPECT_FALSE(Speichern(o_.Pfad("weg/f"), grund));
  EXPECT_EQ(grund, "Im Ordner \"" + o_.Pfad("weg") +
                       "\" lässt sich keine Datei anlegen: " + "nicht vorhanden");
  EXPECT_EQ(o_.Namen(), "");
}

TEST_F(Sichern, SchreibgeschuetzterOrdner) {
  ASSERT_EQ(mkdir(o_.Pfad("ro").c_str(), 0755), 0);
  o_.Schreiben("ro/f", Alt);
  ASSERT_EQ(chmod(o_.Pfad("ro/f").c_str(), 0666), 0);
  ASSERT_EQ(chmod(o_.Pfad().c_str(), 0755), 0);
  ASSERT_EQ(chmod(o_.Pfad("ro").c_str(), 0555), 0);
  EXPECT_EQ(testhilfe::AlsNiemand(
                Scheitert(o_.Pfad("ro/f"), "Im Ordner", fileedit::Sicherung::NurDirekt)),
            0);
  EXPECT_EQ(o_.Lesen("ro/f"), Alt);
  EXPECT_EQ(o_.Namen("ro"), "f");
}

// In a sticky folder a user may create files but not replace another's;
// the new file could not have the other's owner anyway.
TEST_F(Sichern, FremdeDateiImStickyOrdner) {
  ASSERT_EQ(mkdir(o_.Pfad("st").c_str(), 0755), 0);
  o_.Schreiben("st/f", Alt);
  ASSERT_EQ(chmod(o_.Pfad("st/f").c_str(), 0666), 0);
  ASSERT_EQ(chmod(o_.Pfad().c_str(), 0755), 0);
  ASSERT_EQ(chmod(o_.Pfad("st").c_str(), 01777), 0);
  EXPECT_EQ(testhilfe::AlsNiemand(Scheitert(o_.Pfad("st/f"), "Eigentümer und Gruppe",
                                            fileedit::Sicherung::NurDirekt)),
            0);
  EXPECT_EQ(o_.Lesen("st/f"), Alt);
  EXPECT_EQ(o_.Namen("st"), "f");
}

// A limit on the file size makes the write fail as a full disk would.
TEST_F(Sichern, SchreibenScheitert) {
  o_.Schreiben("f", Alt);
  EXPECT_EQ(MitGroessengrenze(
                Scheitert(o_.Pfad("f"), "Das Schreiben ist fehlgeschlagen: die Datei wird")),
            0);
  EXPECT_EQ(o_.Lesen("f"), Alt);
  EXPECT_EQ(o_.Namen(), "f");
}

TEST_F(Sichern, KeineGewoehnlicheDatei) {
  ASSERT_EQ(mkdir(o_.Pfad("d").c_str(), 0755), 0);
  std::string grund;
  EXPECT_FALSE(Speichern(o_.Pfad("d"), grund));
  EXPECT_EQ(grund, "\"" + o_.Pfad("d") + "\" ist keine gewöhnliche Datei");
  EXPECT_EQ(o_.Namen(), "d");
}

TEST_F(Sichern, VerweisBleibtVerweisUndSeinZielErhaeltDenText) {
  ASSERT_EQ(mkdir(o_.Pfad("sub").c_str(), 0755), 0);
  o_.Schreiben("ziel", Alt);
  // A relative target counts from the folder of the link itself: link leads to sub/mitte, and from
  // sub "../ziel" leads to ziel in the outer folder.
  ASSERT_EQ(symlink("../ziel", o_.Pfad("sub/mitte").c_str()), 0);
  ASSERT_EQ(symlink("sub/mitte", o_.Pfad("link").c_str()), 0);
  // The target does not exist; the save has to create "fehlt" and keep the link.
  ASSERT_EQ(symlink("fehlt", o_.Pfad("lose").c_str()), 0);
  std::string grund;
  ASSERT_TRUE(Speichern(o_.Pfad("link"), grund)) << grund;
  ASSERT_TRUE(Speichern(o_.Pfad("lose"), grund)) << grund;
  EXPECT_TRUE(std::filesystem::is_symlink(o_.Pfad("link")));
  EXPECT_TRUE(std::filesystem::is_symlink(o_.Pfad("sub/mitte")));
  EXPECT_TRUE(std::filesystem::is_symlink(o_.Pfad("lose")));
  EXPECT_EQ(o_.Lesen("ziel"), neu_);
  EXPECT_EQ(o_.Lesen("fehlt"), neu_);
  EXPECT_EQ(o_.Namen(), "fehlt link lose sub ziel");
  EXPECT_EQ(o_.Namen("sub"), "mitte");
}

TEST_F(Sichern, ModusUndEigentuemerBleiben) {
  o_.Schreiben("f", Alt);
  // Giving a file away needs root. The owner differs from that of the process, so a replaced file
  // has it only if the save sets it.
  ASSERT_EQ(chown(o_.Pfad("f").c_str(), testhilfe::Niemand, testhilfe::Niemand), 0);
  // 0751 has execute bits, which 0666 less a umask cannot produce, so the mode must come from the
  // old file.
  ASSERT_EQ(chmod(o_.Pfad("f").c_str(), 0751), 0);
  std::string grund;
  ASSERT_TRUE(Speichern(o_.Pfad("f"), grund)) << grund;
  struct stat info;
  ASSERT_EQ(stat(o_.Pfad("f").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0751u);
  EXPECT_EQ(info.st_uid, testhilfe::Niemand);
  EXPECT_EQ(info.st_gid, testhilfe::Niemand);
  EXPECT_EQ(o_.Lesen("f"), neu_);
}

// In place: the same inode, so a second name sees the text too.
TEST_F(Sichern, DirektBehaeltDenKnoten) {
  o_.Schreiben("f", Alt);
  ASSERT_EQ(link(o_.Pfad("f").c_str(), o_.Pfad("g").c_str()), 0);
  fileedit::Dateistand stand;
  std::string grund;
  ASSERT_TRUE(fileedit::StandErmitteln(o_.Pfad("f"), stand, grund)) << grund;
  EXPECT_EQ(Versuchen(o_.Pfad("f"), grund), fileedit::Sicherung::NurDirekt);
  EXPECT_EQ(grund, "Die Datei hat 2 Namen; eine neue Datei nähme den anderen den Text.");
  ASSERT_TRUE(fileedit::DirektSichern(stand, text_, fileedit::NeuesFormat(), grund)) << grund;
  EXPECT_EQ(o_.Lesen("f"), neu_);
  EXPECT_EQ(o_.Lesen("g"), neu_);
  struct stat info;
  ASSERT_EQ(stat(o_.Pfad("f").c_str(), &info), 0);
  EXPECT_EQ(info.st_ino, stand.Info.st_ino);
  EXPECT_EQ(o_.Namen(), "f g");
}

// A symbolic link put in the file's place after its stand was taken is not
// written through.
TEST_F(Sichern, DirektNichtDurchEinenNeuenVerweis) {
  o_.Schreiben("f", Alt);
  o_.Schreiben("anders", "geheim\n");
  fileedit::Dateistand stand;
  std::string grund;
  ASSERT_TRUE(fileedit::StandErmitteln(o_.Pfad("f"), stand, grund)) << grund;
  ASSERT_EQ(unlink(o_.Pfad("f").c_str()), 0);
  ASSERT_EQ(symlink("anders", o_.Pfad("f").c_str()), 0);
  EXPECT_FALSE(fileedit::DirektSichern(stand, text_, fileedit::NeuesFormat(), grund));
  EXPECT_EQ(grund.rfind("Die Datei lässt sich nicht zum Schreiben öffnen", 0), 0u) << grund;
  EXPECT_EQ(o_.Lesen("anders"), "geheim\n");
}

// A limit on the file size keeps the file from growing to the text's size,
// as a full disk would: nothing of the text is written.
TEST_F(Sichern, DirektOhnePlatz) {
  o_.Schreiben("f", Alt);
  EXPECT_EQ(MitGroessengrenze([&] {
              fileedit::Dateistand stand;
              std::string grund;
              return fileedit::StandErmitteln(o_.Pfad("f"), stand, grund) &&
                             !fileedit::DirektSichern(stand, text_, fileedit::NeuesFormat(),
                                                      grund) &&
                             grund ==
                                 "Für den neuen Text ist kein Platz: die Datei wird zu groß. Die "
                                 "Datei ist wieder wie zuvor."
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(o_.Lesen("f"), Alt);
  EXPECT_EQ(o_.Namen(), "f");
}

TEST_F(Sichern, NeueDateiMitUmask) {
  // The umask belongs to the whole process; it is put back before the ASSERT, which would leave
  // the test at once.
  const mode_t alt = umask(027);
  std::string grund;
  const bool gut = Speichern(o_.Pfad("neu"), grund);
  umask(alt);
  ASSERT_TRUE(gut) << grund;
  struct stat info;
  ASSERT_EQ(stat(o_.Pfad("neu").c_str(), &info), 0);
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(o_.Lesen("neu"), neu_);
}

}  // namespace
