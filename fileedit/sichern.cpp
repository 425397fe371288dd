#include "fileedit/sichern.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "fileedit/ausgabe.h"
#include "fileedit/ursache.h"
#include "platform/hilfsdatei.h"

namespace fileedit {

namespace {

constexpr int VerweiseHoechstens = 40;             // as many symbolic links as the system follows
constexpr std::size_t NamensteilHoechstens = 200;  // of the file's name in the temporary name

// The folder of a path: "." for a bare name, "/" for a name in the root.
std::string Ordner(const std::string& pfad) {
  const std::size_t strich = pfad.rfind('/');
  if (strich == std::string::npos) {
    return ".";
  }
  return strich == 0 ? "/" : pfad.substr(0, strich);
}

std::string Name(const std::string& pfad) {
  const std::size_t strich = pfad.rfind('/');
  return strich == std::string::npos ? pfad : pfad.substr(strich + 1);
}

bool Fehlschlag(std::string& grund, const std::string& schritt, int fehler) {
  grund = schritt + ": " + Ursache(fehler);
  return false;
}

// The file a path names at the end of its symbolic links. vorhanden tells
// whether it exists; info then holds its status.
bool ZielFinden(const std::string& name, std::string& ziel, bool& vorhanden, struct stat& info,
                std::string& grund) {
  ziel = name;
  for (int i = 0; i < VerweiseHoechstens; ++i) {
    if (lstat(ziel.c_str(), &info) != 0) {
      if (errno == ENOENT) {
        vorhanden = false;
        return true;
      }
      return Fehlschlag(grund, "Der Pfad \"" + ziel + "\" ist nicht erreichbar", errno);
    }
    if (!S_ISLNK(info.st_mode)) {
      vorhanden = true;
      if (!S_ISREG(info.st_mode)) {
        grund = "\"" + ziel + "\" ist keine gewöhnliche Datei";
        return false;
      }
      return true;
    }
    char verweis[PATH_MAX];
    const ssize_t n = readlink(ziel.c_str(), verweis, sizeof verweis);
    if (n < 0 || static_cast<std::size_t>(n) == sizeof verweis) {
      return Fehlschlag(grund, "Der Verweis \"" + ziel + "\" ist nicht lesbar",
                        n < 0 ? errno : ENAMETOOLONG);
    }
    const std::string wohin(verweis, static_cast<std::size_t>(n));
    ziel = !wohin.empty() && wohin.front() == '/' ? wohin : Ordner(ziel) + "/" + wohin;
  }
  return Fehlschlag(grund, "Der Pfad \"" + name + "\" ist nicht erreichbar", ELOOP);
}

mode_t NeuerModus() {
  const mode_t maske = umask(0);
  umask(maske);
  return 0666 & ~maske;
}

// Writes, flushes and gives the temporary file its mode and owner.
bool Fuellen(int fd, const text::TextZeile* erste, const Format& f, bool vorhanden,
             const struct stat& original, std::string& grund) {
  if (!TextSchreiben(fd, erste, f)) {
    return Fehlschlag(grund, "Das Schreiben ist fehlgeschlagen", errno);
  }
  if (fsync(fd) != 0) {
    return Fehlschlag(grund, "Das Sichern auf den Datenträger ist fehlgeschlagen", errno);
  }
  if (vorhanden) {
    // The owner where the system permits it, else at least the group;
    // before the mode, since a change of owner clears set-id bits.
    if (fchown(fd, original.st_uid, original.st_gid) != 0) {
      (void)!fchown(fd, static_cast<uid_t>(-1), original.st_gid);
    }
  }
  const mode_t modus = vorhanden ? (original.st_mode & 07777) : NeuerModus();
  if (fchmod(fd, modus) != 0) {
    return Fehlschlag(grund, "Die Zugriffsrechte lassen sich nicht übernehmen", errno);
  }
  return true;
}

}  // namespace

bool Sichern(const std::string& name, const text::TextZeile* erste, const Format& f,
             std::string& grund) {
  std::string ziel;
  bool vorhanden = false;
  struct stat original;
  if (!ZielFinden(name, ziel, vorhanden, original, grund)) {
    return false;
  }
  const std::string ordner = Ordner(ziel);
  std::string hilfsname =
      ordner + "/." + Name(ziel).substr(0, NamensteilHoechstens) + ".kavor-XXXXXX";
  const int fd = platform::HilfsdateiAnlegen(hilfsname);
  if (fd < 0) {
    return Fehlschlag(grund, "Im Ordner \"" + ordner + "\" lässt sich keine Datei anlegen", errno);
  }
  bool gut = Fuellen(fd, erste, f, vorhanden, original, grund);
  if (close(fd) != 0 && gut) {
    gut = Fehlschlag(grund, "Das Schreiben ist fehlgeschlagen", errno);
  }
  if (gut && rename(hilfsname.c_str(), ziel.c_str()) != 0) {
    gut = Fehlschlag(grund, "Die Datei lässt sich nicht ersetzen", errno);
  }
  if (!gut) {
    unlink(hilfsname.c_str());
  }
  platform::HilfsdateiVergessen();  // renamed or removed
  if (!gut) {
    return false;
  }
  // The new name on the disk too; the text is saved even if this fails.
  const int ordnerFd = open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (ordnerFd >= 0) {
    fsync(ordnerFd);
    close(ordnerFd);
  }
  return true;
}

}  // namespace fileedit
