// Two pictures compared as the presenter tells the renderer what changed.
#pragma once

#include "platform/bildausgabe.h"

namespace testhilfe {

// The columns of each row of neu from the first to the last cell in which
// it differs from alt (a picture of the same size).
platform::GeaenderteSpalten Unterschiede(const platform::Bild& alt, const platform::Bild& neu);

}  // namespace testhilfe
