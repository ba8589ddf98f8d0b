/*
 * Binds a plot element to one X and one Y axis and converts its axis values to pixels. Binding
 * goes through Bind, which keeps the axis pointer, the kept index and the axis's list of elements
 * in step under the write lock. For drawing and hit tests, PrepareMapping gathers the windows,
 * factors and ranges, and XValueToPixel and YValueToPixel apply them. Streaming saves axis indexes
 * instead of pointers; an index read before its axis exists is kept until ApplyAxisIndexes tries
 * it again.
 */
#include "scope/elements/element_axes.h"

#include <cmath>

#include "platform/classes/filer.h"
#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"
#include "scope/base/scope_math.h"
#include "scope/display/display_host.h"
#include "scope/elements/element_chart.h"

using namespace platform;

namespace {

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

const TClassInfo& TNZOptionalAxesDisplayCollectionItem::StaticClassInfo()
{
    using C = TNZOptionalAxesDisplayCollectionItem;
    // Neither index is stored as a property because DefineProperties writes both itself.
    static const TClassInfo& info = TClassBuilder<C>("TNZOptionalAxesDisplayCollectionItem")
                                        .Property("XAxisIndex", &C::GetXAxisIndex, &C::SetXAxisIndex)
                                        .Stored(false)
                                        .Property("YAxisIndex", &C::GetYAxisIndex, &C::SetYAxisIndex)
                                        .Stored(false)
                                        .Build();
    return info;
}

const TClassInfo& TNZOptionalAxesCursorDisplayCollectionItem::StaticClassInfo()
{
    using C = TNZOptionalAxesCursorDisplayCollectionItem;
    static const TClassInfo& info = TClassBuilder<C>("TNZOptionalAxesCursorDisplayCollectionItem")
                                        .Property("MouseCursor", &C::MouseCursor, &C::SetMouseCursor)
                                        .Default(0)
                                        .Build();
    return info;
}

const TClassInfo& TNZDisplayElementPosition::StaticClassInfo()
{
    using C = TNZDisplayElementPosition;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayElementPosition")
                                        .Property("X", &C::X, &C::SetX)
                                        .Property("Y", &C::Y, &C::SetY)
                                        .Build();
    return info;
}

TNZOptionalAxesDisplayCollectionItem::TNZOptionalAxesDisplayCollectionItem(TCollection* Collection)
    : TNZSceneItem(Collection)
{}

TNZOptionalAxesDisplayCollectionItem::~TNZOptionalAxesDisplayCollectionItem()
{
    // Unregisters directly instead of through Bind, which uses the chart and the owner without a
    // null check; here the owner may be gone. The axes must drop this item first, or they would
    // keep a dangling pointer.
    if (FXAxis) FXAxis->AssociatedElements().Remove(this);
    if (FYAxis) FYAxis->AssociatedElements().Remove(this);
    FXAxis = nullptr;
    FYAxis = nullptr;
    if (FOwner) FOwner->Recalculate();
}

// Null when the owner is null or does not implement INZElementChart, so binding an axis requires
// an owner that does.
INZElementChart* TNZOptionalAxesDisplayCollectionItem::Chart() const { return dynamic_cast<INZElementChart*>(FOwner); }

TNZScopeDataView* TNZOptionalAxesDisplayCollectionItem::DataView() const
{
    return FOwner ? FOwner->GetDataView() : nullptr;
}

TNZDisplayAxis* TNZOptionalAxesDisplayCollectionItem::EffectiveXAxis() const
{
    return FXAxis ? FXAxis : FOwner->GetMainXAxis();
}

TNZDisplayAxis* TNZOptionalAxesDisplayCollectionItem::EffectiveYAxis() const
{
    return FYAxis ? FYAxis : FOwner->GetMainYAxis();
}

void TNZOptionalAxesDisplayCollectionItem::Bind(TNZDisplayAxis*& AField, std::int32_t& AIndex, TNZDisplayAxis* AAxis,
                                                bool AIsX)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // Rebinding the same axis must stop here, or the item would be removed, added again and
    // refreshed for nothing.
    if (AField == AAxis) return;
    // The old axis has to let go before AField is overwritten, since AField is a reference to the
    // member that holds it.
    if (AField) AField->AssociatedElements().Remove(this);
    AField = AAxis;
    AIndex = AIsX ? Chart()->GetXAxisIndex(AAxis) : Chart()->GetYAxisIndex(AAxis);
    if (AAxis) AAxis->AssociatedElements().Add(this);
    FOwner->InvalidateRefresh();
}

