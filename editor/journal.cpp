#include "editor/journal.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "editor/hilfen.h"
#include "platform/speicher.h"
#include "text/zeile.h"
#include "util/fehler.h"
#include "zustand/zustand.h"

namespace editor {

bool JournalEingeschaltet = false;

namespace {

using text::TextZeile;

constexpr char Name[] = "Journal";

// Where the cursor stood.
struct Lage {
  std::uint32_t ZeilenNr;
  std::uint16_t Spalte, BildZeile, Versatz;
};

// The two sides of a step: the text before the change and after it.
constexpr int Alt = 0;
constexpr int Neu = 1;

// One step, a block of the memory service: this head, then the old and the
// new middle. The lines from ErsteNr on held Anzahl[Alt] lines and hold
// Anzahl[Neu] lines now; both sides begin with the same Vorn characters
// of their first line and end with the same Hinten characters of their last
// one, and what lies between is the side's middle, its lines parted by NUL.
struct Schritt {
  Schritt* Vorige;
  Schritt* Naechste;
  std::size_t Groesse;
  std::uint64_t VorFassung, NachFassung;
  Lage Vor, Nach;
  std::uint32_t ErsteNr;
  std::uint32_t Anzahl[2];
  std::uint32_t Mitte[2];  // bytes of each middle
  std::uint16_t Vorn, Hinten;
  bool Tippen;      // typed characters, which the next one typed may join
  bool MitVorigem;  // undone and redone together with the step before it
};

const char* MitteText(const Schritt* s, int seite) {
  const char* p = reinterpret_cast<const char*>(s + 1);
  return seite == Alt ? p : p + s->Mitte[Alt];
}

// The number of the text's state. A change gets a number never handed out
// before; undo and redo bring back the number of the state they return to.
// It outlives the journal's steps (switching on and off keeps it), so that
// one number never stands for two states.
struct Versionsstand {
  std::uint64_t Vergeben = 0;     // the last number handed out
  std::uint64_t Jetzt = 0;        // the number of the text as it is now
  std::uint64_t Gespeichert = 0;  // the number of the state marked as saved
  std::uint64_t Wechsel = 0;      // how often Jetzt has changed
};
Versionsstand Version;

// The old texts of the step being recorded while no steps are kept.
char Altkopie[2 * PufferGroesse];

// When set, every step checks at its end that the lines outside the range
// it declared are unchanged.
bool Nachpruefen = false;

// The step being recorded: the lines between Davor and Danach, which the
// command leaves alone. With the steps kept, their old texts, each line
// followed by a NUL; without, the same in Altkopie when they fit there, else
// a checksum of them.
struct Aufnahmezustand {
  bool Offen = false;
  bool Verloren = false;    // its old texts were given back to memory
  bool Geschuetzt = false;  // while the step is being stored: its texts stay
  bool VorGemerkt = false;  // Vor is the cursor noted before the command or group
  char* Texte = nullptr;
  std::size_t Groesse = 0;
  std::size_t Kopiert = 0;  // the bytes in Altkopie
  std::uint64_t Summe = 0;
  TextZeile* Davor = nullptr;
  TextZeile* Danach = nullptr;
  std::uint32_t ErsteNr = 0;
  Lage Vor{};
  // For Nachpruefen: the first line behind the declared ones, and a
  // checksum of the lines outside them.
  TextZeile* Hinter = nullptr;
  std::uint64_t Aussen = 0;
};

// A run of typed characters: where it began, where the cursor stood after
// its last character, and its step, which the next change of the run
// joins. A character that changes nothing (a blank typed before a trailing
// blank) still belongs to the run.
struct Tipplauf {
  bool Laeuft = false;
  bool AnfangFrei = false;  // Anfang is the cursor before the run's first step
  Lage Anfang{};
  std::uint32_t ZeilenNr = 0;
  std::uint16_t Spalte = 0;
  Schritt* Fortsetzbar = nullptr;
};

// The group being recorded: how deep GruppeBeginnen nests, and its first
// step.
struct Gruppenzustand {
  int Tiefe = 0;
  Schritt* Erster = nullptr;
  bool Verloren = false;  // its first steps were given back to memory
};

// Everything the journal holds between two commands; switching it on or
// off starts this afresh.
struct Journalzustand {
  bool An = false;  // steps are kept for undo and redo
  // The steps from the oldest to the newest; those after Stand are undone
  // and can be redone.
  Schritt* Erster = nullptr;
  Schritt* Letzter = nullptr;
  Schritt* Stand = nullptr;
  Aufnahmezustand Aufnahme;
  // The command being dispatched, and the cursor noted before it.
  int Tiefe = 0;
  bool BefehlTippen = false;
  bool VorGemerkt = false;
  Lage VorLage{};
  Tipplauf Tippen;
  Gruppenzustand Gruppe;
  // While steps are undone or redone: the first step of their group, which
  // must stay, and that nothing that could be redone may be dropped.
  const Schritt* AngewandteGruppe = nullptr;
  bool ImAnwenden = false;
};
Journalzustand Journal;

Lage LageJetzt() {
  const EditorZustandTyp& z = EditorZustand;
  return {z.ZeilenNr, z.Spalte, z.BildZeile, z.Versatz};
}

// The text of a line as it is now: the current one lives in Puffer.
const char* ZeilenText(const TextZeile* l, std::size_t& n) {
  if (l == EditorZustand.AktZeile) {
    n = std::strlen(EditorZustand.Puffer);
    return EditorZustand.Puffer;
  }
  n = l->Laenge;
  return l->Text;
}

// From line z with number nr towards line ziel (at least 1), from the first
// line when that is nearer; stops at the last line. nr ends as the number
// of the line returned.
TextZeile* Gehen(TextZeile* z, std::uint32_t& nr, std::uint32_t ziel) {
  ziel = ziel < 1 ? 1 : ziel;
  if (ziel < nr && ziel - 1 < nr - ziel) {
    z = EditorZustand.ErsteZeile;
    nr = 1;
  }
  while (nr < ziel && z->Naechste != nullptr) {
    z = z->Naechste;
    ++nr;
  }
  while (nr > ziel) {
    z = z->Vorige;
    util::Pruefe(z != nullptr, Name);
    --nr;
  }
  return z;
}

// The text is now in the state numbered fassung.
void FassungSetzen(std::uint64_t fassung) {
  if (fassung != Version.Jetzt) {
    Version.Jetzt = fassung;
    ++Version.Wechsel;
  }
}

// One step of the checksum: a bijection of summe for each wert, so that a
// single changed word always changes the sum.
std::uint64_t Mischen(std::uint64_t summe, std::uint64_t wert) {
  summe = (summe ^ wert) * 0x9E3779B97F4A7C15u;
  return summe ^ (summe >> 29);
}

// A checksum of the lines from von up to bis, bis excluded, each one's text
// as it is now, eight bytes at a time, and its length; it continues summe.
// bis must follow von in the text.
constexpr std::uint64_t LeereSumme = 0x6A09E667F3BCC908u;
std::uint64_t Pruefsumme(const TextZeile* von, const TextZeile* bis,
                         std::uint64_t summe = LeereSumme) {
  for (const TextZeile* l = von; l != bis; l = l->Naechste) {
    util::Pruefe(l != nullptr, "AenderungVorher");
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
      std::uint64_t wort = 0;
      std::memcpy(&wort, t + k, 8);
      summe = Mischen(summe, wort);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, t + k, n - k);
    summe = Mischen(Mischen(summe, rest), n);
  }
  return summe;
}

// The first line between the recorded neighbours.
TextZeile* BereichAnfang(const Aufnahmezustand& a) {
  return a.Davor != nullptr ? a.Davor->Naechste : EditorZustand.ErsteZeile;
}

// Copies the lines from von up to bis into ziel, each followed by a NUL.
void ZeilenKopieren(char* ziel, const TextZeile* von, const TextZeile* bis) {
  for (const TextZeile* l = von; l != bis; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    std::memcpy(ziel, t, n);
    ziel[n] = '\0';
    ziel += n + 1;
  }
}

// Whether the lines from von up to bis, each followed by a NUL, are the n
// bytes at alt.
bool WieVorher(const char* alt, std::size_t n, const TextZeile* von, const TextZeile* bis) {
  std::size_t p = 0;
  for (const TextZeile* l = von; l != bis; l = l->Naechste) {
    util::Pruefe(l != nullptr, "AenderungVorher");
    std::size_t k = 0;
    const char* t = ZeilenText(l, k);
    if (p + k >= n || std::memcmp(alt + p, t, k) != 0 || alt[p + k] != '\0') {
      return false;
    }
    p += k + 1;
  }
  return p == n;
}

// Without steps kept: the old texts of the lines from erste up to Danach
// in Altkopie, each followed by a NUL, when they fit; else their checksum.
void AltesMerken(Aufnahmezustand& a, const TextZeile* erste) {
  std::size_t p = 0;
  for (const TextZeile* l = erste; l != a.Danach; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    if (p + n >= sizeof Altkopie) {
      a.Summe = Pruefsumme(erste, a.Danach);
      return;
    }
    std::memcpy(Altkopie + p, t, n);
    Altkopie[p + n] = '\0';
    p += n + 1;
  }
  a.Kopiert = p;
}

// Without steps kept: whether the lines between the neighbours differ from
// what AltesMerken kept of them.
bool Veraendert(const Aufnahmezustand& a) {
  const TextZeile* erste = BereichAnfang(a);
  return a.Kopiert > 0 ? !WieVorher(Altkopie, a.Kopiert, erste, a.Danach)
                       : Pruefsumme(erste, a.Danach) != a.Summe;
}

// A checksum of the lines outside the declared ones: those up to Davor and
// those from Hinter on. Ends the program when one of the two is no longer
// in the text: a command changed more than it declared.
std::uint64_t AussenSumme(const Aufnahmezustand& a) {
  std::uint64_t summe = LeereSumme;
  if (a.Davor != nullptr) {
    summe = Pruefsumme(EditorZustand.ErsteZeile, a.Davor);
    summe = Pruefsumme(a.Davor, a.Davor->Naechste, summe);
  }
  for (const TextZeile* l = BereichAnfang(a); l != a.Hinter; l = l->Naechste) {
    util::Pruefe(l != nullptr, "AenderungVorher");
  }
  return Pruefsumme(a.Hinter, nullptr, summe);
}

void* Holen(std::size_t n) {
  return platform::Verfuegbar(n) ? platform::Zuteilen(n) : nullptr;
}

void Ausklinken(Schritt* s) {
  (s->Vorige != nullptr ? s->Vorige->Naechste : Journal.Erster) = s->Naechste;
  (s->Naechste != nullptr ? s->Naechste->Vorige : Journal.Letzter) = s->Vorige;
  if (s == Journal.Stand) {
    Journal.Stand = s->Vorige;
  }
  if (s == Journal.Gruppe.Erster) {
    Journal.Gruppe.Erster = nullptr;
    Journal.Gruppe.Verloren = true;
  }
  if (s == Journal.Tippen.Fortsetzbar) {
    Journal.Tippen.Fortsetzbar = nullptr;
  }
  platform::Freigeben(s, s->Groesse);
}

void Anhaengen(Schritt* s) {
  s->Vorige = Journal.Letzter;
  s->Naechste = nullptr;
  (Journal.Letzter != nullptr ? Journal.Letzter->Naechste : Journal.Erster) = s;
  Journal.Letzter = s;
  Journal.Stand = s;
}

void AllesVerwerfen() {
  while (Journal.Letzter != nullptr) {
    Ausklinken(Journal.Letzter);
  }
}

// The oldest step that can be undone, with the rest of its group.
bool AeltestenVerwerfen() {
  if (Journal.Stand == nullptr || Journal.Erster == Journal.AngewandteGruppe) {
    return false;
  }
  do {
    Ausklinken(Journal.Erster);
  } while (Journal.Erster != nullptr && Journal.Erster->MitVorigem);
  return true;
}

// The newest step that could be redone, with the rest of its group.
bool NeuestenVerwerfen() {
  if (Journal.ImAnwenden || Journal.Letzter == Journal.Stand) {
    return false;
  }
  bool weiter = false;
  do {
    weiter = Journal.Letzter->MitVorigem;
    Ausklinken(Journal.Letzter);
  } while (weiter);
  return true;
}

void AufnahmeFreigeben() {
  if (Journal.Aufnahme.Texte != nullptr) {
    platform::Freigeben(Journal.Aufnahme.Texte, Journal.Aufnahme.Groesse);
    Journal.Aufnahme.Texte = nullptr;
  }
}

// Asked by the memory service when a request does not fit.
bool Notfreigabe() {
  if (AeltestenVerwerfen() || NeuestenVerwerfen()) {
    return true;
  }
  if (Journal.Aufnahme.Texte != nullptr && !Journal.Aufnahme.Geschuetzt) {
    AufnahmeFreigeben();
    Journal.Aufnahme.Verloren = true;
    return true;
  }
  return false;
}

void TippenBeenden() {
  Journal.Tippen = {};
}

// A change went by unrecorded: no step before it can be undone any more.
void Aufgeben() {
  AufnahmeFreigeben();
  AllesVerwerfen();
  FassungSetzen(++Version.Vergeben);
  TippenBeenden();
  if (Journal.Gruppe.Tiefe > 0) {
    Journal.Gruppe.Verloren = true;
  }
}

// The lines of the text between the recorded neighbours, as they are now.
struct JetzigeZeilen {
  TextZeile* Erste;
  TextZeile* Letzte;
  std::uint32_t Anzahl;
  std::size_t Laenge;  // their characters and a NUL between each two
};

JetzigeZeilen JetzigeZeilenErmitteln() {
  JetzigeZeilen n{BereichAnfang(Journal.Aufnahme), nullptr, 0, 0};
  util::Pruefe(n.Erste != Journal.Aufnahme.Danach, Name);
  for (TextZeile* l = n.Erste; l != Journal.Aufnahme.Danach; l = l->Naechste) {
    util::Pruefe(l != nullptr, Name);
    std::size_t k = 0;
    ZeilenText(l, k);
    n.Laenge += k + (n.Anzahl > 0 ? 1 : 0);
    ++n.Anzahl;
    n.Letzte = l;
  }
  return n;
}

// How the old side (alt, altLaenge bytes) and the lines of neu differ: the
// common bytes at the front (Vorn) and at the back (Hinten).
struct Unterschied {
  std::size_t Vorn = 0, Hinten = 0;
  std::size_t AltLaenge = 0, NeuLaenge = 0;
  bool Gleich() const { return Vorn == AltLaenge && Vorn == NeuLaenge; }
};

// The bytes that a and b have in common at their front, n at most; eight
// at a time, as a line of text mostly changes at one place.
std::size_t GleicherAnfang(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + i, 8);
      std::memcpy(&y, b + i, 8);
      if (x != y) {
        return i + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
      }
    }
  }
  while (i < n && a[i] == b[i]) {
    ++i;
  }
  return i;
}

