// The emergency save: the text in the file's own format to a new file
// beside it, never over an existing one, mode 0600; $HOME where the folder
// cannot take it; the file itself untouched.
#include "fileedit/notsicherung.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fileedit/bearbeitung.h"
#include "fileedit/format.h"
#include "fileedit/laden.h"
#include "hilfe/liste_pruefen.h"
#include "hilfe/ordner.h"
#include "hilfe/szenario.h"
#include "platform/darstellung.h"
#include "text/zeile.h"

namespace {

using fileedit::Format;
using fileedit::Kodierung;
using testhilfe::Ordner;

constexpr char Alt[] = "der alte Text\n";
const std::string Gruesse437 = std::string("Gr\x81\xE1") + "e";  // "Grüße" in code page 437

class Notsicherung : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::Vorbereiten({});
    text_ = testhilfe::ListeBauen({Gruesse437, "zwei"});
    o_.Schreiben("f", Alt);
  }
  void TearDown() override { text::ListeFreigeben(text_); }

  bool Sichern(const Format& f, std::string& pfad, std::string& grund) const {
    return fileedit::Notsichern(o_.Pfad("f"), text_, f, pfad, grund);
  }

  Ordner o_;
  text::TextZeile* text_ = nullptr;
};

// The bytes are those of the file's encoding and line ends.
TEST_F(Notsicherung, InDerFormDerDatei) {
  struct Fall {
    Format Form;
    std::string Bytes;
  };
  const Fall faelle[] = {
      {{Kodierung::Utf8, "\r\n", false, false}, "Grüße\r\nzwei"},
      {{Kodierung::Cp437, "\n", true, false}, Gruesse437 + "\nzwei\n"},
      {{Kodierung::Cp437, "\r", true, true}, Gruesse437 + "\rzwei\r\x1A"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(testing::PrintToString(fall.Bytes));
    std::string pfad, grund;
    ASSERT_TRUE(Sichern(fall.Form, pfad, grund)) << grund;
    EXPECT_EQ(pfad, o_.Pfad("f.save"));
    EXPECT_EQ(o_.Lesen("f.save"), fall.Bytes);
    struct stat info {};
    ASSERT_EQ(stat(pfad.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(o_.Lesen("f"), Alt);
    unlink(pfad.c_str());
  }
}

// Each name that exists is passed over, a dangling link too, without
// following it.
TEST_F(Notsicherung, NieUeberEineVorhandeneDatei) {
  o_.Schreiben("f.save", "eins");
  ASSERT_EQ(symlink(o_.Pfad("ziel").c_str(), o_.Pfad("f.save.1").c_str()), 0);
  std::string pfad, grund;
  ASSERT_TRUE(Sichern(fileedit::NeuesFormat(), pfad, grund)) << grund;
  EXPECT_EQ(pfad, o_.Pfad("f.save.2"));
  EXPECT_EQ(o_.Lesen("f.save.2"), "Grüße\nzwei\n");
  EXPECT_EQ(o_.Lesen("f.save"), "eins");
  EXPECT_EQ(o_.Namen(), "f f.save f.save.1 f.save.2");
}

// A folder the user may not write in: the file goes to $HOME; without a
// home, the reason, and nothing is written.
TEST_F(Notsicherung, SonstImHeimordner) {
  ASSERT_EQ(mkdir(o_.Pfad("heim").c_str(), 0777), 0);
  ASSERT_EQ(chmod(o_.Pfad("heim").c_str(), 0777), 0);
  ASSERT_EQ(chmod(o_.Pfad().c_str(), 0555), 0);
  const std::string heim = o_.Pfad("heim");
  const std::string datei = o_.Pfad("f");
  const auto sichern = [&](const char* home) {
    return [&, home] {
      if (home == nullptr) {
        unsetenv("HOME");
      } else {
        setenv("HOME", home, 1);
      }
      std::string pfad, grund;
      const bool gut = fileedit::Notsichern(datei, text_, fileedit::NeuesFormat(), pfad, grund);
      if (home == nullptr) {
        return !gut && grund.find("f.save\" lässt sich nicht anlegen: keine Berechtigung") !=
                           std::string::npos
                   ? 0
                   : 1;
      }
      return gut && pfad == heim + "/f.save" ? 0 : 1;
    };
  };
  EXPECT_EQ(testhilfe::AlsNiemand(sichern(nullptr)), 0);
  EXPECT_EQ(o_.Namen("heim"), "");
  EXPECT_EQ(testhilfe::AlsNiemand(sichern(heim.c_str())), 0);
  EXPECT_EQ(o_.Lesen("heim/f.save"), "Grüße\nzwei\n");
  ASSERT_EQ(chmod(o_.Pfad().c_str(), 0755), 0);
  EXPECT_EQ(o_.Namen(), "f heim");
  EXPECT_EQ(o_.Lesen("f"), Alt);
}

// A session that ends in a fatal error (here the key script's end, which
// Esc does not end, since the change is unsaved) keeps its text in the
// .save file and ends with status 1; saved, it leaves nothing.
TEST(NotsicherungNachFehler, SichertNurUngespeicherteAenderungen) {
  struct Fall {
    const char* Tasten;
    std::string Namen, Gesichert;
  };
  const Fall faelle[] = {
      {"xy", "f f.save", "xyeins\r\nzwei"},
      {"xy<F10>", "f", ""},
      {"", "f", ""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Tasten);
    const Ordner o;
    o.Schreiben("f", "eins\r\nzwei");
    const int status = testhilfe::ImKind([&] {
      testhilfe::Vorbereiten(testhilfe::Tasten(fall.Tasten));
      platform::NotfallSetzen(fileedit::Notsicherung);
      fileedit::Datei d;
      std::string fehler;
      if (!fileedit::DateiLaden(o.Pfad("f").c_str(), d, fehler)) {
        return 2;
      }
      fileedit::Bearbeiten(o.Pfad("f"), d);
      return 3;
    });
    EXPECT_EQ(status, fall.Gesichert.empty() ? 3 : 1);
    EXPECT_EQ(o.Namen(), fall.Namen);
    EXPECT_EQ(o.Lesen("f.save"), fall.Gesichert);
  }
}

}  // namespace
