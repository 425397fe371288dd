#include "platform/tastendecoder.h"

#include <array>

#include "platform/tastatur.h"
#include "platform/utf8.h"
#include "platform/zeichensatz.h"

namespace platform {

namespace {

using Steuer::Esc;
using Steuer::StrgS;

// The most bytes between the introducer and the final byte of a key
// sequence; a longer one is garbage and gives a key without a command.
constexpr std::size_t MaxParameterBytes = 32;
constexpr int MaxParameter = 4;
constexpr int ParameterGrenze = 10000;

// Modifier bits as the terminal reports them (parameter minus 1).
constexpr std::uint8_t Umschalt = 1;
constexpr std::uint8_t Alt = 2;
constexpr std::uint8_t Strg = 4;
constexpr std::uint8_t Meta = 8;

// The keys without a character; F1 to F12 are the values 0 to 11.
enum Sondertaste : std::uint8_t {
  F1 = 0,
  F11 = 10,
  F12 = 11,
  Hoch,
  Runter,
  Links,
  Rechts,
  Pos1,
  Ende,
  BildHoch,
  BildRunter,
  Einfg,
  Entf,
  Mitte,
  RueckTab,
  SonderAnzahl
};

// PC scan codes of each key: alone (or with Shift, where the PC gives the
// same code), with Shift, with Ctrl, with Alt.
struct Scancodes {
  std::uint8_t Normal, MitUmschalt, MitStrg, MitAlt;
};

constexpr std::array<Scancodes, SonderAnzahl> ScancodeTabelle = [] {
  std::array<Scancodes, SonderAnzahl> t{};
  for (std::uint8_t i = 0; i < Scan::FTasten; ++i) {
    t[F1 + i] = {
        static_cast<std::uint8_t>(Scan::F1 + i), static_cast<std::uint8_t>(Scan::UmschaltF1 + i),
        static_cast<std::uint8_t>(Scan::StrgF1 + i), static_cast<std::uint8_t>(Scan::AltF1 + i)};
  }
  using namespace Scan;
  t[F11] = {Scan::F11, UmschaltF11, StrgF11, AltF11};
  t[F12] = {Scan::F12, UmschaltF12, StrgF12, AltF12};
  t[Hoch] = {Scan::Hoch, Scan::Hoch, StrgHoch, AltHoch};
  t[Runter] = {Scan::Runter, Scan::Runter, StrgRunter, AltRunter};
  t[Links] = {Scan::Links, Scan::Links, StrgLinks, AltLinks};
  t[Rechts] = {Scan::Rechts, Scan::Rechts, StrgRechts, AltRechts};
  t[Pos1] = {Scan::Pos1, Scan::Pos1, StrgPos1, AltPos1};
  t[Ende] = {Scan::Ende, Scan::Ende, StrgEnde, AltEnde};
  t[BildHoch] = {Scan::BildHoch, Scan::BildHoch, StrgBildHoch, AltBildHoch};
  t[BildRunter] = {Scan::BildRunter, Scan::BildRunter, StrgBildRunter, AltBildRunter};
  t[Einfg] = {Scan::Einfg, Scan::Einfg, StrgEinfg, AltEinfg};
  t[Entf] = {Scan::Entf, Scan::Entf, StrgEntf, AltEntf};
  t[Mitte] = {Scan::Mitte, Scan::Mitte, StrgMitte, KeinScancode};
  t[RueckTab] = {Scan::RueckTab, Scan::RueckTab, StrgTab, AltTab};
  return t;
}();

// Ctrl wins over Alt, Alt over Shift.
std::uint8_t Scancode(std::uint8_t taste, std::uint8_t mods) {
  const Scancodes& s = ScancodeTabelle[taste];
  if (mods & Strg) {
    return s.MitStrg;
  }
  if (mods & (Alt | Meta)) {
    return s.MitAlt;
  }
  return (mods & Umschalt) ? s.MitUmschalt : s.Normal;
}

// What one piece of input means.
struct Taste {
  enum Art : std::uint8_t { Nichts, Zeichen, Scan, Sonder, EinfuegenAn, EinfuegenAus };
  Art art = Nichts;
  std::uint8_t wert = 0;  // the character, the scan code, or the Sondertaste
  std::uint8_t mods = 0;
};

// A piece read from the front of the input: complete with its length, or
// still waiting for more bytes.
struct Stueck {
  bool fertig = false;
  std::size_t laenge = 0;
  Taste taste;
};

constexpr Stueck Offen{};

Stueck Fertig(std::size_t laenge, Taste taste) {
  return {true, laenge, taste};
}
Stueck Zeichen(std::size_t laenge, std::uint8_t c) {
  return Fertig(laenge, {Taste::Zeichen, c, 0});
}
// A key without a command.
Stueck Leer(std::size_t laenge) {
  return Fertig(laenge, {Taste::Scan, KeinScancode, 0});
}
Stueck Nichts(std::size_t laenge) {
  return Fertig(laenge, {Taste::Nichts, 0, 0});
}
Stueck Sonder(std::size_t laenge, std::uint8_t taste, std::uint8_t mods) {
  return Fertig(laenge, {Taste::Sonder, taste, mods});
}

bool IstZeichenkette(std::uint8_t c) {
  return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_';
}

bool IstParameterByte(std::uint8_t c) {
  return c >= 0x30 && c <= 0x3F;
}

// The modifier parameter: 1 (or none) is no modifier; -1 when invalid.
int Modifikator(int m) {
  if (m <= 1) {
    return 0;
  }
  return m <= 16 ? m - 1 : -1;
}

// The numeric parameters of a sequence, missing ones as 0. FALSE when the
// bytes hold anything but digits and ';', or too many parameters.
struct Parameter {
  std::array<int, MaxParameter> wert{};
  int anzahl = 0;
};

bool ParameterLesen(const std::uint8_t* p, std::size_t n, Parameter& par) {
  if (n == 0) {
    return true;
  }
  par.anzahl = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == ';') {
      if (par.anzahl == MaxParameter) {
        return false;
      }
      ++par.anzahl;
    } else if (p[i] >= '0' && p[i] <= '9') {
      int& w = par.wert[par.anzahl - 1];
      w = w >= ParameterGrenze ? ParameterGrenze : w * 10 + (p[i] - '0');
    } else {
      return false;
    }
  }
  return true;
}

