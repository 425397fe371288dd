#include "platform/zeilenzuordnung.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int Befehlskosten = 8;  // the estimated bytes of one row move

// Cells of a row, a bit each: bit x % 64 of word x / 64.
using Bits = std::array<std::uint64_t, (GroessteBreite + 63) / 64>;

// The cells x of soll whose code, in the bits of maske, is the code at
// ist + x, or with Fest the code wert; no bits beyond soll.
template <bool Fest>
void Gleiche(const Kode* ist, Kode wert, Kode maske, const std::vector<Zelle>& soll, Bits& bits) {
  // Asked for every pair of rows that may have moved: sixteen cells at a
  // time where the processor can, a cell's two bytes being its code.
  const int breite = static_cast<int>(soll.size());
  int x = 0;
#if defined(__SSE2__)
  static_assert(sizeof(Zelle) == 2 && std::endian::native == std::endian::little);
  const __m128i m = _mm_set1_epi16(static_cast<short>(maske));
  const auto acht = [&](int i) {  // cells i..i + 7 alike, as 0xFFFF each
    const __m128i zellen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&soll[i]));
    const __m128i kodes = Fest ? _mm_set1_epi16(static_cast<short>(wert))
                               : _mm_loadu_si128(reinterpret_cast<const __m128i*>(ist + i));
    return _mm_cmpeq_epi16(_mm_and_si128(zellen, m), kodes);
  };
  const auto sechzehn = [&](int i) {  // cells i..i + 15, a bit each
    return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(acht(i), acht(i + 8))));
  };
  // Whole words at once, then the rest of the row as its last sixteen
  // cells, some of them again.
  for (; x + 64 <= breite; x += 64) {
    bits[static_cast<std::size_t>(x / 64)] =
        sechzehn(x) | sechzehn(x + 16) << 16 | sechzehn(x + 32) << 32 | sechzehn(x + 48) << 48;
  }
  if (x < breite && breite >= 16) {
    std::uint64_t& w = bits[static_cast<std::size_t>(x / 64)];
    w = 0;
    for (; x + 16 <= breite; x += 16) {
      w |= sechzehn(x) << (x % 64);
    }
    if (x < breite) {  // cells x..breite - 1, the end of breite - 16..breite - 1
      const int anfang = breite - 16;
      w |= sechzehn(anfang) >> (x - anfang) << (x % 64);
      x = breite;
    }
  }
#endif
  if (x < breite) {
    std::fill(bits.begin() + x / 64, bits.begin() + (breite + 63) / 64, 0);
  }
  for (; x < breite; ++x) {
    const bool gleich = (Zellkode(soll[x]) & maske) == (Fest ? wert : ist[x]);
    bits[static_cast<std::size_t>(x / 64)] |= static_cast<std::uint64_t>(gleich) << (x % 64);
  }
}

// The bits of the cells 0..breite - 1 of word k.
std::uint64_t Gueltig(int breite, int k) {
  const int rest = breite - 64 * k;
  return rest >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rest) - 1;
}

// The estimated bytes that turn cells into soll where they are not gleich:
// a byte a cell and a cursor move for each run, where a run starts at a
// differing cell with no other among the four before it.
int Abweichung(const Bits& gleich, int breite) {
  int zellen = 0, laeufe = 0;
  std::uint64_t vorher = 0;  // the word before
  for (int k = 0; k < (breite + 63) / 64; ++k) {
    const std::uint64_t w = ~gleich[static_cast<std::size_t>(k)] & Gueltig(breite, k);
    const std::uint64_t davor = (w << 1 | vorher >> 63) | (w << 2 | vorher >> 62) |
                                (w << 3 | vorher >> 61) | (w << 4 | vorher >> 60);
    zellen += std::popcount(w);
    laeufe += std::popcount(w & ~davor);
    vorher = w;
  }
  return zellen + 4 * laeufe;
}

// Abweichung of the state's row ist.
int Abweichung(const Zeilenkode& ist, const std::vector<Zelle>& soll) {
  Bits gleich;
  Gleiche<false>(ist.data(), 0, 0xFFFF, soll, gleich);
  return Abweichung(gleich, static_cast<int>(soll.size()));
}

// Abweichung of a row of cells all leer.
int Abweichung(Kode leer, const std::vector<Zelle>& soll) {
  Bits gleich;
  Gleiche<true>(nullptr, leer, 0xFFFF, soll, gleich);
  return Abweichung(gleich, static_cast<int>(soll.size()));
}