// The bytes before a and before b that agree, n at most.
std::size_t GleichesEnde(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a - i - 8, 8);
      std::memcpy(&y, b - i - 8, 8);
      if (x != y) {
        return i + static_cast<std::size_t>(std::countl_zero(x ^ y) / 8);
      }
    }
  }
  while (i < n &&
         a[-1 - static_cast<std::ptrdiff_t>(i)] == b[-1 - static_cast<std::ptrdiff_t>(i)]) {
    ++i;
  }
  return i;
}

Unterschied Vergleichen(const char* alt, std::size_t altLaenge, const JetzigeZeilen& neu) {
  Unterschied u;
  u.AltLaenge = altLaenge;
  u.NeuLaenge = neu.Laenge;
  std::size_t& p = u.Vorn;
  for (const TextZeile* l = neu.Erste;; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    const std::size_t k = GleicherAnfang(alt + p, t, std::min(n, altLaenge - p));
    p += k;
    if (k < n || l == neu.Letzte || p == altLaenge || alt[p] != '\0') {
      break;
    }
    ++p;
  }
  const std::size_t grenze = (altLaenge < neu.Laenge ? altLaenge : neu.Laenge) - p;
  std::size_t& s = u.Hinten;
  for (const TextZeile* l = neu.Letzte;; l = l->Vorige) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    const std::size_t k = GleichesEnde(alt + altLaenge - s, t + n, std::min(n, grenze - s));
    n -= k;
    s += k;
    if (n > 0 || l == neu.Erste || s == grenze || alt[altLaenge - 1 - s] != '\0') {
      break;
    }
    ++s;
  }
  return u;
}

