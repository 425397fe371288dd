#include "platform/signale.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/hilfsdatei.h"

// Linked in with a sanitizer's runtime only: its death callback.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace platform {

namespace {

// The signals whose default action ends the process, each of which gives
// the terminal back first; the real-time signals as well. SIGKILL and
// SIGSTOP cannot be caught, SIGXFSZ is ignored.
constexpr int Endesignale[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM, SIGUSR1,   SIGUSR2,
                               SIGPIPE, SIGXCPU, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT, SIGVTALRM,
                               SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,   SIGSYS};

// Those that ask the program to end; a program with work to keep has them
// noted instead (EndeAufschieben).
constexpr int Aufschiebbar[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2};

// What the signal handlers may touch: the modes the terminal had, the
// bytes that give it back, what they have noted, and the pipe that wakes
// the wait.
struct termios Ursprung;
std::array<char, 256> Rueckgabe{};
std::size_t RueckgabeLaenge = 0;
volatile std::sig_atomic_t Uebernommen = 0;
volatile std::sig_atomic_t Groesse = 0;  // SIGWINCH
volatile std::sig_atomic_t Halt = 0;     // SIGTSTP
volatile std::sig_atomic_t Weiter = 0;   // SIGCONT
volatile std::sig_atomic_t Ende = 0;     // the signal of an end put off
int Weckrohr[2] = {-1, -1};
// The stack the handlers run on, so that an overflowing stack still gives
// the terminal back.
alignas(16) std::array<char, 64 * 1024> Notstapel;
bool Anhaltbar = false;  // SIGTSTP was not ignored from the start

// Every way out that the program does not take itself: the terminal back,
// no temporary file left behind.
void Notende() {
  Zurueckgeben();
  HilfsdateiEntfernen();
}

// A signal that ends the process: the way out, then the signal again with
// its default action (reset on entry), so that the exit status and a core
// dump are what they would have been.
void EndeSignal(int signal) {
  Notende();
  raise(signal);
}

void Wecken() {
  const int fehler = errno;
  [[maybe_unused]] const ssize_t n = write(Weckrohr[1], "", 1);
  errno = fehler;
}

void EndeVermerken(int signal) {
  Ende = signal;
  Wecken();
}

void GroesseSignal(int) {
  Groesse = 1;
  Wecken();
}

void HaltSignal(int) {
  Halt = 1;
  Wecken();
}

void WeiterSignal(int) {
  Weiter = 1;
  Wecken();
}

// The flag's value, which it then loses.
bool Abholen(volatile std::sig_atomic_t& vermerk) {
  if (!vermerk) {
    return false;
  }
  vermerk = 0;
  return true;
}

// A signal ignored from the start (nohup, a background job) stays so; a
// handler already there (a sanitizer's) stays too, and its death callback
// gives the terminal back.
void EndeSetzen(int signal, const struct sigaction& s) {
  struct sigaction alt {};
  if (sigaction(signal, nullptr, &alt) == 0 && alt.sa_handler == SIG_DFL) {
    sigaction(signal, &s, nullptr);
  }
}

void NotstapelSetzen() {
  stack_t stapel{};
  if (sigaltstack(nullptr, &stapel) == 0 && (stapel.ss_flags & SS_DISABLE) != 0) {
    stapel.ss_sp = Notstapel.data();
    stapel.ss_size = Notstapel.size();
    stapel.ss_flags = 0;
    sigaltstack(&stapel, nullptr);
  }
}

}  // namespace

void Ausschreiben(const char* s, std::size_t n) {
  while (n > 0) {
    const ssize_t geschrieben = write(STDOUT_FILENO, s, n);
    if (geschrieben < 0) {
      if (errno == EINTR) {
        continue;
      }
      return;  // the terminal is gone; reading it ends the program
    }
    s += geschrieben;
    n -= static_cast<std::size_t>(geschrieben);
  }
}

bool SignaleVorbereiten(struct termios& ursprung) {
  if (pipe2(Weckrohr, O_NONBLOCK | O_CLOEXEC) != 0 || tcgetattr(STDIN_FILENO, &Ursprung) != 0) {
    return false;
  }
  ursprung = Ursprung;
  return true;
}

