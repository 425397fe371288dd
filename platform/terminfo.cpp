#include "platform/terminfo.h"

#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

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

// A numeric capability in the decimal shape: with %i both arguments count
// from 1.
std::optional<Dezimalform> DezimalformErkennen(const std::string& muster, int parameter) {
  const std::string eins = parameter == 2 ? "%i%p1%d" : "%p1%d";
  const std::size_t a = muster.find(eins);
  const std::size_t b = parameter == 2 ? muster.find("%p2%d", a) : a + eins.size();
  if (a == std::string::npos || b == std::string::npos) {
    return std::nullopt;
  }
  const std::size_t ende = parameter == 2 ? b + 5 : b;
  const std::string vor = muster.substr(0, a);
  const std::string mitte = muster.substr(a + eins.size(), b - a - eins.size());
  const std::string nach = muster.substr(ende);
  if ((vor + mitte + nach).find('%') != std::string::npos) {
    return std::nullopt;
  }
  return Dezimalform{parameter == 2 ? 1 : 0, Text(vor.c_str()), Text(mitte.c_str()),
                     Text(nach.c_str())};
}

// A parameterised capability: formatted by hand when it has the decimal
// shape, else by terminfo.
Parameter1 Einstellig(const char* muster) {
  if (auto form = DezimalformErkennen(muster, 1)) {
    return Parameter1(std::move(*form));
  }
  return [m = std::string(muster)](int n) { return Text(tiparm(m.c_str(), n)); };
}

// A capability of two parameters, the first a row: the cursor's row and
// column, or the first and last rows of a scroll region.
Parameter2 Zweistellig(const char* muster) {
  if (auto form = DezimalformErkennen(muster, 2)) {
    return Parameter2(std::move(*form));
  }
  return [m = std::string(muster)](int a, int b) { return Text(tiparm(m.c_str(), a, b)); };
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
    const std::string ganz = f.Csr(0, BildschirmHoehe() - 1);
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

}  // namespace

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

bool TerminfoLaden(Faehigkeiten& f, Steuertexte& t, std::string& fehler) {
  if (!EintragLaden(nullptr, fehler) || !AusEintrag(nullptr, f, fehler)) {
    return false;
  }
  t.Zweitbild = Text(enter_ca_mode);
  // A terminal without an alternate screen (the Linux console, vt100)
  // would keep the last picture: it is cleared.
  t.Verlassen = Vorhanden(exit_ca_mode) ? Text(exit_ca_mode) : Text(clear_screen);
  t.Ersetzen = Text(exit_insert_mode);
  t.Umbruch = Text(enter_am_mode);
  t.Tastenform = Text(keypad_local);
  t.Glocke = Text(bell);
  t.FarbenNormal = Text(orig_pair);
  t.Spalten = std::max(tigetnum("cols"), 0);
  t.Zeilen = std::max(tigetnum("lines"), 0);
  return true;
}

}  // namespace platform