// Copies the bytes von to bis (excluded) of the lines of neu, NUL between
// two lines.
void NeuKopieren(char* ziel, const JetzigeZeilen& neu, std::size_t von, std::size_t bis) {
  std::size_t stelle = 0;
  for (const TextZeile* l = neu.Erste; stelle < bis; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    for (std::size_t k = 0; k <= n && stelle < bis; ++k, ++stelle) {
      if (stelle >= von) {
        *ziel++ = k < n ? t[k] : '\0';
      }
    }
  }
}

std::uint32_t NulZaehlen(const char* p, std::size_t n) {
  // One NUL a line: found by memchr, which looks at many bytes at once.
  std::uint32_t k = 0;
  const char* ende = p + n;
  while (p < ende) {
    const void* nul = std::memchr(p, '\0', static_cast<std::size_t>(ende - p));
    if (nul == nullptr) {
      break;
    }
    ++k;
    p = static_cast<const char*>(nul) + 1;
  }
  return k;
}

// Stores the difference between alt and the lines of neu as the newest step.
void Ablegen(const char* alt, const Unterschied& u, const JetzigeZeilen& neu, const Lage& vor,
             std::uint64_t vorFassung) {
  if (Journal.Gruppe.Tiefe > 0 && Journal.Gruppe.Verloren) {
    Aufgeben();
    return;
  }
  const std::size_t altMitte = u.AltLaenge - u.Vorn - u.Hinten;
  const std::size_t neuMitte = u.NeuLaenge - u.Vorn - u.Hinten;
  std::size_t groesse = sizeof(Schritt) + altMitte + neuMitte;
  groesse += (alignof(Schritt) - groesse % alignof(Schritt)) % alignof(Schritt);
  Journal.Aufnahme.Geschuetzt = true;
  void* block = Holen(groesse);
  Journal.Aufnahme.Geschuetzt = false;
  // Making room may have cost the group its first steps.
  if (block == nullptr || (Journal.Gruppe.Tiefe > 0 && Journal.Gruppe.Verloren)) {
    platform::Freigeben(block, groesse);
    Aufgeben();
    return;
  }
  auto* s = static_cast<Schritt*>(block);
  const std::uint32_t davor = NulZaehlen(alt, u.Vorn);
  const std::uint32_t danach = NulZaehlen(alt + u.AltLaenge - u.Hinten, u.Hinten);
  // The common characters of the first and of the last line of the step.
  std::size_t vorn = u.Vorn;
  for (std::size_t i = u.Vorn; i > 0; --i) {
    if (alt[i - 1] == '\0') {
      vorn = u.Vorn - i;
      break;
    }
  }
  const char* hintenAnfang = alt + u.AltLaenge - u.Hinten;
  const void* ersteNul = std::memchr(hintenAnfang, '\0', u.Hinten);
  const std::size_t hinten =
      ersteNul != nullptr ? static_cast<const char*>(ersteNul) - hintenAnfang : u.Hinten;
  s->Groesse = groesse;
  s->VorFassung = vorFassung;
  s->NachFassung = ++Version.Vergeben;
  s->Vor = vor;
  s->Nach = LageJetzt();
  s->ErsteNr = Journal.Aufnahme.ErsteNr + davor;
  s->Anzahl[Alt] = NulZaehlen(alt, u.AltLaenge) + 1 - davor - danach;
  s->Anzahl[Neu] = neu.Anzahl - davor - danach;
  s->Mitte[Alt] = static_cast<std::uint32_t>(altMitte);
  s->Mitte[Neu] = static_cast<std::uint32_t>(neuMitte);
  s->Vorn = static_cast<std::uint16_t>(vorn);
  s->Hinten = static_cast<std::uint16_t>(hinten);
  s->Tippen = Journal.BefehlTippen && Journal.Gruppe.Tiefe == 0;
  s->MitVorigem = Journal.Gruppe.Tiefe > 0 && Journal.Gruppe.Erster != nullptr;
  if (s->Tippen) {
    Journal.Tippen.Fortsetzbar = s;
    Journal.Tippen.AnfangFrei = false;
  }
  char* mitte = reinterpret_cast<char*>(s + 1);
  std::memcpy(mitte, alt + u.Vorn, altMitte);
  NeuKopieren(mitte + altMitte, neu, u.Vorn, u.Vorn + neuMitte);
  Anhaengen(s);
  if (Journal.Gruppe.Tiefe > 0 && Journal.Gruppe.Erster == nullptr) {
    Journal.Gruppe.Erster = s;
  }
  FassungSetzen(s->NachFassung);
}

