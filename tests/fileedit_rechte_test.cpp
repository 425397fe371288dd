// What a save leaves of the file besides its text. As an ordinary user: a
// file the user may not write opens read-only; a file in a folder the user
// may not write, and one whose owner a new file could not have (set-uid
// among them), is written in place after a question, with owner and inode
// kept. As root: ACLs, extended attributes and hard links are kept, and an
// in-place save that finds no room on the disk leaves the file as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "fileedit_lauf.h"
#include "hilfe/ordner.h"

namespace {

using fileedit_lauf::Ausfuehren;
using fileedit_lauf::Lauf;
using fileedit_lauf::Zeigt;
using testhilfe::Niemand;
using testhilfe::Ordner;

constexpr char Direkt[] = "Datei direkt überschreiben? (J)a (N)ein";

struct stat Status(const std::string& pfad) {
  struct stat info {};
  EXPECT_EQ(lstat(pfad.c_str(), &info), 0) << pfad;
  return info;
}

// The session as user nobody in a child process: 0 when it ends with the
// keys and each stop shows its text, else 1 + the number of the first stop
// that does not, or 50 when the stops are not as many.
int AlsNiemandBearbeiten(const std::string& pfad, const std::string& tasten,
                         const std::vector<std::string>& zeigt) {
  return testhilfe::AlsNiemand([&] {
    const Lauf l = Ausfuehren(pfad, tasten);
    if (!l.ZuEnde || l.Halte.size() != zeigt.size()) {
      return 50;
    }
    for (std::size_t i = 0; i < zeigt.size(); ++i) {
      if (!Zeigt(l.Halte[i], zeigt[i])) {
        return 1 + static_cast<int>(i);
      }
    }
    return 0;
  });
}

struct RechteFall {
  const char* Name;
  uid_t Eigentuemer;  // of the file; nobody owns the folder
  mode_t Modus, OrdnerModus;
  const char* Tasten;
  std::vector<std::string> Zeigt;  // at the stops
  std::string Danach;              // the file's bytes afterwards
  mode_t ModusDanach;
};

// At the start, at the first change with the way out, at F10.
const std::vector<std::string> NurLesen = {
    "Nur lesen: keine Schreibrechte",
    "Nur lesen: keine Schreibrechte. Speichern unter: Alt-F10, Strg-Q S",
    "Nur lesen: keine Schreibrechte"};

const std::vector<RechteFall> RechteFaelle = {
    {"0444", Niemand, 0444, 0755, "<?>x<?><F10><?><Esc>n", NurLesen, "abc\n", 0444},
    {"fremd 0644", 0, 0644, 0755, "<?>x<?><F10><?><Esc>n", NurLesen, "abc\n", 0644},
    {"Ordner nur lesbar, J",
     Niemand,
     0644,
     0555,
     "x<F10><?>j<?><Esc>",
     {Direkt, "gespeichert"},
     "xabc\n",
     0644},
    {"Ordner nur lesbar, N",
     Niemand,
     0644,
     0555,
     "x<F10><?>n<?><Esc>n",
     {"lässt sich keine Datei anlegen", " * "},
     "abc\n",
     0644},
    // Written by nobody, the kernel takes the set-uid bit away; the file
    // stays root's.
    {"set-uid, J",
     0,
     04666,
     0755,
     "x<F10><?>j<?><Esc>",
     {"Eigentümer und Gruppe der Datei", "gespeichert"},
     "xabc\n",
     0666},
    {"set-uid, N", 0, 04666, 0755, "x<F10><?>n<?><Esc>n", {Direkt, " * "}, "abc\n", 04666},
};

TEST(Rechte, AlsGewoehnlicherBenutzer) {
  for (const RechteFall& fall : RechteFaelle) {
    SCOPED_TRACE(fall.Name);
    Ordner o;
    ASSERT_EQ(chmod(o.Pfad().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(o.Pfad("u").c_str(), 0755), 0);
    ASSERT_EQ(chown(o.Pfad("u").c_str(), Niemand, Niemand), 0);
    o.Schreiben("u/f", "abc\n");
    const std::string f = o.Pfad("u/f");
    ASSERT_EQ(chown(f.c_str(), fall.Eigentuemer, fall.Eigentuemer), 0);
    ASSERT_EQ(chmod(f.c_str(), fall.Modus), 0);
    ASSERT_EQ(chmod(o.Pfad("u").c_str(), fall.OrdnerModus), 0);
    const ino_t knoten = Status(f).st_ino;
    EXPECT_EQ(AlsNiemandBearbeiten(f, fall.Tasten, fall.Zeigt), 0);
    EXPECT_EQ(o.Lesen("u/f"), fall.Danach);
    const struct stat danach = Status(f);
    EXPECT_EQ(danach.st_ino, knoten) << "written in place, or not at all";
    EXPECT_EQ(danach.st_uid, fall.Eigentuemer);
    EXPECT_EQ(danach.st_gid, fall.Eigentuemer);
    EXPECT_EQ(danach.st_mode & 07777, fall.ModusDanach);
    EXPECT_EQ(o.Namen("u"), "f");
  }
}

// In a folder with the set-gid bit a new file gets the folder's group, one
// nobody is no member of: the same as the file's, so it is replaced as
// usual.
TEST(Rechte, OrdnerGruppeOhneMitgliedschaft) {
  Ordner o;
  ASSERT_EQ(chmod(o.Pfad().c_str(), 0755), 0);
  ASSERT_EQ(mkdir(o.Pfad("u").c_str(), 0755), 0);
  ASSERT_EQ(chown(o.Pfad("u").c_str(), Niemand, 0), 0);
  ASSERT_EQ(chmod(o.Pfad("u").c_str(), 02775), 0);
  o.Schreiben("u/f", "abc\n");
  ASSERT_EQ(chown(o.Pfad("u/f").c_str(), Niemand, 0), 0);
  EXPECT_EQ(AlsNiemandBearbeiten(o.Pfad("u/f"), "x<F10><?><Esc>", {"gespeichert"}), 0);
  EXPECT_EQ(o.Lesen("u/f"), "xabc\n");
  const struct stat danach = Status(o.Pfad("u/f"));
  EXPECT_EQ(danach.st_uid, Niemand);
  EXPECT_EQ(danach.st_gid, 0u);
  EXPECT_EQ(o.Namen("u"), "f");
}

// Another's file, only read, is saved under a name of the user's own; not
// over another file of someone else's.
TEST(Rechte, SpeichernUnterAusFremderDatei) {
  Ordner o;
  ASSERT_EQ(chmod(o.Pfad().c_str(), 0755), 0);
  ASSERT_EQ(mkdir(o.Pfad("u").c_str(), 0755), 0);
  ASSERT_EQ(chown(o.Pfad("u").c_str(), Niemand, Niemand), 0);
  o.Schreiben("u/f", "abc\n");
  o.Schreiben("u/h", "fremd\n");
  EXPECT_EQ(AlsNiemandBearbeiten(o.Pfad("u/f"),
                                 "x<Alt-F10>" + o.Pfad("u/h") + "<Enter><?><Enter><Alt-F10>" +
                                     o.Pfad("u/g") + "<Enter><?><Esc>",
                                 {"keine Schreibrechte", "gespeichert"}),
            0);
  EXPECT_EQ(o.Lesen("u/f"), "abc\n");
  EXPECT_EQ(o.Lesen("u/h"), "fremd\n");
  EXPECT_EQ(o.Lesen("u/g"), "xabc\n");
  EXPECT_EQ(Status(o.Pfad("u/g")).st_uid, Niemand);
}

// The output of a command, or of getfacl on a file.
std::string Ausgabe(const std::string& befehl) {
  std::string s;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char block[512];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) {
      s.append(block, n);
    }
    if (pclose(p) != 0) {
      s = "(" + befehl + " gescheitert) " + s;
    }
  }
  return s;
}

