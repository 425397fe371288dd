#include "platform/datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/darstellung.h"
#include "platform/zeilenteiler.h"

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

std::uint8_t Vorne(const Datei& d) {
  return static_cast<std::uint8_t>(d.Puffer[d.Lesestelle]);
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

// The byte at Lesestelle by the line rules; FALSE once the line is
// complete. After a CR the byte behind it is looked at, so that the LF of
// CR LF is taken along; a byte that begins the next line stays for the
// next read. Byte 26 at the start of a line ends the file.
bool ByteLesen(Datei& d, Zeilenteiler& teiler, char* zeichen) {
  const std::uint8_t b = Vorne(d);
  switch (teiler.Nehmen(b)) {
    case Zeilenbyte::Zeichen:
    case Zeilenbyte::Nul:
      zeichen[teiler.Laenge() - 1] = Zeilenteiler::Zeilenzeichen(b);
      break;
    case Zeilenbyte::Cr:
    case Zeilenbyte::StrgZ:
      break;
    case Zeilenbyte::CrLf:
    case Zeilenbyte::Ende:
      ++d.Lesestelle;
      return false;
    case Zeilenbyte::CrAllein:
    case Zeilenbyte::Voll:
      return false;
    case Zeilenbyte::Schluss:
      d.Schluss = true;
      d.Lesestelle = d.Fuellung;
      DateiEnde = true;
      return false;
  }
  ++d.Lesestelle;
  return true;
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
  Zeilenteiler teiler(groesse, true);
  for (bool weiter = true; weiter;) {
    if (!Vorrat(*d)) {
      DateiEnde = !teiler.Abschluss() && teiler.Laenge() == 0;
      break;
    }
    if (!teiler.Offen()) {
      const std::size_t n = teiler.Laenge();
      const std::size_t k =
          ZeichenUebernehmen(d->Puffer + d->Lesestelle, zeichen + n,
                             std::min(d->Fuellung - d->Lesestelle, teiler.Frei()));
      teiler.Lauf(k);
      d->Lesestelle += k;
      if (d->Lesestelle == d->Fuellung) {
        continue;
      }
    }
    weiter = ByteLesen(*d, teiler, zeichen);
  }
  const std::size_t n = teiler.Laenge();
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