// Whether the character just typed joins the step of its run.
bool Anschliessbar(const JetzigeZeilen& neu) {
  const Schritt* t = Journal.Tippen.Fortsetzbar;
  return Journal.BefehlTippen && Journal.Gruppe.Tiefe == 0 && t != nullptr && t == Journal.Stand &&
         t == Journal.Letzter && t->Anzahl[Alt] == 1 && t->Anzahl[Neu] == 1 &&
         t->ErsteNr == Journal.Aufnahme.ErsteNr && neu.Erste == EditorZustand.AktZeile;
}

// The recorded old lines with the newest step undone in their first line:
// the text as it was before the typing began.
std::size_t VorDemTippen(char* ziel) {
  const Schritt* t = Journal.Stand;
  const char* alt = Journal.Aufnahme.Texte;
  const std::size_t n = std::strlen(alt);
  util::Pruefe(t->Vorn + t->Hinten <= n, Name);
  std::size_t k = 0;
  std::memcpy(ziel, alt, t->Vorn);
  k += t->Vorn;
  std::memcpy(ziel + k, MitteText(t, Alt), t->Mitte[Alt]);
  k += t->Mitte[Alt];
  const std::size_t rest = Journal.Aufnahme.Groesse - (n - t->Hinten);
  std::memcpy(ziel + k, alt + n - t->Hinten, rest);
  return k + rest - 1;
}

