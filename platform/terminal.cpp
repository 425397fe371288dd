#include "platform/terminal.h"

#include <curses.h>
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
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>

#include "platform/bildausgabe.h"
#include "platform/fenster.h"
#include "platform/tastatur.h"
#include "platform/tastendecoder.h"
#include "platform/zeichensatz.h"

namespace platform {

namespace {

using Uhr = std::chrono::steady_clock;
using Millisekunden = std::chrono::milliseconds;

constexpr int StandardEscWartezeit = 30;  // ms until a lone ESC is Esc
constexpr Millisekunden Bildabstand{16};  // about 60 frames a second
constexpr const char* EinfuegenAn = "\033[?2004h";
constexpr const char* EinfuegenAus = "\033[?2004l";

// What the signal handlers may touch: the modes the terminal had, the bytes
// that give it back, and the pipe that wakes the wait on a resize.
struct termios Ursprung;
std::array<char, 256> Rueckgabe{};
std::size_t RueckgabeLaenge = 0;
volatile std::sig_atomic_t Uebernommen = 0;
volatile std::sig_atomic_t GroesseGeaendert = 0;
int Weckrohr[2] = {-1, -1};

// Bytes written past ncurses, whole even when interrupted.
void Ausschreiben(const char* s, std::size_t n) {
  std::fflush(stdout);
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

void Direkt(const char* s) {
  Ausschreiben(s, std::strlen(s));
}

bool Vorhanden(const char* s) {
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

std::string Text(const char* s) {
  return Vorhanden(s) ? std::string(s) : std::string();
}

// A capability with one parameter; without it, its single step repeated.
Parameter1 Einstellig(const char* mit, const char* einzeln) {
  if (Vorhanden(mit)) {
    const std::string muster = mit;
    return [muster](int n) { return Text(tiparm(muster.c_str(), n)); };
  }
  if (Vorhanden(einzeln)) {
    const std::string schritt = einzeln;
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

void RueckgabeAnhaengen(const char* s) {
  if (!Vorhanden(s)) {
    return;
  }
  const std::size_t n = std::strlen(s);
  if (RueckgabeLaenge + n <= Rueckgabe.size()) {
    std::memcpy(Rueckgabe.data() + RueckgabeLaenge, s, n);
    RueckgabeLaenge += n;
  }
}

bool OhneZweitbild() {
  return exit_ca_mode == nullptr || *exit_ca_mode == '\0';
}

// Only async-signal-safe calls: the prepared bytes and the saved modes.
void EndeSignal(int signal) {
  if (Uebernommen) {
    Uebernommen = 0;
    [[maybe_unused]] const ssize_t n = write(STDOUT_FILENO, Rueckgabe.data(), RueckgabeLaenge);
    tcsetattr(STDIN_FILENO, TCSANOW, &Ursprung);
  }
  _exit(128 + signal);
}

void GroesseSignal(int) {
  const int fehler = errno;
  GroesseGeaendert = 1;
  [[maybe_unused]] const ssize_t n = write(Weckrohr[1], "", 1);
  errno = fehler;
}

void SignaleSetzen() {
  struct sigaction s {};
  sigemptyset(&s.sa_mask);
  s.sa_handler = EndeSignal;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    // A signal ignored from the start (nohup, a background job) stays so.
    struct sigaction alt {};
    if (sigaction(signal, nullptr, &alt) == 0 && alt.sa_handler != SIG_IGN) {
      sigaction(signal, &s, nullptr);
    }
  }
  s.sa_handler = GroesseSignal;
  s.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &s, nullptr);
  // Raw input keeps Ctrl-Z from the terminal; a stop sent from outside is
  // ignored rather than leaving the terminal in raw mode.
  s.sa_handler = SIG_IGN;
  sigaction(SIGTSTP, &s, nullptr);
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
  void Klingeln() override { beep(); }
  unsigned VideoModus() override { return Farben_ > 0 ? 3 : 7; }
  bool RollenAktiv() override;
  void Beenden() override;

 private:
  void Zeigen();
  void GroesseAnpassen();
  bool ZuKlein() const { return COLS < BildschirmBreite || LINES < BildschirmHoehe; }
  void HinweisZeigen();
  void FaehigkeitenLesen();
  void Abgeben();
  void Lesen(int wartezeit);
  void Abliefern(const TastenDecoder::Ausgabe& aus);

  int Farben_ = 0;  // 16, 8, or 0 without colours
  int EscWartezeit_ = StandardEscWartezeit;
  bool Konsole_ = false;  // the Linux console: Scroll Lock is real
  bool Rollen_ = false;
  bool Verwerfen_ = false;  // keys read while the terminal is too small
  TastenDecoder Decoder_;
  Uhr::time_point LetztesByte_{};
  Uhr::time_point LetztesBild_{};

  // The picture is drawn by the renderer, past ncurses: what the terminal
  // shows and how it is done.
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
  if (pipe2(Weckrohr, O_NONBLOCK | O_CLOEXEC) != 0 || tcgetattr(STDIN_FILENO, &Ursprung) != 0) {
    std::perror("kavor");
    return false;
  }
  SignaleSetzen();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    std::fprintf(stderr, "kavor: das Terminal (TERM=%s) ist unbekannt\n",
                 std::getenv("TERM") != nullptr ? std::getenv("TERM") : "");
    return false;
  }
  RueckgabeAnhaengen(EinfuegenAus);
  RueckgabeAnhaengen(exit_attribute_mode);
  RueckgabeAnhaengen(orig_pair);
  RueckgabeAnhaengen(cursor_normal);
  // A terminal without an alternate screen (the Linux console, vt100) would
  // keep the last picture: it is cleared instead.
  RueckgabeAnhaengen(OhneZweitbild() ? clear_screen : exit_ca_mode);
  Uebernommen = 1;

  // Raw bytes: the keys are decoded here, not by terminfo.
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  typeahead(-1);
  struct termios t;
  if (tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();
  }

  if (has_colors() && !OhneFarbe()) {
    Farben_ = max_colors >= 16 ? 16 : 8;
  }
  FaehigkeitenLesen();
  char schalter = 0;
  Konsole_ = ioctl(STDIN_FILENO, KDGKBLED, &schalter) == 0;
  Decoder_.StrgSRollt(!Konsole_);
  EscWartezeit_ = EscWartezeit();
  curs_set(0);
  refresh();  // what ncurses has to send first (the alternate screen)
  Direkt(EinfuegenAn);
  return true;
}

void Terminal::FaehigkeitenLesen() {
  Faehigkeiten& f = Faehigkeiten_;
  const std::string cup = Text(cursor_address);
  f.Cup = [cup](int y, int x) { return Text(tiparm(cup.c_str(), y, x)); };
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
    const std::string csr = change_scroll_region;
    f.Csr = [csr](int oben, int unten) { return Text(tiparm(csr.c_str(), oben, unten)); };
    f.CsrGanz = [csr] { return Text(tiparm(csr.c_str(), 0, LINES - 1)); };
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
  f.Farben = Farben_;
  f.Bce = back_color_erase;
  f.Breite = COLS;
  if (Farben_ > 0) {
    const std::string setaf = Text(set_a_foreground), setab = Text(set_a_background);
    f.Setaf = [setaf](int n) { return Text(tiparm(setaf.c_str(), n)); };
    f.Setab = [setab](int n) { return Text(tiparm(setab.c_str(), n)); };
  }
}

// Before ncurses writes again: the attributes back to normal, and the
// renderer starts afresh afterwards.
void Terminal::Abgeben() {
  Direkt(Faehigkeiten_.Sgr0.c_str());
  if (Vorhanden(orig_pair)) {
    Direkt(orig_pair);
  }
  Schirm_ = Bildstand{};
  clearok(curscr, TRUE);
}

void Terminal::Beenden() {
  if (!Uebernommen) {
    return;
  }
  Uebernommen = 0;
  Direkt(EinfuegenAus);
  Abgeben();
  attrset(A_NORMAL);
  curs_set(1);
  endwin();
  if (OhneZweitbild()) {
    putp(clear_screen);
  }
  std::fflush(stdout);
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
    Verwerfen_ = true;
    Abgeben();
    while (ZuKlein()) {
      HinweisZeigen();
      Lesen(-1);
      GroesseAnpassen();
    }
    Verwerfen_ = false;
    Abgeben();
  }
  if (Schirm_.Gueltig && BildschirmStand() == Stand_) {
    return;
  }
  for (int y = 0; y < BildschirmHoehe; ++y) {
    for (int x = 0; x < BildschirmBreite; ++x) {
      Bild_.Zellen[y][x] = BildschirmZelle(x, y);
    }
  }
  // An invisible cursor is left where the output ends: no bytes to move it.
  BildschirmCursor(Bild_.CursorX, Bild_.CursorY, Bild_.CursorSichtbar);
  Bytes_.clear();
  BildAusgeben(Faehigkeiten_, Bild_, Schirm_, Bytes_);
  Ausschreiben(Bytes_.data(), Bytes_.size());
  Stand_ = BildschirmStand();
  LetztesBild_ = Uhr::now();
}

void Terminal::GroesseAnpassen() {
  if (!GroesseGeaendert) {
    return;
  }
  GroesseGeaendert = 0;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  // The terminal may have moved or dropped what it showed: paint it anew.
  Faehigkeiten_.Breite = COLS;
  Abgeben();
  erase();
  HinweisBreite_ = 0;
}

// The notice for a terminal smaller than the screen, in words wrapped to
// the width it has.
void Terminal::HinweisZeigen() {
  if (HinweisBreite_ == COLS && HinweisHoehe_ == LINES) {
    return;
  }
  HinweisBreite_ = COLS;
  HinweisHoehe_ = LINES;
  wchar_t text[200];
  std::swprintf(text, 200,
                L"Das Terminal ist zu klein: %d\u00D7%d Zeichen werden gebraucht, jetzt sind es "
                L"%d\u00D7%d. Bitte vergr\u00F6\u00DFern.",
                BildschirmBreite, BildschirmHoehe, COLS, LINES);
  erase();
  curs_set(0);
  const std::wstring hinweis = text;
  std::size_t anfang = 0;
  for (int zeile = 0; zeile < LINES && anfang < hinweis.size(); ++zeile) {
    std::size_t laenge = std::min<std::size_t>(hinweis.size() - anfang, COLS);
    if (anfang + laenge < hinweis.size()) {
      const std::size_t blank = hinweis.rfind(L' ', anfang + laenge);
      if (blank != std::wstring::npos && blank > anfang) {
        laenge = blank - anfang;
      }
    }
    mvaddnwstr(zeile, 0, hinweis.c_str() + anfang, static_cast<int>(laenge));
    anfang += laenge;
    while (anfang < hinweis.size() && hinweis[anfang] == L' ') {
      ++anfang;
    }
  }
  refresh();
}

// Waits up to wartezeit ms (-1: until something comes) for bytes from the
// terminal and a resize; a lone ESC becomes Esc once its time is up.
void Terminal::Lesen(int wartezeit) {
  if (Decoder_.Wartet()) {
    const int esc = Millis(LetztesByte_ + Millisekunden(EscWartezeit_) - Uhr::now());
    wartezeit = wartezeit < 0 ? esc : std::min(wartezeit, esc);
  }
  pollfd quellen[2] = {{STDIN_FILENO, POLLIN, 0}, {Weckrohr[0], POLLIN, 0}};
  const int bereit = poll(quellen, 2, wartezeit);
  TastenDecoder::Ausgabe aus;
  if (bereit > 0) {
    char leer[64];
    if ((quellen[1].revents & POLLIN) != 0) {
      while (read(Weckrohr[0], leer, sizeof leer) > 0) {
      }
    }
    if ((quellen[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      std::uint8_t daten[4096];
      const ssize_t n = read(STDIN_FILENO, daten, sizeof daten);
      if (n > 0) {
        LetztesByte_ = Uhr::now();
        Decoder_.Eingeben(daten, static_cast<std::size_t>(n), aus);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        ProgrammEnde(1);  // the terminal is gone
      }
    }
  }
  if (Decoder_.Wartet() && Uhr::now() - LetztesByte_ >= Millisekunden(EscWartezeit_)) {
    Decoder_.Zeitablauf(aus);
  }
  Abliefern(aus);
}

void Terminal::Abliefern(const TastenDecoder::Ausgabe& aus) {
  if (Verwerfen_) {
    return;
  }
  for (const std::uint8_t b : aus.Bytes) {
    TasteEinreihen(b);
  }
  if (!Konsole_ && aus.Rollenwechsel % 2 != 0) {
    Rollen_ = !Rollen_;
  }
}

Terminal& DasTerminal() {
  static Terminal terminal;
  return terminal;
}

void TerminalZurueckgeben() {
  DasTerminal().Beenden();
}

}  // namespace

bool TerminalStarten() {
  if (!DasTerminal().Starten()) {
    return false;
  }
  std::atexit(TerminalZurueckgeben);
  DarstellungSetzen(&DasTerminal());
  return true;
}

}  // namespace platform
