// The signals of a program with work to keep: those that ask it to end
// are only noted, and the wait is woken; each other signal still ends it
// at once; a signal ignored from the start stays ignored. Each case runs
// in a child of its own, whose status tells what happened.
#include "platform/signale.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "hilfe/ordner.h"

namespace platform {
namespace {

// Whether the wait would be woken now.
bool Geweckt() {
  pollfd quelle{Weckquelle(), POLLIN, 0};
  return poll(&quelle, 1, 0) == 1;
}

TEST(Signale, EndeAufgeschoben) {
  struct Fall {
    const char* Name;
    std::function<int()> Kind;
    int Status;  // as ImKind gives it
  };
  const std::vector<Fall> faelle = {
      // Noted, the wait woken, fetched once; then the end as a signal's,
      // here another one's, to tell it from SIGTERM's own.
      {"SIGTERM vermerkt",
       [] {
         raise(SIGTERM);
         if (!Geweckt() || Endewunsch() != SIGTERM || Endewunsch() != 0) {
           return 1;
         }
         AmSignalEnden(SIGUSR1);
       },
       100 + SIGUSR1},
      {"SIGHUP, SIGINT, SIGQUIT, SIGUSR2 vermerkt",
       [] {
         for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR2}) {
           raise(signal);
           if (Endewunsch() != signal) {
             return 1;
           }
         }
         return 0;
       },
       0},
      {"SIGALRM endet sofort", [] { return raise(SIGALRM) == 0 ? 2 : 1; }, 100 + SIGALRM},
      {"SIGPIPE endet sofort", [] { return raise(SIGPIPE) == 0 ? 2 : 1; }, 100 + SIGPIPE},
      {"SIGXFSZ ignoriert", [] { return raise(SIGXFSZ) == 0 && Endewunsch() == 0 ? 0 : 1; }, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const int status = testhilfe::ImKind([&] {
      struct termios ursprung {};
      SignaleVorbereiten(ursprung);  // without a terminal only the pipe
      SignaleSetzen();
      EndeAufschieben();
      return fall.Kind();
    });
    EXPECT_EQ(status, fall.Status);
  }
}

// A signal ignored from the start (nohup) is neither handled nor noted.
TEST(Signale, IgnoriertBleibtIgnoriert) {
  const int status = testhilfe::ImKind([] {
    signal(SIGHUP, SIG_IGN);
    struct termios ursprung {};
    SignaleVorbereiten(ursprung);
    SignaleSetzen();
    EndeAufschieben();
    raise(SIGHUP);
    return Endewunsch() == 0 && !Geweckt() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace platform
