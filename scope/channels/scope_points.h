#pragma once
// TNZScopePoints: the point marks of a channel (Points): whether a mark is
// drawn at every drawn sample, its shape and half-size, and its pen and
// brush, or the channel's colour instead. Shares the scope's lock; any
// change redraws the scope. Zone links carry a subclass whose settings
// replace the channel's inside the zone.
//
// Older forms stored one "Color" for both pen and brush; it is read and
// never written.

#include <cstdint>
#include <memory>

#include "data/common/nz_display_brush.h"
#include "data/common/nz_display_pen.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/typinfo.h"

class INZDisplayHost;

enum TNZScopePointsShape { psCircle, psSquare, psDiamond, psPlus, psCross, psStar };
PLATFORM_ENUM(TNZScopePointsShape, "psCircle", "psSquare", "psDiamond", "psPlus", "psCross", "psStar")

class TNZScopePoints : public TRQPersistent {
    PLATFORM_CLASS(TNZScopePoints, TRQPersistent)
public:
    explicit TNZScopePoints(INZDisplayHost* AScope);
    ~TNZScopePoints() override;

    bool Visible() const { return FVisible; }
    void SetVisibleProperty(bool AValue) { SetVisible(AValue); }
    virtual void SetVisible(bool AValue);
    TNZScopePointsShape Shape() const { return FShape; }
    void SetShape(TNZScopePointsShape Value);
    std::uint32_t Size() const { return FSize; }
    // 0 is stored as 1.
    void SetSize(std::uint32_t Value);
    bool UseChannelColor() const { return FUseChannelColor; }
    void SetUseChannelColor(bool Value);
    TNZDisplayBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TNZDisplayBrush* Value);
    TNZDisplayPen* Pen() const { return FPen.get(); }
    void SetPen(TNZDisplayPen* Value);
    INZDisplayHost* Scope() const { return FScope; }

    void DefineProperties(platform::TFiler& Filer) override;

protected:
    void PropertyChanged() override;
    void StyleChanged(platform::TObject* Sender);

    bool FVisible = false;
    TNZScopePointsShape FShape = psCircle;
    std::uint32_t FSize = 3;
    INZDisplayHost* FScope;
    std::unique_ptr<TNZDisplayBrush> FBrush;
    std::unique_ptr<TNZDisplayPen> FPen;
    bool FUseChannelColor = true;
};
