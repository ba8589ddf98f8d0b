#pragma once
// Elements placed in axis values (cursors, cursor links, zones, elliptic
// zones, text labels): each is bound to one X and one Y axis of its chart
// (the main axes while none is bound), registers with those axes so that an
// axis that goes away releases it, is stored with its axis indexes
// ("AxisIndex_"), and turns its values into pixels of the plot rectangle.
//
// Elements on a reversed X axis are mirrored as the channels are: the X
// conversion follows the axis's direction like the Y conversion does.

#include "framework/components/rq_persistent.h"
#include "platform/classes/filer.h"
#include "platform/controls/control.h"
#include "scope/axes/axis_element.h"
#include "scope/display/scene_items.h"

class INZElementChart;
class TNZDisplayAxis;
class TNZScopeDataView;

// The windows, factors and ranges an element converts with.
struct TNZElementMapping {
    bool Vertical = false;
    platform::TRect Rect;
    double XMin = 0, XMax = 0, XFactor = 0, XRange = 0;
    double YMin = 0, YMax = 0, YFactor = 0, YRange = 0;
};

class TNZOptionalAxesDisplayCollectionItem : public TNZSceneItem, public INZAxisElement {
    PLATFORM_CLASS(TNZOptionalAxesDisplayCollectionItem, TNZSceneItem)
public:
    explicit TNZOptionalAxesDisplayCollectionItem(platform::TCollection* Collection);
    ~TNZOptionalAxesDisplayCollectionItem() override;

    INZElementChart* Chart() const;
    TNZScopeDataView* DataView() const;

    // The bound axes (nil: the main axis).
    TNZDisplayAxis* XAxis() const { return FXAxis; }
    TNZDisplayAxis* YAxis() const { return FYAxis; }
    TNZDisplayAxis* EffectiveXAxis() const;
    TNZDisplayAxis* EffectiveYAxis() const;
    void BindXAxis(TNZDisplayAxis* AAxis);
    void BindYAxis(TNZDisplayAxis* AAxis);
    int GetXAxisIndex() const;
    int GetYAxisIndex() const;
    // A negative index, or one without an axis, changes nothing.
    void SetXAxisIndex(int AIndex);
    void SetYAxisIndex(int AIndex);
    // AAxis goes: the binding to it returns to the main axis.
    void ReleaseAxis(TNZDisplayAxis* AAxis) override;
    void ApplyAxisIndexes() override;

    // AMax is not used by the X conversion.
    int XValueToPixel(bool AVertical, const platform::TRect& ARect, double AValue, double AMin, double AMax,
                      double AFactor, double ARange) const;
    int YValueToPixel(bool AVertical, const platform::TRect& ARect, double AValue, double AMin, double AMax,
                      double AFactor, double ARange) const;

    // The effective axes' windows for ARect. AForDrawing: the Y window is
    // the zoomed data range (else the zoomed scale range); AWidenX: an X
    // window of zero width opens by 1 on each side.
    TNZElementMapping PrepareMapping(const platform::TRect& ARect, bool AForDrawing, bool AWidenX) const;
    int XPixel(const TNZElementMapping& M, double AValue) const
    {
        return XValueToPixel(M.Vertical, M.Rect, AValue, M.XMin, M.XMax, M.XFactor, M.XRange);
    }
    int YPixel(const TNZElementMapping& M, double AValue) const
    {
        return YValueToPixel(M.Vertical, M.Rect, AValue, M.YMin, M.YMax, M.YFactor, M.YRange);
    }

    // The screen point of (AX, AY): X the vertical coordinate in a vertical
    // display.
    platform::TPoint ValuePoint(const TNZElementMapping& M, double AX, double AY) const
    {
        const int x = XPixel(M, AX), y = YPixel(M, AY);
        return M.Vertical ? platform::TPoint{y, x} : platform::TPoint{x, y};
    }

    void DefineProperties(platform::TFiler& Filer) override;

protected:
    TNZDisplayAxis* FXAxis = nullptr;
    std::int32_t FXAxisIndex = 0;
    TNZDisplayAxis* FYAxis = nullptr;
    std::int32_t FYAxisIndex = 0;

private:
    void Bind(TNZDisplayAxis*& AField, std::int32_t& AIndex, TNZDisplayAxis* AAxis, bool AIsX);
    void ReadAxisIndex(platform::TReader& Reader, bool AIsX);
};

// An element with its own mouse cursor, shown while the mouse is over it.
class TNZOptionalAxesCursorDisplayCollectionItem : public TNZOptionalAxesDisplayCollectionItem {
    PLATFORM_CLASS(TNZOptionalAxesCursorDisplayCollectionItem, TNZOptionalAxesDisplayCollectionItem)
public:
    using TNZOptionalAxesDisplayCollectionItem::TNZOptionalAxesDisplayCollectionItem;

    platform::TCursor MouseCursor() const { return FMouseCursor; }
    void SetMouseCursor(platform::TCursor Value) { FLock->Setter(FMouseCursor, Value); }

protected:
    platform::TCursor FMouseCursor = 0;
};

// A point of an element in axis units; a change redraws the element.
class TNZDisplayElementPosition : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayElementPosition, TRQPersistent)
public:
    explicit TNZDisplayElementPosition(TNZOptionalAxesDisplayCollectionItem* AOwner);

    double X() const { return FX; }
    void SetX(double Value);
    double Y() const { return FY; }
    void SetY(double Value);

private:
    TNZOptionalAxesDisplayCollectionItem* FOwner;
    double FX = 0;
    double FY = 0;
};
