#include "platform/speicher.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/darstellung.h"

namespace platform {
namespace {

class SpeicherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    budget_ = SpeicherBudget();
    basis_ = SpeicherBelegt();
  }
  void TearDown() override {
    RuecklageNutzen(false);
    for (const auto& [block, n] : bloecke_) {
      Freigeben(block, n);
    }
    SpeicherBudgetSetzen(budget_);
    EXPECT_EQ(SpeicherBelegt(), basis_);
  }

  void* Holen(std::size_t n) {
    void* block = Zuteilen(n);
    bloecke_.emplace_back(block, n);
    return block;
  }
  void Abgeben(void* block) {
    for (auto it = bloecke_.begin(); it != bloecke_.end(); ++it) {
      if (it->first == block) {
        Freigeben(block, it->second);
        bloecke_.erase(it);
        return;
      }
    }
    FAIL() << "kein Block des Tests";
  }

  std::vector<std::pair<void*, std::size_t>> bloecke_;
  std::size_t budget_ = 0;
  std::size_t basis_ = 0;
};

TEST_F(SpeicherTest, ZaehltGenauDieVerlangtenBytes) {
  const std::size_t groessen[] = {1, 2, 7, 8, 9, 16, 32, 33, 64, 1001, 4096, 4097, 100000};
  std::size_t summe = 0;
  for (const std::size_t n : groessen) {
    SCOPED_TRACE(n);
    Holen(n);
    summe += n;
    EXPECT_EQ(SpeicherBelegt(), basis_ + summe);
  }
  while (!bloecke_.empty()) {
    const std::size_t n = bloecke_.back().second;
    Abgeben(bloecke_.back().first);
    summe -= n;
    EXPECT_EQ(SpeicherBelegt(), basis_ + summe);
  }
}

TEST_F(SpeicherTest, BloeckeSindAusgerichtetUndUeberlappenNicht) {
  // Sizes of text blocks and records mixed, each block filled with its own
  // byte; afterwards every block must still hold only its byte.
  std::vector<std::pair<unsigned char*, std::size_t>> gefuellt;
  for (std::size_t i = 0; i < 3000; ++i) {
    const std::size_t n = i % 3 == 0 ? 32 : 1 + (i * 37) % 1001;
    auto* block = static_cast<unsigned char*>(Holen(n));
    const std::size_t potenz = n & (~n + 1);
    const std::size_t ausrichtung =
        potenz < alignof(std::max_align_t) ? potenz : alignof(std::max_align_t);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % ausrichtung, 0u) << "Groesse " << n;
    std::memset(block, static_cast<int>(i % 251), n);
    gefuellt.emplace_back(block, n);
  }
  for (std::size_t i = 0; i < gefuellt.size(); ++i) {
    const auto [block, n] = gefuellt[i];
    for (std::size_t k = 0; k < n; ++k) {
      ASSERT_EQ(block[k], i % 251) << "Block " << i << ", Byte " << k;
    }
  }
}

TEST_F(SpeicherTest, FreigegebeneBloeckeKommenWiederFuerDieselbeGroesse) {
  for (const std::size_t n : {1u, 5u, 8u, 32u, 63u, 1001u}) {
    SCOPED_TRACE(n);
    void* a = Holen(n);
    void* b = Holen(n);
    Abgeben(a);
    Abgeben(b);
    const std::size_t vomSystem = SpeicherVomSystem();
    void* c = Holen(n);
    void* d = Holen(n);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
    EXPECT_EQ(SpeicherVomSystem(), vomSystem);
  }
}

TEST_F(SpeicherTest, VieleKleineBloeckeKostenKaumMehrAlsSieSelbst) {
  const std::size_t vorher = SpeicherVomSystem();
  std::size_t summe = 0;
  for (std::size_t i = 0; i < 20000; ++i) {
    const std::size_t n = i % 2 == 0 ? 32 : 50 + i % 27;
    Holen(n);
    summe += n;
  }
  // Blocks freed by earlier tests may be used again, so only the upper
  // bound holds: the blocks, a little padding and the last chunks begun.
  const std::size_t genommen = SpeicherVomSystem() - vorher;
  EXPECT_LE(genommen, summe + summe / 20 + 2 * 256 * 1024);
}

TEST_F(SpeicherTest, VerfuegbarNachDemBudget) {
  SpeicherBudgetSetzen(SpeicherBelegt() + 100);
  EXPECT_TRUE(Verfuegbar(100));
  EXPECT_FALSE(Verfuegbar(101));
  Holen(60);
  EXPECT_TRUE(Verfuegbar(40));
  EXPECT_FALSE(Verfuegbar(41));
  Holen(40);
  EXPECT_FALSE(Verfuegbar(0));
  EXPECT_FALSE(Verfuegbar(1));
  // A freed block counts as free again.
  Abgeben(bloecke_.front().first);
  EXPECT_TRUE(Verfuegbar(60));
  // A budget below what is taken leaves nothing.
  SpeicherBudgetSetzen(SpeicherBelegt() - 1);
  EXPECT_FALSE(Verfuegbar(0));
}

