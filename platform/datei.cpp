#include "platform/datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/darstellung.h"

namespace platform {

bool DateiEnde = false;
bool DateiOK = true;
bool FehlerAbbruch = true;

struct Datei {
  int Deskriptor = -1;
  std::string Name;
  char* Puffer = nullptr;
  std::size_t Groesse = 0;
  std::size_t Lesestelle = 0;  // next byte of Puffer to hand out
  std::size_t Fuellung = 0;    // bytes of Puffer that hold file contents
  bool Schluss = false;        // nothing more is read: physical end, byte 26 or a read error
  bool Fehler = false;
  char Eigener[512];  // read buffer until the caller sets one
};

namespace {

constexpr unsigned CR = 13;
constexpr unsigned LF = 10;
constexpr unsigned DateiSchluss = 26;

unsigned Code(char c) {
  return static_cast<unsigned char>(c);
}

bool Zeilenende(unsigned c) {
  return c == CR || c == LF || c == DateiSchluss;
}
bool Besonders(unsigned c) {
  return Zeilenende(c) || c == 0;
}

// Copies the bytes at p to ziel up to the first CR, LF, 26 or NUL, at most
// n of them, and returns how many. Eight at a time: a word without a byte
// below 32 is copied whole; in one with such a byte, the lowest flagged
// byte is the first one below 32 (little-endian order).
std::size_t Uebernehmen(const char* p, char* ziel, std::size_t n) {
  constexpr std::uint64_t Einsen = 0x0101010101010101u;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      std::memcpy(ziel + i, &w, 8);
      const std::uint64_t unter32 = (w - Einsen * 32) & ~w & (Einsen * 0x80);
      if (unter32 == 0) {
        i += 8;
        continue;
      }
      const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(unter32)) / 8;
      if (Besonders(Code(p[k]))) {
        return k;
      }
      i = k + 1;  // a tab or another control code: copied, the scan goes on behind it
    }
  }
  for (; i < n; ++i) {
    if (Besonders(Code(p[i]))) {
      return i;
    }
    ziel[i] = p[i];
  }
  return n;
}

[[noreturn]] void Abbrechen(const char* was, const Datei* d, const char* name,
                            const std::string& grund) {
  ProgrammAbbruch(std::string("Datei \"") + (d != nullptr ? d->Name.c_str() : name) + "\" " + was +
                  ": " + grund);
}

void Lesefehler(Datei& d, int fehler) {
  d.Fehler = true;
  d.Schluss = true;
  if (FehlerAbbruch) {
    Abbrechen("nicht lesbar", &d, nullptr, std::strerror(fehler));
  }
}

// Fills the buffer anew once it is used up; FALSE once the file ends.
bool Nachfuellen(Datei& d) {
  d.Lesestelle = d.Fuellung = 0;
  while (!d.Schluss) {
    const ssize_t n = read(d.Deskriptor, d.Puffer, d.Groesse);
    if (n > 0) {
      d.Fuellung = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      d.Schluss = true;
    } else if (errno != EINTR) {
      Lesefehler(d, errno);
    }
  }
  return false;
}

// Makes the byte at Lesestelle available; FALSE once the file ends.
inline bool Vorrat(Datei& d) {
  return d.Lesestelle < d.Fuellung || Nachfuellen(d);
}

unsigned Vorne(const Datei& d) {
  return Code(d.Puffer[d.Lesestelle]);
}

// Takes the line end at Lesestelle along, if one stands there: CR, LF,
// CR LF, or a byte 26 inside a line.
void ZeilenendeNehmen(Datei& d) {
  if (!Vorrat(d) || !Zeilenende(Vorne(d))) {
    return;
  }
  const bool cr = Vorne(d) == CR;
  ++d.Lesestelle;
  if (cr && Vorrat(d) && Vorne(d) == LF) {
    ++d.Lesestelle;
  }
}

// Empty when fd is a regular file, which is then read blocking again;
// otherwise why it cannot be read.
std::string NurGewoehnlich(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) {
    return std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return std::strerror(EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    return "keine gew\x94hnliche Datei";
  }
  const int schalter = fcntl(fd, F_GETFL);
  if (schalter < 0 || fcntl(fd, F_SETFL, schalter & ~O_NONBLOCK) != 0) {
    return std::strerror(errno);
  }
  return {};
}

// Opens name for reading without waiting, so that a FIFO without a writer
// or a device cannot hold the program up in open(); only a regular file is
// kept, anything else counts as a file that cannot be read. -1, with the
// reason in grund, when there is nothing to read.
int Oeffnen(const char* name, std::string& grund) {
  int fd = -1;
  do {
    fd = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    grund = std::strerror(errno);
    return -1;
  }
  grund = NurGewoehnlich(fd);
  if (!grund.empty()) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

DateiVerweis DateiOeffnen(const char* name) {
  std::string grund;
  const int fd = Oeffnen(name, grund);
  DateiOK = fd >= 0;
  if (!DateiOK) {
    if (FehlerAbbruch) {
      Abbrechen(
          "l\x84sst sich nicht \x94"
          "ffnen",
          nullptr, name, grund);
    }
    return nullptr;
  }
  Datei* d = new Datei;
  d->Deskriptor = fd;
  d->Name = name;
  d->Puffer = d->Eigener;
  d->Groesse = sizeof d->Eigener;
  return d;
}

void LesepufferSetzen(DateiVerweis d, std::size_t groesse, char* puffer) {
  if (d == nullptr || puffer == nullptr || groesse == 0) {
    return;
  }
  // Bytes already read but not handed out move to the new buffer; a buffer
  // too small for them is not taken.
  const std::size_t rest = d->Fuellung - d->Lesestelle;
  if (rest > groesse) {
    return;
  }
  std::memmove(puffer, d->Puffer + d->Lesestelle, rest);
  d->Puffer = puffer;
  d->Groesse = groesse;
  d->Lesestelle = 0;
  d->Fuellung = rest;
}

void DateiZeileLesen(DateiVerweis d, char* zeichen, std::size_t groesse) {
  if (d == nullptr) {
    DateiEnde = true;
    DateiOK = false;
    if (groesse > 0) {
      zeichen[0] = '\0';
    }
    return;
  }
  DateiEnde = false;
  std::size_t n = 0;
  for (;;) {
    if (!Vorrat(*d)) {
      DateiEnde = n == 0;
      break;
    }
    if (n == groesse) {
      ZeilenendeNehmen(*d);
      break;
    }
    const char* p = d->Puffer + d->Lesestelle;
    const std::size_t grenze = std::min(d->Fuellung - d->Lesestelle, groesse - n);
    const std::size_t k = Uebernehmen(p, zeichen + n, grenze);
    n += k;
    d->Lesestelle += k;
    if (k == grenze) {
      continue;
    }
    if (Vorne(*d) == 0) {
      zeichen[n++] = ' ';
      ++d->Lesestelle;
    } else if (Vorne(*d) == DateiSchluss && n == 0) {
      d->Schluss = true;
      d->Lesestelle = d->Fuellung;
      DateiEnde = true;
      break;
    } else {
      ZeilenendeNehmen(*d);
      break;
    }
  }
  if (n < groesse) {
    zeichen[n] = '\0';
  }
  DateiOK = !d->Fehler;
}

void DateiSchliessen(DateiVerweis& d) {
  if (d == nullptr) {
    return;
  }
  close(d->Deskriptor);
  delete d;
  d = nullptr;
}

}  // namespace platform