// The blanks of a row, in any attribute.
void Leere(const std::vector<Zelle>& zeile, Bits& bits) {
  Gleiche<true>(nullptr, ' ', 0x00FF, zeile, bits);
}

// The attribute of most blanks of row y, the lowest of those with the most.
std::uint8_t HaeufigsteLeere(const Bild& neu, int y) {
  // The blanks of each attribute, counted in the order the attributes
  // come: a row has only a few.
  std::vector<std::uint8_t> attribute(neu.Zellen[y].size());
  std::vector<int> anzahl(neu.Zellen[y].size());
  int arten = 0, meiste = 0;
  std::uint8_t attribut = 0;
  for (const Zelle& z : neu.Zellen[y]) {
    if (z.Zeichen != ' ') {
      continue;
    }
    int i = 0;
    while (i < arten && attribute[i] != z.Attribut) {
      ++i;
    }
    if (i == arten) {
      attribute[i] = z.Attribut;
      anzahl[i] = 0;
      ++arten;
    }
    const int n = ++anzahl[i];
    if (n > meiste || (n == meiste && z.Attribut < attribut)) {
      meiste = n;
      attribut = z.Attribut;
    }
  }
  return attribut;
}

// The code of erased cells of a row of breite, if erasing gives blanks in
// the attribute. On a terminal wider than the screen erased rows reach past
// it, where they keep the terminal's own colours.
Kode Loeschkode(const Faehigkeiten& f, const Farbtafel& farben, int breite, std::uint8_t attribut) {
  const Sgr& s = farben[attribut];
  if (!LoeschenErlaubt(f, s) || (f.Breite > breite && !(s == Sgr{}))) {
    return Bildstand::Unbekannt;
  }
  return Zellkode(Zelle{' ', attribut});
}

// A square table of n x n values in one piece, indexed [i][j]. Its room is
// kept from picture to picture (the table number platz of this thread):
// the heap would give it back from memory no longer in the cache, and
// taking it and giving it back costs as much as the work in it.
struct Tafel {
  Tafel(int platz, int n) : N(n), Werte(Platz(platz)) {
    Werte.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  }
  Tafel(int platz, int n, int wert) : Tafel(platz, n) {
    std::fill(Werte.begin(), Werte.end(), wert);
  }
  int* operator[](int i) {
    return Werte.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(N);
  }
  const int* operator[](int i) const {
    return Werte.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(N);
  }
  static std::vector<int>& Platz(int platz) {
    thread_local std::array<std::vector<int>, 4> plaetze;
    return plaetze[static_cast<std::size_t>(platz)];
  }
  int N;
  std::vector<int>& Werte;
};

using Abstaende = std::vector<bool>;

// The distances by which rows of the new picture with some text on them
// that differ where they are (in the columns to check) stand unchanged in
// the old one (bit h + j - i for old row i, new row j, h the picture's
// height), and 0. Rows are searched for only at these distances: a row that
// moved and changed too, by a distance no other changed row moved, is
// written where it is, as searching every pair costs more than that would
// save. A row that stands where it was is not looked for elsewhere: among
// repeated lines it would be found at every distance between them.
Abstaende Wiedergefunden(const Bildstand& alt, const Bild& neu, const GeaenderteSpalten& pruefen) {
  const int hoehe = neu.Hoehe(), breite = neu.Breite();
  Abstaende abstaende(static_cast<std::size_t>(2 * hoehe));
  abstaende[static_cast<std::size_t>(hoehe)] = true;
  // A row is compared whole only with the old rows that have its cells a
  // quarter and one half of the way across: the frames of rows are alike,
  // and on a wide screen lines of text often end before its middle. The old
  // rows are sorted by those two cells, so that a new row finds them at once.
  auto stichprobe = [](Kode viertel, Kode mitte) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(viertel)) << 32 |
           static_cast<std::uint32_t>(mitte);
  };
  std::vector<std::pair<std::uint64_t, int>> alte(static_cast<std::size_t>(hoehe));
  for (int i = 0; i < hoehe; ++i) {
    const auto& zeile = alt.Zellen[i];
    alte[i] = {stichprobe(zeile[breite / 4], zeile[breite / 2]), i};
  }
  std::sort(alte.begin(), alte.end());
  for (int j = 0; j < hoehe; ++j) {
    Bits leere;
    Leere(neu.Zellen[j], leere);
    int text = breite;
    for (int k = 0; k < (breite + 63) / 64; ++k) {
      text -= std::popcount(leere[static_cast<std::size_t>(k)]);
    }
    if (text < Befehlskosten || pruefen[j].Leer() || ErsteAbweichung(alt, neu, pruefen[j], j) < 0) {
      continue;
    }
    const std::uint64_t s =
        stichprobe(Zellkode(neu.Zellen[j][breite / 4]), Zellkode(neu.Zellen[j][breite / 2]));
    for (auto k = std::lower_bound(alte.begin(), alte.end(), std::pair{s, 0});
         k != alte.end() && k->first == s; ++k) {
      const int i = k->second;
      if (i != j && ZeileGleich(alt.Zellen[i], neu.Zellen[j])) {
        abstaende[static_cast<std::size_t>(hoehe + j - i)] = true;
      }
    }
  }
  return abstaende;
}

}  // namespace

