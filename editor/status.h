// The status line and the mode word in the frame.
#pragma once

namespace editor {

void StatusZeigen();
void ModusZeigen();
void MeldungZeigen(const char* text);

}  // namespace editor
