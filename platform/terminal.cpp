#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/bilduebernahme.h"
#include "platform/fenster.h"
#include "platform/groessenhinweis.h"
#include "platform/tastatur.h"
#include "platform/tastendecoder.h"
#include "platform/zeichensatz.h"

// Linked in with a sanitizer's runtime only: its death callback.
extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace platform {

namespace {

using Uhr = std::chrono::steady_clock;
using Millisekunden = std::chrono::milliseconds;

constexpr int StandardEscWartezeit = 30;  // ms until a lone ESC is Esc
constexpr Millisekunden Bildabstand{16};  // about 60 frames a second
constexpr const char* EinfuegenAn = "\033[?2004h";
constexpr const char* EinfuegenAus = "\033[?2004l";
constexpr std::uint8_t StrgZ = 26;
constexpr std::uint8_t Esc = 27;

// The signals that end a process; each gives the terminal back first.
constexpr int Endesignale[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGALRM,   SIGUSR1,
                               SIGUSR2, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM, SIGSEGV,
                               SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGTRAP,   SIGSYS};

// What the signal handlers may touch: the modes the terminal had and the
// program's own, the bytes that give it back, what they have noted, and
// the pipe that wakes the wait.
struct termios Ursprung;
struct termios Roh;
std::array<char, 256> Rueckgabe{};
std::size_t RueckgabeLaenge = 0;
volatile std::sig_atomic_t Uebernommen = 0;
volatile std::sig_atomic_t GroesseGeaendert = 0;
volatile std::sig_atomic_t HaltGewuenscht = 0;  // SIGTSTP
volatile std::sig_atomic_t Fortgesetzt = 0;     // SIGCONT
int Weckrohr[2] = {-1, -1};
// The stack the handlers run on, so that an overflowing stack still gives
// the terminal back.
alignas(16) std::array<char, 64 * 1024> Notstapel;

// Bytes to the terminal, whole even when interrupted; async-signal-safe.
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

void Direkt(const std::string& s) {
  Ausschreiben(s.data(), s.size());
}

bool Vorhanden(const char* s) {
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

// A capability without its padding marks ($<5>, $<2*>, $<100/>): the
// terminal would show them as text, and no terminal of today needs the
// delays. A "$<" that is no padding stays, as terminfo keeps it.
std::string Text(const char* s) {
  std::string aus;
  if (!Vorhanden(s)) {
    return aus;
  }
  for (const char* p = s; *p != '\0';) {
    const char* marke = std::strstr(p, "$<");
    if (marke == nullptr) {
      aus += p;
      break;
    }
    aus.append(p, marke);
    const char* q = marke + 2;
    bool ziffer = false;
    for (; std::isdigit(static_cast<unsigned char>(*q)) || *q == '.'; ++q) {
      ziffer |= *q != '.';
    }
    while (*q == '*' || *q == '/') {
      ++q;
    }
    if (ziffer && *q == '>') {
      p = q + 1;
    } else {
      aus += "$<";
      p = marke + 2;
    }
  }
  return aus;
}

// The shape nearly every terminal's numeric capabilities have: text, the
// first argument in decimal, text, the second in decimal, text; with %i
// both count from 1. Such a capability is formatted by hand.
struct Dezimalform {
  bool Gilt = false;
  int Plus = 0;
  std::string Vor, Mitte, Nach;
};

void Dezimal(std::string& s, int n) {
  char ziffern[12];
  const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, n).ptr;
  s.append(ziffern, ende);
}

Dezimalform DezimalformErkennen(const std::string& muster, int parameter) {
  Dezimalform d;
  const std::string eins = parameter == 2 ? "%i%p1%d" : "%p1%d";
  const std::size_t a = muster.find(eins);
  const std::size_t b = parameter == 2 ? muster.find("%p2%d", a) : a + eins.size();
  if (a == std::string::npos || b == std::string::npos) {
    return d;
  }
  const std::size_t ende = parameter == 2 ? b + 5 : b;
  d.Vor = muster.substr(0, a);
  d.Mitte = muster.substr(a + eins.size(), b - a - eins.size());
  d.Nach = muster.substr(ende);
  d.Gilt = (d.Vor + d.Mitte + d.Nach).find('%') == std::string::npos;
  d.Plus = parameter == 2 ? 1 : 0;
  d.Vor = Text(d.Vor.c_str());
  d.Mitte = Text(d.Mitte.c_str());
  d.Nach = Text(d.Nach.c_str());
  return d;
}

// A parameterised capability: formatted by hand when it has the decimal
// shape, else by terminfo. The renderer keeps what it made.
class Muster {
 public:
  Muster(const char* muster, int parameter)
      : Muster_(muster), Parameter_(parameter), Form_(DezimalformErkennen(Muster_, parameter)) {}

  std::string operator()(int a, int b) const {
    if (!Form_.Gilt) {
      return Text(Parameter_ == 1 ? tiparm(Muster_.c_str(), a) : tiparm(Muster_.c_str(), a, b));
    }
    std::string s = Form_.Vor;
    Dezimal(s, a + Form_.Plus);
    if (Parameter_ == 2) {
      s += Form_.Mitte;
      Dezimal(s, b + Form_.Plus);
    }
    s += Form_.Nach;
    return s;
  }

 private:
  std::string Muster_;
  int Parameter_;
  Dezimalform Form_;
};

Parameter1 Einstellig(const char* muster) {
  return [m = Muster(muster, 1)](int n) { return m(n, 0); };
}

// A capability of two parameters, the first a row: the cursor's row and
// column, or the first and last rows of a scroll region.
Parameter2 Zweistellig(const char* muster) {
  return [m = Muster(muster, 2)](int a, int b) { return m(a, b); };
}

// A capability with one parameter; without it, its single step repeated.
Parameter1 Einstellig(const char* mit, const char* einzeln) {
  if (Vorhanden(mit)) {
    return Einstellig(mit);
  }
  if (Vorhanden(einzeln)) {
    const std::string schritt = Text(einzeln);
    return [schritt](int n) {
      std::string s;
      for (int i = 0; i < n; ++i) {
        s += schritt;
      }
      return s;
    };
  }
  return {};
}

std::string Bezeichnung(const char* name) {
  if (name == nullptr) {
    name = std::getenv("TERM");
  }
  return std::string("das Terminal (TERM=") + (name != nullptr ? name : "") + ")";
}

// Makes the terminfo entry name (nullptr: TERM) the current one.
bool EintragLaden(const char* name, std::string& fehler) {
  int status = 0;
  if (setupterm(name, STDOUT_FILENO, &status) == 0) {
    return true;
  }
  fehler = Bezeichnung(name) + " ist unbekannt";
  return false;
}

// The renderer's capabilities from the current entry.
bool AusEintrag(const char* name, Faehigkeiten& f, std::string& fehler) {
  if (!Vorhanden(cursor_address)) {
    fehler = Bezeichnung(name) + " kann den Cursor nicht setzen";
    return false;
  }
  if (!Vorhanden(clear_screen)) {
    fehler = Bezeichnung(name) + " kann den Bildschirm nicht löschen";
    return false;
  }
  f = Faehigkeiten{};
  f.Cup = Zweistellig(cursor_address);
  f.Cuf = Einstellig(parm_right_cursor, nullptr);
  f.Cub = Einstellig(parm_left_cursor, nullptr);
  f.Cuu = Einstellig(parm_up_cursor, nullptr);
  f.Cud = Einstellig(parm_down_cursor, nullptr);
  f.Ich = Einstellig(parm_ich, insert_character);
  f.Dch = Einstellig(parm_dch, delete_character);
  f.Ech = Einstellig(erase_chars, nullptr);
  f.Il = Einstellig(parm_insert_line, insert_line);
  f.Dl = Einstellig(parm_delete_line, delete_line);
  if (Vorhanden(change_scroll_region)) {
    f.Csr = Zweistellig(change_scroll_region);
    const std::string ganz = f.Csr(0, BildschirmHoehe - 1);
    f.CsrGanz = [ganz] { return ganz; };
  }
  f.Ich1 = Text(insert_character);
  f.Dch1 = Text(delete_character);
  f.Il1 = Text(insert_line);
  f.Dl1 = Text(delete_line);
  f.Ind = Text(scroll_forward);
  f.Ri = Text(scroll_reverse);
  f.Sc = Text(save_cursor);
  f.Rc = Text(restore_cursor);
  f.Cuf1 = Text(cursor_right);
  f.Cub1 = Text(cursor_left);
  f.Cuu1 = Text(cursor_up);
  f.Sgr0 = Text(exit_attribute_mode);
  f.Fett = Text(enter_bold_mode);
  f.Invers = Text(enter_reverse_mode);
  f.Loeschen = Text(clear_screen);
  f.CursorAus = Text(cursor_invisible);
  f.CursorAn = Text(cursor_normal);
  f.Bce = back_color_erase;
  const int farben = tigetnum("colors");
  if (farben >= 8 && Vorhanden(set_a_foreground) && Vorhanden(set_a_background)) {
    f.Farben = farben >= 16 ? 16 : 8;
    f.Setaf = Einstellig(set_a_foreground);
    f.Setab = Einstellig(set_a_background);
  }
  return true;
}

void RueckgabeAnhaengen(const std::string& s) {
  if (RueckgabeLaenge + s.size() <= Rueckgabe.size()) {
    std::memcpy(Rueckgabe.data() + RueckgabeLaenge, s.data(), s.size());
    RueckgabeLaenge += s.size();
  }
}

// The bytes that give the terminal back: paste mode off, attributes and
// cursor normal, the scroll region ganz (the whole terminal; before the
// main screen, as setting it homes the cursor), the main screen. A
// terminal without an alternate screen (the Linux console, vt100) would
// keep the last picture: it is cleared. The signals that send the bytes
// wait meanwhile.
void RueckgabeVorbereiten(const std::string& ganz) {
  sigset_t alle, vorher;
  sigfillset(&alle);
  sigprocmask(SIG_BLOCK, &alle, &vorher);
  RueckgabeLaenge = 0;
  RueckgabeAnhaengen(EinfuegenAus);
  RueckgabeAnhaengen(Text(exit_attribute_mode));
  RueckgabeAnhaengen(Text(orig_pair));
  RueckgabeAnhaengen(Text(cursor_normal));
  RueckgabeAnhaengen(ganz);
  RueckgabeAnhaengen(Vorhanden(exit_ca_mode) ? Text(exit_ca_mode) : Text(clear_screen));
  sigprocmask(SIG_SETMASK, &vorher, nullptr);
}

// Gives the terminal back with the prepared bytes and the saved modes,
// once per take-over. Only async-signal-safe calls: every way out uses it.
void Zurueckgeben() {
  if (!Uebernommen) {
    return;
  }
  Uebernommen = 0;
  Ausschreiben(Rueckgabe.data(), RueckgabeLaenge);
  tcsetattr(STDIN_FILENO, TCSANOW, &Ursprung);
}

// A signal that ends the process: the terminal back, then the signal again
// with its default action (reset on entry), so that the exit status and a
// core dump are what they would have been.
void EndeSignal(int signal) {
  Zurueckgeben();
  raise(signal);
}

void Wecken() {
  const int fehler = errno;
  [[maybe_unused]] const ssize_t n = write(Weckrohr[1], "", 1);
  errno = fehler;
}

void GroesseSignal(int) {
  GroesseGeaendert = 1;
  Wecken();
}

void HaltSignal(int) {
  HaltGewuenscht = 1;
  Wecken();
}

void WeiterSignal(int) {
  Fortgesetzt = 1;
  Wecken();
}

// The handlers of the signals that end the process, stop it, continue it
// and resize its terminal. Returns whether a stop may be asked for: not
// when SIGTSTP was ignored from the start.
bool SignaleSetzen() {
  stack_t stapel{};
  if (sigaltstack(nullptr, &stapel) == 0 && (stapel.ss_flags & SS_DISABLE) != 0) {
    stapel.ss_sp = Notstapel.data();
    stapel.ss_size = Notstapel.size();
    stapel.ss_flags = 0;
    sigaltstack(&stapel, nullptr);
  }
  struct sigaction s {};
  sigemptyset(&s.sa_mask);
  s.sa_handler = EndeSignal;
  s.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (const int signal : Endesignale) {
    // A signal ignored from the start (nohup, a background job) stays so;
    // a handler already there (a sanitizer's) stays too, and its death
    // callback gives the terminal back.
    struct sigaction alt {};
    if (sigaction(signal, nullptr, &alt) == 0 && alt.sa_handler == SIG_DFL) {
      sigaction(signal, &s, nullptr);
    }
  }
  if (__sanitizer_set_death_callback != nullptr) {
    __sanitizer_set_death_callback(Zurueckgeben);
  }
  s.sa_flags = SA_RESTART;
  s.sa_handler = GroesseSignal;
  sigaction(SIGWINCH, &s, nullptr);
  s.sa_handler = WeiterSignal;
  sigaction(SIGCONT, &s, nullptr);
  struct sigaction alt {};
  if (sigaction(SIGTSTP, nullptr, &alt) != 0 || alt.sa_handler == SIG_IGN) {
    return false;
  }
  s.sa_handler = HaltSignal;
  sigaction(SIGTSTP, &s, nullptr);
  return true;
}

// Raw bytes from the keyboard (the keys are decoded here), no echo, no
// signals from keys, no CR LF on output: the renderer moves by itself.
void RohVorbereiten() {
  Roh = Ursprung;
  Roh.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  Roh.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  Roh.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  Roh.c_cc[VMIN] = 1;
  Roh.c_cc[VTIME] = 0;
}

// The characters need a UTF-8 locale; a different one (LANG=C) is
// replaced, so that frames never turn into garbage.
bool Utf8Gebietsschema() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return true;
  }
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr &&
         std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

int EscWartezeit() {
  const char* wert = std::getenv("ESCDELAY");
  if (wert == nullptr || *wert == '\0') {
    return StandardEscWartezeit;
  }
  char* ende = nullptr;
  const long ms = std::strtol(wert, &ende, 10);
  return (*ende == '\0' && ms >= 0 && ms <= 10000) ? static_cast<int>(ms) : StandardEscWartezeit;
}

bool OhneFarbe() {
  const char* wert = std::getenv("NO_COLOR");
  return wert != nullptr && *wert != '\0';
}

int Millis(Uhr::duration d) {
  const auto ms = std::chrono::ceil<Millisekunden>(d).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

class Terminal : public Darstellung {
 public:
  bool Starten();

  void TastenHolen(bool warten) override;
  void Warten(unsigned n) override;
  void Bewegung(std::uint32_t fenster) override;
  void Klingeln() override { Direkt(Glocke_); }
  unsigned VideoModus() override { return Faehigkeiten_.Farben > 0 ? 3 : 7; }
  bool RollenAktiv() override;
  void Beenden() override { Zurueckgeben(); }

 private:
  void Uebernehmen();
  void Anhalten();
  bool Signale();
  void Zeigen();
  void GroesseLesen();
  void GroesseAnpassen();
  bool ZuKlein() const { return Spalten_ < BildschirmBreite || Zeilen_ < BildschirmHoehe; }
  void HinweisZeigen();
  void Lesen(int wartezeit);
  void Abliefern(const TastenDecoder::Ausgabe& aus);

  int EscWartezeit_ = StandardEscWartezeit;
  bool Konsole_ = false;  // the Linux console: Scroll Lock is real
  bool Rollen_ = false;
  bool Anhaltbar_ = false;  // Ctrl-Z and SIGTSTP stop the program
  bool Verwerfen_ = false;  // keys read while the terminal is too small
  TastenDecoder Decoder_;
  Uhr::time_point LetztesByte_{};
  Uhr::time_point LetztesBild_{};

  // What taking the terminal sends besides the picture: the alternate
  // screen, then the whole terminal as scroll region and the modes.
  std::string Zweitbild_, Modi_;
  std::string Glocke_;
  int Spalten_ = 80, Zeilen_ = 24;

  // What the terminal shows and how the renderer draws it.
  Faehigkeiten Faehigkeiten_;
  Bildstand Schirm_;
  Bild Bild_;
  std::string Bytes_;
  std::uint64_t Stand_ = 0;
  int HinweisBreite_ = 0, HinweisHoehe_ = 0;

  std::set<std::uint32_t> Bewegte_;
};

bool Terminal::Starten() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("kavor: braucht ein Terminal (Standardein- und -ausgabe)\n", stderr);
    return false;
  }
  if (!Utf8Gebietsschema()) {
    std::fputs("kavor: keine UTF-8-Umgebung (Locale) vorhanden\n", stderr);
    return false;
  }
  std::string fehler;
  if (!EintragLaden(nullptr, fehler) || !AusEintrag(nullptr, Faehigkeiten_, fehler)) {
    std::fprintf(stderr, "kavor: %s\n", fehler.c_str());
    return false;
  }
  if (pipe2(Weckrohr, O_NONBLOCK | O_CLOEXEC) != 0 || tcgetattr(STDIN_FILENO, &Ursprung) != 0) {
    std::perror("kavor");
    return false;
  }
  Faehigkeiten_.LfBehaeltSpalte = true;  // ONLCR off, see RohVorbereiten
  if (OhneFarbe()) {
    Faehigkeiten_.Farben = 0;
    Faehigkeiten_.Setaf = {};
    Faehigkeiten_.Setab = {};
  }
  const int spalten = tigetnum("cols"), zeilen = tigetnum("lines");
  Spalten_ = spalten > 0 ? spalten : 80;
  Zeilen_ = zeilen > 0 ? zeilen : 24;
  RohVorbereiten();
  // Replace mode, wrap at the margin and the normal forms of the cursor
  // keys, as the renderer and the decoder take them; pasted text marked.
  Zweitbild_ = Text(enter_ca_mode);
  Modi_ = Text(exit_insert_mode) + Text(enter_am_mode) + Text(keypad_local) + EinfuegenAn;
  Glocke_ = Text(bell);
  char schalter = 0;
  Konsole_ = ioctl(STDIN_FILENO, KDGKBLED, &schalter) == 0;
  Decoder_.StrgSRollt(!Konsole_);
  EscWartezeit_ = EscWartezeit();
  Anhaltbar_ = SignaleSetzen();
  Uebernehmen();
  return true;
}