std::string Acl(const std::string& pfad) {
  return Ausgabe("getfacl -p '" + pfad + "' 2>&1");
}

bool AclWerkzeug() {
  return std::system("command -v setfacl >/dev/null && command -v getfacl >/dev/null") == 0;
}

class Metadaten : public ::testing::Test {
 protected:
  void SetUp() override { o_.Schreiben("f", "abc\n"); }
  std::string F() const { return o_.Pfad("f"); }
  Ordner o_;
};

// With user:nobody:rw the group bits show the ACL's mask; a new file
// without the ACL got the group's rw.
TEST_F(Metadaten, AclBleibt) {
  if (!AclWerkzeug()) {
    GTEST_SKIP() << "setfacl/getfacl fehlen (Paket acl: bash tools/einrichten.sh)";
  }
  ASSERT_EQ(chmod(F().c_str(), 0640), 0);
  if (std::system(("setfacl -m u:nobody:rw '" + F() + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "das Dateisystem von " << o_.Pfad() << " kennt keine ACLs";
  }
  const std::string vorher = Acl(F());
  ASSERT_NE(vorher.find("user:nobody:rw-"), std::string::npos) << vorher;
  const Lauf l = Ausfuehren(F(), "x<F10><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_TRUE(Zeigt(l.Halte[0], "gespeichert"));
  EXPECT_EQ(o_.Lesen("f"), "xabc\n");
  EXPECT_EQ(Acl(F()), vorher);
  EXPECT_EQ(Status(F()).st_mode & 07777, 0660u) << "the mask in the group bits";
}

// A folder's default ACL goes to every new file in it: not to the saved one,
// which had none.
TEST_F(Metadaten, KeineAclDesOrdners) {
  if (!AclWerkzeug()) {
    GTEST_SKIP() << "setfacl/getfacl fehlen (Paket acl: bash tools/einrichten.sh)";
  }
  ASSERT_EQ(chmod(F().c_str(), 0600), 0);
  const std::string vorher = Acl(F());
  if (std::system(("setfacl -d -m u:nobody:rw '" + o_.Pfad() + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "das Dateisystem von " << o_.Pfad() << " kennt keine ACLs";
  }
  const Lauf l = Ausfuehren(F(), "x<F10><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_EQ(o_.Lesen("f"), "xabc\n");
  EXPECT_EQ(Acl(F()), vorher);
}

TEST_F(Metadaten, BenutzerattributBleibt) {
  if (setxattr(F().c_str(), "user.kavor", "wert", 4, 0) != 0) {
    GTEST_SKIP() << "das Dateisystem von " << o_.Pfad()
                 << " kennt keine user.*-Attribute: " << std::strerror(errno);
  }
  const Lauf l = Ausfuehren(F(), "x<F10><?><Esc>");
  ASSERT_EQ(l.Halte.size(), 1u);
  EXPECT_TRUE(Zeigt(l.Halte[0], "gespeichert"));
  EXPECT_EQ(o_.Lesen("f"), "xabc\n");
  char wert[16] = {};
  EXPECT_EQ(getxattr(F().c_str(), "user.kavor", wert, sizeof wert), 4);
  EXPECT_STREQ(wert, "wert");
}

// Both names keep naming the one file, which gets the text.
TEST_F(Metadaten, HarterVerweisDirekt) {
  ASSERT_EQ(link(F().c_str(), o_.Pfad("g").c_str()), 0);
  const ino_t knoten = Status(F()).st_ino;
  const Lauf l = Ausfuehren(F(), "x<F10><?>j<?><Esc>");
  ASSERT_EQ(l.Halte.size(), 2u);
  EXPECT_TRUE(Zeigt(l.Halte[0], "Die Datei hat 2 Namen"));
  EXPECT_TRUE(Zeigt(l.Halte[0], Direkt));
  EXPECT_TRUE(Zeigt(l.Halte[1], "gespeichert"));
  EXPECT_EQ(o_.Lesen("f"), "xabc\n");
  EXPECT_EQ(o_.Lesen("g"), "xabc\n");
  EXPECT_EQ(Status(F()).st_ino, knoten);
  EXPECT_EQ(o_.Namen(), "f g");
}

// Unmounts on every way out of the test.
struct Eingehaengt {
  std::string Pfad;
  ~Eingehaengt() { umount(Pfad.c_str()); }
};

// A small file system of its own, filled up: the text, one byte longer
// than the page the file has, finds no room for a second one.
TEST_F(Metadaten, DirektOhnePlatzLaesstDieDateiUndDenText) {
  const std::string m = o_.Pfad("m");
  ASSERT_EQ(mkdir(m.c_str(), 0755), 0);
  if (mount("tmpfs", m.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "kein tmpfs einzuhängen: " << std::strerror(errno);
  }
  const Eingehaengt eingehaengt{m};
  std::string alt;
  for (int i = 0; i < 64; ++i) {
    alt += std::string(63, 'a') + "\n";
  }
  o_.Schreiben("m/f", alt);
  ASSERT_EQ(link(o_.Pfad("m/f").c_str(), o_.Pfad("m/g").c_str()), 0);
  {
    std::ofstream fuell(o_.Pfad("m/voll"), std::ios::binary);
    const std::string block(4096, 'v');
    while (fuell.write(block.data(), block.size())) {
    }
  }
  const Lauf l = Ausfuehren(o_.Pfad("m/f"), "x<F10>j<?><Enter><?><Esc>n");
  ASSERT_EQ(l.Halte.size(), 2u);
  EXPECT_TRUE(Zeigt(l.Halte[0], "Nicht gespeichert"));
  EXPECT_TRUE(Zeigt(l.Halte[0], "kein Platz mehr auf dem Datenträger"));
  EXPECT_TRUE(Zeigt(l.Halte[0], "Die Datei ist wieder wie zuvor."));
  EXPECT_TRUE(Zeigt(l.Halte[0], "Der Text bleibt im Editor."));
  EXPECT_NE(fileedit_lauf::Oben(l.Halte[1]).find(" * "), std::string::npos) << "still unsaved";
  EXPECT_EQ(l.Halte[1].Zeilen.front().substr(0, 3), "xaa");
  EXPECT_TRUE(l.ZuEnde);
  EXPECT_EQ(o_.Lesen("m/f"), alt);
}

}  // namespace
