/*
 * Publishes an axis's tick settings and label format and routes their changes. The tick setters
 * only store through FLock, whose notification ends in the OnChange handler given at construction;
 * the number format instead asks FOwner to recalculate. The major ticks contain a start setting
 * with a mode of its own, which shares their lock and handler.
 */
#include "scope/axes/axis_ticks.h"

#include "platform/classes/typinfo.h"
#include "scope/display/display_host.h"

using namespace platform;

const TClassInfo& TNZMajorTicksParam::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZMajorTicksParam>("TNZMajorTicksParam")
                                        .Property("Mode", &TNZMajorTicksParam::Mode, &TNZMajorTicksParam::SetMode)
                                        .Default(mtmAuto)
                                        .Build();
    return info;
}

TNZMajorTicksParam::TNZMajorTicksParam(TPersistent* AOwner, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TRQPersistentNotify(AOwner, ALock, std::move(AOnChange))
{}

void TNZMajorTicksParam::SetMode(TNZMajorTicksMode Value) { FLock->Setter(FMode, Value); }

const TClassInfo& TNZTicksStart::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZTicksStart>("TNZTicksStart")
                                        .Property("StartFrom", &TNZTicksStart::StartFrom, &TNZTicksStart::SetStartFrom)
                                        .Build();
    return info;
}

const TClassInfo& TNZMajorTicks::StaticClassInfo()
{
    // SetStartFrom assigns into the member FStartFrom and does not replace it, so a pointer
    // obtained from StartFrom() stays valid as long as this object lives.
    static const TClassInfo& info = TClassBuilder<TNZMajorTicks>("TNZMajorTicks")
                                        .Property("Step", &TNZMajorTicks::Step, &TNZMajorTicks::SetStep)
                                        .Property("StartFrom", &TNZMajorTicks::StartFrom, &TNZMajorTicks::SetStartFrom)
                                        .Build();
    return info;
}

// The base and FStartFrom both get AOnChange, so a change of the start is announced like one of
// the step. It is copied both times: the base is built first, and moving the handler into it could
// leave none for FStartFrom.
TNZMajorTicks::TNZMajorTicks(TPersistent* AOwner, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TNZMajorTicksParam(AOwner, ALock, AOnChange), FStartFrom(AOwner, ALock, AOnChange)
{}

const TClassInfo& TNZMinorTicks::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZMinorTicks>("TNZMinorTicks")
                                        .Property("Count", &TNZMinorTicks::Count, &TNZMinorTicks::SetCount)
                                        .Default(0)
                                        .Build();
    return info;
}

void TNZMinorTicks::SetCount(std::int32_t Value)
{
    // The lock's notify is this object's PropertyChanged, which fires OnChange.
    FLock->SetterMin(FCount, Value, 0);
}

const TClassInfo& TNZAxisFormat::StaticClassInfo()
{
    // The three defaults repeat the initial values of the fields and have to change with them.
    static const TClassInfo& info =
        TClassBuilder<TNZAxisFormat>("TNZAxisFormat")
            .Property("PrecisionMode", &TNZAxisFormat::PrecisionMode, &TNZAxisFormat::SetPrecisionMode)
            .Default(dpmGeneral)
            .Property("Precision", &TNZAxisFormat::Precision, &TNZAxisFormat::SetPrecision)
            .Default(3)
            .Property("FixedPrecision", &TNZAxisFormat::FixedPrecision, &TNZAxisFormat::SetFixedPrecision)
            .Default(false)
            .Build();
    return info;
}

void TNZAxisFormat::SetPrecisionMode(TNZPrecisionMode Value)
{
    // The recalculation is handed to the lock's setter as a callback, unlike in the tick classes,
    // which pass none.
    FLock->Setter(FPrecisionMode, Value, [this] { FOwner->Recalculate(); });
}

void TNZAxisFormat::SetPrecision(std::int32_t Value)
{
    // A value outside the limits is moved to the nearer one: 25 is kept as 18, -1 as 0.
    FLock->SetterMinMax(FPrecision, Value, 0, 18, [this] { FOwner->Recalculate(); });
}

void TNZAxisFormat::SetFixedPrecision(bool Value)
{
    FLock->Setter(FFixedPrecision, Value, [this] { FOwner->Recalculate(); });
}