// Stores the open step, or joins it to the step of its typing run.
void SchrittAblegen() {
  const Aufnahmezustand& a = Journal.Aufnahme;
  Tipplauf& lauf = Journal.Tippen;
  if (a.Verloren) {
    Aufgeben();
    return;
  }
  const JetzigeZeilen neu = JetzigeZeilenErmitteln();
  const Unterschied u = Vergleichen(a.Texte, a.Groesse - 1, neu);
  if (u.Gleich()) {
    // The noted cursor stays for the next step that changes something.
    Journal.VorGemerkt = Journal.VorGemerkt || a.VorGemerkt;
    if (Journal.BefehlTippen && lauf.Fortsetzbar != nullptr && lauf.Fortsetzbar == Journal.Stand) {
      lauf.Fortsetzbar->Nach = LageJetzt();
    }
    AufnahmeFreigeben();
    return;
  }
  if (Anschliessbar(neu)) {
    // The step of the characters typed before is made anew, from the text
    // as it was before the first of them.
    char vorher[2 * PufferGroesse];
    const std::size_t laenge = VorDemTippen(vorher);
    const Lage vor = Journal.Stand->Vor;
    const std::uint64_t vorFassung = Journal.Stand->VorFassung;
    Ausklinken(Journal.Stand);
    AufnahmeFreigeben();
    const Unterschied g = Vergleichen(vorher, laenge, neu);
    if (g.Gleich()) {
      // The run has undone itself: as if it had made no step yet.
      FassungSetzen(vorFassung);
      lauf.Anfang = vor;
      lauf.AnfangFrei = true;
      return;
    }
    Ablegen(vorher, g, neu, vor, vorFassung);
    return;
  }
  // A new change: what could be redone is gone.
  while (Journal.Letzter != Journal.Stand) {
    Ausklinken(Journal.Letzter);
  }
  // Inside a group the first step goes back to where the group began.
  const bool laufAnfang = Journal.BefehlTippen && lauf.AnfangFrei && Journal.Gruppe.Tiefe == 0;
  Ablegen(a.Texte, u, neu, laufAnfang ? lauf.Anfang : a.Vor, Version.Jetzt);
  AufnahmeFreigeben();
}

