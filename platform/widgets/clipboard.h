#pragma once
// The system clipboard, as the display's exports use it.

#include "platform/graphics/bitmap.h"

namespace platform {

// Puts a copy of Picture on the clipboard in place of what was there.
void CopyPictureToClipboard(const TBitmap& Picture);

} // namespace platform
