/*
 * Builds the four optional crosshair lines of a marker group and publishes them as properties. The
 * lines share the lock of the object that holds them and are given the group's change handler
 * directly, so a change to one goes straight to the group. Markers read visibility and pen from
 * here when they draw.
 */
#include "scope/markers/marker_crosshair_lines.h"

#include "platform/classes/typinfo.h"
#include "platform/graphics/colors.h"

using namespace platform;

const TClassInfo& TNZDisplayMarkerCrosshairLine::StaticClassInfo()
{
    using C = TNZDisplayMarkerCrosshairLine;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayMarkerCrosshairLine")
                                        .Property("Visible", &C::Visible, &C::SetVisible)
                                        .Default(false)
                                        .Build();
    return info;
}

TNZDisplayMarkerCrosshairLine::TNZDisplayMarkerCrosshairLine(TPersistent* AOwnerProperty, TNotifyEvent AOnChange,
                                                             const Ref<IRQLock>& ALock)
    : TRQOptionalPenProperty(AOwnerProperty, ALock, AOnChange)
{
    FVisible = false;
    // A new line is yellow without announcing a change.
    const TNotifyEvent onChange = FPen->OnChange;
    // The handler leads to the group, which is still being constructed when its lines are made, so
    // it is detached while the colour is set. It must be put back afterwards, or later pen changes
    // would go unnoticed.
    FPen->OnChange = {};
    FPen->SetColor(clYellow);
    FPen->OnChange = onChange;
}

const TClassInfo& TNZDisplayMarkerCrosshairLines::StaticClassInfo()
{
    using C = TNZDisplayMarkerCrosshairLines;
    static const TClassInfo& info = TClassBuilder<C>("TNZDisplayMarkerCrosshairLines")
                                        .Property("Left", &C::Left, &C::SetLeft)
                                        .Property("Top", &C::Top, &C::SetTop)
                                        .Property("Right", &C::Right, &C::SetRight)
                                        .Property("Bottom", &C::Bottom, &C::SetBottom)
                                        .Build();
    return info;
}

// The base class must be constructed first, because the lines take over its FLock.
TNZDisplayMarkerCrosshairLines::TNZDisplayMarkerCrosshairLines(TRQCollectionItem* AOwner, TNotifyEvent AOnChange)
    : TRQPersistentNotify(AOwner, AOnChange)
{
    FLeft = new TNZDisplayMarkerCrosshairLine(this, AOnChange, FLock);
    FTop = new TNZDisplayMarkerCrosshairLine(this, AOnChange, FLock);
    FRight = new TNZDisplayMarkerCrosshairLine(this, AOnChange, FLock);
    FBottom = new TNZDisplayMarkerCrosshairLine(this, AOnChange, FLock);
}

// The lines were given this object as their owner, so they are freed while it still exists.
TNZDisplayMarkerCrosshairLines::~TNZDisplayMarkerCrosshairLines()
{
    Free(FBottom);
    Free(FRight);
    Free(FTop);
    Free(FLeft);
}