bool Bewegt(const Zuordnung& quelle) {
  for (int j = 0; j < static_cast<int>(quelle.size()); ++j) {
    if (quelle[j] != j) {
      return true;
    }
  }
  return false;
}

int ErsteAbweichung(const Kode* stand, const Zelle* soll, int von, int bis) {
  // Asked for every run of cells written and every row checked: eight cells
  // at a time where the processor can, a cell's two bytes being its code.
  static_assert(sizeof(Zelle) == 2);
  int x = von;
#if defined(__SSE2__)
  static_assert(std::endian::native == std::endian::little);
  for (; x + 8 <= bis + 1; x += 8) {
    const __m128i gleich =
        _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(soll + x)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(stand + x)));
    const unsigned anders = ~static_cast<unsigned>(_mm_movemask_epi8(gleich)) & 0xFFFFu;
    if (anders != 0) {
      return x + __builtin_ctz(anders) / 2;  // two bits a cell
    }
  }
#endif
  for (; x <= bis; ++x) {
    if (stand[x] != Zellkode(soll[x])) {
      return x;
    }
  }
  return -1;
}

int LaufEnde(const Zelle* soll, Kode wert, Kode maske, int von, int bis) {
  // Runs of blanks and of one attribute are long: eight cells at a time
  // where the processor can.
  int x = von;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(static_cast<short>(wert));
  const __m128i m = _mm_set1_epi16(static_cast<short>(maske));
  for (; x + 8 <= bis + 1; x += 8) {
    const __m128i zellen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(soll + x));
    const unsigned anders =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(zellen, m), w))) &
        0xFFFFu;
    if (anders != 0) {
      return x + __builtin_ctz(anders) / 2;  // two bits a cell
    }
  }
#endif
  while (x <= bis && (Zellkode(soll[x]) & maske) == wert) {
    ++x;
  }
  return x;
}

int LetzteAndere(const Kode* stand, Kode wert, int von, int bis) {
  int x = bis;
#if defined(__SSE2__)
  const __m128i w = _mm_set1_epi16(static_cast<short>(wert));
  for (; x - 7 >= von; x -= 8) {  // cells x - 7..x
    const __m128i kodes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stand + x - 7));
    const unsigned anders =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(kodes, w))) & 0xFFFFu;
    if (anders != 0) {
      return x - 7 + (31 - __builtin_clz(anders)) / 2;
    }
  }
#endif
  while (x >= von && stand[x] == wert) {
    --x;
  }
  return x >= von ? x : -1;
}

bool ZeileGleich(const Zeilenkode& ist, const std::vector<Zelle>& soll) {
  return ErsteAbweichung(ist.data(), soll.data(), 0, static_cast<int>(soll.size()) - 1) < 0;
}

Kode Leerkode(const Faehigkeiten& f, const Farbtafel& farben, const Bild& neu, int y) {
  const auto& zeile = neu.Zellen[y];
  const int breite = static_cast<int>(zeile.size());
  Bits leere;
  Leere(zeile, leere);
  int erste = -1;
  for (int k = 0; k < (breite + 63) / 64 && erste < 0; ++k) {
    if (leere[static_cast<std::size_t>(k)] != 0) {
      erste = 64 * k + std::countr_zero(leere[static_cast<std::size_t>(k)]);
    }
  }
  if (erste < 0) {
    return Bildstand::Unbekannt;
  }
  // Mostly all blanks of a row have the same attribute.
  const std::uint8_t attribut = zeile[static_cast<std::size_t>(erste)].Attribut;
  Bits gleiche;
  Gleiche<true>(nullptr, Zellkode(Zelle{' ', attribut}), 0xFFFF, zeile, gleiche);
  bool andere = false;
  for (int k = 0; k < (breite + 63) / 64; ++k) {
    andere =
        andere || (leere[static_cast<std::size_t>(k)] & ~gleiche[static_cast<std::size_t>(k)]) != 0;
  }
  return Loeschkode(f, farben, breite, andere ? HaeufigsteLeere(neu, y) : attribut);
}

