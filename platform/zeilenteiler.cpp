/*
 * Settles a CR still pending when input ends.
 */
#include "platform/zeilenteiler.h"

namespace platform {

bool Zeilenteiler::Abschluss() {
  if (!CrOffen_) {
    return false;
  }
  // Cleared, so a repeated call returns false.
  CrOffen_ = false;
  Ende_ = Zeilenende::Cr;
  return true;
}

}  // namespace platform
