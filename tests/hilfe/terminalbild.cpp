/*
 * Carries the composed screen to terminal bytes and checks what those bytes show. Bildweg keeps
 * the last picture, the terminal's state and the screen's change count between calls, so a call
 * sends what changed since the one before. TerminalBild plays the bytes on two models.
 */
#include "hilfe/terminalbild.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/bilduebernahme.h"
#include "platform/fenster.h"
#include "platform/terminfo.h"

namespace testhilfe {

namespace {

platform::Faehigkeiten Laden(const char* eintrag) {
  platform::Faehigkeiten f;
  std::string fehler;
  EXPECT_TRUE(platform::TerminfoFaehigkeiten(eintrag, f, fehler)) << fehler;
  return f;
}

// The composed screen as it stands, read row by row, with its cursor.
platform::Bild Bildschirm() {
  platform::Bild b(platform::BildschirmBreite(), platform::BildschirmHoehe());
  for (int y = 0; y < b.Hoehe(); ++y) {
    const platform::Zelle* zeile = platform::BildschirmZeile(y);
    std::copy(zeile, zeile + platform::BildschirmBreite(), b.Zellen[y].begin());
  }
  platform::BildschirmCursor(b.CursorX, b.CursorY, b.CursorSichtbar);
  return b;
}

}  // namespace

bool Bildweg::Ausgeben() {
  if (Stand_.Gueltig && platform::BildschirmStand() == Bildschirmstand_) {
    return false;
  }
  // While the terminal's state is unknown, the whole screen is taken over, not just the changes.
  platform::BildUebernehmen(Bild_, !Stand_.Gueltig, Aenderung_);
  Bytes_.clear();
  platform::BildAusgeben(F_, Bild_, Stand_, Bytes_, Aenderung_.Spalten, Aenderung_.Schuebe);
  Bildschirmstand_ = platform::BildschirmStand();
  return true;
}

TerminalBild::TerminalBild(const char* eintrag)
    : Weg_(Laden(eintrag)),
      Xterm_(Weg_.Faehigkeiten(), Strenge::WieXterm),
      Jedes_(Weg_.Faehigkeiten(), Strenge::JedesTerminal) {}

std::string TerminalBild::Zeigen() {
  static const std::string keine;
  // Even without new bytes the models are compared, so a change the screen failed to count shows
  // up.
  const std::string& bytes = Weg_.Ausgeben() ? Weg_.Bytes() : keine;
  const platform::Bild bild = Bildschirm();
  const std::string fehler = Xterm_.Zeigen(bytes, bild);
  return fehler.empty() ? Jedes_.Zeigen(bytes, bild) : "as an xterm: " + fehler;
}

}  // namespace testhilfe
