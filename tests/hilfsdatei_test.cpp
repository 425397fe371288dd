/*
 * Tests the life of a temporary file: HilfsdateiAnlegen creates and notes it, HilfsdateiEntfernen
 * deletes the noted one, and HilfsdateiVergessen drops the note so that the file stays. Ways of
 * ending the program are tried in a child process, since they would end the test itself.
 */
#include "platform/hilfsdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "hilfe/ordner.h"
#include "platform/darstellung.h"
#include "platform/signale.h"

namespace platform {
namespace {

// A file created from the template in the folder, and whether it is there.
std::string Angelegt(const testhilfe::Ordner& ordner) {
  std::string name = ordner.Pfad(".text.kavor-XXXXXX");
  const int fd = HilfsdateiAnlegen(name);
  EXPECT_GE(fd, 0);
  close(fd);
  return name;
}

bool Vorhanden(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0;
}

TEST(Hilfsdatei, EntsteheNeuNurFuerDenEigentuemerUndGehtBeimEntfernen) {
  const testhilfe::Ordner ordner;
  const std::string name = Angelegt(ordner);
  // The name is passed by reference and comes back with the placeholder filled in.
  EXPECT_EQ(name.find("XXXXXX"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(name.c_str(), &info), 0);
  // The mask keeps the set-id and sticky bits too, so the mode must be exactly 0600.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  HilfsdateiEntfernen();
  EXPECT_FALSE(Vorhanden(name));
}

TEST(Hilfsdatei, VergesseneBleibt) {
  const testhilfe::Ordner ordner;
  const std::string name = Angelegt(ordner);
  HilfsdateiVergessen();
  HilfsdateiEntfernen();
  EXPECT_TRUE(Vorhanden(name));
}

// Every way out of a child that has a noted file: the file is gone
// afterwards, a forgotten one stays.
TEST(Hilfsdatei, JederAusgangEntferntSie) {
  struct Fall {
    const char* Ausgang;
    std::function<void()> Ende;
    int Status;  // as ImKind gives it
  };
  const std::vector<Fall> faelle = {
      {"ProgrammEnde", [] { ProgrammEnde(0); }, 0},
      {"ProgrammAbbruch", [] { ProgrammAbbruch("Abbruch"); }, 1},
      {"SIGTERM", [] { raise(SIGTERM); }, 100 + SIGTERM},
      {"SIGALRM", [] { raise(SIGALRM); }, 100 + SIGALRM},
      {"SIGRTMIN", [] { raise(SIGRTMIN); }, 100 + SIGRTMIN},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Ausgang);
    const testhilfe::Ordner ordner;
    const std::string vorlage = ordner.Pfad(".text.kavor-XXXXXX");
    const int status = testhilfe::ImKind([&] {
      SignaleSetzen();
      std::string name = vorlage;
      if (HilfsdateiAnlegen(name) < 0) {
        // No case expects 2 or 3, so a failed creation, or an ending that returns, fails the
        // status check.
        return 2;
      }
      fall.Ende();
      return 3;
    });
    EXPECT_EQ(status, fall.Status);
    // The final name is known only in the child, so the parent checks that the folder is empty.
    EXPECT_EQ(ordner.Namen(), "");
  }
}

}  // namespace
}  // namespace platform
