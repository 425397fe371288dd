// Bytes made readable for a fault's description.
#pragma once

#include <string>

namespace testhilfe {

// The bytes as C escapes: printable ASCII as it is, the rest as \xNN.
std::string Sichtbar(const std::string& bytes);

}  // namespace testhilfe
