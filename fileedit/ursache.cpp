/*
 * Turns an errno value into a German phrase without a capital start or full stop where it is a
 * fixed text, since callers put it behind their own words and a colon, as Fehlschlag in
 * sichern.cpp does.
 */
#include "fileedit/ursache.h"

#include <cerrno>
#include <cstring>

namespace fileedit {

std::string Ursache(int fehler) {
  switch (fehler) {
    case EACCES:
      return "keine Berechtigung";
    case EPERM:
      return "nicht erlaubt";
    case ENOENT:
      return "nicht vorhanden";
    case EROFS:
      return "das Dateisystem ist schreibgeschützt";
    case ENOSPC:
      return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
      return "das Speicherkontingent ist erschöpft";
    case EFBIG:
      return "die Datei wird zu groß";
    case EIO:
      return "Ein-/Ausgabefehler";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case ELOOP:
      return "zu viele symbolische Verweise";
    case EISDIR:
      return "ist ein Ordner";
    case EBUSY:
    case ETXTBSY:
      return "die Datei ist belegt";
    case EXDEV:
      return "auf einem anderen Dateisystem";
    case ENOMEM:
      return "zu wenig Speicher";
    // Other numbers keep their value beside the system's own text, so EINVAL on Linux starts
    // "Fehler 22 (".
    default:
      return "Fehler " + std::to_string(fehler) + " (" + std::strerror(fehler) + ")";
  }
}

}  // namespace fileedit
