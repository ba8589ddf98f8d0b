#pragma once
// The crosshair lines a marker group may draw from each of its markers
// towards the four edges of the plot: Left, Top, Right and Bottom, each
// hidden and yellow until set otherwise. Any change of a line, its pen
// included, fires the owner's change event.

#include "framework/components/rq_optional_property.h"

class TNZDisplayMarkerCrosshairLine : public TRQOptionalPenProperty {
    PLATFORM_CLASS(TNZDisplayMarkerCrosshairLine, TRQOptionalPenProperty)
public:
    TNZDisplayMarkerCrosshairLine(platform::TPersistent* AOwnerProperty, platform::TNotifyEvent AOnChange,
                                  const platform::Ref<IRQLock>& ALock);
};

class TNZDisplayMarkerCrosshairLines : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZDisplayMarkerCrosshairLines, TRQPersistentNotify)
public:
    TNZDisplayMarkerCrosshairLines(TRQCollectionItem* AOwner, platform::TNotifyEvent AOnChange);
    ~TNZDisplayMarkerCrosshairLines() override;

    TNZDisplayMarkerCrosshairLine* Left() const { return FLeft; }
    void SetLeft(TNZDisplayMarkerCrosshairLine* Value) { FLeft->Assign(Value); }
    TNZDisplayMarkerCrosshairLine* Top() const { return FTop; }
    void SetTop(TNZDisplayMarkerCrosshairLine* Value) { FTop->Assign(Value); }
    TNZDisplayMarkerCrosshairLine* Right() const { return FRight; }
    void SetRight(TNZDisplayMarkerCrosshairLine* Value) { FRight->Assign(Value); }
    TNZDisplayMarkerCrosshairLine* Bottom() const { return FBottom; }
    void SetBottom(TNZDisplayMarkerCrosshairLine* Value) { FBottom->Assign(Value); }

private:
    // Owned; made in this order, freed in the reverse one.
    TNZDisplayMarkerCrosshairLine* FLeft = nullptr;
    TNZDisplayMarkerCrosshairLine* FTop = nullptr;
    TNZDisplayMarkerCrosshairLine* FRight = nullptr;
    TNZDisplayMarkerCrosshairLine* FBottom = nullptr;
};
