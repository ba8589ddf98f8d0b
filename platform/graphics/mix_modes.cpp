/*
 * Translates pen modes, copy modes and brush styles into QPainter terms. Pen mixing is returned as
 * a mode and colour for the caller to apply, copy mixing is set directly on the painter and stays
 * there until changed, and brushes become new QBrush values. The raster operations work bit by bit
 * on source and destination.
 */
#include "platform/graphics/mix_modes.h"

#include "platform/graphics/canvas.h"

namespace platform {

PenMix PenMixOf(TPenMode Mode, TColor Color)
{
    const QColor color = ToQColor(Color);
    switch (Mode) {
    case pmBlack: return {QPainter::CompositionMode_SourceOver, QColor(0, 0, 0)};
    case pmWhite: return {QPainter::CompositionMode_SourceOver, QColor(255, 255, 255)};
    // Leaves the destination as it is, so the colour has no effect.
    case pmNop: return {QPainter::CompositionMode_Destination, color};
    // Inverts what is there whatever the colour; drawing the same pixels twice restores them.
    case pmNot: return {QPainter::RasterOp_NotDestination, color};
    case pmCopy: return {QPainter::CompositionMode_SourceOver, color};
    case pmNotCopy: return {QPainter::RasterOp_NotSource, color};
    case pmMergePenNot: return {QPainter::RasterOp_SourceOrNotDestination, color};
    case pmMaskPenNot: return {QPainter::RasterOp_SourceAndNotDestination, color};
    case pmMergeNotPen: return {QPainter::RasterOp_NotSourceOrDestination, color};
    // A red pen on white gives cyan: the inverse of FF0000 is 00FFFF, and AND with white keeps it.
    case pmMaskNotPen: return {QPainter::RasterOp_NotSourceAndDestination, color};
    case pmMerge: return {QPainter::RasterOp_SourceOrDestination, color};
    // NOT S AND NOT D equals NOT (S OR D), the inverse of pmMerge; pmNotMask is likewise the
    // inverse of pmMask.
    case pmNotMerge: return {QPainter::RasterOp_NotSourceAndNotDestination, color};
    case pmMask: return {QPainter::RasterOp_SourceAndDestination, color};
    case pmNotMask: return {QPainter::RasterOp_NotSourceOrNotDestination, color};
    case pmXor: return {QPainter::RasterOp_SourceXorDestination, color};
    case pmNotXor: return {QPainter::RasterOp_NotSourceXorDestination, color};
    }
    // A value outside the enum draws like pmCopy.
    return {QPainter::CompositionMode_SourceOver, color};
}

void SetCopyComposition(QPainter& Painter, TCopyMode Mode)
{
    switch (Mode) {
    // Source replaces the destination, alpha included, where SourceOver would blend translucent
    // pixels.
    case TCopyMode::SrcCopy: Painter.setCompositionMode(QPainter::CompositionMode_Source); break;
    case TCopyMode::SrcInvert: Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case TCopyMode::SrcAnd: Painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case TCopyMode::SrcPaint: Painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    // This mode and the two below ignore the source pixels; only the area covered matters.
    case TCopyMode::DstInvert: Painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case TCopyMode::Blackness: Painter.setCompositionMode(QPainter::RasterOp_ClearDestination); break;
    case TCopyMode::Whiteness: Painter.setCompositionMode(QPainter::RasterOp_SetDestination); break;
    }
}

QBrush BrushToQBrush(const TBrush& Brush)
{
    const QColor color = ToQColor(Brush.Color());
    switch (Brush.Style()) {
    case bsSolid: return QBrush(color);
    // No fill at all, so the brush colour is not used.
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(color, Qt::HorPattern);
    case bsVertical: return QBrush(color, Qt::VerPattern);
    case bsFDiagonal: return QBrush(color, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(color, Qt::BDiagPattern);
    case bsCross: return QBrush(color, Qt::CrossPattern);
    case bsDiagCross: return QBrush(color, Qt::DiagCrossPattern);
    }
    return QBrush(color);
}

} // namespace platform
