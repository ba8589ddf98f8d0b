#pragma once
// How the canvas's pen modes, copy modes and brushes map onto QPainter.

#include <QBrush>
#include <QColor>
#include <QPainter>

#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"

namespace platform {

enum class TCopyMode;

struct PenMix {
    QPainter::CompositionMode Mode;
    QColor Color;
};

// The composition that mixes a pen of Color with the destination as Mode
// asks; pmBlack and pmWhite paint their colour whatever the pen's.
PenMix PenMixOf(TPenMode Mode, TColor Color);
void SetCopyComposition(QPainter& Painter, TCopyMode Mode);
QBrush BrushToQBrush(const TBrush& Brush);

} // namespace platform
