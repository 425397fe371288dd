#include "fileedit/sichern.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "fileedit/ausgabe.h"
#include "fileedit/ursache.h"
#include "platform/hilfsdatei.h"

namespace fileedit {

namespace {

constexpr std::size_t NamensteilHoechstens = 200;  // of the file's name in the temporary name

std::string Name(const std::string& pfad) {
  const std::size_t strich = pfad.rfind('/');
  return strich == std::string::npos ? pfad : pfad.substr(strich + 1);
}

bool Fehlschlag(std::string& grund, const std::string& schritt, int fehler) {
  grund = schritt + ": " + Ursache(fehler);
  return false;
}

mode_t NeuerModus() {
  const mode_t maske = umask(0);
  umask(maske);
  return 0666 & ~maske;
}

// The names of the extended attributes: of the file at pfad (not followed
// when it is a link), or of the open file fd when pfad is null. FALSE, with
// errno set, when they cannot be listed; none where the file system has none.
bool AttributNamen(const char* pfad, int fd, std::vector<std::string>& namen) {
  namen.clear();
  for (;;) {
    const ssize_t groesse = pfad ? llistxattr(pfad, nullptr, 0) : flistxattr(fd, nullptr, 0);
    if (groesse < 0) {
      return errno == ENOTSUP;
    }
    std::vector<char> liste(static_cast<std::size_t>(groesse));
    const ssize_t n = pfad ? llistxattr(pfad, liste.data(), liste.size())
                           : flistxattr(fd, liste.data(), liste.size());
    if (n < 0 && errno == ERANGE) {
      continue;  // grown in between
    }
    if (n < 0) {
      return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
      namen.emplace_back(liste.data() + i);
      i += namen.back().size() + 1;
    }
    return true;
  }
}

bool AttributLesen(const char* pfad, const std::string& name, std::vector<char>& wert) {
  for (;;) {
    const ssize_t groesse = lgetxattr(pfad, name.c_str(), nullptr, 0);
    if (groesse < 0) {
      return false;
    }
    wert.resize(static_cast<std::size_t>(groesse));
    const ssize_t n = lgetxattr(pfad, name.c_str(), wert.data(), wert.size());
    if (n >= 0) {
      wert.resize(static_cast<std::size_t>(n));
      return true;
    }
    if (errno != ERANGE) {
      return false;
    }
  }
}

bool Enthalten(const std::vector<std::string>& namen, const std::string& name) {
  for (const std::string& n : namen) {
    if (n == name) {
      return true;
    }
  }
  return false;
}

// The temporary file gets exactly the original's extended attributes: its
// own ones (a default ACL of the folder) go, the original's are copied.
bool AttributeUebernehmen(int fd, const std::string& original, std::string& grund) {
  std::vector<std::string> alte, eigene;
  if (!AttributNamen(original.c_str(), -1, alte)) {
    return Fehlschlag(grund, "Die erweiterten Attribute lassen sich nicht lesen", errno);
  }
  if (!AttributNamen(nullptr, fd, eigene)) {
    return Fehlschlag(grund, "Die erweiterten Attribute lassen sich nicht setzen", errno);
  }
  for (const std::string& name : eigene) {
    if (!Enthalten(alte, name) && fremovexattr(fd, name.c_str()) != 0) {
      return Fehlschlag(grund, "Das Attribut \"" + name + "\" lässt sich nicht entfernen", errno);
    }
  }
  std::vector<char> wert;
  for (const std::string& name : alte) {
    if (!AttributLesen(original.c_str(), name, wert) ||
        fsetxattr(fd, name.c_str(), wert.data(), wert.size(), 0) != 0) {
      return Fehlschlag(grund, "Das Attribut \"" + name + "\" lässt sich nicht übernehmen", errno);
    }
  }
  return true;
}

// Gives the temporary file the original's owner, group, attributes and
// mode: the owner first, since a change of owner clears set-id bits, the
// mode last, since an ACL sets the group bits. NurDirekt when owner, group
// or an attribute cannot be given.
Sicherung Angleichen(int fd, const Dateistand& stand, std::string& grund) {
  const struct stat& original = stand.Info;
  if (fchown(fd, original.st_uid, original.st_gid) != 0) {
    grund = "Eigentümer und Gruppe der Datei lassen sich einer neuen Datei nicht geben.";
    return Sicherung::NurDirekt;
  }
  if (!AttributeUebernehmen(fd, stand.Ziel, grund)) {
    grund += ".";
    return Sicherung::NurDirekt;
  }
  if (fchmod(fd, original.st_mode & 07777) != 0) {
    Fehlschlag(grund, "Die Zugriffsrechte lassen sich nicht übernehmen", errno);
    return Sicherung::Fehlgeschlagen;
  }
  return Sicherung::Gespeichert;
}

// Writes and flushes the temporary file and gives it what the original has.
Sicherung Fuellen(int fd, const text::TextZeile* erste, const Format& f, const Dateistand& stand,
                  std::string& grund) {
  if (!TextSchreiben(fd, erste, f)) {
    Fehlschlag(grund, "Das Schreiben ist fehlgeschlagen", errno);
    return Sicherung::Fehlgeschlagen;
  }
  if (fsync(fd) != 0) {
    Fehlschlag(grund, "Das Sichern auf den Datenträger ist fehlgeschlagen", errno);
    return Sicherung::Fehlgeschlagen;
  }
  if (stand.Vorhanden) {
    return Angleichen(fd, stand, grund);
  }
  if (fchmod(fd, NeuerModus()) != 0) {
    Fehlschlag(grund, "Die Zugriffsrechte lassen sich nicht übernehmen", errno);
    return Sicherung::Fehlgeschlagen;
  }
  return Sicherung::Gespeichert;
}

void OrdnerSichern(const std::string& ordner) {
  const int fd = open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Writes the bytes into fd from its start on.
bool VonVornSchreiben(int fd, const std::string& bytes) {
  std::size_t stelle = 0;
  while (stelle < bytes.size()) {
    const ssize_t k =
        pwrite(fd, bytes.data() + stelle, bytes.size() - stelle, static_cast<off_t>(stelle));
    if (k < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    stelle += static_cast<std::size_t>(k);
  }
  return true;
}

bool AllesLesen(int fd, std::string& bytes) {
  bytes.clear();
  char block[64 * 1024];
  for (;;) {
    const ssize_t k = pread(fd, block, sizeof block, static_cast<off_t>(bytes.size()));
    if (k < 0 && errno == EINTR) {
      continue;
    }
    if (k <= 0) {
      return k == 0;
    }
    bytes.append(block, static_cast<std::size_t>(k));
  }
}

// The file's content becomes bytes: written, cut to length, flushed.
bool Ueberschreiben(int fd, const std::string& bytes) {
  return VonVornSchreiben(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         fsync(fd) == 0;
}

bool DirektFehlschlag(int fd, const std::string& alt, std::string& grund,
                      const std::string& schritt) {
  const int fehler = errno;
  const bool zurueck = Ueberschreiben(fd, alt);
  close(fd);
  Fehlschlag(grund, schritt, fehler);
  grund += zurueck ? ". Die Datei ist wieder wie zuvor."
                   : ". Die alten Bytes ließen sich nicht zurückschreiben: die Datei ist "
                     "unvollständig.";
  return false;
}

}  // namespace

Sicherung Sichern(const Dateistand& stand, const text::TextZeile* erste, const Format& f,
                  std::string& grund) {
  const std::string& ziel = stand.Ziel;
  if (stand.Vorhanden && stand.Info.st_nlink > 1) {
    grund = "Die Datei hat " + std::to_string(stand.Info.st_nlink) +
            " Namen; eine neue Datei nähme den anderen den Text.";
    return Sicherung::NurDirekt;
  }
  const std::string ordner = Ordner(ziel);
  std::string hilfsname =
      ordner + "/." + Name(ziel).substr(0, NamensteilHoechstens) + ".kavor-XXXXXX";
  const int fd = platform::HilfsdateiAnlegen(hilfsname);
  if (fd < 0) {
    const bool verwehrt = errno == EACCES || errno == EPERM;
    Fehlschlag(grund, "Im Ordner \"" + ordner + "\" lässt sich keine Datei anlegen", errno);
    if (verwehrt && stand.Vorhanden) {
      grund += ".";
      return Sicherung::NurDirekt;
    }
    return Sicherung::Fehlgeschlagen;
  }
  Sicherung s = Fuellen(fd, erste, f, stand, grund);
  if (close(fd) != 0 && s == Sicherung::Gespeichert) {
    Fehlschlag(grund, "Das Schreiben ist fehlgeschlagen", errno);
    s = Sicherung::Fehlgeschlagen;
  }
  if (s == Sicherung::Gespeichert && rename(hilfsname.c_str(), ziel.c_str()) != 0) {
    Fehlschlag(grund, "Die Datei lässt sich nicht ersetzen", errno);
    s = Sicherung::Fehlgeschlagen;
  }
  if (s != Sicherung::Gespeichert) {
    unlink(hilfsname.c_str());
  }
  platform::HilfsdateiVergessen();  // renamed or removed
  if (s != Sicherung::Gespeichert) {
    return s;
  }
  // The new name on the disk too; the text is saved even if this fails.
  OrdnerSichern(ordner);
  return s;
}

bool DirektSichern(const Dateistand& stand, const text::TextZeile* erste, const Format& f,
                   std::string& grund) {
  // Not through a link put in the file's place since stand was taken.
  const int fd = open(stand.Ziel.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return Fehlschlag(grund, "Die Datei lässt sich nicht zum Schreiben öffnen", errno);
  }
  struct stat info;
  std::string alt, neu;
  if (fstat(fd, &info) != 0 || info.st_dev != stand.Info.st_dev ||
      info.st_ino != stand.Info.st_ino || !AllesLesen(fd, alt)) {
    close(fd);
    grund = "Die Datei hat sich eben geändert oder lässt sich nicht lesen; nichts geschrieben.";
    return false;
  }
  TextAusgeben(erste, f, [&neu](const char* p, std::size_t n) {
    neu.append(p, n);
    return true;
  });
  if (neu.size() > alt.size()) {
    const int fehler = posix_fallocate(fd, 0, static_cast<off_t>(neu.size()));
    if (fehler != 0) {
      errno = fehler;
      return DirektFehlschlag(fd, alt, grund, "Für den neuen Text ist kein Platz");
    }
  }
  if (!Ueberschreiben(fd, neu)) {
    return DirektFehlschlag(fd, alt, grund, "Das Schreiben ist fehlgeschlagen");
  }
  close(fd);
  return true;
}

}  // namespace fileedit