// Takes the terminal (again after a stop): raw modes, then the bytes; the
// whole screen is drawn anew at its present size. In the background the
// change of modes stops the process until it is in the foreground.
void Terminal::Uebernehmen() {
  while (tcsetattr(STDIN_FILENO, TCSANOW, &Roh) != 0 && errno == EINTR) {
  }
  Uebernommen = 1;
  Fortgesetzt = 0;
  GroesseLesen();
  std::string bytes = Zweitbild_;
  if (Faehigkeiten_.CsrGanz) {
    bytes += Faehigkeiten_.CsrGanz();
  }
  bytes += Modi_;
  Direkt(bytes);
}

// Ctrl-Z or SIGTSTP: the terminal given back, then the process group
// stopped as the terminal's own Ctrl-Z stops it; when it goes on, the
// terminal is taken again.
void Terminal::Anhalten() {
  HaltGewuenscht = 0;
  if (!Anhaltbar_) {
    return;
  }
  Zurueckgeben();
  struct sigaction standard {};
  struct sigaction eigene {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGTSTP, &standard, &eigene);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &eigene, nullptr);
  Uebernehmen();
}

// What the handlers noted: a stop asked for, or a continue after a stop
// from outside (SIGSTOP), after which the terminal may have been changed.
// TRUE when the terminal was taken anew.
bool Terminal::Signale() {
  if (HaltGewuenscht) {
    Anhalten();
    return true;
  }
  if (Fortgesetzt) {
    Uebernehmen();
    return true;
  }
  return false;
}