// Closes the open step: with steps kept, it is stored; without, its
// checksum tells whether the text changed.
void Schliessen() {
  Aufnahmezustand& a = Journal.Aufnahme;
  a.Offen = false;
  if (Nachpruefen) {
    util::Pruefe(AussenSumme(a) == a.Aussen, "AenderungVorher");
  }
  if (Journal.An) {
    SchrittAblegen();
  } else if (Veraendert(a)) {
    FassungSetzen(++Version.Vergeben);
  }
}

void Abschliessen() {
  if (Journal.Aufnahme.Offen) {
    Schliessen();
  }
}

// The bytes that putting side seite of s into the text may need at most.
std::size_t Bedarf(const Schritt* s, int seite) {
  return s->Anzahl[seite] * (sizeof(TextZeile) + 1) + s->Vorn + s->Hinten + s->Mitte[seite];
}

// Puts side seite of s into the text in place of the other side, which the
// text holds now. anker (line number nr) is a line of the text; afterwards
// it is the first line of the step.
void Anwenden(const Schritt* s, int seite, TextZeile*& anker, std::uint32_t& nr) {
  const int jetzt = seite == Alt ? Neu : Alt;
  TextZeile* erste = Gehen(anker, nr, s->ErsteNr);
  util::Pruefe(nr == s->ErsteNr, Name);
  TextZeile* letzte = erste;
  for (std::uint32_t k = 1; k < s->Anzahl[jetzt]; ++k) {
    letzte = letzte->Naechste;
    util::Pruefe(letzte != nullptr, Name);
  }
  util::Pruefe(erste->Laenge >= s->Vorn && letzte->Laenge >= s->Hinten &&
                   (erste != letzte || erste->Laenge >= s->Vorn + s->Hinten),
               Name);
  char vorn[PufferGroesse];
  char hinten[PufferGroesse];
  std::memcpy(vorn, erste->Text, s->Vorn);
  std::memcpy(hinten, letzte->Text + letzte->Laenge - s->Hinten, s->Hinten);
  TextZeile* const nach = letzte->Naechste;
  const char* m = MitteText(s, seite);
  const char* const mEnde = m + s->Mitte[seite];
  TextZeile* z = erste;
  TextZeile* vorige = erste->Vorige;
  for (std::uint32_t k = 0; k < s->Anzahl[seite]; ++k) {
    const void* nul = std::memchr(m, '\0', static_cast<std::size_t>(mEnde - m));
    const char* e = nul != nullptr ? static_cast<const char*>(nul) : mEnde;
    const std::size_t a = k == 0 ? s->Vorn : 0;
    const std::size_t b = k + 1 == s->Anzahl[seite] ? s->Hinten : 0;
    const std::size_t n = a + static_cast<std::size_t>(e - m) + b;
    util::Pruefe(n <= ZeilenGrenze && (nul == nullptr) == (k + 1 == s->Anzahl[seite]), Name);
    char zeile[PufferGroesse];
    std::memcpy(zeile, vorn, a);
    std::memcpy(zeile + a, m, static_cast<std::size_t>(e - m));
    std::memcpy(zeile + n - b, hinten, b);
    zeile[n] = '\0';
    m = nul != nullptr ? e + 1 : mEnde;
    if (z != nach) {
      text::Speichern(z, zeile);
      vorige = z;
      z = z->Naechste;
    } else {
      text::ZeileAnhaengen(vorige, zeile);
      vorige = vorige->Naechste;
    }
  }
  while (z != nach) {
    TextZeile* t = z->Naechste;
    text::ZeileFreigeben(z);
    z = t;
  }
  text::Verketten(vorige, nach);
  anker = erste;
}

