#include "platform/speicher.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/darstellung.h"

namespace platform {

namespace {

// Blocks come from large chunks taken from the system and are handed out
// one behind the other, each of exactly the size asked for. Blocks whose
// size is a multiple of the largest alignment (the line records) have a
// region of their own, so that they need no padding; all others (the
// text blocks) are packed, aligned only to the largest power of two that
// divides their size, which is all an object of that size can need.
// A freed block goes to the free list of its exact size and is handed out
// again for the next request of that size. Under AddressSanitizer every
// byte not handed out is poisoned (as far as its 8-byte granules allow),
// so that running past the end of a text block is caught.

constexpr std::size_t StueckGroesse = std::size_t{256} * 1024;
constexpr std::size_t GrossAb = 4097;  // blocks this large go straight to the system
constexpr std::size_t MaxAusrichtung = alignof(std::max_align_t);
constexpr std::size_t LinkGroesse = sizeof(void*);

struct Bereich {
  char* Frei = nullptr;
  char* Ende = nullptr;
};

Bereich Saetze;  // sizes that are multiples of MaxAusrichtung
Bereich Texte;   // all other sizes

// Free lists by exact size. A freed block carries the link to the next one
// in its first bytes; blocks too small for a link wait on a stack instead.
void* FreiListe[GrossAb] = {};
std::vector<void*> KleineFreie[LinkGroesse];

std::size_t Budget = std::size_t{1} << 30;
bool RuecklageOffen = false;
std::size_t Belegt = 0;
std::size_t VomSystem = 0;
Notfreigabe Helfer = nullptr;
void* Systemreserve = nullptr;

// What allocations may take in all now: the budget, and the kept room
// while it is open.
std::size_t Grenze() {
  return Budget + (RuecklageOffen ? Ruecklage : 0);
}

std::size_t Frei() {
  return Belegt <= Grenze() ? Grenze() - Belegt : 0;
}

[[noreturn]] void Erschoepft(std::size_t n) {
  ProgrammAbbruch("Speicher ersch\x94pft: " + std::to_string(n) + " Bytes verlangt, " +
                  std::to_string(Frei()) + " Bytes frei");
}

// The system gave no more memory, whatever the budget says; n bytes were
// asked for (0: not known). The reserve goes back first, so that the
// message and what runs after it can be had.
[[noreturn]] void Verweigert(std::size_t n) {
  std::free(Systemreserve);
  Systemreserve = nullptr;
  std::string meldung = "Speicher ersch\x94pft: das System gibt keinen Speicher mehr";
  if (n > 0) {
    meldung += " (" + std::to_string(n) + " Bytes verlangt)";
  }
  ProgrammAbbruch(meldung);
}

void NewVerweigert() {
  Verweigert(0);
}

void* VomSystemHolen(std::size_t n) {
  void* p = std::malloc(n);
  if (p == nullptr) {
    Verweigert(n);
  }
  VomSystem += n;
  return p;
}

std::size_t Ausrichtung(std::size_t n) {
  const std::size_t zweierpotenz = n & (~n + 1);
  return zweierpotenz < MaxAusrichtung ? zweierpotenz : MaxAusrichtung;
}

void* Abschneiden(Bereich& b, std::size_t n) {
  const std::size_t a = Ausrichtung(n);
  auto stelle = reinterpret_cast<std::uintptr_t>(b.Frei);
  stelle = (stelle + a - 1) & ~(a - 1);
  if (b.Frei == nullptr || stelle + n > reinterpret_cast<std::uintptr_t>(b.Ende)) {
    b.Frei = static_cast<char*>(VomSystemHolen(StueckGroesse));
    b.Ende = b.Frei + StueckGroesse;
    ASAN_POISON_MEMORY_REGION(b.Frei, StueckGroesse);
    stelle = reinterpret_cast<std::uintptr_t>(b.Frei);
  }
  char* block = b.Frei + (stelle - reinterpret_cast<std::uintptr_t>(b.Frei));
  b.Frei = block + n;
  return block;
}

void* AusListe(std::size_t n) {
  if (n < LinkGroesse) {
    std::vector<void*>& stapel = KleineFreie[n];
    if (stapel.empty()) {
      return nullptr;
    }
    void* block = stapel.back();
    stapel.pop_back();
    return block;
  }
  void* block = FreiListe[n];
  if (block != nullptr) {
    std::memcpy(&FreiListe[n], block, LinkGroesse);
    // The next block of this size is fetched while the caller fills this one.
    __builtin_prefetch(FreiListe[n], 1);
  }
  return block;
}

void InListe(void* block, std::size_t n) {
  if (n < LinkGroesse) {
    ASAN_POISON_MEMORY_REGION(block, n);
    KleineFreie[n].push_back(block);
    return;
  }
  std::memcpy(block, &FreiListe[n], LinkGroesse);
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + LinkGroesse, n - LinkGroesse);
  FreiListe[n] = block;
}

// A request of 0 bytes is served as one of 1, so that every block is distinct.
std::size_t Groesse(std::size_t n) {
  return n == 0 ? 1 : n;
}

}  // namespace

void* Zuteilen(std::size_t n) {
  n = Groesse(n);
  if (!Verfuegbar(n)) {
    Erschoepft(n);
  }
  void* block = nullptr;
  if (n >= GrossAb) {
    block = VomSystemHolen(n);
  } else {
    block = AusListe(n);
    if (block == nullptr) {
      block = Abschneiden(n % MaxAusrichtung == 0 ? Saetze : Texte, n);
    }
    ASAN_UNPOISON_MEMORY_REGION(block, n);
  }
  Belegt += n;
  return block;
}

void Freigeben(void* block, std::size_t n) {
  if (block == nullptr) {
    return;
  }
  n = Groesse(n);
  if (n > Belegt) {
    ProgrammAbbruch("Speicher: Freigabe von " + std::to_string(n) +
                    " Bytes, die nicht belegt sind");
  }
  Belegt -= n;
  if (n >= GrossAb) {
    std::free(block);
    VomSystem -= n;
  } else {
    InListe(block, n);
  }
}

bool Verfuegbar(std::size_t n) {
  while (Groesse(n) > Frei()) {
    if (Helfer == nullptr || !Helfer()) {
      return false;
    }
  }
  return true;
}

void RuecklageNutzen(bool ja) {
  RuecklageOffen = ja;
}

void NotfreigabeSetzen(Notfreigabe hilfe) {
  Helfer = hilfe;
}

void SystemreserveAnlegen(std::size_t bytes) {
  std::free(Systemreserve);
  Systemreserve = std::malloc(bytes);
  std::set_new_handler(NewVerweigert);
}

void SpeicherBudgetSetzen(std::size_t bytes) {
  Budget = bytes;
}
std::size_t SpeicherBudget() {
  return Budget;
}
std::size_t SpeicherBelegt() {
  return Belegt;
}
std::size_t SpeicherVomSystem() {
  return VomSystem;
}

}  // namespace platform
