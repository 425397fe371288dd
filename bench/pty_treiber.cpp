// Runs a program in a pseudo terminal of 80x25 or -s SPALTENxZEILEN
// (TERM=xterm-256color), sends
// it scripted keys with pauses, and reports how many bytes it wrote to the
// terminal in each step: the measure of what a screen update costs.
//
//   pty_treiber [-C DIR] [-g MS] [-s BxH] [-p] [-o DATEI] [-f DATEI] [SCHRITT...] -- PROGRAMM
//   [ARG...]
//
// Steps (from the command line, or one per line from -f DATEI; # starts a
// comment line):
//   k:BYTES   send BYTES; \e \r \n \t \\ and \xHH are understood
//   w:MS      wait MS milliseconds, collecting output
//   q:MS      wait until the program has written nothing for MS ms (at most 30 s)
//   a:MS      wait for an answer: output, then nothing for MS ms (at most 30 s);
//             for a slow program (under valgrind) that must see one key at a time
//   e:MS      wait until the program has ended, at most MS ms
//   x         close the terminal (the program sees the end of its input)
//   f:NAME    the steps that follow, up to the next f:, count for the case
//             NAME; f: alone ends the case. A case may resume later.
//             Within a case, a wait step right after a key times the key's
//             answer, from sending the key to the answer's last byte.
// Each w, q or x step outside a case reports the bytes written during it,
// under the keys sent just before it. The cases are reported at the end:
// their bytes, their keys (k steps) and the bytes per key, and the median
// and the 90th percentile of the times the keys took to be answered.
// After the steps the program has 5 s to end before it gets SIGTERM, and
// SIGKILL a second later.
//
// Output arrives in bursts: writes less than -g MS apart (default 0.5) count
// as one, which at the program's waits is one frame. -p lists every burst
// with its time and size; -o writes every byte the program wrote to a file.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

struct Schub {
  double Zeit;  // ms since the start
  std::size_t Bytes;
  double Ende;  // ms since the start, of its last byte
};

struct Lauf {
  int Master = -1;
  std::FILE* Mitschnitt = nullptr;  // every byte the program wrote, with -o
  pid_t Kind = -1;
  bool Offen = true;       // the terminal still delivers
  bool NeuerSchub = true;  // the next output starts a burst: a step began
  double Abstand = 0.5;    // ms between bursts
  Uhr::time_point Start = Uhr::now();
  Uhr::time_point LetzteAusgabe = Uhr::now();
  std::vector<Schub> Schuebe;
};

// A measured case: the bytes of its steps and the keys it sent, and for
// each key answered in the step after it the ms from sending it to the
// answer's last byte.
struct Fall {
  std::string Name;
  std::size_t Bytes = 0, Tasten = 0;
  std::vector<double> Antworten;
};

double Ms(Uhr::time_point t, Uhr::time_point start) {
  return std::chrono::duration<double, std::milli>(t - start).count();
}

// Reads what the program writes, until the time is up.
void Sammeln(Lauf& l, Uhr::time_point bis) {
  char puffer[65536];
  while (l.Offen) {
    const auto jetzt = Uhr::now();
    if (jetzt >= bis) {
      return;
    }
    pollfd p{l.Master, POLLIN, 0};
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(bis - jetzt).count();
    if (poll(&p, 1, static_cast<int>(rest)) <= 0) {
      continue;
    }
    const ssize_t n = read(l.Master, puffer, sizeof puffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) {
        continue;
      }
      l.Offen = false;  // the program closed the terminal
      return;
    }
    if (l.Mitschnitt != nullptr) {
      std::fwrite(puffer, 1, static_cast<std::size_t>(n), l.Mitschnitt);
    }
    const auto t = Uhr::now();
    if (!l.NeuerSchub && Ms(t, l.LetzteAusgabe) < l.Abstand) {
      l.Schuebe.back().Bytes += static_cast<std::size_t>(n);
      l.Schuebe.back().Ende = Ms(t, l.Start);
    } else {
      l.Schuebe.push_back({Ms(t, l.Start), static_cast<std::size_t>(n), Ms(t, l.Start)});
    }
    l.NeuerSchub = false;
    l.LetzteAusgabe = t;
  }
}

void Ruhe(Lauf& l, int ms) {
  const auto anfang = Uhr::now();
  const auto grenze = anfang + std::chrono::seconds(30);
  while (l.Offen && Uhr::now() < grenze) {
    const auto still = std::max(l.LetzteAusgabe, anfang) + std::chrono::milliseconds(ms);
    if (Uhr::now() >= still) {
      return;
    }
    Sammeln(l, still);
  }
}

