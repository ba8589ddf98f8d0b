/*
 * Holds the auto-scaling settings of one axis and passes their changes on to it. Values are stored
 * under FLock; a changed margin, threshold or history size then reaches SettingChanged, which
 * drops the axis's cached values and its step. A new history size also replaces both rings of
 * extremes and empties the axis's history.
 */
#include "scope/axes/auto_scaling.h"

#include "platform/classes/typinfo.h"
#include "scope/axes/display_axis.h"

using namespace platform;

const TClassInfo& TNZScopeAutoScalingSpace::StaticClassInfo()
{
    using C = TNZScopeAutoScalingSpace;
    // The defaults 20 and 10 repeat the initial values of the fields, so the two places have to
    // change together.
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeAutoScalingSpace")
                                        .Property("Space", &C::Space, &C::SetSpace)
                                        .Default(20)
                                        .Property("Threshold", &C::Threshold, &C::SetThreshold)
                                        .Default(10)
                                        .Build();
    return info;
}

TNZScopeAutoScalingSpace::TNZScopeAutoScalingSpace(TRQPersistent* AOwner, TNZDisplayAxis* AAxis)
    : TRQPersistent(AOwner), FAxis(AAxis)
{}

namespace {

// A changed setting moves the axis's range at once, not only at the next
// data: the cached limits go with the step.
void SettingChanged(TNZDisplayAxis* AAxis)
{
    AAxis->InvalidateCachedValues(true);
    AAxis->InvalidateStep();
}

} // namespace

void TNZScopeAutoScalingSpace::SetSpace(std::uint32_t Value)
{
    FLock->Setter(
        FSpace, Value, [this] { SettingChanged(FAxis); }, true);
}

void TNZScopeAutoScalingSpace::SetThreshold(std::uint32_t Value)
{
    FLock->Setter(
        FThreshold, Value, [this] { SettingChanged(FAxis); }, true);
}

const TClassInfo& TNZScopeAutoScaling::StaticClassInfo()
{
    using C = TNZScopeAutoScaling;
    static const TClassInfo& info = TClassBuilder<C>("TNZScopeAutoScaling")
                                        .Property("Enabled", &C::Enabled, &C::SetEnabled)
                                        .Default(true)
                                        .Property("SpaceAbove", &C::SpaceAbove, &C::SetSpaceAbove)
                                        .Property("SpaceBelow", &C::SpaceBelow, &C::SetSpaceBelow)
                                        .Property("MaxHistory", &C::MaxHistory, &C::SetMaxHistory)
                                        .Default(20)
                                        .Build();
    return info;
}

// Both rings start with 20 slots to match the initial FMaxHistory. SetMaxHistory returns early on
// an equal value, so a mismatch made here would last until a different size is set.
TNZScopeAutoScaling::TNZScopeAutoScaling(TNZDisplayAxis* AAxis)
    : TRQPersistent(AAxis),
      FAxis(AAxis),
      FSpaceAbove(this, AAxis),
      FSpaceBelow(this, AAxis),
      FMaxValuesBuffer(TNZRealBuffer::CreateSize(20)),
      FMinValuesBuffer(TNZRealBuffer::CreateSize(20))
{}

void TNZScopeAutoScaling::SetEnabled(bool Value) { FLock->Setter(FEnabled, Value); }

void TNZScopeAutoScaling::SetMaxHistory(std::uint32_t Value)
{
    // Held to the end of the method, so that the size, both rings and the axis's history change
    // under one lock.
    const Ref<IGKLockSection> section = FLock->WriteLock();
    if (Value == FMaxHistory) return;
    FMaxHistory = Value;
    FMaxValuesBuffer = TNZRealBuffer::CreateSize(Value);
    FMinValuesBuffer = TNZRealBuffer::CreateSize(Value);
    FAxis->ResetHistory();
    PropertyChanged();
}

// SetMaxHistory writes its field without the lock's Setter and therefore calls this itself.
void TNZScopeAutoScaling::PropertyChanged() { SettingChanged(FAxis); }
