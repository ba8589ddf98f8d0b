/*
 * Implements the values that describe an axis's limits, with their allowed ranges, and its zoom
 * and cursor settings. A change travels outwards in two ways: optional values ask the display to
 * recalculate, while axis values call the OnChange handler given at construction. Nested values
 * hook into their parent: a range keeps its two bounds in order through their handlers, and a
 * tick's change is announced as a change of the axis value around it. The objects share the lock
 * of the display's control.
 */
#include "scope/axes/axis_values.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

// --- TNZDisplayOptionalValue ------------------------------------------------

const TClassInfo& TNZDisplayOptionalValue::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayOptionalValue>("TNZDisplayOptionalValue")
            .Property("Value", &TNZDisplayOptionalValue::Value, &TNZDisplayOptionalValue::SetValue)
            .Property("Enabled", &TNZDisplayOptionalValue::Enabled, &TNZDisplayOptionalValue::SetEnabled)
            .Default(false)
            .Build();
    return info;
}

TNZDisplayOptionalValue::TNZDisplayOptionalValue(INZDisplayHost* AOwner, TNotifyEvent AOnChange, bool APositiveOnly)
    : TNZDisplayPersistent(AOwner), FPositiveOnly(APositiveOnly), FOnChange(std::move(AOnChange))
{}

void TNZDisplayOptionalValue::SetValue(double Value)
{
    const Ref<IGKLockSection> section = FLock->WriteLock();
    // The clamp comes before the comparison, so -5 given to a positive-only value that is already
    // 0 counts as no change. Zero itself is allowed.
    if (FPositiveOnly && Value < 0) Value = 0;
    if (Value == FValue) return;
    // Stored before the two calls below, so that the recalculation and the handler find the new
    // value in place.
    FValue = Value;
    FOwner->Recalculate();
    if (FOnChange) FOnChange(this);
}

void TNZDisplayOptionalValue::SetEnabled(bool Value)
{
    // Switching the value on or off recalculates but does not call FOnChange, which here reports
    // changes of the number alone.
    FLock->Setter(FEnabled, Value, [this] { FOwner->Recalculate(); });
}

// --- TNZDisplayValueRange ---------------------------------------------------

const TClassInfo& TNZDisplayValueRange::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayValueRange>("TNZDisplayValueRange")
                                        .Property("High", &TNZDisplayValueRange::High, &TNZDisplayValueRange::SetHigh)
                                        .Property("Low", &TNZDisplayValueRange::Low, &TNZDisplayValueRange::SetLow)
                                        .Build();
    return info;
}

// The handlers keep Low at or below High, and the bound just set wins. From -1000 .. 1000, setting
// High to -2000 pulls Low down to -2000; setting Low to 3000 instead would push High up to 3000.
// Both handlers hold this, so the object must stay at its address. They name both members, but run
// only after a later SetValue, when both exist.
TNZDisplayValueRange::TNZDisplayValueRange(INZDisplayHost* AOwner, bool APositiveOnly)
    : TRQPersistent(AOwner->Control(), AOwner->Control()->Lock()),
      FHigh(AOwner, TNotifyEvent([this](TObject*) {
                if (FHigh.Value() < FLow.Value()) FLow.StoreValue(FHigh.Value());
            }),
            APositiveOnly),
      FLow(AOwner, TNotifyEvent([this](TObject*) {
               if (FHigh.Value() < FLow.Value()) FHigh.StoreValue(FLow.Value());
           }),
           APositiveOnly)
{
    // Starting bounds for a general axis value; TNZDisplayAxisZoom stores its own over them.
    FLow.StoreValue(-1000.0);
    FHigh.StoreValue(1000.0);
}

// --- the axis values --------------------------------------------------------

const TClassInfo& TNZBasicAxisValue::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZBasicAxisValue>("TNZBasicAxisValue")
            .Property("AutoScale", &TNZBasicAxisValue::AutoScale, &TNZBasicAxisValue::SetAutoScale)
            .Default(true)
            .Property("Value", &TNZBasicAxisValue::Value, &TNZBasicAxisValue::SetValue)
            .Build();
    return info;
}