void Antwort(Lauf& l, int ms) {
  const std::size_t vorher = l.Schuebe.size();
  const auto grenze = Uhr::now() + std::chrono::seconds(30);
  while (l.Offen && l.Schuebe.size() == vorher && Uhr::now() < grenze) {
    Sammeln(l, std::min(grenze, Uhr::now() + std::chrono::milliseconds(100)));
  }
  Ruhe(l, ms);
}

// Collects output until the program has ended; its status goes to status.
bool Ende(Lauf& l, int ms, int& status) {
  const auto grenze = Uhr::now() + std::chrono::milliseconds(ms);
  while (waitpid(l.Kind, &status, WNOHANG) == 0) {
    if (Uhr::now() >= grenze) {
      return false;
    }
    if (l.Offen) {
      Sammeln(l, Uhr::now() + std::chrono::milliseconds(10));
    } else {
      usleep(10000);
    }
  }
  l.Kind = -1;
  return true;
}

std::string Entschluesseln(const std::string& s) {
  std::string aus;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      aus += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'e') {
      aus += '\033';
    } else if (c == 'r') {
      aus += '\r';
    } else if (c == 'n') {
      aus += '\n';
    } else if (c == 't') {
      aus += '\t';
    } else if (c == 'x' && i + 2 < s.size()) {
      aus += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      aus += c;
    }
  }
  return aus;
}