void TNZOptionalAxesDisplayCollectionItem::BindXAxis(TNZDisplayAxis* AAxis) { Bind(FXAxis, FXAxisIndex, AAxis, true); }

void TNZOptionalAxesDisplayCollectionItem::BindYAxis(TNZDisplayAxis* AAxis) { Bind(FYAxis, FYAxisIndex, AAxis, false); }

int TNZOptionalAxesDisplayCollectionItem::GetXAxisIndex() const { return FXAxis ? Chart()->GetXAxisIndex(FXAxis) : 0; }

int TNZOptionalAxesDisplayCollectionItem::GetYAxisIndex() const { return FYAxis ? Chart()->GetYAxisIndex(FYAxis) : 0; }

void TNZOptionalAxesDisplayCollectionItem::SetXAxisIndex(int AIndex)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (AIndex < 0) return;
    if (TNZDisplayAxis* axis = Chart()->GetXAxis(AIndex)) BindXAxis(axis);
}

void TNZOptionalAxesDisplayCollectionItem::SetYAxisIndex(int AIndex)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (AIndex < 0) return;
    if (TNZDisplayAxis* axis = Chart()->GetYAxis(AIndex)) BindYAxis(axis);
}

void TNZOptionalAxesDisplayCollectionItem::ReleaseAxis(TNZDisplayAxis* AAxis)
{
    if (AAxis == FYAxis)
        BindYAxis(nullptr);
    else if (AAxis == FXAxis)
        BindXAxis(nullptr);
}

// Turns the kept indexes into bindings once the axes exist. An index that still has no axis leaves
// the current binding alone.
void TNZOptionalAxesDisplayCollectionItem::ApplyAxisIndexes()
{
    SetYAxisIndex(FYAxisIndex);
    SetXAxisIndex(FXAxisIndex);
}

void TNZOptionalAxesDisplayCollectionItem::ReadAxisIndex(TReader& Reader, bool AIsX)
{
    const std::int32_t index = Reader.ReadInteger();
    // Unbinding comes first because Bind also writes the index field. If no axis has the index
    // that was read, the raw number is put into that field afterwards and so survives for
    // ApplyAxisIndexes.
    if (AIsX)
        BindXAxis(nullptr);
    else
        BindYAxis(nullptr);
    TNZDisplayAxis* axis = AIsX ? Chart()->GetXAxis(index) : Chart()->GetYAxis(index);
    if (axis) {
        if (AIsX)
            BindXAxis(axis);
        else
            BindYAxis(axis);
        axis->ApplyAssociatedIndexes();
    } else {
        (AIsX ? FXAxisIndex : FYAxisIndex) = index;
    }
}

void TNZOptionalAxesDisplayCollectionItem::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "AxisIndex_",
        [this](TReader& Reader) {
            Reader.ReadListBegin();
            // The list holds Y first, then X, matching the writer below. A shorter list leaves the
            // remaining axis as it was, and surplus integers are read and dropped so that the
            // reader reaches the end of the list.
            if (!Reader.EndOfList()) ReadAxisIndex(Reader, false);
            if (!Reader.EndOfList()) ReadAxisIndex(Reader, true);
            while (!Reader.EndOfList())
                Reader.ReadInteger();
            Reader.ReadListEnd();
        },
        [this](TWriter& Writer) {
            Writer.WriteListBegin();
            // An unbound axis is written as 0, the same number as a binding to the first index.
            Writer.WriteInteger(GetYAxisIndex());
            Writer.WriteInteger(GetXAxisIndex());
            Writer.WriteListEnd();
        },
        true);
}