// The key of a letter final (ESC [ A, ESC O P, ...), or SonderAnzahl.
std::uint8_t BuchstabenTaste(std::uint8_t c) {
  switch (c) {
    case 'A':
      return Hoch;
    case 'B':
      return Runter;
    case 'C':
      return Rechts;
    case 'D':
      return Links;
    case 'H':
      return Pos1;
    case 'F':
      return Ende;
    case 'E':
    case 'G':
      return Mitte;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<std::uint8_t>(F1 + (c - 'P'));
    case 'Z':
      return RueckTab;
    default:
      return SonderAnzahl;
  }
}

// The key of a numbered form (ESC [ n ~), with the Shift it implies.
struct Nummerntaste {
  int nummer;
  std::uint8_t taste, mods;
};

constexpr Nummerntaste NummernTabelle[] = {
    {1, Pos1, 0},           {2, Einfg, 0},          {3, Entf, 0},           {4, Ende, 0},
    {5, BildHoch, 0},       {6, BildRunter, 0},     {7, Pos1, 0},           {8, Ende, 0},
    {11, F1 + 0, 0},        {12, F1 + 1, 0},        {13, F1 + 2, 0},        {14, F1 + 3, 0},
    {15, F1 + 4, 0},        {17, F1 + 5, 0},        {18, F1 + 6, 0},        {19, F1 + 7, 0},
    {20, F1 + 8, 0},        {21, F1 + 9, 0},        {23, F11, 0},           {24, F12, 0},
    {25, F1, Umschalt},     {26, F1 + 1, Umschalt}, {28, F1 + 2, Umschalt}, {29, F1 + 3, Umschalt},
    {31, F1 + 4, Umschalt}, {32, F1 + 5, Umschalt}, {33, F1 + 6, Umschalt}, {34, F1 + 7, Umschalt},
};