namespace {

// The least that an alignment which moves anything can cost, by the
// estimates. It drops a run of rows and inserts one (a command each), each
// new row costs at least its cheapest way (billigste; anOrtBilligste where
// rows are kept only where they stand), and an inserted row costs what it
// costs written anew. An alignment that keeps a row at distance d inserts
// |d| rows at least (naechste: the shortest distance found); one that keeps
// rows only where they stand inserts one.
int Untergrenze(const std::vector<int>& neuschrift, const std::vector<int>& billigste,
                const std::vector<int>& anOrtBilligste, int naechste) {
  auto summe = [&neuschrift](const std::vector<int>& je, std::size_t eingefuegt) {
    std::vector<int> mehr(je.size());  // what a row costs more inserted
    int s = 2 * Befehlskosten;
    for (std::size_t j = 0; j < je.size(); ++j) {
      s += je[j];
      mehr[j] = neuschrift[j] - je[j];
    }
    eingefuegt = std::min(eingefuegt, mehr.size());
    std::nth_element(mehr.begin(), mehr.begin() + static_cast<std::ptrdiff_t>(eingefuegt) - 1,
                     mehr.end());
    for (std::size_t k = 0; k < eingefuegt; ++k) {
      s += mehr[k];
    }
    return s;
  };
  return std::min(summe(anOrtBilligste, 1), summe(billigste, static_cast<std::size_t>(naechste)));
}

// The alignment of ZeilenZuordnen where enough rows differ to look for
// moves; abgleich comes in with every row where it is.
void Ausrichten(const Faehigkeiten& f, const Farbtafel& farben, const Bildstand& alt,
                const Bild& neu, const GeaenderteSpalten& pruefen, Zeilenabgleich& abgleich) {
  const int hoehe = neu.Hoehe();
  Zuordnung& quelle = abgleich.Quelle;
  const std::vector<std::vector<Zelle>>& soll = neu.Zellen;
  const Abstaende abstaende = Wiedergefunden(alt, neu, pruefen);
  if (std::count(abstaende.begin(), abstaende.end(), true) == 1) {
    return;  // no row with text moved
  }
  enum { Behalten, Entfallen, Eingefuegt, Arten };  // the last step of an alignment
  constexpr int Unendlich = 1 << 28;
  const auto zeilen = static_cast<std::size_t>(hoehe);
  // Old row i stands as new row j only at the distances found, a diagonal
  // of the table each.
  Tafel abweichung(0, hoehe, Unendlich);
  for (int d = 1 - hoehe; d < hoehe; ++d) {
    if (!abstaende[static_cast<std::size_t>(hoehe + d)]) {
      continue;
    }
    for (int i = std::max(0, -d); i < hoehe && i + d < hoehe; ++i) {
      const int j = i + d;
      abweichung[i][j] = i == j && pruefen[j].Leer() ? 0  // a row that did not change
                                                     : Abweichung(alt.Zellen[i], soll[j]);
    }
  }
  std::vector<int> neuschrift(zeilen);
  for (int j = 0; j < hoehe; ++j) {
    const Kode leer = Leerkode(f, farben, neu, j);
    neuschrift[j] = Abweichung(leer, soll[j]) + Befehlskosten;
  }
  // A gain of a few bytes in the estimate is not worth trying the moves.
  int anOrt = 0;
  for (int y = 0; y < hoehe; ++y) {
    anOrt += abweichung[y][y];
  }
  const int schwelle = anOrt - std::max(2 * Befehlskosten, anOrt / 8);
  // Every new row costs at least the cheapest of its ways: where even that
  // does not gain enough, no alignment does.
  std::vector<int> billigste(zeilen), anOrtBilligste(zeilen);
  billigste = neuschrift;
  for (int i = 0; i < hoehe; ++i) {  // by rows of the table, which lie in a row
    for (int j = 0; j < hoehe; ++j) {
      billigste[j] = std::min(billigste[j], abweichung[i][j]);
    }
  }
  for (int j = 0; j < hoehe; ++j) {
    anOrtBilligste[j] = std::min(neuschrift[j], abweichung[j][j]);
  }
  int naechste = hoehe;  // the shortest distance found, other than 0
  for (int d = 1; d < hoehe; ++d) {
    if (abstaende[static_cast<std::size_t>(hoehe + d)] ||
        abstaende[static_cast<std::size_t>(hoehe - d)]) {
      naechste = d;
      break;
    }
  }
  if (Untergrenze(neuschrift, billigste, anOrtBilligste, naechste) > schwelle) {
    return;
  }
  // kosten[art][i][j]: old rows 0..i-1 aligned with new rows 0..j-1. The
  // steps below fill every value but those of no row at all on either
  // side, which are set here.
  std::array<Tafel, Arten> kosten = {Tafel(1, hoehe + 1), Tafel(2, hoehe + 1), Tafel(3, hoehe + 1)};
  for (Tafel& t : kosten) {
    std::fill_n(t[0], hoehe + 1, Unendlich);
    for (int i = 1; i <= hoehe; ++i) {
      t[i][0] = Unendlich;
    }
  }
  kosten[Behalten][0][0] = 0;
  auto nach = [&](int art, int i, int j, int neuart) {
    const bool weiter = art == neuart && art != Behalten;
    return kosten[art][i][j] + (weiter || neuart == Behalten ? 0 : Befehlskosten);
  };
  // Row by row of old rows: keeping and dropping depend on the row before
  // alone and are worked out for all new rows at once, inserting then
  // runs along the row.
  for (int i = 0; i <= hoehe; ++i) {
    int* behalten = kosten[Behalten][i];
    int* entfallen = kosten[Entfallen][i];
    int* eingefuegt = kosten[Eingefuegt][i];
    if (i > 0) {
      const int* b = kosten[Behalten][i - 1];
      const int* e = kosten[Entfallen][i - 1];
      const int* n = kosten[Eingefuegt][i - 1];
      const int* ab = abweichung[i - 1];
      for (int j = 1; j <= hoehe; ++j) {
        behalten[j] = std::min(Unendlich, std::min({b[j - 1], e[j - 1], n[j - 1]}) + ab[j - 1]);
      }
      for (int j = 0; j <= hoehe; ++j) {
        entfallen[j] = std::min({Unendlich, e[j], std::min(b[j], n[j]) + Befehlskosten});
      }
    }
    for (int j = 1; j <= hoehe; ++j) {
      const int sonst = std::min(behalten[j - 1], entfallen[j - 1]);
      eingefuegt[j] = std::min(
          Unendlich, std::min(eingefuegt[j - 1], sonst + Befehlskosten) + neuschrift[j - 1]);
    }
  }
  // Back from the end; on a tie a row is kept rather than moved.
  int i = hoehe, j = hoehe, art = Behalten;
  for (int a = 0; a < Arten; ++a) {
    if (kosten[a][i][j] < kosten[art][i][j]) {
      art = a;
    }
  }
  if (kosten[art][i][j] > schwelle) {
    return;
  }
  abgleich.Eindeutig = 2 * kosten[art][i][j] < anOrt;
  while (i > 0 || j > 0) {
    const int wert = kosten[art][i][j];
    int vor = 0;
    if (art == Behalten) {
      while (kosten[vor][i - 1][j - 1] + abweichung[i - 1][j - 1] != wert) {
        ++vor;
      }
      quelle[--j] = --i;
    } else if (art == Entfallen) {
      while (nach(vor, i - 1, j, Entfallen) != wert) {
        ++vor;
      }
      --i;
    } else {
      while (nach(vor, i, j - 1, Eingefuegt) + neuschrift[j - 1] != wert) {
        ++vor;
      }
      quelle[--j] = -1;
    }
    art = vor;
  }
  abgleich.Verschoben = Bewegt(quelle);
}

}  // namespace

Zeilenabgleich ZeilenZuordnen(const Faehigkeiten& f, const Farbtafel& farben, const Bildstand& alt,
                              const Bild& neu, const GeaenderteSpalten& pruefen) {
  const int hoehe = neu.Hoehe();
  Zeilenabgleich abgleich;
  abgleich.Quelle.resize(static_cast<std::size_t>(hoehe));
  int anders = 0;  // rows that differ where they are
  for (int j = 0; j < hoehe; ++j) {
    abgleich.Quelle[j] = j;
    anders += !pruefen[j].Leer() && ErsteAbweichung(alt, neu, pruefen[j], j) >= 0 ? 1 : 0;
  }
  if (anders >= 3) {  // fewer gain nothing from moving rows
    Ausrichten(f, farben, alt, neu, pruefen, abgleich);
  }
  return abgleich;
}

}  // namespace platform
