// What a file is at one moment, so that a change by another program since
// (written to, replaced, removed, a symbolic link put in its place) is seen
// before the editor's text goes over it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace fileedit {

struct Dateistand {
  std::string Ziel;  // the path at the end of the name's symbolic links
  bool Vorhanden = false;
  struct stat Info {};  // the status of Ziel, when it exists
};

// Follows the symbolic links of name to the file they end at. FALSE, with
// the reason (German, UTF-8), when the path cannot be followed or ends at
// something that is not a regular file.
bool StandErmitteln(const std::string& name, Dateistand& stand, std::string& grund);

// The same file with the same content as far as its status tells: device,
// inode, size, modification and change time, and the way there.
bool GleicherStand(const Dateistand& a, const Dateistand& b);

// Whether the program's effective user may write the existing file name.
bool Beschreibbar(const std::string& name);

// The folder of a path: "." for a bare name, "/" for a name in the root.
std::string Ordner(const std::string& pfad);

}  // namespace fileedit