Stueck NummernForm(std::size_t laenge, const Parameter& par, std::uint8_t final) {
  if (par.anzahl == 0 || par.anzahl > 2) {
    return Leer(laenge);
  }
  const int nummer = par.wert[0];
  if (final == '~' && par.anzahl == 1 && (nummer == 200 || nummer == 201)) {
    return Fertig(laenge, {nummer == 200 ? Taste::EinfuegenAn : Taste::EinfuegenAus, 0, 0});
  }
  int mods = par.anzahl == 2 ? Modifikator(par.wert[1]) : 0;
  if (mods < 0 || (final != '~' && par.anzahl == 2)) {
    return Leer(laenge);
  }
  // The rxvt forms say the modifier in the final byte.
  if (final == '^') {
    mods |= Strg;
  } else if (final == '$') {
    mods |= Umschalt;
  } else if (final == '@') {
    mods |= Strg | Umschalt;
  }
  for (const Nummerntaste& t : NummernTabelle) {
    if (t.nummer == nummer) {
      return Sonder(laenge, t.taste, static_cast<std::uint8_t>(mods | t.mods));
    }
  }
  return Leer(laenge);
}

Stueck BuchstabenForm(std::size_t laenge, const Parameter& par, std::uint8_t final) {
  const std::uint8_t taste = BuchstabenTaste(final);
  if (taste == SonderAnzahl || par.anzahl > 2) {
    return Leer(laenge);
  }
  // ESC [1;5C and the older ESC [5C both carry the modifier last.
  const int mods = par.anzahl == 0 ? 0 : Modifikator(par.wert[par.anzahl - 1]);
  if (mods < 0) {
    return Leer(laenge);
  }
  return Sonder(laenge, taste, static_cast<std::uint8_t>(mods));
}

// Scans parameter bytes from p[2] up to the final byte. endet is the index
// of the final byte, or n when it has not arrived; abbruch is set when a
// byte that cannot stand in a sequence ends it early at endet.
struct Folge {
  std::size_t endet = 0;
  bool abbruch = false;
  bool ungueltig = false;
};

Folge FolgeAbtasten(const std::uint8_t* p, std::size_t n, bool zwischenbytes) {
  Folge f;
  bool zwischen = false;
  std::size_t i = 2;
  for (; i < n; ++i) {
    const std::uint8_t c = p[i];
    if (IstParameterByte(c)) {
      f.ungueltig |= zwischen;
    } else if (zwischenbytes && c >= 0x20 && c <= 0x2F && c != '$') {
      zwischen = true;
      f.ungueltig = true;  // no key sends intermediate bytes
    } else if ((c >= 0x40 && c <= 0x7E) || (zwischenbytes && c == '$')) {
      break;
    } else {
      f.abbruch = true;
      break;
    }
  }
  f.endet = i;
  f.ungueltig |= i - 2 > MaxParameterBytes;
  return f;
}

// What CSI and SS3 share: the sequence is scanned and its parameters read;
// form turns its length, parameters and final byte into the key.
template <typename Form>
Stueck ParameterFolge(const std::uint8_t* p, std::size_t n, bool csi, Form form) {
  const Folge f = FolgeAbtasten(p, n, csi);
  if (f.abbruch) {
    return Leer(f.endet);
  }
  if (f.endet == n) {
    return Offen;
  }
  const std::size_t laenge = f.endet + 1;
  Parameter par;
  if (f.ungueltig || !ParameterLesen(p + 2, f.endet - 2, par)) {
    return Leer(laenge);
  }
  return form(laenge, par, p[f.endet]);
}

// ESC [ ... : xterm, VTE, tmux and rxvt forms, and the Linux console's
// ESC [ [ A to ESC [ [ E for F1 to F5.
Stueck CsiLesen(const std::uint8_t* p, std::size_t n) {
  if (n < 3) {
    return Offen;
  }
  if (p[2] == '[') {
    if (n < 4) {
      return Offen;
    }
    if (p[3] >= 'A' && p[3] <= 'E') {
      return Sonder(4, static_cast<std::uint8_t>(F1 + (p[3] - 'A')), 0);
    }
    return Leer(p[3] >= 0x20 && p[3] < 0x7F ? 4 : 3);
  }
  return ParameterFolge(p, n, true,
                        [](std::size_t laenge, const Parameter& par, std::uint8_t final) {
                          if (final == '~' || final == '^' || final == '$' || final == '@') {
                            return NummernForm(laenge, par, final);
                          }
                          return BuchstabenForm(laenge, par, final);
                        });
}

