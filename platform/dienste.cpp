/*
 * Passes waits and state queries to the presenter current at each call, and counts the lock's
 * nesting itself.
 */
#include "platform/dienste.h"

#include "platform/darstellung.h"

namespace platform {

namespace {

unsigned Sperrtiefe = 0;

}  // namespace

void Warten(unsigned n) {
  AktuelleDarstellung().Warten(n);
}

void Sperren() {
  ++Sperrtiefe;
}

void Entsperren() {
  // An unmatched call leaves the depth at 0; the unsigned count would otherwise wrap to its
  // maximum.
  if (Sperrtiefe > 0) {
    --Sperrtiefe;
  }
}

unsigned SperrTiefe() {
  return Sperrtiefe;
}

unsigned VideoModus() {
  return AktuelleDarstellung().VideoModus();
}

bool RollenAktiv() {
  return AktuelleDarstellung().RollenAktiv();
}

}  // namespace platform
