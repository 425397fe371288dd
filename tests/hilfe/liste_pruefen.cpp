/*
 * Walks chains of text lines along Naechste to check them, build them, read them back and add up
 * their memory. ListeGueltig stops at the first broken line; the other walks follow the links
 * unchecked and would not end on a cycle, so a doubtful list has to pass it first. SpeicherStimmt
 * turns the byte sums of several lists into one expected figure and compares it with the memory
 * service's counter.
 */
#include "hilfe/liste_pruefen.h"

#include <cstring>

#include "platform/speicher.h"

namespace testhilfe {

namespace {

constexpr std::uint16_t ZeilenGrenze = 1000;

::testing::AssertionResult ZeileGueltig(const text::TextZeile* z, std::size_t nr) {
  // Comes before any look at the text, so that the two tests further down read at most 1001 bytes
  // of it.
  if (z->Laenge > ZeilenGrenze) {
    return ::testing::AssertionFailure() << "Zeile " << nr << ": Laenge " << z->Laenge;
  }
  if (z->Text == nullptr) {
    return ::testing::AssertionFailure() << "Zeile " << nr << ": kein Text";
  }
  // With Laenge 0 memchr finds nothing, so an empty line passes here and needs only its NUL at
  // Text[0].
  if (std::memchr(z->Text, '\0', z->Laenge) != nullptr) {
    return ::testing::AssertionFailure() << "Zeile " << nr << ": NUL im Text";
  }
  if (z->Text[z->Laenge] != '\0') {
    return ::testing::AssertionFailure() << "Zeile " << nr << ": kein NUL hinter dem Text";
  }
  // Only the link forward is tested. The line's own Vorige was compared when the line before it
  // was visited, or in ListeGueltig for the first one.
  if (z->Naechste != nullptr && z->Naechste->Vorige != z) {
    return ::testing::AssertionFailure()
           << "Zeile " << nr << ": die folgende Zeile zeigt nicht zurueck";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult ListeGueltig(const text::TextZeile* erste) {
  if (erste == nullptr) {
    return ::testing::AssertionSuccess();
  }
  if (erste->Vorige != nullptr) {
    return ::testing::AssertionFailure() << "die erste Zeile hat eine vorige";
  }
  // Every next line must point back, so a walk can meet no line twice: the
  // second way into it would break the check of the line before it.
  std::size_t nr = 1;
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste, ++nr) {
    const ::testing::AssertionResult zeile = ZeileGueltig(z, nr);
    if (!zeile) {
      return zeile;
    }
  }
  return ::testing::AssertionSuccess();
}

std::size_t ListenBytes(const text::TextZeile* erste) {
  std::size_t bytes = 0;
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste) {
    // The 1 is for the NUL: a line of 5 characters costs the record plus 6 bytes.
    bytes += sizeof(text::TextZeile) + z->Laenge + 1;
  }
  return bytes;
}

text::TextZeile* ListeBauen(const std::vector<std::string>& zeilen) {
  text::TextZeile* erste = nullptr;
  text::TextZeile* letzte = nullptr;
  for (const std::string& s : zeilen) {
    if (letzte == nullptr) {
      // Only a pointer to the characters is passed on, so a string with a NUL inside would be cut
      // there.
      text::ZeileAnlegen(erste, s.c_str());
      letzte = erste;
    } else {
      text::ZeileAnhaengen(letzte, s.c_str());
      // Stepping onto the new line keeps letzte at the end, so the next append need not walk the
      // list.
      letzte = letzte->Naechste;
    }
  }
  return erste;
}

std::vector<std::string> ListenText(const text::TextZeile* erste) {
  std::vector<std::string> zeilen;
  for (const text::TextZeile* z = erste; z != nullptr; z = z->Naechste) {
    zeilen.emplace_back(z->Text, z->Laenge);
  }
  return zeilen;
}

::testing::AssertionResult SpeicherStimmt(std::size_t basis,
                                          std::initializer_list<const text::TextZeile*> listen) {
  std::size_t erwartet = basis;
  // A null list adds 0; a list named twice would be counted twice.
  for (const text::TextZeile* l : listen) {
    erwartet += ListenBytes(l);
  }
  const std::size_t belegt = platform::SpeicherBelegt();
  if (belegt != erwartet) {
    return ::testing::AssertionFailure()
           << "der Speicherdienst zaehlt " << belegt << " Bytes, die Listen kosten " << erwartet;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testhilfe