TNZBasicAxisValue::TNZBasicAxisValue(TPersistent* AOwner, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TRQPersistentNotify(AOwner, ALock, std::move(AOnChange))
{}

const TClassInfo& TNZBasicRangedAxisValue::StaticClassInfo()
{
    // Lists only what this class adds; AutoScale and Value are listed by TNZBasicAxisValue.
    static const TClassInfo& info =
        TClassBuilder<TNZBasicRangedAxisValue>("TNZBasicRangedAxisValue")
            .Property("Range", &TNZBasicRangedAxisValue::Range, &TNZBasicRangedAxisValue::SetRange)
            .Property("DataValue", &TNZBasicRangedAxisValue::DataValue, &TNZBasicRangedAxisValue::SetDataValue)
            .Build();
    return info;
}

// The false lets the range hold negative limits, which an axis value may need and a zoom range
// does not.
TNZBasicRangedAxisValue::TNZBasicRangedAxisValue(INZDisplayHost* AOwner, TNotifyEvent AOnChange)
    : TNZBasicAxisValue(AOwner->Control(), AOwner->Control()->Lock(), std::move(AOnChange)), FRange(AOwner, false)
{}

const TClassInfo& TNZAxisValue::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZAxisValue>("TNZAxisValue")
                                        .Property("Tick", &TNZAxisValue::Tick, &TNZAxisValue::SetTick)
                                        .Build();
    return info;
}

TNZAxisValue::TNZAxisValue(INZDisplayHost* AOwner, TNotifyEvent AOnChange)
    : TNZBasicRangedAxisValue(AOwner, std::move(AOnChange)),
      FTick(AOwner->Control(), AOwner->Control()->Lock(), TNotifyEvent([this](TObject*) {
                // Raised with this as the sender, so the handler sees the axis value and not the
                // tick inside it.
                if (FOnChange) FOnChange(this);
            }))
{}

void TNZAxisValue::SetTick(TNZBasicAxisValue* Value)
{
    FTick.Assign(Value);
    // Called without a comparison, so assigning a tick with equal settings is announced too.
    if (FOnChange) FOnChange(this);
}

const TClassInfo& TNZMaxAxisValue::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZMaxAxisValue>("TNZMaxAxisValue")
                                        .Property("Mode", &TNZMaxAxisValue::Mode, &TNZMaxAxisValue::SetMode)
                                        .Build();
    return info;
}

void TNZMaxAxisValue::SetMode(TNZMaxAxisMode Value)
{
    // The lock is taken by hand and kept while the handler runs. Setting the mode already in force
    // returns without a call.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FMode) return;
    FMode = Value;
    if (FOnChange) FOnChange(this);
}

// --- zoom and cursor settings -----------------------------------------------

const TClassInfo& TNZDisplayAxisZoom::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TNZDisplayAxisZoom>("TNZDisplayAxisZoom")
            .Property("MousePan", &TNZDisplayAxisZoom::MousePan, &TNZDisplayAxisZoom::SetMousePan)
            .Default(true)
            .Property("Range", &TNZDisplayAxisZoom::Range, &TNZDisplayAxisZoom::SetRange)
            .Build();
    return info;
}

// The true makes both zoom limits positive-only, so a negative limit set later becomes 0.
TNZDisplayAxisZoom::TNZDisplayAxisZoom(INZDisplayHost* ADisplay, TNZDisplayAxis* AAxis)
    : TNZBasicDisplayZoom(ADisplay), FRange(ADisplay, true), FAxis(AAxis)
{
    FRange.Low()->StoreValue(0.0000001);
    // Only the low limit is switched on here; the high one just receives its number. SetEnabled
    // may ask the display to recalculate, so ADisplay has to be able to take that call while this
    // object is still being built.
    FRange.Low()->SetEnabled(true);
    FRange.High()->StoreValue(100000000);
}

const TClassInfo& TNZDisplayAxisCursorSettings::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZDisplayAxisCursorSettings>("TNZDisplayAxisCursorSettings")
                                        .Property("SnapToSample", &TNZDisplayAxisCursorSettings::SnapToSample,
                                                  &TNZDisplayAxisCursorSettings::SetSnapToSample)
                                        .Default(false)
                                        .Build();
    return info;
}

TNZDisplayAxisCursorSettings::TNZDisplayAxisCursorSettings(INZDisplayHost* AScope)
    : TRQPersistent(AScope->Control(), AScope->Control()->Lock()), FScope(AScope)
{}

void TNZDisplayAxisCursorSettings::SetSnapToSample(bool Value)
{
    // Snapping affects where the cursors stand and not the axis's range, so the cursor positions
    // are updated and no recalculation is requested.
    FLock->Setter(FSnapToSample, Value, [this] { FScope->UpdateCursorPositions(); });
}