// Where the cursor of lage stands in the text; anker (line number nr) is a
// line of the text.
Position LagePosition(const Lage& lage, TextZeile* anker, std::uint32_t nr) {
  TextZeile* zeile = Gehen(anker, nr, lage.ZeilenNr);
  util::Pruefe(nr == lage.ZeilenNr, Name);
  return {zeile, lage.Spalte, lage.BildZeile, lage.ZeilenNr};
}

// Puts the steps von to bis (in this order, von first) into the text, side
// seite of each; FALSE, with nothing changed, when memory does not suffice.
bool Ausfuehren(Schritt* von, Schritt* bis, int seite, Schritt* gruppe) {
  std::size_t bedarf = 0;
  for (const Schritt* s = von;; s = seite == Alt ? s->Vorige : s->Naechste) {
    bedarf += Bedarf(s, seite);
    if (s == bis) {
      break;
    }
  }
  Journal.AngewandteGruppe = gruppe;
  Journal.ImAnwenden = true;
  const bool platz = platform::Verfuegbar(bedarf);
  if (platz) {
    TextZeile* anker = EditorZustand.AktZeile;
    std::uint32_t nr = EditorZustand.ZeilenNr;
    for (const Schritt* s = von;; s = seite == Alt ? s->Vorige : s->Naechste) {
      Anwenden(s, seite, anker, nr);
      if (s == bis) {
        break;
      }
    }
    Journal.Stand = seite == Alt ? bis->Vorige : bis;
    FassungSetzen(seite == Alt ? bis->VorFassung : bis->NachFassung);
    const Lage& lage = seite == Alt ? bis->Vor : bis->Nach;
    PositionSetzen(LagePosition(lage, anker, nr));
    EditorZustand.Versatz = lage.Versatz;
  }
  Journal.AngewandteGruppe = nullptr;
  Journal.ImAnwenden = false;
  return platz;
}

// Ready for undo or redo: no step open, Puffer in its line.
bool Bereit() {
  if (!Journal.An) {
    return false;
  }
  Abschliessen();
  TippenBeenden();
  if (Journal.Gruppe.Tiefe > 0) {
    return false;
  }
  text::ZeileSichern();
  return true;
}

std::uint32_t Zaehlen(const Schritt* von, const Schritt* bis) {
  std::uint32_t n = 0;
  for (const Schritt* s = von; s != bis; s = s->Naechste) {
    n += s->MitVorigem ? 0 : 1;
  }
  return n;
}

}  // namespace

void JournalEinschalten() {
  JournalAusschalten();
  Journal.An = true;
  platform::NotfreigabeSetzen(Notfreigabe);
}

void JournalAusschalten() {
  Abschliessen();
  AufnahmeFreigeben();
  AllesVerwerfen();
  Journal = {};
  platform::NotfreigabeSetzen(nullptr);
}

bool JournalAn() {
  return Journal.An;
}

void JournalLeeren() {
  Abschliessen();
  AllesVerwerfen();
  TippenBeenden();
}

void NachpruefungEinschalten() {
  Nachpruefen = true;
}