void SignaleSetzen() {
  NotstapelSetzen();
  struct sigaction s {};
  sigemptyset(&s.sa_mask);
  s.sa_handler = EndeSignal;
  s.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (const int signal : Endesignale) {
    EndeSetzen(signal, s);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    EndeSetzen(signal, s);
  }
  // A file that grows past the size limit (ulimit -f) is a failed write
  // with EFBIG, reported as such, not the end of the program.
  signal(SIGXFSZ, SIG_IGN);
  if (__sanitizer_set_death_callback != nullptr) {
    __sanitizer_set_death_callback(Notende);
  }
  s.sa_flags = SA_RESTART;
  s.sa_handler = GroesseSignal;
  sigaction(SIGWINCH, &s, nullptr);
  s.sa_handler = WeiterSignal;
  sigaction(SIGCONT, &s, nullptr);
  struct sigaction alt {};
  Anhaltbar = sigaction(SIGTSTP, nullptr, &alt) == 0 && alt.sa_handler != SIG_IGN;
  if (Anhaltbar) {
    s.sa_handler = HaltSignal;
    sigaction(SIGTSTP, &s, nullptr);
  }
}

void RueckgabeVorbereiten(std::initializer_list<std::string_view> teile) {
  sigset_t alle, vorher;
  sigfillset(&alle);
  sigprocmask(SIG_BLOCK, &alle, &vorher);
  RueckgabeLaenge = 0;
  for (const std::string_view teil : teile) {
    if (RueckgabeLaenge + teil.size() <= Rueckgabe.size()) {
      std::memcpy(Rueckgabe.data() + RueckgabeLaenge, teil.data(), teil.size());
      RueckgabeLaenge += teil.size();
    }
  }
  sigprocmask(SIG_SETMASK, &vorher, nullptr);
}

// In the background the change of modes stops the process until it is in
// the foreground; the continue that follows is part of the taking.
void TerminalNehmen(const struct termios& roh) {
  while (tcsetattr(STDIN_FILENO, TCSANOW, &roh) != 0 && errno == EINTR) {
  }
  Uebernommen = 1;
  Weiter = 0;
  Groesse = 0;
}

// Every way out uses it: only async-signal-safe calls.
void Zurueckgeben() {
  if (!Uebernommen) {
    return;
  }
  Uebernommen = 0;
  Ausschreiben(Rueckgabe.data(), RueckgabeLaenge);
  tcsetattr(STDIN_FILENO, TCSANOW, &Ursprung);
}

bool ProzessAnhalten() {
  Halt = 0;
  if (!Anhaltbar) {
    return false;
  }
  Zurueckgeben();
  struct sigaction standard {};
  struct sigaction eigene {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &eigene);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &eigene, nullptr);
  return true;
}

void EndeAufschieben() {
  struct sigaction s {};
  sigemptyset(&s.sa_mask);
  s.sa_handler = EndeVermerken;
  s.sa_flags = SA_RESTART | SA_ONSTACK;
  for (const int signal : Aufschiebbar) {
    struct sigaction alt {};
    if (sigaction(signal, nullptr, &alt) == 0 && alt.sa_handler == EndeSignal) {
      sigaction(signal, &s, nullptr);
    }
  }
}

int Endewunsch() {
  const int signal = Ende;
  Ende = 0;
  return signal;
}

void AmSignalEnden(int signal) {
  Notende();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t nur;
  sigemptyset(&nur);
  sigaddset(&nur, signal);
  sigprocmask(SIG_UNBLOCK, &nur, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: each of these ends the process
}

bool HaltGewuenscht() {
  return Abholen(Halt);
}

bool Fortgesetzt() {
  return Abholen(Weiter);
}

bool GroesseGeaendert() {
  return Abholen(Groesse);
}

int Weckquelle() {
  return Weckrohr[0];
}

void WeckquelleLeeren() {
  char leer[64];
  while (read(Weckrohr[0], leer, sizeof leer) > 0) {
  }
}

}  // namespace platform