// ESC O ... : the application forms, with an optional modifier (ESC O 5 P),
// keypad Enter, and rxvt's Ctrl-arrows (ESC O a to ESC O d).
Stueck Ss3Lesen(const std::uint8_t* p, std::size_t n) {
  if (n < 3) {
    return Offen;
  }
  return ParameterFolge(p, n, false,
                        [](std::size_t laenge, const Parameter& par, std::uint8_t final) {
                          if (final == 'M' && par.anzahl == 0) {
                            return Zeichen(laenge, 13);
                          }
                          if (final >= 'a' && final <= 'd' && par.anzahl == 0) {
                            constexpr std::uint8_t pfeile[] = {Hoch, Runter, Rechts, Links};
                            return Sonder(laenge, pfeile[final - 'a'], Strg);
                          }
                          return BuchstabenForm(laenge, par, final);
                        });
}

// OSC, DCS, SOS, PM and APC strings: swallowed whole up to BEL, ST (ESC \),
// CAN or SUB; another ESC ends the string and starts a sequence of its own.
Stueck ZeichenketteLesen(const std::uint8_t* p, std::size_t n) {
  for (std::size_t i = 2; i < n; ++i) {
    const std::uint8_t c = p[i];
    if (c == 0x07 || c == 0x18 || c == 0x1A) {
      return Leer(i + 1);
    }
    if (c == Esc) {
      if (i + 1 == n) {
        return Offen;
      }
      return Leer(p[i + 1] == '\\' ? i + 2 : i);
    }
  }
  return Offen;
}

// Only a character whose code page 437 code is 32 or above is typed; one
// that would come out as a control code (an arrow as Ctrl-Y) gives no
// command. The house (U+2302) is the character 127: as a key byte, 127
// comes only from here, since the terminal's byte 127 is Backspace.
Stueck Utf8Zeichen(std::size_t laenge, char32_t u) {
  const int cp = UnicodeZuCp437(u);
  if (cp >= 32) {
    return Zeichen(laenge, static_cast<std::uint8_t>(cp));
  }
  return Leer(laenge);
}

// A character typed as UTF-8: complete, still waiting for its rest, or a
// key without a command for a sequence that is none (the byte that broke
// it starts anew).
Stueck Utf8Lesen(const std::uint8_t* p, std::size_t n) {
  Utf8Leser leser;
  for (std::size_t i = 0; i < n; ++i) {
    switch (leser.Nehmen(p[i])) {
      case Utf8Leser::Weiter:
        break;
      case Utf8Leser::Fehler:
        return Leer(i == 0 ? 1 : i);
      case Utf8Leser::Zeichen:
        return Utf8Zeichen(i + 1, leser.Wert());
    }
  }
  return Offen;
}

Stueck TasteLesen(const std::uint8_t* p, std::size_t n, bool altErlaubt);

Stueck EscLesen(const std::uint8_t* p, std::size_t n, bool altErlaubt) {
  if (n < 2) {
    return Offen;
  }
  const std::uint8_t c = p[1];
  if (c == '[') {
    return CsiLesen(p, n);
  }
  if (c == 'O') {
    return Ss3Lesen(p, n);
  }
  if (IstZeichenkette(c)) {
    return ZeichenketteLesen(p, n);
  }
  if (!altErlaubt) {
    return Zeichen(1, Esc);
  }
  // ESC before a key is Alt with that key: Alt-F1 (rxvt) keeps its code,
  // Alt with a letter or any other key gives no command.
  const Stueck innen = TasteLesen(p + 1, n - 1, false);
  if (!innen.fertig) {
    return Offen;
  }
  if (innen.taste.art == Taste::Sonder) {
    return Sonder(innen.laenge + 1, innen.taste.wert,
                  static_cast<std::uint8_t>(innen.taste.mods | Alt));
  }
  return Leer(innen.laenge + 1);
}

Stueck TasteLesen(const std::uint8_t* p, std::size_t n, bool altErlaubt) {
  const std::uint8_t b = p[0];
  if (b == Esc) {
    return EscLesen(p, n, altErlaubt);
  }
  if (b == 0) {
    // Ctrl-Space: a key of its own, so that the next key stays one too.
    return Fertig(1, {Taste::Scan, Scan::StrgAt, 0});
  }
  if (b == 127 || b == Steuer::Rueck) {
    return Zeichen(1, Steuer::Rueck);
  }
  if (b < 127) {
    return Zeichen(1, b);
  }
  return Utf8Lesen(p, n);
}

// A line end of pasted text.
Stueck Umbruch(std::size_t laenge) {
  return Fertig(laenge, {Taste::Scan, EinfuegeUmbruch, 0});
}

