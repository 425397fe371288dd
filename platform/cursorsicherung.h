// Where the cursor is left: the picture ends with the cursor where it wants
// it, either moved there after all rows are written, or saved there (SC)
// once its row is written, before the other rows, and restored (RC) at the
// end. Which is shorter depends on where the rows end and what the
// terminal's cursor moves cost, so both are run (wegwahl) and the shorter
// taken; on a picture of many bytes the few the cursor may save are not
// worth writing it twice. Where the cursor already stands where it is
// wanted, the choice is made without running the rows twice: the rows are
// written, and SC is put in front of them when SC, the attributes set back
// and RC are shorter than the way back. When rows move, a scroll that
// leaves the cursor where it is wanted saves it there at once. Not every
// terminal restores the attributes with the cursor, so they are set to what
// they were when it was saved before it is restored.
#pragma once

#include "platform/ausgabe.h"

namespace platform {

// The picture with the cursor at x, y at the end.
void BildMitCursor(Ausgabe& a, int x, int y);

}  // namespace platform
