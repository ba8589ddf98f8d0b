#pragma once
// TRegion: a region of pixels as GDI keeps them: rectangles hold their left
// and top edges but not their right and bottom ones; an ellipse fills the
// rectangle it is inscribed in by the same rule; a polygon is filled with the
// alternate or winding rule. Combined as GDI combines regions.

#include <vector>

#include <QRegion>

#include "platform/graphics/geometry.h"

namespace platform {

enum class TRegionCombine { And, Or, Xor, Diff, Copy };
enum class TPolyFillMode { Alternate, Winding };

class TRegion {
public:
    TRegion() = default;
    static TRegion Rect(const TRect& R);
    static TRegion Ellipse(const TRect& R);
    static TRegion Polygon(const std::vector<TPoint>& Points, TPolyFillMode Mode = TPolyFillMode::Alternate);

    // Combine(A, B, Mode) as CombineRgn: Copy takes A alone.
    static TRegion Combine(const TRegion& A, const TRegion& B, TRegionCombine Mode);

    bool IsEmpty() const { return FRegion.isEmpty(); }
    bool Contains(const TPoint& P) const { return FRegion.contains(QPoint(P.X, P.Y)); }
    TRect Bounds() const;
    void Offset(int DX, int DY) { FRegion.translate(DX, DY); }

    const QRegion& ToQRegion() const { return FRegion; }
    friend bool operator==(const TRegion& a, const TRegion& b) { return a.FRegion == b.FRegion; }

private:
    friend class TCanvas;
    explicit TRegion(QRegion r) : FRegion(std::move(r)) {}
    QRegion FRegion;
};

// A normalised copy: Left <= Right, Top <= Bottom.
TRect NormalizeRect(const TRect& R);
QRect ToQRect(const TRect& R);
TRect FromQRect(const QRect& R);

} // namespace platform
