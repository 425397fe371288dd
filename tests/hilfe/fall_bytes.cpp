/*
 * Turns a scenario case into a flat string of bytes and builds a case from such bytes. A head of
 * 17 bytes holds flags, window corners, colours, start position and free memory; the text follows
 * up to a NUL, and the rest is keys. Writer and reader share no table of this layout, so order and
 * widths must be changed in both together. When KAVOR_KORPUS names a folder, cases can also be
 * stored there as seed files named by a hash of their bytes.
 */
#include "hilfe/fall_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "editor/sitzung.h"
#include "zustand/zustand.h"

namespace testhilfe {

namespace {

// A seed is small: the few cases of huge texts are left out.
constexpr std::size_t GroessteSaat = 16384;

// These bits make up the first byte of a stored case; a changed value gives seeds already written
// another meaning.
constexpr std::uint8_t MitFenster = 1, MitRahmen = 2, OhneEinfuegen = 4, MitSpeicher = 8,
                       OhneText = 16, EndLeer = 32;

// Low byte first, as zahl in FallAusBytes reads it: 300 in two bytes becomes 44, 1.
void Zahl(std::string& s, std::uint32_t z, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    s += static_cast<char>(z >> (8 * i) & 0xFF);
  }
}

}  // namespace

std::string FallAlsBytes(const Fall& f) {
  std::string s;
  const platform::FensterDef d = f.Fenster.value_or(platform::FensterDef{});
  s += static_cast<char>((f.Fenster ? MitFenster : 0) | (d.RahmenAn ? MitRahmen : 0) |
                         (f.EinfuegenAus ? OhneEinfuegen : 0) |
                         (f.FreierSpeicher ? MitSpeicher : 0) | (f.Vorher.empty() ? OhneText : 0) |
                         (f.EndLeerBehalten ? EndLeer : 0));
  for (const std::uint16_t ecke : {d.X1, d.Y1, d.X2, d.Y2}) {
    s += static_cast<char>(ecke);
  }
  s += static_cast<char>((d.Hintergrund & 0x0F) << 4 | (d.Vordergrund & 0x0F));
  Zahl(s, f.Spalte, 2);
  Zahl(s, f.BildZeile, 2);
  Zahl(s, f.ZeilenNr, 4);
  Zahl(s, static_cast<std::uint32_t>(f.FreierSpeicher.value_or(0)), 3);
  // A line as the text is built from it: up to its first NUL.
  for (std::size_t i = 0; i < f.Vorher.size(); ++i) {
    s += f.Vorher[i].c_str();
    s += i + 1 < f.Vorher.size() ? '\n' : '\0';
  }
  // The NUL that ends the text is needed here too, or the first keys would be read as text.
  // OhneText tells this case from a text of one empty line.
  if (f.Vorher.empty()) {
    s += '\0';
  }
  for (const std::vector<std::uint8_t>& taste : Tasten(f.Tasten)) {
    s.append(taste.begin(), taste.end());
  }
  return s;
}

Fall FallAusBytes(const std::uint8_t* daten, std::size_t n) {
  std::size_t pos = 0;
  // Past the end it gives 0, so input of any length, even none, still makes a case.
  auto byte = [&]() -> std::uint8_t { return pos < n ? daten[pos++] : 0; };
  auto zahl = [&](int bytes) {
    std::uint32_t z = 0;
    for (int i = 0; i < bytes; ++i) {
      z |= static_cast<std::uint32_t>(byte()) << (8 * i);
    }
    return z;
  };
  Fall f;
  f.Name = "aus Bytes";
  const std::uint8_t art = byte();
  platform::FensterDef d = editor::EditFensterDef;
  d.X1 = byte();
  d.Y1 = byte();
  d.X2 = byte();
  d.Y2 = byte();
  const std::uint8_t farben = byte();
  d.Vordergrund = farben & 0x0F;
  d.Hintergrund = farben >> 4;
  d.RahmenAn = (art & MitRahmen) != 0;
  // The window bytes are read even without the flag, which keeps the fields after them in place.
  if (art & MitFenster) {
    f.Fenster = d;
  }
  f.EinfuegenAus = (art & OhneEinfuegen) != 0;
  f.EndLeerBehalten = (art & EndLeer) != 0;
  f.Spalte = static_cast<std::uint16_t>(zahl(2));
  f.BildZeile = static_cast<std::uint16_t>(zahl(2));
  f.ZeilenNr = zahl(4);
  const std::uint32_t frei = zahl(3);
  if (art & MitSpeicher) {
    f.FreierSpeicher = frei;
  }
  // A line as the text is built from it: its first ZeilenGrenze characters,
  // so that Vorher is the text as loaded.
  std::string zeile;
  while (pos < n && daten[pos] != 0) {
    if (daten[pos] == '\n') {
      f.Vorher.push_back(zeile);
      zeile.clear();
    } else if (zeile.size() < editor::ZeilenGrenze) {
      zeile += static_cast<char>(daten[pos]);
    }
    ++pos;
  }
  ++pos;
  f.Vorher.push_back(zeile);
  if (art & OhneText) {
    f.Vorher.clear();
  }
  while (pos < n) {
    const std::uint8_t b = daten[pos++];
    // A byte 65 becomes <#65>; a 0 takes the next byte with it, so 0, 68 becomes <0:68>. A 0 at
    // the very end is dropped.
    if (b != 0) {
      f.Tasten += "<#" + std::to_string(b) + ">";
    } else if (pos < n) {
      f.Tasten += "<0:" + std::to_string(daten[pos++]) + ">";
    }
  }
  return f;
}

void FallAblegen(const Fall& f) {
  const char* ordner = std::getenv("KAVOR_KORPUS");
  if (ordner == nullptr || *ordner == '\0') {
    return;
  }
  const std::string bytes = FallAlsBytes(f);
  if (bytes.size() <= GroessteSaat) {
    SaatSchreiben(ordner, bytes);
  }
}

std::uint64_t Streuwert(const std::uint8_t* daten, std::size_t n) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (std::size_t i = 0; i < n; ++i) {
    h = (h ^ daten[i]) * 0x100000001b3u;
  }
  return h;
}

// Equal bytes give the same name, so a case stored twice leaves one file. The name is 16 hex
// digits, with one more place for the NUL.
void SaatSchreiben(const std::string& ordner, const std::string& bytes) {
  char name[17];
  std::snprintf(name, sizeof name, "%016llx",
                static_cast<unsigned long long>(
                    Streuwert(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
  std::ofstream(ordner + "/" + name, std::ios::binary) << bytes;
}

}  // namespace testhilfe