void Senden(Lauf& l, const std::string& bytes) {
  std::size_t gesendet = 0;
  while (l.Offen && gesendet < bytes.size()) {
    const ssize_t n = write(l.Master, bytes.data() + gesendet, bytes.size() - gesendet);
    if (n < 0 && errno != EINTR) {
      return;
    }
    gesendet += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

void Bericht(const std::string& schritt, const std::vector<Schub>& s, bool liste) {
  std::size_t summe = 0;
  std::vector<std::size_t> groessen;
  for (const Schub& x : s) {
    summe += x.Bytes;
    groessen.push_back(x.Bytes);
    if (liste) {
      std::printf("  Schub %10.2f ms %8zu Bytes\n", x.Zeit, x.Bytes);
    }
  }
  std::sort(groessen.begin(), groessen.end());
  std::printf("%-28s %9zu Bytes %6zu Schübe", schritt.c_str(), summe, s.size());
  if (!groessen.empty()) {
    std::printf("  (kleinster %zu, Median %zu, größter %zu)", groessen.front(),
                groessen[groessen.size() / 2], groessen.back());
  }
  std::printf("\n");
}

int Verwendung() {
  std::fprintf(
      stderr,
      "Verwendung: pty_treiber [-C DIR] [-g MS] [-s BxH] [-p] [-o DATEI] [-f DATEI] [SCHRITT...] "
      "-- "
      "PROGRAMM [ARG...]\n"
      "  SCHRITT: w:MS  q:MS  a:MS  e:MS  k:BYTES  x  f:NAME\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string verzeichnis;
  std::vector<std::string> schritte;
  bool liste = false;
  double abstand = 0.5;
  int spalten = 80, zeilen = 25;
  Lauf l;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string a = argv[i];
    if ((a == "-C" || a == "-g" || a == "-s" || a == "-f" || a == "-o") && i + 1 < argc) {
      const std::string wert = argv[++i];
      if (a == "-s") {
        if (std::sscanf(wert.c_str(), "%dx%d", &spalten, &zeilen) != 2 || spalten < 1 ||
            zeilen < 1) {
          return Verwendung();
        }
      } else if (a == "-C") {
        verzeichnis = wert;
      } else if (a == "-g") {
        abstand = std::atof(wert.c_str());
      } else if (a == "-o") {
        l.Mitschnitt = std::fopen(wert.c_str(), "wb");
        if (l.Mitschnitt == nullptr) {
          std::perror(wert.c_str());
          return 1;
        }
      } else {
        std::ifstream datei(wert);
        for (std::string zeile; std::getline(datei, zeile);) {
          if (!zeile.empty() && zeile[0] != '#') {
            schritte.push_back(zeile);
          }
        }
      }
    } else if (a == "-p") {
      liste = true;
    } else {
      schritte.push_back(a);
    }
  }
  if (i + 1 >= argc) {
    return Verwendung();
  }
  char** programm = argv + i + 1;

  l.Abstand = abstand;
  winsize groesse{};
  groesse.ws_row = static_cast<unsigned short>(zeilen);
  groesse.ws_col = static_cast<unsigned short>(spalten);
  l.Kind = forkpty(&l.Master, nullptr, nullptr, &groesse);
  if (l.Kind < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (l.Kind == 0) {
    // As a shell starts a program, whatever this driver's parent ignored.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    setenv("TERM", "xterm-256color", 1);
    if (!verzeichnis.empty() && chdir(verzeichnis.c_str()) != 0) {
      std::perror(verzeichnis.c_str());
      _exit(127);
    }
    execvp(programm[0], programm);
    std::perror(programm[0]);
    _exit(127);
  }

  // A step that waits reports the output that came during it, under the
  // keys sent before it; within a case, it counts for the case instead.
  int status = 0;
  std::size_t gesamt = 0;
  std::string gesendet;
  std::vector<Fall> faelle;
  Fall* fall = nullptr;
  double gesendetUm = -1;  // ms since the start, of the last key not yet answered
  for (const std::string& s : schritte) {
    const std::size_t vorher = l.Schuebe.size();
    const auto anfang = Uhr::now();
    const std::string wert = s.size() > 2 ? s.substr(2) : "";
    l.NeuerSchub = true;  // the answer to a key is a burst of its own
    if (s.rfind("f:", 0) == 0) {
      fall = nullptr;
      if (!wert.empty()) {
        auto da = std::find_if(faelle.begin(), faelle.end(),
                               [&](const Fall& f) { return f.Name == wert; });
        fall = da != faelle.end() ? &*da : &faelle.emplace_back(Fall{wert, 0, 0, {}});
      }
      continue;
    }
    if (s.rfind("k:", 0) == 0) {
      Senden(l, Entschluesseln(wert));
      gesendetUm = Ms(Uhr::now(), l.Start);
      if (fall != nullptr) {
        ++fall->Tasten;
      } else {
        gesendet += s + " ";
      }
      continue;
    }
    if (s.rfind("w:", 0) == 0) {
      Sammeln(l, anfang + std::chrono::milliseconds(std::atoi(wert.c_str())));
    } else if (s.rfind("q:", 0) == 0) {
      Ruhe(l, std::atoi(wert.c_str()));
    } else if (s.rfind("a:", 0) == 0) {
      Antwort(l, std::atoi(wert.c_str()));
    } else if (s.rfind("e:", 0) == 0) {
      Ende(l, std::atoi(wert.c_str()), status);
    } else if (s == "x") {
      close(l.Master);
      l.Offen = false;
    } else {
      return Verwendung();
    }
    const std::vector<Schub> neu(l.Schuebe.begin() + static_cast<std::ptrdiff_t>(vorher),
                                 l.Schuebe.end());
    for (const Schub& x : neu) {
      gesamt += x.Bytes;
      if (fall != nullptr) {
        fall->Bytes += x.Bytes;
      }
    }
    if (fall != nullptr && gesendetUm >= 0 && !neu.empty()) {
      fall->Antworten.push_back(neu.back().Ende - gesendetUm);
    }
    gesendetUm = -1;
    if (fall == nullptr) {
      Bericht(gesendet + s, neu, liste);
      gesendet.clear();
    }
  }
  for (Fall& f : faelle) {
    std::printf("Fall %-23s %9zu Bytes %6zu Tasten %9.1f Bytes je Taste\n", f.Name.c_str(), f.Bytes,
                f.Tasten, f.Tasten > 0 ? static_cast<double>(f.Bytes) / f.Tasten : 0.0);
    if (!f.Antworten.empty()) {
      std::sort(f.Antworten.begin(), f.Antworten.end());
      std::printf("Antwort %-20s %9.3f ms Median %9.3f ms 90%% %6zu Antworten\n", f.Name.c_str(),
                  f.Antworten[f.Antworten.size() / 2], f.Antworten[f.Antworten.size() * 9 / 10],
                  f.Antworten.size());
    }
  }
  std::printf("Gesamt %zu Bytes\n", gesamt);

  if (l.Kind > 0 && !Ende(l, 5000, status)) {
    // A program that ignores SIGTERM gets SIGKILL a second later.
    std::printf("Programm läuft noch: SIGTERM\n");
    kill(l.Kind, SIGTERM);
    for (int i = 0; i < 100 && waitpid(l.Kind, &status, WNOHANG) == 0; ++i) {
      usleep(10000);
    }
    if (waitpid(l.Kind, &status, WNOHANG) == 0) {
      kill(l.Kind, SIGKILL);
      waitpid(l.Kind, &status, 0);
    }
  }
  if (WIFEXITED(status)) {
    std::printf("Programmende: Status %d\n", WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    std::printf("Programmende: Signal %d\n", WTERMSIG(status));
  }
  return 0;
}
