/*
 * Builds GDI-style regions on top of QRegion. Rectangles and ellipses are first put in order by
 * NormalizeRect and then turned into a QRect, while a polygon goes to Qt point by point. Combine
 * makes a new region from two others, and Bounds leads back to TRect through FromQRect.
 */
#include "platform/graphics/region.h"

#include <algorithm>

#include <QPolygon>

namespace platform {

TRect NormalizeRect(const TRect& R)
{
    return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right), std::max(R.Top, R.Bottom)};
}

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

// QRect::right() is left + width - 1, so the exclusive edge is computed from the width: left 2 and
// width 3 give Right 5, where right() would give 4.
TRect FromQRect(const QRect& R) { return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

TRegion TRegion::Rect(const TRect& R) { return TRegion(QRegion(ToQRect(NormalizeRect(R)))); }

TRegion TRegion::Ellipse(const TRect& R) { return TRegion(QRegion(ToQRect(NormalizeRect(R)), QRegion::Ellipse)); }

TRegion TRegion::Polygon(const std::vector<TPoint>& Points, TPolyFillMode Mode)
{
    QPolygon polygon;
    for (const TPoint& p : Points)
        polygon << QPoint(p.X, p.Y);
    return TRegion(QRegion(polygon, Mode == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill));
}

TRegion TRegion::Combine(const TRegion& A, const TRegion& B, TRegionCombine Mode)
{
    switch (Mode) {
    case TRegionCombine::And: return TRegion(A.FRegion.intersected(B.FRegion));
    case TRegionCombine::Or: return TRegion(A.FRegion.united(B.FRegion));
    case TRegionCombine::Xor: return TRegion(A.FRegion.xored(B.FRegion));
    case TRegionCombine::Diff: return TRegion(A.FRegion.subtracted(B.FRegion));
    // Leaves the switch for the return of A; B is not looked at.
    case TRegionCombine::Copy: break;
    }
    return A;
}

TRect TRegion::Bounds() const { return FromQRect(FRegion.boundingRect()); }

} // namespace platform