// Inside a bracketed paste: the text as typed characters, line ends as
// line breaks of pasted text, other control bytes and any sequence but the
// end dropped.
Stueck EinfuegungLesen(const std::uint8_t* p, std::size_t n) {
  const std::uint8_t b = p[0];
  if (b == Esc) {
    if (n < 2) {
      return Offen;
    }
    if (p[1] != '[' && p[1] != 'O' && !IstZeichenkette(p[1])) {
      return Nichts(1);
    }
    const Stueck s = EscLesen(p, n, false);
    if (!s.fertig || s.taste.art == Taste::EinfuegenAus) {
      return s;
    }
    return Nichts(s.laenge);
  }
  if (b == 13) {
    if (n < 2) {
      return Offen;
    }
    return Umbruch(p[1] == 10 ? 2 : 1);
  }
  if (b == 10) {
    return Umbruch(1);
  }
  if (b < 32 || b == 127) {
    return Nichts(1);
  }
  if (b < 127) {
    return Zeichen(1, b);
  }
  return Utf8Lesen(p, n);
}

}  // namespace

void TastenDecoder::Eingeben(const std::uint8_t* daten, std::size_t n, Ausgabe& aus) {
  Rest_.insert(Rest_.end(), daten, daten + n);
  std::size_t pos = 0;
  while (pos < Rest_.size()) {
    const std::uint8_t* p = Rest_.data() + pos;
    const std::size_t m = Rest_.size() - pos;
    const Stueck s = Einfuegen_ ? EinfuegungLesen(p, m) : TasteLesen(p, m, true);
    if (!s.fertig) {
      break;
    }
    pos += s.laenge;
    const Taste& t = s.taste;
    switch (t.art) {
      case Taste::Nichts:
        break;
      case Taste::Zeichen:
        if (t.wert == StrgS && StrgSRollt_ && !Einfuegen_) {
          ++aus.Rollenwechsel;
        } else {
          aus.Bytes.push_back(t.wert);
        }
        break;
      case Taste::Scan:
        aus.Bytes.insert(aus.Bytes.end(), {0, t.wert});
        break;
      case Taste::Sonder:
        aus.Bytes.insert(aus.Bytes.end(), {0, Scancode(t.wert, t.mods)});
        break;
      case Taste::EinfuegenAn:
        Einfuegen_ = true;
        break;
      case Taste::EinfuegenAus:
        Einfuegen_ = false;
        break;
    }
  }
  Rest_.erase(Rest_.begin(), Rest_.begin() + static_cast<std::ptrdiff_t>(pos));

  // What still waits is one incomplete sequence. Its middle does not change
  // what it gives, so a long one is cut down to its start: an overlong
  // parameter list to a marker that makes it invalid, a string to its
  // introducer (and an ESC that may begin its terminator).
  std::size_t s = Rest_.size() >= 2 && Rest_[0] == Esc && Rest_[1] == Esc ? 1 : 0;
  if (Rest_.size() < s + 3 || Rest_[s] != Esc) {
    return;
  }
  const std::uint8_t art = Rest_[s + 1];
  if ((art == '[' || art == 'O') && Rest_.size() - s - 2 > MaxParameterBytes) {
    Rest_.resize(s + 2);
    Rest_.push_back('?');
  } else if (IstZeichenkette(art)) {
    const bool escAmEnde = Rest_.back() == Esc;
    Rest_.resize(s + 2);
    if (escAmEnde) {
      Rest_.push_back(Esc);
    }
  }
}

void TastenDecoder::Zeitablauf(Ausgabe& aus) {
  if (Rest_.empty()) {
    return;
  }
  if (Einfuegen_ && Rest_.size() == 1 && Rest_[0] == 13) {
    aus.Bytes.insert(aus.Bytes.end(),
                     {0, EinfuegeUmbruch});  // a line end at the end of what has come
  } else {
    // A paste arrives in one burst; a pause inside a sequence means its end
    // is lost (or Esc was pressed), so typing is plain typing again.
    Einfuegen_ = false;
    if (Rest_.size() == 1 && Rest_[0] == Esc) {
      aus.Bytes.push_back(Esc);
    } else {
      aus.Bytes.insert(aus.Bytes.end(), {0, KeinScancode});
    }
  }
  Rest_.clear();
}

}  // namespace platform
