#include "fileedit/laden.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "fileedit/ausgabe.h"
#include "fileedit/kodierung.h"
#include "fileedit/ursache.h"
#include "platform/speicher.h"
#include "platform/utf8.h"
#include "platform/zeilenteiler.h"
#include "text/laden.h"
#include "zustand/zustand.h"

namespace fileedit {

namespace {

constexpr std::size_t Blockgroesse = 64 * 1024;
constexpr std::size_t Reserve = 10000;  // bytes that must stay free before each further line
constexpr std::uint8_t Ersatz = 0xFE;   // shown for a character code page 437 does not have
constexpr char Unvollstaendig[] = "nicht ganz gelesen (Speicher knapp oder Datei geändert)";

char Block[Blockgroesse];

// Closes the file on every way out.
struct Offen {
  int Fd;
  ~Offen() { close(Fd); }
};

// The next block of the file into Block; n = 0 at its end. FALSE on a read
// error, with errno set.
bool BlockLesen(int fd, std::size_t& n) {
  for (;;) {
    const ssize_t r = read(fd, Block, Blockgroesse);
    if (r >= 0) {
      n = static_cast<std::size_t>(r);
      return true;
    }
    if (errno != EINTR) {
      return false;
    }
  }
}

// Builds the lines of a UTF-8 file, each character taken to its code page
// 437 byte, by the line rules of every text file (platform/zeilenteiler.h);
// a longer line goes on in the next one.
class Utf8Zeilen {
 public:
  explicit Utf8Zeilen(text::TextZeile*& text) : Text_(text) {}

  // FALSE once memory runs short: the rest is not read.
  bool Bytes(const char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
      // A run of printable ASCII goes into the line as it stands.
      std::size_t lauf = 0;
      if (!Schluss_ && !Teiler_.Offen() && !Leser_.Mitten()) {
        lauf = DruckbarLauf(p + i, std::min(n - i, Teiler_.Frei()));
        std::memcpy(Zeile_ + Teiler_.Laenge(), p + i, lauf);
        Teiler_.Lauf(lauf);
        i += lauf;
      }
      if (lauf == 0 && !Byte(static_cast<std::uint8_t>(p[i++]))) {
        return false;
      }
    }
    return true;
  }

  // The last line; the text has at least one line afterwards.
  void Abschliessen() {
    if (Leser_.Mitten()) {
      Zeichen(Ersatz);
    }
    if (Teiler_.Laenge() > 0 || Text_ == nullptr) {
      Fertig();
    }
  }

 private:
  bool Byte(std::uint8_t b) {
    if (Schluss_) {
      return true;
    }
    if (b >= 0x80 || Leser_.Mitten()) {
      const bool mitten = Leser_.Mitten();
      switch (Leser_.Nehmen(b)) {
        case platform::Utf8Leser::Weiter:
          return true;
        case platform::Utf8Leser::Zeichen: {
          const std::uint8_t c = Cp437Von(Leser_.Wert());
          return Zeichen(c != 0 ? c : Ersatz);
        }
        case platform::Utf8Leser::Fehler:
          return Zeichen(Ersatz) && (!mitten || Byte(b));
      }
    }
    return Zeichen(b);
  }

  // A code page 437 byte of the text, by the line rules. A line is stored
  // as soon as it ends, at its CR too.
  bool Zeichen(std::uint8_t c) {
    switch (Teiler_.Nehmen(c)) {
      case platform::Zeilenbyte::Zeichen:
      case platform::Zeilenbyte::Nul:
        Zeile_[Teiler_.Laenge() - 1] = platform::Zeilenteiler::Zeilenzeichen(c);
        return true;
      case platform::Zeilenbyte::CrLf:
      case platform::Zeilenbyte::StrgZ:
        return true;
      case platform::Zeilenbyte::Cr:
      case platform::Zeilenbyte::Ende:
        return Fertig();
      case platform::Zeilenbyte::CrAllein:
        return Zeichen(c);
      case platform::Zeilenbyte::Voll:
        return Fertig() && Zeichen(c);
      case platform::Zeilenbyte::Schluss:
        Schluss_ = true;
        return true;
    }
    return true;
  }

  // Stores the line built so far; FALSE when memory is short.
  bool Fertig() {
    Zeile_[Teiler_.Laenge()] = '\0';
    if (Letzte_ == nullptr) {
      text::ZeileAnlegen(Text_, Zeile_);
      Letzte_ = Text_;
    } else {
      if (!platform::Verfuegbar(Reserve)) {
        return false;
      }
      text::ZeileAnhaengen(Letzte_, Zeile_);
      Letzte_ = Letzte_->Naechste;
    }
    Teiler_.Weiter();
    return true;
  }

