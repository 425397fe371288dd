#include "platform/terminal.h"

#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/bilduebernahme.h"
#include "platform/fenster.h"
#include "platform/groessenhinweis.h"
#include "platform/signale.h"
#include "platform/tastatur.h"
#include "platform/tastendecoder.h"
#include "platform/terminfo.h"
#include "platform/zeichensatz.h"

namespace platform {

namespace {

using Uhr = std::chrono::steady_clock;
using Millisekunden = std::chrono::milliseconds;

constexpr int StandardEscWartezeit = 30;  // ms until a lone ESC is Esc
constexpr Millisekunden Bildabstand{16};  // about 60 frames a second
// The size of a terminal that tells none: the VT100's.
constexpr int Vt100Spalten = 80, Vt100Zeilen = 24;
constexpr const char* EinfuegenAn = "\033[?2004h";
constexpr const char* EinfuegenAus = "\033[?2004l";
constexpr std::uint8_t StrgZ = 26;
constexpr std::uint8_t Esc = 27;

void Direkt(const std::string& s) {
  Ausschreiben(s.data(), s.size());
}

// Raw bytes from the keyboard (the keys are decoded here), no echo, no
// signals from keys, and no processing of the output: the renderer's bytes
// reach the terminal as they are (no CR LF for LF, no tabs expanded), and
// the kernel does not look at each of them on the way.
struct termios Roh(const struct termios& ursprung) {
  struct termios roh = ursprung;
  roh.c_iflag &= ~static_cast<tcflag_t>(BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  roh.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  roh.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  roh.c_cc[VMIN] = 1;
  roh.c_cc[VTIME] = 0;
  return roh;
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
  bool Starten(const char* programm, const Vorsorge& vorsorge);

  void TastenHolen(bool warten) override;
  void Warten(unsigned n) override;
  void Bewegung(std::uint32_t fenster) override;
  void Klingeln() override { Direkt(Texte_.Glocke); }
  unsigned VideoModus() override { return Faehigkeiten_.Farben > 0 ? 3 : 7; }
  bool RollenAktiv() override;
  void Beenden() override { Zurueckgeben(); }

 private:
  void Uebernehmen();
  void Anhalten();
  [[noreturn]] void Enden(int signal);
  bool Signale();
  void Zeigen();
  void GroesseLesen();
  void GroesseAnpassen();
  // The least the terminal must have: the screen, or the smallest screen
  // the program takes.
  int BrauchtSpalten() const {
    return Vorsorge_.TerminalGroesse ? Vorsorge_.MindestBreite : BildschirmBreite();
  }
  int BrauchtZeilen() const {
    return Vorsorge_.TerminalGroesse ? Vorsorge_.MindestHoehe : BildschirmHoehe();
  }
  bool ZuKlein() const { return Spalten_ < BrauchtSpalten() || Zeilen_ < BrauchtZeilen(); }
  void BildschirmAnpassen();
  bool Ungesichert() const { return Vorsorge_.Ungesichert != nullptr && Vorsorge_.Ungesichert(); }
  void HinweisZeigen();
  void Lesen(int wartezeit);
  void Abliefern(const TastenDecoder::Ausgabe& aus);

  struct termios Roh_ {};
  Vorsorge Vorsorge_;
  int EscWartezeit_ = StandardEscWartezeit;
  bool Konsole_ = false;  // the Linux console: Scroll Lock is real
  bool Rollen_ = false;
  bool Verwerfen_ = false;  // keys read while the terminal is too small
  TastenDecoder Decoder_;
  Uhr::time_point LetztesByte_{};
  Uhr::time_point LetztesBild_{};

  // What the presenter sends besides the picture; the modes that taking
  // the terminal sets after the alternate screen and the scroll region.
  Steuertexte Texte_;
  std::string Modi_;
  int Spalten_ = Vt100Spalten, Zeilen_ = Vt100Zeilen;

  // What the terminal shows and how the renderer draws it.
  Faehigkeiten Faehigkeiten_;
  Bildstand Schirm_;
  Bild Bild_;
  Bildaenderung Aenderung_;  // kept from picture to picture for its room
  std::string Bytes_;
  std::uint64_t Stand_ = 0;
  int HinweisBreite_ = 0, HinweisHoehe_ = 0;

  std::set<std::uint32_t> Bewegte_;
};

bool Terminal::Starten(const char* programm, const Vorsorge& vorsorge) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: braucht ein Terminal (Standardein- und -ausgabe)\n", programm);
    return false;
  }
  if (!Utf8Gebietsschema()) {
    std::fprintf(stderr, "%s: keine UTF-8-Umgebung (Locale) vorhanden\n", programm);
    return false;
  }
  std::string fehler;
  if (!TerminfoLaden(Faehigkeiten_, Texte_, fehler)) {
    std::fprintf(stderr, "%s: %s\n", programm, fehler.c_str());
    return false;
  }
  struct termios ursprung {};
  if (!SignaleVorbereiten(ursprung)) {
    std::perror(programm);
    return false;
  }
  Faehigkeiten_.LfBehaeltSpalte = true;  // no output processing, see Roh
  if (OhneFarbe()) {
    Faehigkeiten_.Farben = 0;
    Faehigkeiten_.Setaf = {};
    Faehigkeiten_.Setab = {};
  }
  Spalten_ = Texte_.Spalten > 0 ? Texte_.Spalten : Vt100Spalten;
  Zeilen_ = Texte_.Zeilen > 0 ? Texte_.Zeilen : Vt100Zeilen;
  Roh_ = Roh(ursprung);
  // Replace mode, wrap at the margin and the normal forms of the cursor
  // keys, as the renderer and the decoder take them; pasted text marked.
  Modi_ = Texte_.Ersetzen + Texte_.Umbruch + Texte_.Tastenform + EinfuegenAn;
  char schalter = 0;
  Konsole_ = ioctl(STDIN_FILENO, KDGKBLED, &schalter) == 0;
  Decoder_.StrgSRollt(!Konsole_);
  EscWartezeit_ = EscWartezeit();
  SignaleSetzen();
  Vorsorge_ = vorsorge;
  if (Vorsorge_.Notsichern != nullptr) {
    EndeAufschieben();
    NotfallSetzen(Vorsorge_.Notsichern);
  }
  Uebernehmen();
  return true;
}

// Takes the terminal (again after a stop): raw modes, then the bytes; the
// whole screen is drawn anew at its present size.
void Terminal::Uebernehmen() {
  TerminalNehmen(Roh_);
  GroesseLesen();
  std::string bytes = Texte_.Zweitbild;
  if (Faehigkeiten_.CsrGanz) {
    bytes += Faehigkeiten_.CsrGanz();
  }
  bytes += Modi_;
  Direkt(bytes);
  BildschirmAnpassen();
}

// Ctrl-Z or SIGTSTP: the terminal given back, then the process group
// stopped as the terminal's own Ctrl-Z stops it; when it goes on, the
// terminal is taken again.
void Terminal::Anhalten() {
  if (ProzessAnhalten()) {
    Uebernehmen();
  }
}

// An end from outside, by a signal (0: the terminal is gone, status 1):
// the terminal given back, the program's work kept, then the end as it
// would have come.
void Terminal::Enden(int signal) {
  Zurueckgeben();
  if (Vorsorge_.Notsichern != nullptr) {
    Vorsorge_.Notsichern();
  }
  if (signal != 0) {
    AmSignalEnden(signal);
  }
  ProgrammEnde(1);
}

// What the handlers noted: a stop asked for, or a continue after a stop
// from outside (SIGSTOP), after which the terminal may have been changed.
// TRUE when the terminal was taken anew.
bool Terminal::Signale() {
  if (HaltGewuenscht()) {
    Anhalten();
    return true;
  }
  if (Fortgesetzt()) {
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
  BildUebernehmen(Bild_, !Schirm_.Gueltig, Aenderung_);
  Bytes_.clear();
  BildAusgeben(Faehigkeiten_, Bild_, Schirm_, Bytes_, Aenderung_.Spalten, Aenderung_.Schuebe);
  Direkt(Bytes_);
  Stand_ = BildschirmStand();
  LetztesBild_ = Uhr::now();
}

// The terminal may have moved or dropped what it showed: all is drawn anew.
void Terminal::GroesseLesen() {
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
  // The way out: paste mode off, attributes and cursor normal, the whole
  // terminal as scroll region (before the main screen, as setting it homes
  // the cursor), the main screen.
  RueckgabeVorbereiten({EinfuegenAus, Faehigkeiten_.Sgr0, Texte_.FarbenNormal,
                        Faehigkeiten_.CursorAn, ganz, Texte_.Verlassen});
  Schirm_ = Bildstand{};
  HinweisBreite_ = 0;
}

void Terminal::GroesseAnpassen() {
  if (GroesseGeaendert()) {
    GroesseLesen();
  }
  BildschirmAnpassen();
}

// A screen of the terminal's size, where the program takes one and the
// terminal is large enough; the program hears of every new size.
void Terminal::BildschirmAnpassen() {
  if (!Vorsorge_.TerminalGroesse || ZuKlein() ||
      (Spalten_ == BildschirmBreite() && Zeilen_ == BildschirmHoehe())) {
    return;
  }
  BildschirmGroesseSetzen(Spalten_, Zeilen_);
  if (Vorsorge_.Groessenwechsel != nullptr) {
    Vorsorge_.Groessenwechsel();
  }
  Bewegte_.clear();  // the moves to fit make no frame of their own
}

// While the terminal is smaller than the screen: the notice, drawn anew at
// every size; Esc ends the program unless work is unsaved, other keys are
// dropped.
void Terminal::HinweisZeigen() {
  Verwerfen_ = true;
  while (ZuKlein()) {
    if (HinweisBreite_ != Spalten_ || HinweisHoehe_ != Zeilen_) {
      HinweisBreite_ = Spalten_;
      HinweisHoehe_ = Zeilen_;
      Bytes_.clear();
      GroessenhinweisAusgeben(Faehigkeiten_, Spalten_, Zeilen_, BrauchtSpalten(), BrauchtZeilen(),
                              Ungesichert(), Bytes_);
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
  pollfd quellen[2] = {{STDIN_FILENO, POLLIN, 0}, {Weckquelle(), POLLIN, 0}};
  const int bereit = poll(quellen, 2, wartezeit);
  if (bereit > 0 && (quellen[1].revents & POLLIN) != 0) {
    WeckquelleLeeren();
  }
  if (const int signal = Endewunsch()) {
    Enden(signal);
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
      Enden(0);  // the terminal is gone
    }
  }
  if (Decoder_.Wartet() && Uhr::now() - LetztesByte_ >= Millisekunden(EscWartezeit_)) {
    Decoder_.Zeitablauf(aus);
  }
  Abliefern(aus);
}

// The keys into the queue, but Ctrl-Z, which stops the program; while the
// notice shows, Esc ends the program as in the editor, where nothing is
// unsaved.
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
    } else if (b[i] == Esc && !Ungesichert()) {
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

bool TerminalStarten(const char* programm, const Vorsorge& vorsorge) {
  if (!DasTerminal().Starten(programm, vorsorge)) {
    return false;
  }
  std::atexit(Zurueckgeben);
  DarstellungSetzen(&DasTerminal());
  return true;
}

}  // namespace platform
