// The loader on any bytes as a file: the lines are those the file rules
// give (line ends CR, LF and CR LF, a NUL read as a blank, byte 26 ending
// the file at the start of a line and the line inside one, lines over 1000
// characters cut into pieces that lose nothing), the list is sound and the
// memory service counts exactly its blocks. A small budget gives the lines
// that fit before the reserve runs out, then the message line.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hilfe/liste_pruefen.h"
#include "hilfe/sichtbar.h"
#include "platform/datei.h"
#include "platform/speicher.h"
#include "pruefung.h"
#include "text/laden.h"
#include "text/zeile.h"
#include "zustand/zustand.h"

namespace {

using Zeilen = std::vector<std::string>;

constexpr std::size_t Grenze = editor::ZeilenGrenze;
constexpr std::size_t Reserve = 10000;
constexpr char Platzmangel[] = "Wg. Platzmangel Datei nicht ganz gelesen";
constexpr std::size_t Lesepuffer = 5127;  // what the loader reads at a time

// The lines of the file by the rules above, byte by byte.
Zeilen Erwartet(const std::uint8_t* d, std::size_t n) {
  Zeilen z;
  std::size_t i = 0;
  // Takes the line end at i along: CR LF, CR, LF, or 26.
  auto zeilenende = [&] {
    if (i < n && (d[i] == 13 || d[i] == 10 || d[i] == 26)) {
      i += d[i] == 13 && i + 1 < n && d[i + 1] == 10 ? 2 : 1;
    }
  };
  while (i < n && d[i] != 26) {
    std::string zeile;
    while (i < n && d[i] != 13 && d[i] != 10 && d[i] != 26 && zeile.size() < Grenze) {
      zeile += d[i] == 0 ? ' ' : static_cast<char>(d[i]);
      ++i;
    }
    zeilenende();
    z.push_back(zeile);
  }
  if (z.empty()) {
    z.emplace_back();
  }
  return z;
}

std::size_t Kosten(const std::string& zeile) {
  return sizeof(text::TextZeile) + zeile.size() + 1;
}

// What a budget of frei bytes beyond the lines before it leaves: the lines
// while 10000 bytes stay free before each further one, then the message.
Zeilen Gekuerzt(const Zeilen& alle, std::size_t frei) {
  Zeilen z = {alle[0]};
  frei -= Kosten(alle[0]);
  for (std::size_t i = 1; i < alle.size(); ++i) {
    if (frei < Reserve) {
      z.emplace_back(Platzmangel);
      return z;
    }
    z.push_back(alle[i]);
    frei -= Kosten(alle[i]);
  }
  return z;
}

// Lines of filler in front of the bytes, so that the first filling of the
// read buffer ends within their first 64 (the filler ends with a line end,
// so it changes none of their lines).
std::string MitVorlauf(const std::uint8_t* d, std::size_t n, fuzz::Zufall& z) {
  const std::size_t vorlauf = Lesepuffer - z.Bis(std::min<std::size_t>(n, 64) + 1);
  std::string datei;
  while (datei.size() + 100 <= vorlauf) {
    datei += std::string(99, 'x') + '\n';
  }
  if (datei.size() < vorlauf) {
    datei += std::string(vorlauf - datei.size() - 1, 'y') + '\n';
  }
  return datei.append(reinterpret_cast<const char*>(d), n);
}

// The file lives in memory; the loader opens it by its name under /proc.
class Datei {
 public:
  Datei() : Fd_(memfd_create("kavor_laden", 0)), Name_("/proc/self/fd/" + std::to_string(Fd_)) {
    if (Fd_ < 0) {
      fuzz::Fehler("memfd_create");
    }
  }
  const char* Schreiben(const std::uint8_t* d, std::size_t n) {
    if (ftruncate(Fd_, 0) != 0 || pwrite(Fd_, d, n, 0) != static_cast<ssize_t>(n)) {
      fuzz::Fehler("die Datei laesst sich nicht schreiben");
    }
    return Name_.c_str();
  }

 private:
  int Fd_;
  std::string Name_;
};

// Loads the file with frei bytes of budget beyond what is taken; checks the
// list, the accounting, and that freeing it gives everything back.
Zeilen Laden(const char* name, std::size_t frei) {
  const std::size_t basis = platform::SpeicherBelegt();
  const std::size_t budget = platform::SpeicherBudget();
  platform::SpeicherBudgetSetzen(basis + frei);
  platform::FehlerAbbruch = true;
  text::TextZeile* text = nullptr;
  text::TextLaden(name, text);
  platform::SpeicherBudgetSetzen(budget);
  if (!platform::FehlerAbbruch) {
    fuzz::Fehler("FehlerAbbruch bleibt nicht, wie es war");
  }
  if (const auto gueltig = testhilfe::ListeGueltig(text); !gueltig) {
    fuzz::Fehler(std::string("Liste: ") + gueltig.message());
  }
  if (const auto stimmt = testhilfe::SpeicherStimmt(basis, {text}); !stimmt) {
    fuzz::Fehler(stimmt.message());
  }
  Zeilen zeilen = testhilfe::ListenText(text);
  text::ListeFreigeben(text);
  if (platform::SpeicherBelegt() != basis) {
    fuzz::Fehler("die Freigabe gibt nicht alles zurueck");
  }
  return zeilen;
}

void Vergleichen(const Zeilen& soll, const Zeilen& ist, const std::string& wie) {
  if (soll == ist) {
    return;
  }
  std::size_t i = 0;
  while (i < soll.size() && i < ist.size() && soll[i] == ist[i]) {
    ++i;
  }
  fuzz::Fehler(wie + ": Zeile " + std::to_string(i + 1) + " von " + std::to_string(soll.size()) +
               " erwartet, " + std::to_string(ist.size()) + " gelesen; erwartet \"" +
               (i < soll.size() ? testhilfe::Sichtbar(soll[i]) : "") + "\", gelesen \"" +
               (i < ist.size() ? testhilfe::Sichtbar(ist[i]) : "") + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  editor::ZustandVorbelegen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  static Datei datei;
  fuzz::Zufall z(daten, n);
  const std::string lang = MitVorlauf(daten, n, z);
  const auto* l = reinterpret_cast<const std::uint8_t*>(lang.data());
  Vergleichen(Erwartet(l, lang.size()),
              Laden(datei.Schreiben(l, lang.size()), platform::SpeicherBudget()),
              "hinter " + std::to_string(lang.size() - n) + " Bytes Vorlauf");

  const char* name = datei.Schreiben(daten, n);
  const Zeilen alle = Erwartet(daten, n);
  Vergleichen(alle, Laden(name, platform::SpeicherBudget()), "ohne Grenze");

  // Small budgets: at random, and at the edge of the reserve before one of
  // the lines (exactly enough, one byte short). Never less than the first
  // line and the message line need.
  std::size_t bis = Kosten(alle[0]);
  const std::size_t zeile = 1 + z.Bis(alle.size());
  for (std::size_t i = 1; i < zeile && i < alle.size(); ++i) {
    bis += Kosten(alle[i]);
  }
  const std::size_t mindestens = Kosten(alle[0]) + Kosten(Platzmangel);
  for (const std::size_t frei :
       {mindestens + z.Bis(bis + Reserve), bis + Reserve, bis + Reserve - 1}) {
    const std::size_t f = std::max(frei, mindestens);
    Vergleichen(Gekuerzt(alle, f), Laden(name, f), "mit " + std::to_string(f) + " Bytes frei");
  }
  return 0;
}
