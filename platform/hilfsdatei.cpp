#include "platform/hilfsdatei.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// What a signal handler may touch: the name, ended by a NUL, and whether
// it is noted.
std::array<char, PATH_MAX> Name{};
volatile std::sig_atomic_t Vermerkt = 0;

class SignaleWarten {
 public:
  SignaleWarten() {
    sigset_t alle;
    sigfillset(&alle);
    sigprocmask(SIG_BLOCK, &alle, &Vorher_);
  }
  ~SignaleWarten() { sigprocmask(SIG_SETMASK, &Vorher_, nullptr); }
  SignaleWarten(const SignaleWarten&) = delete;
  SignaleWarten& operator=(const SignaleWarten&) = delete;

 private:
  sigset_t Vorher_;
};

}  // namespace

int HilfsdateiAnlegen(std::string& vorlage) {
  const SignaleWarten warten;
  const int fd = mkostemp(vorlage.data(), O_CLOEXEC);
  if (fd >= 0 && vorlage.size() < Name.size()) {
    std::memcpy(Name.data(), vorlage.c_str(), vorlage.size() + 1);
    Vermerkt = 1;
  }
  return fd;
}

void HilfsdateiVergessen() {
  Vermerkt = 0;
}

void HilfsdateiEntfernen() {
  if (Vermerkt) {
    Vermerkt = 0;
    unlink(Name.data());
  }
}

}  // namespace platform