int TNZOptionalAxesDisplayCollectionItem::XValueToPixel(bool AVertical, const TRect& ARect, double AValue, double AMin,
                                                        double AMax, double AFactor, double ARange) const
{
    // X runs along the width, or along the height in a vertical display.
    const int origin = AVertical ? ARect.Top : ARect.Left;
    const int extent = AVertical ? ARect.Bottom - ARect.Top : ARect.Right - ARect.Left;
    // A reversed X axis puts its maximum at the origin, as the channels show it.
    const bool reversed = EffectiveXAxis()->Reversed();
    if (EffectiveXAxis()->GetLogScale()) {
        // The sign of the factor is dropped because the direction comes from the subtraction:
        // distance from the minimum normally, from the maximum when reversed.
        const double factor = std::fabs(AFactor);
        return reversed ? origin + RoundEven(factor * (SLog(AMax) - SLog(AValue)))
                        : origin + RoundEven(factor * (SLog(AValue) - SLog(AMin)));
    }
    // Uses extent - 1, so the far end of the window falls on the last pixel. With origin 0, extent
    // 101 and a window of 0 to 10, the value 2.5 gives pixel 25, or 75 when reversed.
    return reversed ? origin + RoundEven((AMax - AValue) * (extent - 1) / ARange)
                    : origin + RoundEven((AValue - AMin) * (extent - 1) / ARange);
}

int TNZOptionalAxesDisplayCollectionItem::YValueToPixel(bool AVertical, const TRect& ARect, double AValue, double AMin,
                                                        double AMax, double AFactor, double ARange) const
{
    const int origin = AVertical ? ARect.Left : ARect.Top;
    const int extent = AVertical ? ARect.Right - ARect.Left : ARect.Bottom - ARect.Top;
    const bool reversed = EffectiveYAxis()->Reversed();
    // Unlike the X conversion, this one uses the factor's sign: the reversed branch negates it, so
    // pixels grow with the value there only if AFactor is negative.
    if (EffectiveYAxis()->GetLogScale())
        return reversed ? origin + RoundEven(-AFactor * (SLog(AValue) - SLog(AMin)))
                        : origin + RoundEven(AFactor * (SLog(AMax) - SLog(AValue)));
    // Screen Y grows downwards, so the maximum sits at the origin unless reversed. The full extent
    // is used: with origin 0, extent 100 and a window of 0 to 10, the value 2.5 gives 75, or 25
    // when reversed.
    return reversed ? origin + RoundEven((AValue - AMin) * extent / ARange)
                    : origin + RoundEven((AMax - AValue) * extent / ARange);
}

TNZElementMapping TNZOptionalAxesDisplayCollectionItem::PrepareMapping(const TRect& ARect, bool AForDrawing,
                                                                       bool AWidenX) const
{
    TNZElementMapping m;
    m.Vertical = FOwner->GetIsVertical();
    m.Rect = ARect;
    TNZDisplayAxis* x = EffectiveXAxis();
    TNZDisplayAxis* y = EffectiveYAxis();
    m.XMin = x->TickZoomedMin();
    m.XMax = x->TickZoomedMax();
    // Widening must precede the factor and range below, which are derived from the window. A
    // window of 5 to 5 becomes 4 to 6, which puts the value 5 in the middle.
    if (AWidenX && m.XMin == m.XMax) {
        m.XMin -= 1;
        m.XMax += 1;
    }
    m.YMin = AForDrawing ? y->DataZoomedMin() : y->TickZoomedMin();
    m.YMax = AForDrawing ? y->DataZoomedMax() : y->TickZoomedMax();
    m.XFactor = -x->ValueMap(m.XMin, m.XMax).Factor();
    m.YFactor = y->ValueMap(m.YMin, m.YMax).Factor();
    m.XRange = m.XMax - m.XMin;
    // A tiny range stands in for zero because the linear conversions divide by it. A value equal
    // to both limits then still lands on the origin.
    if (m.XRange == 0) m.XRange = 0.00001;
    m.YRange = m.YMax - m.YMin;
    if (m.YRange == 0) m.YRange = 0.00001;
    return m;
}

// The item is held as a plain pointer and its Changed is called from the setters, so it must
// outlive this position.
TNZDisplayElementPosition::TNZDisplayElementPosition(TNZOptionalAxesDisplayCollectionItem* AOwner)
    : TRQPersistent(AOwner), FOwner(AOwner)
{}

void TNZDisplayElementPosition::SetX(double Value)
{
    FLock->Setter(FX, Value, [this] { FOwner->Changed(); });
}

void TNZDisplayElementPosition::SetY(double Value)
{
    FLock->Setter(FY, Value, [this] { FOwner->Changed(); });
}
