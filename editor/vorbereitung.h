// The editor component's set-up at program start.
#pragma once

namespace editor {

// Once, before the first text is loaded or edited: the editor state gets
// its defaults, the key mapping its set of block commands, the cursor
// movement its word characters, in this order.
void EditorVorbereiten();

}  // namespace editor
