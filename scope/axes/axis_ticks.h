#pragma once
// The tick settings an axis publishes (major tick mode, step and start,
// minor tick count) and the number format of its labels. Each announces a
// change through its OnChange, which the axis turns into a new step: the
// lock's notify is PropertyChanged, which fires OnChange, so the lock's
// setters announce a change themselves.

#include <cstdint>

#include "framework/components/rq_persistent.h"
#include "scope/display/view_settings.h"

enum TNZScaleMode { smLinear, smLogarithmic, smLogDecascale };
enum TNZMajorTicksMode { mtmAuto, mtmCustom, mtmOverride };
enum TNZPrecisionMode { dpmGeneral, dpmScientific };

class TNZMajorTicksParam : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZMajorTicksParam, TRQPersistentNotify)
public:
    TNZMajorTicksParam(platform::TPersistent* AOwner, const platform::Ref<IRQLock>& ALock,
                       platform::TNotifyEvent AOnChange);
    TNZMajorTicksMode Mode() const { return FMode; }
    void SetMode(TNZMajorTicksMode Value);

protected:
    TNZMajorTicksMode FMode = mtmAuto;
};

// mtmAuto lets the walk choose its start; any other mode starts at StartFrom.
class TNZTicksStart : public TNZMajorTicksParam {
    PLATFORM_CLASS(TNZTicksStart, TNZMajorTicksParam)
public:
    using TNZMajorTicksParam::TNZMajorTicksParam;
    double StartFrom() const { return FStartFrom; }
    void SetStartFrom(double Value) { FLock->Setter(FStartFrom, Value); }

private:
    double FStartFrom = 0.0;
};

class TNZMajorTicks : public TNZMajorTicksParam {
    PLATFORM_CLASS(TNZMajorTicks, TNZMajorTicksParam)
public:
    TNZMajorTicks(platform::TPersistent* AOwner, const platform::Ref<IRQLock>& ALock, platform::TNotifyEvent AOnChange);
    double Step() const { return FStep; }
    // A step not above 0 is stored as 1.
    void SetStep(double Value) { FLock->Setter(FStep, Value > 0 ? Value : 1.0); }
    TNZTicksStart* StartFrom() const { return &FStartFrom; }
    void SetStartFrom(TNZTicksStart* Value) { FStartFrom.Assign(Value); }

private:
    double FStep = 10.0;
    mutable TNZTicksStart FStartFrom;
};

class TNZMinorTicks : public TRQPersistentNotify {
    PLATFORM_CLASS(TNZMinorTicks, TRQPersistentNotify)
public:
    using TRQPersistentNotify::TRQPersistentNotify;
    std::int32_t Count() const { return FCount; }
    // A negative count is stored as 0.
    void SetCount(std::int32_t Value);

private:
    std::int32_t FCount = 0;
};

class TNZAxisFormat : public TNZDisplayPersistent {
    PLATFORM_CLASS(TNZAxisFormat, TNZDisplayPersistent)
public:
    using TNZDisplayPersistent::TNZDisplayPersistent;
    TNZPrecisionMode PrecisionMode() const { return FPrecisionMode; }
    void SetPrecisionMode(TNZPrecisionMode Value);
    std::int32_t Precision() const { return FPrecision; }
    // Clamped into 0 .. 18.
    void SetPrecision(std::int32_t Value);
    bool FixedPrecision() const { return FFixedPrecision; }
    void SetFixedPrecision(bool Value);

private:
    std::int32_t FPrecision = 3;
    bool FFixedPrecision = false;
    TNZPrecisionMode FPrecisionMode = dpmGeneral;
};

PLATFORM_ENUM(TNZScaleMode, "smLinear", "smLogarithmic", "smLogDecascale")
PLATFORM_ENUM(TNZMajorTicksMode, "mtmAuto", "mtmCustom", "mtmOverride")
PLATFORM_ENUM(TNZPrecisionMode, "dpmGeneral", "dpmScientific")
