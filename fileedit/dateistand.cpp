/*
 * Follows a name's symbolic links one step at a time and notes the path and status found at the
 * end, so that two such notes, taken at different times, can be compared. A failure puts a German
 * reason into the caller's string and returns false.
 */
#include "fileedit/dateistand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "fileedit/ursache.h"

namespace fileedit {

namespace {

constexpr int VerweiseHoechstens = 40;  // as many symbolic links as the system follows

bool Fehlschlag(std::string& grund, const std::string& schritt, int fehler) {
  grund = schritt + ": " + Ursache(fehler);
  return false;
}

bool GleicheZeit(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::string Ordner(const std::string& pfad) {
  const std::size_t strich = pfad.rfind('/');
  if (strich == std::string::npos) {
    return ".";
  }
  return strich == 0 ? "/" : pfad.substr(0, strich);
}

bool Beschreibbar(const std::string& name) {
  return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

bool StandErmitteln(const std::string& name, Dateistand& stand, std::string& grund) {
  stand = Dateistand{};
  stand.Ziel = name;
  for (int i = 0; i < VerweiseHoechstens; ++i) {
    struct stat& info = stand.Info;
    if (lstat(stand.Ziel.c_str(), &info) != 0) {
      // A path that ends at nothing is a success: Ziel then names the place where the file would
      // be, Vorhanden stays false and Info is cleared.
      if (errno == ENOENT) {
        info = {};
        return true;
      }
      return Fehlschlag(grund, "Der Pfad \"" + stand.Ziel + "\" ist nicht erreichbar", errno);
    }
    if (!S_ISLNK(info.st_mode)) {
      stand.Vorhanden = true;
      if (!S_ISREG(info.st_mode)) {
        grund = "\"" + stand.Ziel + "\" ist keine gewöhnliche Datei";
        return false;
      }
      return true;
    }
    char verweis[PATH_MAX];
    const ssize_t n = readlink(stand.Ziel.c_str(), verweis, sizeof verweis);
    // readlink cuts a long target without reporting an error, so a completely filled buffer is
    // taken as too long.
    if (n < 0 || static_cast<std::size_t>(n) == sizeof verweis) {
      return Fehlschlag(grund, "Der Verweis \"" + stand.Ziel + "\" ist nicht lesbar",
                        n < 0 ? errno : ENAMETOOLONG);
    }
    const std::string wohin(verweis, static_cast<std::size_t>(n));
    // A relative target counts from the link's own folder: /a/b pointing to c gives /a/c. An
    // absolute one replaces the path.
    stand.Ziel = !wohin.empty() && wohin.front() == '/' ? wohin : Ordner(stand.Ziel) + "/" + wohin;
  }
  return Fehlschlag(grund, "Der Pfad \"" + name + "\" ist nicht erreichbar", ELOOP);
}

bool GleicherStand(const Dateistand& a, const Dateistand& b) {
  if (a.Ziel != b.Ziel || a.Vorhanden != b.Vorhanden) {
    return false;
  }
  const struct stat &x = a.Info, &y = b.Info;
  // Info matters only when both files exist; two missing ones with the same Ziel are equal.
  return !a.Vorhanden || (x.st_dev == y.st_dev && x.st_ino == y.st_ino && x.st_size == y.st_size &&
                          GleicheZeit(x.st_mtim, y.st_mtim) && GleicheZeit(x.st_ctim, y.st_ctim));
}

}  // namespace fileedit
