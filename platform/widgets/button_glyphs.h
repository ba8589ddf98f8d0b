#pragma once
// The pictures of the dialogs' bitmap buttons, kept as text in the source and
// painted in code, as the display's toolbar glyphs are. Each is 12 × 12 on a
// transparent ground; the disabled state is drawn from it by the style.

#include <QPixmap>

namespace platform {

enum TButtonGlyph { bgNone, bgOk, bgAdd, bgRemove, bgColor, bgFont, bgBrush, bgPen };

constexpr int ButtonGlyphSize = 12;

// The picture of a glyph; a null pixmap for bgNone.
QPixmap ButtonGlyphPicture(TButtonGlyph Glyph);

} // namespace platform
