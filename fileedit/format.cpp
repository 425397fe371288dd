/*
 * Examines a file's bytes in one pass and derives its encoding, line end and closing bytes, along
 * with the first reason found that would keep saving from giving the same bytes back. Both
 * encodings are tracked side by side, since only the end of the file settles which one holds.
 * Pieces go through Lesen in file order, then Abschluss is called once; the state carries over
 * from piece to piece, so a CR LF or a character may be split between two.
 */
#include "fileedit/format.h"

#include "zustand/zustand.h"

namespace fileedit {

namespace {

constexpr std::uint8_t CR = platform::Zeilenteiler::CR;
constexpr std::uint8_t LF = platform::Zeilenteiler::LF;
constexpr std::uint8_t StrgZ = platform::Zeilenteiler::DateiSchluss;

// The kinds of line end a file may have, by their number as a
// platform::Zeilenende: CR LF, LF, CR.
constexpr std::string_view Enden[] = {"\r\n", "\n", "\r"};
constexpr const char* EndeNamen[] = {"CR LF", "LF", "CR"};
constexpr int NurLf = static_cast<int>(platform::Zeilenende::Lf);
// Enden and EndeNamen are indexed by the enum's value, so a new order there must not go unnoticed.
static_assert(static_cast<int>(platform::Zeilenende::CrLf) == 0 && NurLf == 1 &&
              static_cast<int>(platform::Zeilenende::Cr) == 2);

std::string ZeileMit(std::uint32_t zeile, const std::string& was) {
  return "Zeile " + std::to_string(zeile) + " " + was;
}

}  // namespace

Format NeuesFormat() {
  return Format{};
}

void Pruefung::Lesen(const char* bytes, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    // A run of printable ASCII only makes the line longer.
    const std::size_t lauf =
        Teiler_.Offen() || Leser_.Mitten() ? 0 : DruckbarLauf(bytes + i, n - i);
    // Also zero while a CR waits for the byte behind it or a UTF-8 character is half read: that
    // byte must go through Byte, which settles either state.
    if (lauf == 0) {
      Byte(static_cast<std::uint8_t>(bytes[i++]));
      continue;
    }
    Laenge_ += lauf;
    // A run of one byte moves the former last byte back one place: "b" after "a" leaves a and b.
    Vorletztes_ = lauf > 1 ? static_cast<std::uint8_t>(bytes[i + lauf - 2]) : Letztes_;
    Letztes_ = static_cast<std::uint8_t>(bytes[i + lauf - 1]);
    Teiler_.Lauf(lauf);
    Zeichen_ += static_cast<std::uint32_t>(lauf);
    if (Teiler_.Laenge() > editor::ZeilenGrenze && LangBytes_ == 0) {
      LangBytes_ = Zeile_;
    }
    if (Zeichen_ > editor::ZeilenGrenze && LangZeichen_ == 0) {
      LangZeichen_ = Zeile_;
    }
    i += lauf;
  }
}

void Pruefung::ZeileEnde(platform::Zeilenende ende) {
  const int art = static_cast<int>(ende);
  ++Zeilenendezahl_;
  // The first line end sets the measure; the first line that departs from it is noted. Zeile_
  // still has to be the number of the line that is ending, so it is raised afterwards.
  if (ErsteArt_ < 0) {
    ErsteArt_ = art;
  } else if (art != ErsteArt_ && Gemischt_ == 0) {
    Gemischt_ = Zeile_;
    GemischtArt_ = art;
  }
  ++Zeile_;
  Zeichen_ = 0;
  Teiler_.Weiter();
}

void Pruefung::Zeichen(char32_t u) {
  // These do not count towards the length, so a line of exactly 1000 characters is not too long
  // because of its line end.
  if (u == CR || u == LF || u == StrgZ) {
    return;
  }
  if (++Zeichen_ > editor::ZeilenGrenze && LangZeichen_ == 0) {
    LangZeichen_ = Zeile_;
  }
  if (u >= 0x80) {
    NichtAscii_ = true;
    if (Cp437Von(u) == 0 && Fremd_ == 0) {
      Fremd_ = Zeile_;
    }
  }
}

