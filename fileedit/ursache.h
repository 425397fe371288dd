// The cause of a failed system call, in German words.
#pragma once

#include <string>

namespace fileedit {

// A short German description of the error number (UTF-8).
std::string Ursache(int fehler);

}  // namespace fileedit