  text::TextZeile*& Text_;
  text::TextZeile* Letzte_ = nullptr;
  char Zeile_[editor::PufferGroesse];
  platform::Zeilenteiler Teiler_{editor::ZeilenGrenze, true};
  bool Schluss_ = false;
  platform::Utf8Leser Leser_;
};

// Whether the bytes the text gives are exactly the bytes of the file.
bool GleichDerDatei(int fd, const Datei& d) {
  if (lseek(fd, 0, SEEK_SET) != 0) {
    return false;
  }
  std::size_t fuellung = 0, stelle = 0;
  const bool gleich = TextAusgeben(d.Text, d.Form, [&](const char* p, std::size_t n) {
    while (n > 0) {
      if (stelle == fuellung) {
        stelle = 0;
        if (!BlockLesen(fd, fuellung) || fuellung == 0) {
          return false;
        }
      }
      const std::size_t k = std::min(n, fuellung - stelle);
      if (std::memcmp(p, Block + stelle, k) != 0) {
        return false;
      }
      stelle += k;
      p += k;
      n -= k;
    }
    return true;
  });
  std::size_t rest = 0;
  return gleich && stelle == fuellung && BlockLesen(fd, rest) && rest == 0;
}

bool Lesefehler(std::string& fehler) {
  fehler = "lässt sich nicht lesen: " + Ursache(errno);
  return false;
}

// Examines the whole file; FALSE on a read error.
bool Pruefen(int fd, Befund& b) {
  Pruefung p;
  for (std::size_t n = 0;;) {
    if (!BlockLesen(fd, n)) {
      return false;
    }
    if (n == 0) {
      break;
    }
    p.Lesen(Block, n);
  }
  b = p.Abschluss();
  return true;
}

// Loads a UTF-8 file; FALSE on a read error.
bool Utf8Laden(int fd, Datei& d) {
  if (lseek(fd, 0, SEEK_SET) != 0) {
    return false;
  }
  Utf8Zeilen zeilen(d.Text);
  for (std::size_t n = 0;;) {
    if (!BlockLesen(fd, n)) {
      text::ListeFreigeben(d.Text);
      return false;
    }
    if (n == 0) {
      break;
    }
    if (!zeilen.Bytes(Block, n)) {
      d.NurLesen = Unvollstaendig;
      break;
    }
  }
  zeilen.Abschliessen();
  return true;
}

// Why no file can ever be created under a name that names none yet;
// empty when the first save can create it.
std::string NichtAnlegbar(const std::string& name) {
  if (name.empty()) {
    return "ist kein Dateiname";
  }
  if (name.back() == '/') {
    return "endet mit \"/\" und nennt einen Ordner, keine Datei";
  }
  const std::string ordner = std::filesystem::path(name).parent_path();
  struct stat info;
  if (stat(ordner.empty() ? "." : ordner.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return "lässt sich nicht anlegen: den Ordner gibt es nicht";
  }
  return {};
}

}  // namespace

bool DateiLaden(const char* name, Datei& d, std::string& fehler) {
  d = Datei{};
  std::string unerreichbar;  // the open below tells why
  StandErmitteln(name, d.Stand, unerreichbar);
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      fehler = "lässt sich nicht öffnen: " + Ursache(errno);
      return false;
    }
    fehler = NichtAnlegbar(name);
    if (!fehler.empty()) {
      return false;
    }
    d.Neu = true;
    d.Form = NeuesFormat();
    text::ZeileAnlegen(d.Text, editor::EditorZustand.LeerText);
    return true;
  }
  const Offen offen{fd};
  struct stat info;
  if (fstat(fd, &info) != 0) {
    return Lesefehler(fehler);
  }
  d.Stand.Vorhanden = true;
  d.Stand.Info = info;
  if (S_ISDIR(info.st_mode)) {
    fehler = "ist ein Ordner";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    fehler = "ist keine gewöhnliche Datei (ein Gerät, eine FIFO oder ein Socket)";
    return false;
  }
  Befund befund;
  if (!Pruefen(fd, befund)) {
    return Lesefehler(fehler);
  }
  d.Form = befund.Form;
  d.NurLesen = befund.NurLesen;
  // ASCII gives the same lines either way; the line store's loader reads it.
  if (d.Form.Zeichensatz == Kodierung::Cp437 || befund.Ascii) {
    text::TextLaden(name, d.Text);
    if (d.Text == nullptr) {
      fehler = "lässt sich nicht mehr öffnen";
      return false;
    }
  } else if (!Utf8Laden(fd, d)) {
    return Lesefehler(fehler);
  }
  if (d.NurLesen.empty() && !GleichDerDatei(fd, d)) {
    d.NurLesen = Unvollstaendig;
  }
  d.Abweichend = !d.NurLesen.empty();
  if (!d.Abweichend && !Beschreibbar(name)) {
    d.NurLesen = "keine Schreibrechte";
  }
  return true;
}

}  // namespace fileedit
