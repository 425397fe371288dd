/*
 * Converts between fuzzer bytes and a search case, and expands a case into its text. Reader and
 * writer must keep the same field order and ranges, each length standing just before its letters.
 * An empty input reads as zeros: one empty line, the pattern "a", no replacement.
 */
#include "suchfall.h"

#include "zustand/zustand.h"

namespace fuzz {

const std::string Suchalphabet = "aAbB\x84\x8E\x81\x9A\x86\x8F\xE1 1zZ";

namespace {

std::string Wort(Leser& l, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += Suchalphabet[l.Byte() % Suchalphabet.size()];
  }
  return s;
}

// Writes indices below 15, which the modulo in Wort leaves unchanged.
void WortSchreiben(std::string& bytes, const std::string& wort) {
  for (const char c : wort) {
    bytes += static_cast<char>(Suchalphabet.find(c));
  }
}

}  // namespace

Suchfall SuchfallLesen(Leser& l) {
  Suchfall f;
  f.Text.resize(1 + l.Byte() % 5);
  f.Zeile = l.Byte();
  f.Cursor = l.Byte();
  f.Muster = Wort(l, 1 + l.Byte() % 4);
  f.Ersatz = Wort(l, l.Byte() % 6);
  f.Einzeln = l.Byte() % 2 == 0;
  for (Suchzeile& z : f.Text) {
    z.Stueck = Wort(l, l.Byte() % 12);
    z.Mal = l.Byte() % 4 == 0 ? 1 + l.Byte() % 128 : 1;
  }
  return f;
}

std::string SuchfallBytes(const Suchfall& f) {
  std::string b;
  b += static_cast<char>(f.Text.size() - 1);
  b += static_cast<char>(f.Zeile);
  b += static_cast<char>(f.Cursor);
  b += static_cast<char>(f.Muster.size() - 1);
  WortSchreiben(b, f.Muster);
  b += static_cast<char>(f.Ersatz.size());
  WortSchreiben(b, f.Ersatz);
  b += static_cast<char>(f.Einzeln ? 0 : 1);
  for (const Suchzeile& z : f.Text) {
    b += static_cast<char>(z.Stueck.size());
    WortSchreiben(b, z.Stueck);
    // 0 announces a repeat byte, 1 none: Mal 128 becomes 0, 127 and reads back as 1 + 127.
    b += static_cast<char>(z.Mal > 1 ? 0 : 1);
    if (z.Mal > 1) {
      b += static_cast<char>(z.Mal - 1);
    }
  }
  return b;
}

std::vector<std::string> Suchtext(const Suchfall& f) {
  std::vector<std::string> text;
  for (const Suchzeile& z : f.Text) {
    std::string s;
    // Adds whole pieces only: 11 characters times 128 stop after 90 pieces, at 990.
    for (int i = 0; i < z.Mal && s.size() + z.Stueck.size() <= editor::ZeilenGrenze; ++i) {
      s += z.Stueck;
    }
    text.push_back(s);
  }
  return text;
}

}  // namespace fuzz