bool Terminal::RollenAktiv() {
  if (Konsole_) {
    char schalter = 0;
    return ioctl(STDIN_FILENO, KDGKBLED, &schalter) == 0 && (schalter & K_SCROLLLOCK) != 0;
  }
  return Rollen_;
}

void Terminal::TastenHolen(bool warten) {
  Zeigen();
  Lesen(0);
  while (warten && !TasteWartet()) {
    Zeigen();
    Lesen(-1);
  }
}

void Terminal::Warten(unsigned n) {
  Zeigen();
  const Uhr::time_point ende = Uhr::now() + Millisekunden(n);
  do {
    Lesen(Millis(ende - Uhr::now()));
    Zeigen();
  } while (Uhr::now() < ende);
}

// A window that moves again starts a new frame: the moves so far are shown,
// no sooner than a frame's time after the last one.
void Terminal::Bewegung(std::uint32_t fenster) {
  if (Bewegte_.count(fenster) != 0) {
    const Uhr::time_point frei = LetztesBild_ + Bildabstand;
    while (Uhr::now() < frei) {
      Lesen(Millis(frei - Uhr::now()));
    }
    Zeigen();
  }
  Bewegte_.insert(fenster);
}

void Terminal::Zeigen() {
  Bewegte_.clear();
  GroesseAnpassen();
  if (ZuKlein()) {
    HinweisZeigen();
  }
  if (Schirm_.Gueltig && BildschirmStand() == Stand_) {
    return;
  }
  const GeaenderteSpalten geaendert = BildUebernehmen(Bild_, !Schirm_.Gueltig);
  Bytes_.clear();
  BildAusgeben(Faehigkeiten_, Bild_, Schirm_, Bytes_, geaendert);
  Direkt(Bytes_);
  Stand_ = BildschirmStand();
  LetztesBild_ = Uhr::now();
}