void AenderungVorher(std::uint32_t vonNr, std::uint32_t bisNr) {
  Abschliessen();
  const EditorZustandTyp& z = EditorZustand;
  Aufnahmezustand& a = Journal.Aufnahme;
  a = {};
  a.Offen = true;
  std::uint32_t nr = z.ZeilenNr;
  TextZeile* erste = Gehen(z.AktZeile, nr, vonNr);
  a.ErsteNr = nr;
  a.Davor = erste->Vorige;
  TextZeile* l = erste;
  if (!Journal.An) {
    for (std::uint32_t k = nr; l != nullptr && k <= bisNr; ++k) {
      l = l->Naechste;
    }
    a.Danach = l;
    a.Hinter = l;
    a.Aussen = Nachpruefen ? AussenSumme(a) : 0;
    AltesMerken(a, erste);
    return;
  }
  // One line more than declared, when there is one, so that neither side of
  // the step is ever without lines (Ctrl-Y removes the only line declared).
  std::size_t groesse = 0;
  for (std::uint32_t k = nr; l != nullptr && k <= bisNr + 1; ++k, l = l->Naechste) {
    if (k == bisNr + 1) {
      a.Hinter = l;
    }
    std::size_t n = 0;
    ZeilenText(l, n);
    groesse += n + 1;
  }
  a.Danach = l;
  a.Aussen = Nachpruefen ? AussenSumme(a) : 0;
  a.VorGemerkt = Journal.VorGemerkt;
  a.Vor = a.VorGemerkt ? Journal.VorLage : LageJetzt();
  Journal.VorGemerkt = false;
  a.Texte = static_cast<char*>(Holen(groesse));
  if (a.Texte == nullptr) {
    a.Verloren = true;
    return;
  }
  a.Groesse = groesse;
  ZeilenKopieren(a.Texte, erste, a.Danach);
}

void AenderungNachher() {
  Abschliessen();
}

void Befehlsklammer::BefehlBeginnt(Befehl befehl) {
  if (Journal.Tiefe++ > 0 || !Journal.An) {
    return;
  }
  Abschliessen();
  const EditorZustandTyp& z = EditorZustand;
  Tipplauf& t = Journal.Tippen;
  Journal.BefehlTippen = befehl == Befehl::Zeichen;
  // A run goes on only with the cursor where its last character left it.
  if (!Journal.BefehlTippen || z.ZeilenNr != t.ZeilenNr || z.Spalte != t.Spalte) {
    TippenBeenden();
  }
  if (Journal.BefehlTippen && !t.Laeuft) {
    t.Laeuft = true;
    t.Anfang = LageJetzt();
    t.AnfangFrei = true;
  }
  if (Journal.Gruppe.Tiefe == 0) {
    Journal.VorGemerkt = true;
    Journal.VorLage = LageJetzt();
  }
}

void Befehlsklammer::BefehlEndet() {
  // Switching the journal on or off inside starts the count afresh.
  if (Journal.Tiefe == 0 || --Journal.Tiefe > 0) {
    return;
  }
  Abschliessen();
  if (Journal.BefehlTippen) {
    Journal.Tippen.ZeilenNr = EditorZustand.ZeilenNr;
    Journal.Tippen.Spalte = EditorZustand.Spalte;
  }
  Journal.BefehlTippen = false;
  if (Journal.Gruppe.Tiefe == 0) {
    Journal.VorGemerkt = false;
  }
}

void GruppeBeginnen() {
  if (!Journal.An) {
    return;
  }
  Abschliessen();
  Gruppenzustand& g = Journal.Gruppe;
  if (g.Tiefe++ > 0) {
    return;
  }
  g.Erster = nullptr;
  g.Verloren = false;
  TippenBeenden();
  Journal.VorGemerkt = true;
  Journal.VorLage = LageJetzt();
}

void GruppeBeenden() {
  Gruppenzustand& g = Journal.Gruppe;
  if (!Journal.An || g.Tiefe == 0) {
    return;
  }
  Abschliessen();
  if (--g.Tiefe > 0) {
    return;
  }
  g.Erster = nullptr;
  g.Verloren = false;
  Journal.VorGemerkt = false;
}

bool Rueckgaengig() {
  if (!Bereit() || Journal.Stand == nullptr) {
    return false;
  }
  Schritt* erster = Journal.Stand;
  while (erster->MitVorigem) {
    erster = erster->Vorige;
  }
  return Ausfuehren(Journal.Stand, erster, Alt, erster);
}

bool Wiederholen() {
  if (!Bereit()) {
    return false;
  }
  Schritt* erster = Journal.Stand != nullptr ? Journal.Stand->Naechste : Journal.Erster;
  if (erster == nullptr) {
    return false;
  }
  Schritt* letzter = erster;
  while (letzter->Naechste != nullptr && letzter->Naechste->MitVorigem) {
    letzter = letzter->Naechste;
  }
  return Ausfuehren(erster, letzter, Neu, erster);
}

std::uint32_t SchritteZurueck() {
  return Zaehlen(Journal.Erster,
                 Journal.Stand != nullptr ? Journal.Stand->Naechste : Journal.Erster);
}

std::uint64_t Textfassung() {
  Abschliessen();
  return Version.Jetzt;
}

std::uint64_t Aenderungen() {
  Abschliessen();
  return Version.Wechsel;
}

void GespeichertMerken() {
  Abschliessen();
  Version.Gespeichert = Version.Jetzt;
  TippenBeenden();
}

bool Gespeichert() {
  return Textfassung() == Version.Gespeichert;
}

}  // namespace editor
