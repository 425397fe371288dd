#include "platform/hilfsdatei.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// What a signal handler may touch: the name, ended by a NUL, and whether
// it is noted.
std::array<char, PATH_MAX> Name{};
volatile std::sig_atomic_t Vermerkt = 0;

}  // namespace

int HilfsdateiAnlegen(std::string& vorlage) {
  sigset_t alle, vorher;
  sigfillset(&alle);
  sigprocmask(SIG_BLOCK, &alle, &vorher);
  const int fd = mkostemp(vorlage.data(), O_CLOEXEC);
  const int fehler = errno;
  if (fd >= 0 && vorlage.size() < Name.size()) {
    std::memcpy(Name.data(), vorlage.c_str(), vorlage.size() + 1);
    Vermerkt = 1;
  }
  sigprocmask(SIG_SETMASK, &vorher, nullptr);
  errno = fehler;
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
