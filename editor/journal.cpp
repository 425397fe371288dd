#include "editor/journal.h"

#include <cstring>

#include "editor/anzeige.h"
#include "editor/sitzung.h"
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

// The steps from the oldest to the newest; those after Stand are undone and
// can be redone.
Schritt* Erster = nullptr;
Schritt* Letzter = nullptr;
Schritt* Stand = nullptr;
std::uint64_t Zaehler = 0;  // the last number handed out as a Textfassung
std::uint64_t Fassung = 0;
std::uint64_t Marke = 0;

// The step being recorded: the old texts of the lines between Davor and
// Danach, which the command leaves alone, each line followed by a NUL.
struct Aufnahmezustand {
  bool Offen = false;
  bool Verloren = false;  // its old texts were given back to memory
  char* Texte = nullptr;
  std::size_t Groesse = 0;
  TextZeile* Davor = nullptr;
  TextZeile* Danach = nullptr;
  std::uint32_t ErsteNr = 0;
  Lage Vor{};
};
Aufnahmezustand Aufnahme;
bool AufnahmeGeschuetzt = false;  // while the step is being stored

// The command being dispatched, and the cursor noted before it.
int Tiefe = 0;
bool BefehlTippen = false;
bool VorGemerkt = false;
Lage VorLage{};

// A run of typed characters: where it began (until its first step takes
// it), where the cursor stood after its last character, and its step, which
// the next change of the run joins. A character that changes nothing (a
// blank typed before a trailing blank) still belongs to the run.
bool TippLauf = false;
Lage TippVor{};
bool TippVorOffen = false;
std::uint32_t TippZeilenNr = 0;
std::uint16_t TippSpalte = 0;
Schritt* TippSchritt = nullptr;

int GruppenTiefe = 0;
Schritt* GruppenErster = nullptr;
bool GruppeVerloren = false;

// While a step is undone or redone: its group stays, and nothing that could
// be redone is dropped.
const Schritt* Schutz = nullptr;
bool ImAnwenden = false;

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

void* Holen(std::size_t n) {
  return platform::Verfuegbar(n) ? platform::Zuteilen(n) : nullptr;
}

void Ausklinken(Schritt* s) {
  (s->Vorige != nullptr ? s->Vorige->Naechste : Erster) = s->Naechste;
  (s->Naechste != nullptr ? s->Naechste->Vorige : Letzter) = s->Vorige;
  if (s == Stand) {
    Stand = s->Vorige;
  }
  if (s == GruppenErster) {
    GruppenErster = nullptr;
    GruppeVerloren = true;
  }
  if (s == TippSchritt) {
    TippSchritt = nullptr;
  }
  platform::Freigeben(s, s->Groesse);
}

void Anhaengen(Schritt* s) {
  s->Vorige = Letzter;
  s->Naechste = nullptr;
  (Letzter != nullptr ? Letzter->Naechste : Erster) = s;
  Letzter = s;
  Stand = s;
}

void AllesVerwerfen() {
  while (Letzter != nullptr) {
    Ausklinken(Letzter);
  }
}

// The oldest step that can be undone, with the rest of its group.
bool AeltestenVerwerfen() {
  if (Stand == nullptr || Erster == Schutz) {
    return false;
  }
  do {
    Ausklinken(Erster);
  } while (Erster != nullptr && Erster->MitVorigem);
  return true;
}

// The newest step that could be redone, with the rest of its group.
bool NeuestenVerwerfen() {
  if (ImAnwenden || Letzter == Stand) {
    return false;
  }
  bool weiter = false;
  do {
    weiter = Letzter->MitVorigem;
    Ausklinken(Letzter);
  } while (weiter);
  return true;
}

void AufnahmeFreigeben() {
  if (Aufnahme.Texte != nullptr) {
    platform::Freigeben(Aufnahme.Texte, Aufnahme.Groesse);
    Aufnahme.Texte = nullptr;
  }
}