void Pruefung::Byte(std::uint8_t b) {
  ++Laenge_;
  Vorletztes_ = Letztes_;
  Letztes_ = b;
  platform::Zeilenbyte art = Teiler_.Nehmen(b);
  // The byte behind a lone CR first closes that line and is then taken again as part of the next.
  // This comes before the decoding below, so its character counts for the new line.
  if (art == platform::Zeilenbyte::CrAllein) {
    ZeileEnde(Teiler_.Ende());
    art = Teiler_.Nehmen(b);
  }
  if (Utf8Gueltig_) {
    switch (Leser_.Nehmen(b)) {
      case platform::Utf8Leser::Zeichen:
        Zeichen(Leser_.Wert());
        break;
      case platform::Utf8Leser::Fehler:
        Utf8Gueltig_ = false;
        break;
      case platform::Utf8Leser::Weiter:
        break;
    }
  }
  switch (art) {
    case platform::Zeilenbyte::CrLf:
    case platform::Zeilenbyte::Ende:
      ZeileEnde(Teiler_.Ende());
      return;
    case platform::Zeilenbyte::Cr:
      return;  // its kind comes with the byte behind it
    case platform::Zeilenbyte::StrgZ:
      ++StrgZZahl_;
      if (StrgZ_ == 0) {
        StrgZ_ = Zeile_;
      }
      return;
    case platform::Zeilenbyte::Nul:
      if (Nul_ == 0) {
        Nul_ = Zeile_;
      }
      break;
    default:
      break;
  }
  if (Teiler_.Laenge() > editor::ZeilenGrenze && LangBytes_ == 0) {
    LangBytes_ = Zeile_;
  }
}

Befund Pruefung::Abschluss() {
  if (Teiler_.Abschluss()) {
    ZeileEnde(Teiler_.Ende());
  }
  Befund b;
  Format& f = b.Form;
  // A file of ASCII alone has no encoding of its own: it is UTF-8, as a
  // new file is.
  const bool utf8 = Utf8Gueltig_ && !Leser_.Mitten();
  // A character cut off by the end of the file rules out UTF-8 too.
  f.Zeichensatz = utf8 ? Kodierung::Utf8 : Kodierung::Cp437;
  b.Ascii = utf8 && !NichtAscii_;
  f.Zeilenende = ErsteArt_ < 0 ? Enden[NurLf] : Enden[ErsteArt_];
  // A single byte 26 at the very end is the old end-of-file mark: it is
  // kept. Any other ends the text before its end.
  f.SchlussStrgZ = StrgZZahl_ == 1 && Letztes_ == StrgZ;
  // The mark is left out when looking for a last line end: "a", LF, byte 26 has length 3, so
  // inhalt is 2 and letztes is the LF.
  const std::uint64_t inhalt = f.SchlussStrgZ ? Laenge_ - 1 : Laenge_;
  const std::uint8_t letztes = f.SchlussStrgZ ? Vorletztes_ : Letztes_;
  f.SchlussZeilenende = inhalt > 0 && (letztes == CR || letztes == LF);

  // The limit is in characters of the chosen encoding: 600 times é takes 1200 bytes in UTF-8 and
  // still fits.
  const std::uint32_t lang = utf8 ? LangZeichen_ : LangBytes_;
  // Only one reason is given, the first that applies in this order.
  if (Nul_ != 0) {
    b.NurLesen = ZeileMit(Nul_, "hat ein NUL-Byte (würde als Leerzeichen gelesen)");
  } else if (StrgZZahl_ > (f.SchlussStrgZ ? 1u : 0u)) {
    b.NurLesen = ZeileMit(StrgZ_, "hat ein Strg-Z (würde den Text vorzeitig beenden)");
  } else if (Gemischt_ != 0) {
    b.NurLesen = ZeileMit(Gemischt_, std::string("endet mit ") + EndeNamen[GemischtArt_] +
                                         ", die Zeilen davor mit " + EndeNamen[ErsteArt_]);
  } else if (lang != 0) {
    b.NurLesen = ZeileMit(lang, "ist länger als 1000 Zeichen");
  } else if (utf8 && Fremd_ != 0) {
    b.NurLesen = ZeileMit(Fremd_, "hat ein Zeichen außerhalb von Codepage 437");
  }
  return b;
}

}  // namespace fileedit