// Verfuegbar(n) says exactly whether Zuteilen(n) succeeds: a request of 0
// bytes costs one, and the kept room counts only while it is open.
TEST_F(SpeicherTest, VerfuegbarUndZuteilenStimmenUeberein) {
  struct Fall {
    std::size_t Frei;  // bytes left in the budget
    bool Ruecklage;
    std::size_t Groesse;
  };
  std::vector<Fall> faelle;
  for (const std::size_t frei :
       {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{100}}) {
    for (const bool ruecklage : {false, true}) {
      const std::size_t grenze = frei + (ruecklage ? Ruecklage : 0);
      for (const std::size_t n :
           {std::size_t{0}, std::size_t{1}, std::size_t{2}, grenze - 1, grenze, grenze + 1}) {
        faelle.push_back({frei, ruecklage, n});
      }
    }
  }
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.Frei) + " frei, Ruecklage " + std::to_string(f.Ruecklage) + ", " +
                 std::to_string(f.Groesse) + " Bytes");
    SpeicherBudgetSetzen(SpeicherBelegt() + f.Frei);
    RuecklageNutzen(f.Ruecklage);
    const std::size_t grenze = f.Frei + (f.Ruecklage ? Ruecklage : 0);
    const bool erwartet = std::max<std::size_t>(f.Groesse, 1) <= grenze;
    EXPECT_EQ(Verfuegbar(f.Groesse), erwartet);
    if (erwartet) {
      Abgeben(Holen(f.Groesse));
    } else {
      EXPECT_EXIT(Zuteilen(f.Groesse), ::testing::ExitedWithCode(1), "Speicher ersch");
    }
    RuecklageNutzen(false);
  }
}

// The kept room lies beyond the budget: closed, it is not there; open, it
// serves what the budget no longer can, and once closed again nothing
// more comes from it.
TEST_F(SpeicherTest, RuecklageNurWennOffen) {
  SpeicherBudgetSetzen(SpeicherBelegt() + 10);
  Holen(10);
  EXPECT_FALSE(Verfuegbar(1));
  RuecklageNutzen(true);
  EXPECT_TRUE(Verfuegbar(Ruecklage));
  Holen(Ruecklage - 1);
  EXPECT_TRUE(Verfuegbar(1));
  EXPECT_FALSE(Verfuegbar(2));
  RuecklageNutzen(false);
  EXPECT_FALSE(Verfuegbar(0));
  // Freed, a block from the kept room gives it back.
  Abgeben(bloecke_.back().first);
  RuecklageNutzen(true);
  EXPECT_TRUE(Verfuegbar(Ruecklage));
}

using SpeicherTod = SpeicherTest;

TEST_F(SpeicherTod, ZuteilungUeberDasBudgetBeendetDasProgramm) {
  SpeicherBudgetSetzen(SpeicherBelegt() + 1999);
  EXPECT_EXIT(Zuteilen(2000), ::testing::ExitedWithCode(1),
              "Speicher ersch.*pft: 2000 Bytes verlangt, 1999 Bytes frei");
}

TEST_F(SpeicherTod, FreigabeOhneZuteilung) {
  static char fremd[64];
  EXPECT_EXIT(Freigeben(fremd, SpeicherBelegt() + 1), ::testing::ExitedWithCode(1), "Freigabe von");
}

#if !defined(__SANITIZE_ADDRESS__)
// The address space this process has mapped now.
std::size_t Adressraum() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  unsigned long seiten = 0;
  EXPECT_EQ(std::fscanf(f, "%lu", &seiten), 1);
  std::fclose(f);
  return seiten * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The block taken last, kept where the compiler cannot drop the request.
void* volatile Genommen = nullptr;

// What runs after the fatal error needs memory of its own: a megabyte in
// small pieces, as the emergency save's names, buffers and message take it.
void Nachher() {
  for (int i = 0; i < 1024; ++i) {
    Genommen = ::operator new(1024);
  }
  std::fputs("danach noch 1 MB\n", stderr);
}

// Under an address-space limit the system refuses a small request of the
// program while the budget has room; the reserve goes back before the
// program ends, so that Nachher finds its megabyte.
void BisZurVerweigerung() {
  SystemreserveAnlegen(std::size_t{4} << 20);
  NotfallSetzen(Nachher);
  const rlimit grenze{Adressraum() + (std::size_t{8} << 20), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &grenze);
  // A gigabyte at most: far beyond the limit.
  for (int i = 0; i < (1 << 20); ++i) {
    Genommen = ::operator new(1024);
  }
}

TEST_F(SpeicherTod, DasSystemVerweigertSpeicherUndDieReserveHilftDanach) {
  EXPECT_EXIT(BisZurVerweigerung(), ::testing::ExitedWithCode(1),
              "Speicher ersch.*pft: das System gibt keinen Speicher mehr\n"
              "danach noch 1 MB");
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the bytes that are not handed out are poisoned.
TEST_F(SpeicherTod, UeberlaufUndFreigegebenerBlockFallenAuf) {
  auto* block = static_cast<volatile char*>(Holen(4000));
  EXPECT_DEATH(block[4000] = 'x', "use-after-poison");
  auto* frei = static_cast<volatile char*>(Zuteilen(4000));
  Freigeben(const_cast<char*>(frei), 4000);
  EXPECT_DEATH(frei[100] = 'x', "use-after-poison");
}
#endif

}  // namespace
}  // namespace platform
