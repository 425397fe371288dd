#include "editor/suchen.h"

#include <array>
#include <bit>
#include <cstring>

#include "editor/anzeige.h"
#include "editor/hilfen.h"
#include "editor/journal.h"
#include "editor/sitzung.h"

namespace editor {

namespace {

using text::TextZeile;

static_assert(std::endian::native == std::endian::little,
              "the scan takes the bytes of a word from the lowest one on");

// The pairs of code page 437 that differ only in case: small, capital.
constexpr unsigned char Paare[][2] = {{0x84, 0x8E}, {0x94, 0x99}, {0x81, 0x9A}, {0x82, 0x90},
                                      {0x86, 0x8F}, {0x91, 0x92}, {0x87, 0x80}, {0xA4, 0xA5},
                                      {0xE5, 0xE4}, {0xED, 0xE8}};

// For every character: the one it is compared by (the small letter of a
// pair), and its other case (itself when it has none).
struct Tafeln {
  std::array<unsigned char, 256> Klein;
  std::array<unsigned char, 256> Anders;
};

constexpr Tafeln TafelnBauen() {
  Tafeln t{};
  for (unsigned c = 0; c < 256; ++c) {
    t.Klein[c] = t.Anders[c] = static_cast<unsigned char>(c);
  }
  auto paar = [&t](unsigned klein, unsigned gross) {
    t.Klein[gross] = static_cast<unsigned char>(klein);
    t.Anders[klein] = static_cast<unsigned char>(gross);
    t.Anders[gross] = static_cast<unsigned char>(klein);
  };
  for (unsigned c = 'a'; c <= 'z'; ++c) {
    paar(c, c - 32);
  }
  for (const auto& p : Paare) {
    paar(p[0], p[1]);
  }
  return t;
}

constexpr Tafeln Tafel = TafelnBauen();

// 16 characters at a time; a comparison gives 0xFF in the lanes that agree.
using Block = unsigned char __attribute__((vector_size(16)));

Block Laden(const unsigned char* p) {
  Block b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

Block Ueberall(unsigned char c) {
  Block b;
  for (int i = 0; i < 16; ++i) {
    b[i] = c;
  }
  return b;
}

bool Leer(Block b) {
  std::uint64_t h[2];
  std::memcpy(h, &b, sizeof h);
  return (h[0] | h[1]) == 0;
}

// Bit i for each lane i that holds 0xFF.
std::uint32_t Maske(Block b) {
  std::uint64_t h[2];
  std::memcpy(h, &b, sizeof h);
  auto bits = [](std::uint64_t x) {
    return static_cast<std::uint32_t>(((x & 0x8040201008040201ull) * 0x0101010101010101ull) >> 56);
  };
  return bits(h[0]) | bits(h[1]) << 8;
}

// A character in both cases, in every lane, as a filter: with the bits in
// which the two cases differ set, a byte equals Wert exactly for the two
// (and, where they differ in more than one bit, for a few more, which the
// full comparison sorts out).
struct Filter {
  Block Bits, Wert;
};

// The text sought, by the values it is compared by, and the filters of its
// first, second and last character.
struct Muster {
  unsigned char Klein[PufferGroesse];
  std::int32_t Laenge = 0;
  std::int32_t Zweite = 0;  // index of the second character, 0 for a pattern of one
  Filter Erstes, Zweites, Letztes;
};

bool Vorbereiten(Muster& m, const char* text) {
  m.Laenge = static_cast<std::int32_t>(strnlen(text, ZeilenGrenze));
  for (std::int32_t i = 0; i < m.Laenge; ++i) {
    m.Klein[i] = Tafel.Klein[static_cast<unsigned char>(text[i])];
  }
  if (m.Laenge == 0) {
    return false;
  }
  m.Zweite = m.Laenge > 1 ? 1 : 0;
  auto filter = [](Filter& f, unsigned char c) {
    const auto bits = static_cast<unsigned char>(c ^ Tafel.Anders[c]);
    f.Bits = Ueberall(bits);
    f.Wert = Ueberall(static_cast<unsigned char>(c | bits));
  };
  filter(m.Erstes, m.Klein[0]);
  filter(m.Zweites, m.Klein[m.Zweite]);
  filter(m.Letztes, m.Klein[m.Laenge - 1]);
  return true;
}

Block Gleich(const Filter& f, const unsigned char* p) {
  return (Laden(p) | f.Bits) == f.Wert;
}

// The lanes i of a block at p where the first, the second and the last
// character of the pattern may stand from p[i] on, in either case; reads
// p[0] to p[Laenge + 14]. Three characters leave few candidates even where
// each of them is frequent. Inlined: it is the inner loop of every search.
[[gnu::always_inline]] inline Block Kandidaten(const Muster& m, const unsigned char* p) {
  return Gleich(m.Erstes, p) & Gleich(m.Zweites, p + m.Zweite) &
         Gleich(m.Letztes, p + m.Laenge - 1);
}

// For k = 0 to 16: the lanes from k on, and the lanes up to k - 1.
struct Bahntafeln {
  unsigned char Ab[17][16];
  unsigned char Bis[17][16];
};

constexpr Bahntafeln BahnenBauen() {
  Bahntafeln t{};
  for (int k = 0; k <= 16; ++k) {
    for (int i = 0; i < 16; ++i) {
      t.Ab[k][i] = i >= k ? 0xFF : 0;
      t.Bis[k][i] = i < k ? 0xFF : 0;
    }
  }
  return t;
}

constexpr Bahntafeln Bahnen = BahnenBauen();

// Whether the pattern stands at p.
bool Passt(const Muster& m, const unsigned char* p) {
  for (std::int32_t k = 0; k < m.Laenge; ++k) {
    if (Tafel.Klein[p[k]] != m.Klein[k]) {
      return false;
    }
  }
  return true;
}

// A line that leaves room for the last block at index 64 at the latest, as
// texts mostly have them, is scanned in five blocks at fixed places, the
// later ones moved back as far as the line needs, without a branch on its
// length; most lines hold no candidate at all.
__extension__ using Stellen = unsigned __int128;  // bit i: a candidate at index i

std::int32_t InKurzerZeile(const Muster& m, const unsigned char* t, std::int32_t spaetestens,
                           std::int32_t von, std::int32_t letzte) {
  auto basis = [spaetestens](int k) { return 16 * k < spaetestens ? 16 * k : spaetestens; };
  Block alle = {};
#pragma GCC unroll 5
  for (int k = 0; k < 5; ++k) {
    const unsigned char* p = t + basis(k);
    alle |= Kandidaten(m, p);
  }
  if (Leer(alle)) {
    return -1;
  }
  Stellen stellen = 0;
  for (int k = 0; k < 5; ++k) {
    const unsigned char* p = t + basis(k);
    stellen |= static_cast<Stellen>(Maske(Kandidaten(m, p))) << basis(k);
  }
  const Stellen eins = 1;
  stellen &= ((eins << (letzte + 1)) - 1) & ~((eins << von) - 1);
  for (; stellen != 0; stellen &= stellen - 1) {
    const auto unten = static_cast<std::uint64_t>(stellen);
    const std::int32_t k = unten != 0
                               ? std::countr_zero(unten)
                               : 64 + std::countr_zero(static_cast<std::uint64_t>(stellen >> 64));
    if (Passt(m, t + k)) {
      return k;
    }
  }
  return -1;
}

// The first of the candidates of the block at index basis of t at which the
// whole pattern stands; -1 when there is none.
std::int32_t ImBlock(const Muster& m, const unsigned char* t, std::int32_t basis, Block treffer) {
  if (Leer(treffer)) {
    return -1;
  }
  for (std::uint32_t maske = Maske(treffer); maske != 0; maske &= maske - 1) {
    const std::int32_t k = basis + std::countr_zero(maske);
    if (Passt(m, t + k)) {
      return k;
    }
  }
  return -1;
}

// The first index from von to bis at which the pattern begins in the line;
// -1 when there is none.
std::int32_t InZeile(const Muster& m, const TextZeile* z, std::int32_t von, std::int32_t bis) {
  const auto* t = reinterpret_cast<const unsigned char*>(z->Text);
  const std::int32_t n = z->Laenge;
  const std::int32_t letzte = bis < n - m.Laenge ? bis : n - m.Laenge;
  // The latest index at which a block may stand: it reads up to the NUL.
  const std::int32_t spaetestens = n - m.Laenge - 14;
  if (spaetestens < 0) {
    for (std::int32_t i = von; i <= letzte; ++i) {
      if (Passt(m, t + i)) {
        return i;
      }
    }
    return -1;
  }
  if (spaetestens <= 64) {
    return von <= letzte ? InKurzerZeile(m, t, spaetestens, von, letzte) : -1;
  }
  // Blocks of 16 positions; the last one, for the positions left, stands
  // as far back as the line needs and may overlap the one before.
  std::int32_t i = von;
  for (; i + 15 <= letzte; i += 16) {
    const std::int32_t k = ImBlock(m, t, i, Kandidaten(m, t + i));
    if (k >= 0) {
      return k;
    }
  }
  if (i > letzte) {
    return -1;
  }
  const std::int32_t basis = i < spaetestens ? i : spaetestens;
  const Block bahnen = Laden(Bahnen.Ab[i - basis]) & Laden(Bahnen.Bis[letzte - basis + 1]);
  return ImBlock(m, t, basis, Kandidaten(m, t + basis) & bahnen);
}

// Seeks from index von of line z (number nr) on: before the wrap to the end
// of the text and on from its first line, after it up to line ende, where
// the occurrence must begin at index grenze at the latest.
bool Weitersuchen(const Muster& m, TextZeile* z, std::uint32_t nr, std::int32_t von,
                  bool umgebrochen, const TextZeile* ende, std::int32_t grenze, Fund& fund) {
  for (;;) {
    const bool letzte = umgebrochen && z == ende;
    // The line after the next one is fetched while this one is scanned.
    if (z->Naechste != nullptr && z->Naechste->Naechste != nullptr) {
      __builtin_prefetch(z->Naechste->Naechste->Text);
    }
    const std::int32_t k = InZeile(m, z, von, letzte ? grenze : ZeilenGrenze);
    if (k >= 0) {
      fund = {z, nr, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(m.Laenge),
              umgebrochen};
      return true;
    }
    if (letzte) {
      return false;
    }
    if (z->Naechste != nullptr) {
      z = z->Naechste;
      ++nr;
    } else {
      z = EditorZustand.ErsteZeile;
      nr = 1;
      umgebrochen = true;
    }
    von = 0;
  }
}

}  // namespace

bool Suchen(const char* muster, Fund& fund) {
  Muster m;
  if (!Vorbereiten(m, muster)) {
    return false;
  }
  const EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  return Weitersuchen(m, z.AktZeile, z.ZeilenNr, z.Spalte, false, z.AktZeile, z.Spalte - 1, fund);
}

void ZumFund(const Fund& fund) {
  const EditorZustandTyp& z = EditorZustand;
  text::ZeileSichern();
  const std::uint32_t oben = z.ZeilenNr - z.BildZeile + 1;
  std::uint32_t reihe = z.BildZeile < fund.ZeilenNr ? z.BildZeile : fund.ZeilenNr;
  if (fund.ZeilenNr >= oben && fund.ZeilenNr < oben + z.Hoehe) {
    reihe = fund.ZeilenNr - oben + 1;
  }
  PositionSetzen({fund.Zeile, fund.Spalte, static_cast<std::uint16_t>(reihe), fund.ZeilenNr});
}

void FundZeigen(const Fund& fund) {
  ZumFund(fund);
  Position anfang;
  PositionMerken(anfang);
  Position ende = anfang;
  ende.Spalte = static_cast<std::uint16_t>(fund.Spalte + fund.Laenge - 1);
  BlockSeiteAusgeben(ende, anfang);
}

void ErsetzenBeginnen(Ersetzung& e, const char* muster, const char* ersatz) {
  const EditorZustandTyp& z = EditorZustand;
  e.MusterLaenge = static_cast<std::uint16_t>(strnlen(muster, ZeilenGrenze));
  e.ErsatzLaenge = static_cast<std::uint16_t>(strnlen(ersatz, ZeilenGrenze));
  std::memcpy(e.Muster, muster, e.MusterLaenge);
  e.Muster[e.MusterLaenge] = '\0';
  std::memcpy(e.Ersatz, ersatz, e.ErsatzLaenge);
  e.Ersatz[e.ErsatzLaenge] = '\0';
  text::ZeileSichern();
  e.Zeile = e.StartZeile = z.AktZeile;
  e.ZeilenNr = z.ZeilenNr;
  e.Index = z.Spalte;
  e.StartGrenze = z.Spalte - 1;
  e.ErsteErsetzung = -1;
  e.Umgebrochen = false;
  e.Fertig = e.MusterLaenge == 0;
  e.Ersetzt = e.Uebersprungen = 0;
  GruppeBeginnen();
}

namespace {

// The last index at which an occurrence may begin in the run's start line
// after the wrap: before the cursor where the run began, and reaching into
// no replacement made there before the wrap.
std::int32_t Grenze(const Ersetzung& e) {
  const std::int32_t vorErsetzung = e.ErsteErsetzung - e.MusterLaenge;
  return e.ErsteErsetzung >= 0 && vorErsetzung < e.StartGrenze ? vorErsetzung : e.StartGrenze;
}

// The new text of a line being replaced in: its old text up to the index
// Gelesen, with the replacements made, and whether it differs from the old.
struct Neuzeile {
  char Text[PufferGroesse];
  std::int32_t Laenge = 0;
  std::int32_t Gelesen = 0;
  bool Geaendert = false;
  // How far the text not yet read moves: an old index plus this is its new one.
  std::int32_t Verschiebung() const { return Laenge - Gelesen; }
};

// Replaces the occurrence fund (its column counted in the old text of its
// line) in n; FALSE, and counted, when the line would grow beyond 1000
// characters. A replacement by the same bytes is not counted.
bool Einsetzen(Ersetzung& e, Neuzeile& n, const Fund& fund) {
  const TextZeile* z = fund.Zeile;
  const std::int32_t k = fund.Spalte - 1;
  const std::int32_t zuwachs = e.ErsatzLaenge - fund.Laenge;
  if (z->Laenge + n.Verschiebung() + zuwachs > ZeilenGrenze) {
    ++e.Uebersprungen;
    return false;
  }
  std::memcpy(n.Text + n.Laenge, z->Text + n.Gelesen, static_cast<std::size_t>(k - n.Gelesen));
  n.Laenge += k - n.Gelesen;
  const std::int32_t neuK = n.Laenge;
  const bool gleich = zuwachs == 0 && std::memcmp(z->Text + k, e.Ersatz, e.ErsatzLaenge) == 0;
  std::memcpy(n.Text + n.Laenge, e.Ersatz, e.ErsatzLaenge);
  n.Laenge += e.ErsatzLaenge;
  n.Gelesen = k + fund.Laenge;
  if (!gleich) {
    n.Geaendert = true;
    ++e.Ersetzt;
  }
  if (z == e.StartZeile) {
    if (!fund.Umgebrochen && e.ErsteErsetzung < 0) {
      e.ErsteErsetzung = neuK;
    } else if (fund.Umgebrochen) {
      // Before the start: what follows moves.
      e.StartGrenze += zuwachs;
      if (e.ErsteErsetzung >= 0) {
        e.ErsteErsetzung += zuwachs;
      }
    }
  }
  return true;
}

// Writes n into the line of fund, when it differs from the old text, as one
// step; the cursor goes onto fund, its column counted in the new text.
void Zurueckschreiben(Neuzeile& n, const Fund& fund) {
  TextZeile* z = fund.Zeile;
  if (!n.Geaendert) {
    return;
  }
  std::memcpy(n.Text + n.Laenge, z->Text + n.Gelesen,
              static_cast<std::size_t>(z->Laenge - n.Gelesen + 1));
  ZumFund(fund);
  AenderungVorher(fund.ZeilenNr, fund.ZeilenNr);
  text::Speichern(z, n.Text);
  text::ZeileHolen();
  AenderungNachher();
  AktZeileZeigen();
}

}  // namespace

bool NaechsterFund(Ersetzung& e, Fund& fund) {
  Muster m;
  if (e.Fertig || !Vorbereiten(m, e.Muster)) {
    return false;
  }
  if (!Weitersuchen(m, e.Zeile, e.ZeilenNr, e.Index, e.Umgebrochen, e.StartZeile, Grenze(e),
                    fund)) {
    e.Fertig = true;
    return false;
  }
  e.Zeile = fund.Zeile;
  e.ZeilenNr = fund.ZeilenNr;
  e.Index = fund.Spalte;
  e.Umgebrochen = fund.Umgebrochen;
  return true;
}

bool FundErsetzen(Ersetzung& e, const Fund& fund) {
  Neuzeile n;
  if (!Einsetzen(e, n, fund)) {
    return false;
  }
  e.Index = static_cast<std::uint16_t>(n.Laenge);
  Zurueckschreiben(n, fund);
  return true;
}

void AlleErsetzen(Ersetzung& e, Fund fund) {
  Muster m;
  Vorbereiten(m, e.Muster);
  do {
    // The occurrences of one line are sought in its old text, which stays
    // until the new one is written back.
    Neuzeile n;
    Fund letzter = fund;
    const bool begrenzt = fund.Umgebrochen && fund.Zeile == e.StartZeile;
    for (;;) {
      std::int32_t von = fund.Spalte;
      if (Einsetzen(e, n, fund)) {
        letzter = fund;
        letzter.Spalte = static_cast<std::uint16_t>(n.Laenge - e.ErsatzLaenge + 1);
        von = n.Gelesen;
      }
      e.Index = static_cast<std::uint16_t>(von + n.Verschiebung());
      const std::int32_t bis = begrenzt ? Grenze(e) - n.Verschiebung() : ZeilenGrenze;
      const std::int32_t k = InZeile(m, fund.Zeile, von, bis);
      if (k < 0) {
        break;
      }
      fund.Spalte = static_cast<std::uint16_t>(k + 1);
    }
    Zurueckschreiben(n, letzter);
  } while (NaechsterFund(e, fund));
}

void ErsetzenBeenden(Ersetzung& e) {
  e.Fertig = true;
  GruppeBeenden();
}

}  // namespace editor