// Asked by the memory service when a request does not fit.
bool Notfreigabe() {
  if (AeltestenVerwerfen() || NeuestenVerwerfen()) {
    return true;
  }
  if (Aufnahme.Texte != nullptr && !AufnahmeGeschuetzt) {
    AufnahmeFreigeben();
    Aufnahme.Verloren = true;
    return true;
  }
  return false;
}

void TippenBeenden() {
  TippLauf = false;
  TippVorOffen = false;
  TippSchritt = nullptr;
}

// A change went by unrecorded: no step before it can be undone any more.
void Aufgeben() {
  AufnahmeFreigeben();
  AllesVerwerfen();
  Fassung = ++Zaehler;
  TippenBeenden();
  if (GruppenTiefe > 0) {
    GruppeVerloren = true;
  }
}

// The lines of the text between the recorded neighbours, as they are now.
struct Neuland {
  TextZeile* Erste;
  TextZeile* Letzte;
  std::uint32_t Anzahl;
  std::size_t Laenge;  // their characters and a NUL between each two
};

Neuland NeulandErmitteln() {
  Neuland n{Aufnahme.Davor != nullptr ? Aufnahme.Davor->Naechste : EditorZustand.ErsteZeile,
            nullptr, 0, 0};
  util::Pruefe(n.Erste != Aufnahme.Danach, Name);
  for (TextZeile* l = n.Erste; l != Aufnahme.Danach; l = l->Naechste) {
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

Unterschied Vergleichen(const char* alt, std::size_t altLaenge, const Neuland& neu) {
  Unterschied u;
  u.AltLaenge = altLaenge;
  u.NeuLaenge = neu.Laenge;
  std::size_t& p = u.Vorn;
  for (const TextZeile* l = neu.Erste;; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    std::size_t k = 0;
    while (k < n && p < altLaenge && alt[p] == t[k]) {
      ++k;
      ++p;
    }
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
    while (n > 0 && s < grenze && alt[altLaenge - 1 - s] == t[n - 1]) {
      --n;
      ++s;
    }
    if (n > 0 || l == neu.Erste || s == grenze || alt[altLaenge - 1 - s] != '\0') {
      break;
    }
    ++s;
  }
  return u;
}

// Copies the bytes von to bis (excluded) of the lines of neu, NUL between
// two lines.
void NeuKopieren(char* ziel, const Neuland& neu, std::size_t von, std::size_t bis) {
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
  std::uint32_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    k += p[i] == '\0' ? 1 : 0;
  }
  return k;
}

// Stores the difference between alt and the lines of neu as the newest step.
void Ablegen(const char* alt, const Unterschied& u, const Neuland& neu, const Lage& vor,
             std::uint64_t vorFassung) {
  if (GruppenTiefe > 0 && GruppeVerloren) {
    Aufgeben();
    return;
  }
  const std::size_t altMitte = u.AltLaenge - u.Vorn - u.Hinten;
  const std::size_t neuMitte = u.NeuLaenge - u.Vorn - u.Hinten;
  std::size_t groesse = sizeof(Schritt) + altMitte + neuMitte;
  groesse += (alignof(Schritt) - groesse % alignof(Schritt)) % alignof(Schritt);
  AufnahmeGeschuetzt = true;
  void* block = Holen(groesse);
  AufnahmeGeschuetzt = false;
  // Making room may have cost the group its first steps.
  if (block == nullptr || (GruppenTiefe > 0 && GruppeVerloren)) {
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
  s->NachFassung = ++Zaehler;
  s->Vor = vor;
  s->Nach = LageJetzt();
  s->ErsteNr = Aufnahme.ErsteNr + davor;
  s->Anzahl[Alt] = NulZaehlen(alt, u.AltLaenge) + 1 - davor - danach;
  s->Anzahl[Neu] = neu.Anzahl - davor - danach;
  s->Mitte[Alt] = static_cast<std::uint32_t>(altMitte);
  s->Mitte[Neu] = static_cast<std::uint32_t>(neuMitte);
  s->Vorn = static_cast<std::uint16_t>(vorn);
  s->Hinten = static_cast<std::uint16_t>(hinten);
  s->Tippen = BefehlTippen && GruppenTiefe == 0;
  s->MitVorigem = GruppenTiefe > 0 && GruppenErster != nullptr;
  if (s->Tippen) {
    TippSchritt = s;
    TippVorOffen = false;
  }
  char* mitte = reinterpret_cast<char*>(s + 1);
  std::memcpy(mitte, alt + u.Vorn, altMitte);
  NeuKopieren(mitte + altMitte, neu, u.Vorn, u.Vorn + neuMitte);
  Anhaengen(s);
  if (GruppenTiefe > 0 && GruppenErster == nullptr) {
    GruppenErster = s;
  }
  Fassung = s->NachFassung;
}

// Whether the character just typed joins the step of its run.
bool Anschliessbar(const Neuland& neu) {
  const Schritt* t = TippSchritt;
  return BefehlTippen && GruppenTiefe == 0 && t != nullptr && t == Stand && t == Letzter &&
         t->Anzahl[Alt] == 1 && t->Anzahl[Neu] == 1 && t->ErsteNr == Aufnahme.ErsteNr &&
         neu.Erste == EditorZustand.AktZeile;
}

// The recorded old lines with the newest step undone in their first line:
// the text as it was before the typing began.
std::size_t VorDemTippen(char* ziel) {
  const Schritt* t = Stand;
  const char* alt = Aufnahme.Texte;
  const std::size_t n = std::strlen(alt);
  util::Pruefe(t->Vorn + t->Hinten <= n, Name);
  std::size_t k = 0;
  std::memcpy(ziel, alt, t->Vorn);
  k += t->Vorn;
  std::memcpy(ziel + k, MitteText(t, Alt), t->Mitte[Alt]);
  k += t->Mitte[Alt];
  const std::size_t rest = Aufnahme.Groesse - (n - t->Hinten);
  std::memcpy(ziel + k, alt + n - t->Hinten, rest);
  return k + rest - 1;
}

void Schliessen() {
  Aufnahme.Offen = false;
  if (Aufnahme.Verloren) {
    Aufgeben();
    return;
  }
  const Neuland neu = NeulandErmitteln();
  const std::size_t altLaenge = Aufnahme.Groesse - 1;
  const Unterschied u = Vergleichen(Aufnahme.Texte, altLaenge, neu);
  if (u.Gleich()) {
    if (BefehlTippen && TippSchritt != nullptr && TippSchritt == Stand) {
      TippSchritt->Nach = LageJetzt();
    }
    AufnahmeFreigeben();
    return;
  }
  if (Anschliessbar(neu)) {
    // The step of the characters typed before is made anew, from the text
    // as it was before the first of them.
    char vorher[2 * PufferGroesse];
    const std::size_t laenge = VorDemTippen(vorher);
    const Lage vor = Stand->Vor;
    const std::uint64_t vorFassung = Stand->VorFassung;
    Ausklinken(Stand);
    AufnahmeFreigeben();
    const Unterschied g = Vergleichen(vorher, laenge, neu);
    if (g.Gleich()) {
      // The run has undone itself: as if it had made no step yet.
      Fassung = vorFassung;
      TippVor = vor;
      TippVorOffen = true;
      return;
    }
    Ablegen(vorher, g, neu, vor, vorFassung);
    return;
  }
  // A new change: what could be redone is gone.
  while (Letzter != Stand) {
    Ausklinken(Letzter);
  }
  Ablegen(Aufnahme.Texte, u, neu, BefehlTippen && TippVorOffen ? TippVor : Aufnahme.Vor, Fassung);
  AufnahmeFreigeben();
}

void Abschliessen() {
  if (Aufnahme.Offen) {
    Schliessen();
  }
}

bool Leer(const TextZeile* l) {
  std::uint16_t k = 0;
  util::LeerLaenge(l, 0, k);
  return k == l->Laenge;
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

void LageHerstellen(const Lage& lage, TextZeile* anker, std::uint32_t nr) {
  EditorZustandTyp& z = EditorZustand;
  z.AktZeile = Gehen(anker, nr, lage.ZeilenNr);
  util::Pruefe(nr == lage.ZeilenNr, Name);
  z.ZeilenNr = lage.ZeilenNr;
  z.Spalte = lage.Spalte;
  z.BildZeile = lage.BildZeile;
  z.Versatz = lage.Versatz;
  text::ZeileHolen();
  BildNeu();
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
  Schutz = gruppe;
  ImAnwenden = true;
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
    Stand = seite == Alt ? bis->Vorige : bis;
    Fassung = seite == Alt ? bis->VorFassung : bis->NachFassung;
    LageHerstellen(seite == Alt ? bis->Vor : bis->Nach, anker, nr);
  }
  Schutz = nullptr;
  ImAnwenden = false;
  return platz;
}

// Ready for undo or redo: no step open, Puffer in its line.
bool Bereit() {
  if (!JournalEingeschaltet) {
    return false;
  }
  Abschliessen();
  TippenBeenden();
  if (GruppenTiefe > 0) {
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
  JournalEingeschaltet = true;
  platform::NotfreigabeSetzen(Notfreigabe);
}

void JournalAusschalten() {
  AufnahmeFreigeben();
  AllesVerwerfen();
  Aufnahme = {};
  JournalEingeschaltet = false;
  Tiefe = 0;
  BefehlTippen = false;
  TippenBeenden();
  VorGemerkt = false;
  GruppenTiefe = 0;
  GruppenErster = nullptr;
  GruppeVerloren = false;
  platform::NotfreigabeSetzen(nullptr);
}

void JournalLeeren() {
  Abschliessen();
  AllesVerwerfen();
  TippenBeenden();
}

void AenderungVorher(std::uint32_t vonNr, std::uint32_t bisNr) {
  if (!JournalEingeschaltet) {
    return;
  }
  Abschliessen();
  EditorZustandTyp& z = EditorZustand;
  Aufnahme = {};
  Aufnahme.Offen = true;
  Aufnahme.Vor = VorGemerkt ? VorLage : LageJetzt();
  VorGemerkt = false;
  std::uint32_t nr = z.ZeilenNr;
  TextZeile* erste = Gehen(z.AktZeile, nr, vonNr);
  Aufnahme.ErsteNr = nr;
  Aufnahme.Davor = erste->Vorige;
  // One line more than declared, when there is one, so that neither side of
  // the step is ever without lines (Ctrl-Y removes the only line declared).
  std::size_t groesse = 0;
  TextZeile* l = erste;
  for (std::uint32_t k = nr; l != nullptr && k <= bisNr + 1; ++k, l = l->Naechste) {
    std::size_t n = 0;
    ZeilenText(l, n);
    groesse += n + 1;
  }
  Aufnahme.Danach = l;
  Aufnahme.Texte = static_cast<char*>(Holen(groesse));
  if (Aufnahme.Texte == nullptr) {
    Aufnahme.Verloren = true;
    return;
  }
  Aufnahme.Groesse = groesse;
  char* p = Aufnahme.Texte;
  for (l = erste; l != Aufnahme.Danach; l = l->Naechste) {
    std::size_t n = 0;
    const char* t = ZeilenText(l, n);
    std::memcpy(p, t, n);
    p[n] = '\0';
    p += n + 1;
  }
}

void AbsatzAenderungVorher() {
  if (!JournalEingeschaltet) {
    return;
  }
  const EditorZustandTyp& z = EditorZustand;
  std::uint32_t n = 0;
  for (const TextZeile* l = z.AktZeile->Naechste; l != nullptr && !Leer(l); l = l->Naechste) {
    ++n;
  }
  AenderungVorher(z.ZeilenNr, z.ZeilenNr + n);
}

void AenderungNachher() {
  Abschliessen();
}

bool Befehlsklammer::BefehlBeginnt(Befehl befehl) {
  if (Tiefe++ > 0) {
    return true;
  }
  Abschliessen();
  const EditorZustandTyp& z = EditorZustand;
  BefehlTippen = befehl == Befehl::Zeichen;
  // A run goes on only with the cursor where its last character left it.
  if (!BefehlTippen || z.ZeilenNr != TippZeilenNr || z.Spalte != TippSpalte) {
    TippenBeenden();
  }
  if (BefehlTippen && !TippLauf) {
    TippLauf = true;
    TippVor = LageJetzt();
    TippVorOffen = true;
  }
  if (GruppenTiefe == 0) {
    VorGemerkt = true;
    VorLage = LageJetzt();
  }
  return true;
}

void Befehlsklammer::BefehlEndet() {
  // The journal may have been switched off and on again inside.
  if (!JournalEingeschaltet || Tiefe == 0 || --Tiefe > 0) {
    return;
  }
  Abschliessen();
  if (BefehlTippen) {
    TippZeilenNr = EditorZustand.ZeilenNr;
    TippSpalte = EditorZustand.Spalte;
  }
  BefehlTippen = false;
  if (GruppenTiefe == 0) {
    VorGemerkt = false;
  }
}

void GruppeBeginnen() {
  if (!JournalEingeschaltet) {
    return;
  }
  Abschliessen();
  if (GruppenTiefe++ > 0) {
    return;
  }
  GruppenErster = nullptr;
  GruppeVerloren = false;
  TippenBeenden();
  VorGemerkt = true;
  VorLage = LageJetzt();
}

void GruppeBeenden() {
  if (!JournalEingeschaltet || GruppenTiefe == 0) {
    return;
  }
  Abschliessen();
  if (--GruppenTiefe > 0) {
    return;
  }
  GruppenErster = nullptr;
  GruppeVerloren = false;
  VorGemerkt = false;
}

namespace {

// An undo or redo that took place changed the text like any command.
bool Gewechselt(bool ausgefuehrt) {
  if (ausgefuehrt) {
    TextGeaendert();
  }
  return ausgefuehrt;
}

}  // namespace

bool Rueckgaengig() {
  if (!Bereit() || Stand == nullptr) {
    return false;
  }
  Schritt* erster = Stand;
  while (erster->MitVorigem) {
    erster = erster->Vorige;
  }
  return Gewechselt(Ausfuehren(Stand, erster, Alt, erster));
}

bool Wiederholen() {
  if (!Bereit()) {
    return false;
  }
  Schritt* erster = Stand != nullptr ? Stand->Naechste : Erster;
  if (erster == nullptr) {
    return false;
  }
  Schritt* letzter = erster;
  while (letzter->Naechste != nullptr && letzter->Naechste->MitVorigem) {
    letzter = letzter->Naechste;
  }
  return Gewechselt(Ausfuehren(erster, letzter, Neu, erster));
}

std::uint32_t AllesRueckgaengig() {
  std::uint32_t n = 0;
  while (Rueckgaengig()) {
    ++n;
  }
  return n;
}

std::uint32_t SchritteZurueck() {
  return Zaehlen(Erster, Stand != nullptr ? Stand->Naechste : Erster);
}

std::uint32_t SchritteVor() {
  return Zaehlen(Stand != nullptr ? Stand->Naechste : Erster, nullptr);
}

std::uint64_t Textfassung() {
  Abschliessen();
  return Fassung;
}

void GespeichertMerken() {
  Abschliessen();
  Marke = Fassung;
  TippenBeenden();
}

bool Gespeichert() {
  return Textfassung() == Marke;
}

}  // namespace editor
