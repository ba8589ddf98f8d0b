#pragma once
// TBrush: the class library's brush (colour and style). bsClear makes
// fills and text backgrounds transparent; hatched styles draw their lines in
// the brush colour over what is there.

#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_object.h"

namespace platform {

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

} // namespace platform

PLATFORM_ENUM(platform::TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
              "bsCross", "bsDiagCross")

namespace platform {

class TBrush : public TGraphicsObject {
    PLATFORM_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value) { Update(FStyle, Value); }

    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

} // namespace platform
