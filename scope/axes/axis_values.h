#pragma once
// The settings objects an axis publishes for its limits and its zoom: the
// limit values Min and Max (automatic or manual, with a tick limit and an
// optional bounding range), optional value pairs that bound a limit or the
// zoom width, the axis's zoom settings and the scope axes' cursor settings.
// They hold values and announce changes; the axes give them meaning.

#include "framework/components/rq_persistent.h"
#include "scope/display/display_zoom.h"
#include "scope/display/view_settings.h"

class INZDisplayHost;
class TNZDisplayAxis;

// A bound that is only used when enabled; a positive-only bound stores a
// negative value as 0.
class TNZDisplayOptionalValue : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZDisplayOptionalValue, TNZDisplayPersistent)
public:
    TNZDisplayOptionalValue(INZDisplayHost* AOwner, platform::TNotifyEvent AOnChange, bool APositiveOnly);

    double Value() const { return FValue; }
    void SetValue(double Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // The owning range's direct store, without notification.
    void StoreValue(double Value) { FValue = Value; }

private:
    double FValue = 0.0;
    bool FEnabled = false;
    bool FPositiveOnly;
    platform::TNotifyEvent FOnChange;
};

// Low and High kept in order: raising Low above High raises High with it,
// lowering High below Low lowers Low.
class TNZDisplayValueRange : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayValueRange, TRQPersistent)
public:
    TNZDisplayValueRange(INZDisplayHost* AOwner, bool APositiveOnly);

    TNZDisplayOptionalValue* High() const { return &FHigh; }
    TNZDisplayOptionalValue* Low() const { return &FLow; }
    void SetHigh(TNZDisplayOptionalValue* Value) { FHigh.Assign(Value); }
    void SetLow(TNZDisplayOptionalValue* Value) { FLow.Assign(Value); }

private:
    mutable TNZDisplayOptionalValue FHigh;
    mutable TNZDisplayOptionalValue FLow;
};

class TNZBasicAxisValue : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZBasicAxisValue, TRQPersistentNotify)
public:
    TNZBasicAxisValue(platform::TPersistent* AOwner, const platform::Ref<IRQLock>& ALock,
                      platform::TNotifyEvent AOnChange);

    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool Value) { FLock->Setter(FAutoScale, Value); }
    double Value() const { return FValue; }
    void SetValue(double Value) { FLock->Setter(FValue, Value); }

protected:
    bool FAutoScale = true;
    double FValue = 0.0;
};

class TNZBasicRangedAxisValue : public TNZBasicAxisValue {
    PLATFORM_CLASS(TNZBasicRangedAxisValue, TNZBasicAxisValue)
public:
    TNZBasicRangedAxisValue(INZDisplayHost* AOwner, platform::TNotifyEvent AOnChange);

    TNZDisplayValueRange* Range() const { return &FRange; }
    void SetRange(TNZDisplayValueRange* Value) { FRange.Assign(Value); }
    double DataValue() const { return FDataValue; }
    void SetDataValue(double Value) { FLock->Setter(FDataValue, Value); }

protected:
    mutable TNZDisplayValueRange FRange;
    double FDataValue = 0.0;
};

class TNZAxisValue : public TNZBasicRangedAxisValue {
    PLATFORM_CLASS(TNZAxisValue, TNZBasicRangedAxisValue)
public:
    TNZAxisValue(INZDisplayHost* AOwner, platform::TNotifyEvent AOnChange);

    TNZBasicAxisValue* Tick() const { return &FTick; }
    void SetTick(TNZBasicAxisValue* Value);

protected:
    mutable TNZBasicAxisValue FTick;
};

enum TNZMaxAxisMode { mamValue, mamOffset };

class TNZMaxAxisValue : public TNZAxisValue {
    PLATFORM_CLASS(TNZMaxAxisValue, TNZAxisValue)
public:
    using TNZAxisValue::TNZAxisValue;

    TNZMaxAxisMode Mode() const { return FMode; }
    void SetMode(TNZMaxAxisMode Value);

private:
    TNZMaxAxisMode FMode = mamValue;
};

// Range.Low and Range.High bound the width of the axis's zoom window.
class TNZDisplayAxisZoom : public TNZBasicDisplayZoom {
    PLATFORM_CLASS(TNZDisplayAxisZoom, TNZBasicDisplayZoom)
public:
    TNZDisplayAxisZoom(INZDisplayHost* ADisplay, TNZDisplayAxis* AAxis);

    bool MousePan() const { return FMousePan; }
    void SetMousePan(bool Value) { FMousePan = Value; }
    TNZDisplayValueRange* Range() const { return &FRange; }
    void SetRange(TNZDisplayValueRange* Value) { FRange.Assign(Value); }
    TNZDisplayAxis* Axis() const { return FAxis; }

private:
    bool FMousePan = true;
    mutable TNZDisplayValueRange FRange;
    TNZDisplayAxis* FAxis;
};

class TNZDisplayAxisCursorSettings : public TRQPersistent {
    PLATFORM_CLASS(TNZDisplayAxisCursorSettings, TRQPersistent)
public:
    explicit TNZDisplayAxisCursorSettings(INZDisplayHost* AScope);

    bool SnapToSample() const { return FSnapToSample; }
    void SetSnapToSample(bool Value);

private:
    bool FSnapToSample = false;
    INZDisplayHost* FScope;
};

PLATFORM_ENUM(TNZMaxAxisMode, "mamValue", "mamOffset")