// The terminal may have moved or dropped what it showed: all is drawn anew.
void Terminal::GroesseLesen() {
  GroesseGeaendert = 0;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    Spalten_ = ws.ws_col;
    Zeilen_ = ws.ws_row;
  }
  Faehigkeiten_.Breite = Spalten_;
  // After a scroll region the renderer gives the whole terminal back to
  // scrolling, whatever its height; so does the way out.
  std::string ganz;
  if (Faehigkeiten_.Csr) {
    ganz = Faehigkeiten_.Csr(0, Zeilen_ - 1);
    Faehigkeiten_.CsrGanz = [ganz] { return ganz; };
  }
  RueckgabeVorbereiten(ganz);
  Schirm_ = Bildstand{};
  HinweisBreite_ = 0;
}

void Terminal::GroesseAnpassen() {
  if (GroesseGeaendert) {
    GroesseLesen();
  }
}

// While the terminal is smaller than the screen: the notice, drawn anew at
// every size; Esc ends the program, other keys are dropped.
void Terminal::HinweisZeigen() {
  Verwerfen_ = true;
  while (ZuKlein()) {
    if (HinweisBreite_ != Spalten_ || HinweisHoehe_ != Zeilen_) {
      HinweisBreite_ = Spalten_;
      HinweisHoehe_ = Zeilen_;
      Bytes_.clear();
      GroessenhinweisAusgeben(Faehigkeiten_, Spalten_, Zeilen_, Bytes_);
      Direkt(Bytes_);
    }
    Lesen(-1);
    GroesseAnpassen();
  }
  Verwerfen_ = false;
  Schirm_ = Bildstand{};
}

