#include "fileedit/notsicherung.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "fileedit/ausgabe.h"
#include "fileedit/ursache.h"

namespace fileedit {

namespace {

constexpr int NummernHoechstens = 1000;  // name.save.1 to name.save.999

// A new file at the first free name of stamm.save, stamm.save.1, ...; a
// name that exists, even as a dangling link, is never opened. The
// descriptor with its name in pfad, or -1 with errno.
int NeueDatei(const std::string& stamm, std::string& pfad) {
  for (int nummer = 0; nummer < NummernHoechstens; ++nummer) {
    pfad = stamm + ".save" + (nummer == 0 ? "" : "." + std::to_string(nummer));
    const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

// The text into a new file beside stamm; on failure nothing stays.
bool Schreiben(const std::string& stamm, const text::TextZeile* erste, const Format& f,
               std::string& pfad, std::string& grund) {
  const int fd = NeueDatei(stamm, pfad);
  if (fd < 0) {
    grund = "\"" + stamm + ".save\" lässt sich nicht anlegen: " + Ursache(errno);
    return false;
  }
  bool gut = TextSchreiben(fd, erste, f) && fsync(fd) == 0;
  int fehler = errno;
  if (close(fd) != 0 && gut) {
    gut = false;
    fehler = errno;
  }
  if (!gut) {
    grund = "\"" + pfad + "\" lässt sich nicht schreiben: " + Ursache(fehler);
    unlink(pfad.c_str());
  }
  return gut;
}

}  // namespace

bool Notsichern(const std::string& name, const text::TextZeile* erste, const Format& f,
                std::string& pfad, std::string& grund) {
  if (Schreiben(name, erste, f, pfad, grund)) {
    return true;
  }
  const char* heim = std::getenv("HOME");
  if (heim == nullptr || *heim != '/') {
    return false;
  }
  std::string zweiter;
  const std::string datei = name.substr(name.rfind('/') + 1);  // npos + 1 is 0
  if (!Schreiben(std::string(heim) + "/" + datei, erste, f, pfad, zweiter)) {
    grund += "; " + zweiter;
    return false;
  }
  return true;
}

}  // namespace fileedit