// Waits up to wartezeit ms (-1: until something comes) for bytes from the
// terminal and for a signal; a lone ESC becomes Esc once its time is up.
void Terminal::Lesen(int wartezeit) {
  if (Decoder_.Wartet()) {
    const int esc = Millis(LetztesByte_ + Millisekunden(EscWartezeit_) - Uhr::now());
    wartezeit = wartezeit < 0 ? esc : std::min(wartezeit, esc);
  }
  pollfd quellen[2] = {{STDIN_FILENO, POLLIN, 0}, {Weckrohr[0], POLLIN, 0}};
  const int bereit = poll(quellen, 2, wartezeit);
  if (bereit > 0 && (quellen[1].revents & POLLIN) != 0) {
    char leer[64];
    while (read(Weckrohr[0], leer, sizeof leer) > 0) {
    }
  }
  // After a stop the input seen before may be gone (the shell read it).
  if (Signale()) {
    return;
  }
  TastenDecoder::Ausgabe aus;
  if (bereit > 0 && (quellen[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
    std::uint8_t daten[4096];
    const ssize_t n = read(STDIN_FILENO, daten, sizeof daten);
    if (n > 0) {
      LetztesByte_ = Uhr::now();
      Decoder_.Eingeben(daten, static_cast<std::size_t>(n), aus);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      ProgrammEnde(1);  // the terminal is gone
    }
  }
  if (Decoder_.Wartet() && Uhr::now() - LetztesByte_ >= Millisekunden(EscWartezeit_)) {
    Decoder_.Zeitablauf(aus);
  }
  Abliefern(aus);
}

// The keys into the queue, but Ctrl-Z, which stops the program; while the
// notice shows, Esc ends the program as in the editor.
void Terminal::Abliefern(const TastenDecoder::Ausgabe& aus) {
  bool anhalten = false;
  const std::vector<std::uint8_t>& b = aus.Bytes;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == 0 && i + 1 < b.size()) {  // a key without a character
      if (!Verwerfen_) {
        TasteEinreihen(b[i]);
        TasteEinreihen(b[i + 1]);
      }
      ++i;
    } else if (b[i] == StrgZ) {
      anhalten = true;
    } else if (!Verwerfen_) {
      TasteEinreihen(b[i]);
    } else if (b[i] == Esc) {
      ProgrammEnde(0);
    }
  }
  if (!Verwerfen_ && !Konsole_ && aus.Rollenwechsel % 2 != 0) {
    Rollen_ = !Rollen_;
  }
  if (anhalten) {
    Anhalten();
  }
}

Terminal& DasTerminal() {
  static Terminal terminal;
  return terminal;
}

}  // namespace

bool TerminalStarten() {
  if (!DasTerminal().Starten()) {
    return false;
  }
  std::atexit(Zurueckgeben);
  DarstellungSetzen(&DasTerminal());
  return true;
}

bool TerminfoFaehigkeiten(const char* name, Faehigkeiten& f, std::string& fehler) {
  TERMINAL* vorher = cur_term;
  const bool gut = EintragLaden(name, fehler) && AusEintrag(name, f, fehler);
  TERMINAL* geladen = cur_term;
  if (geladen != vorher) {
    set_curterm(vorher);
    del_curterm(geladen);
  }
  return gut;
}

}  // namespace platform
