/*
 * Gives a component its lock and picks the moment for its run-time start-up. AfterConstruction and
 * Loaded both lead to InitializeAtRunTime, and the loading state decides which of them calls it. A
 * subclass that overrides either one has to call the inherited method, or the hook is not reached.
 */
#include "framework/components/rq_component.h"

#include "framework/components/rq_assign.h"
#include "framework/components/rq_floats.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQComponent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQComponent>("TRQComponent").Build();
    return info;
}

TRQComponent::TRQComponent(TComponent* AOwner)
    : TComponent(AOwner), FLock(TRQLock::Create([this] { PropertyChanged(); }))
{}

void TRQComponent::AfterConstruction()
{
    inherited::AfterConstruction();
    // A component that is itself loading is left to Loaded, so the hook does not run before its
    // stored properties are set.
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading)) return;
    // Made while its owner's description is read: the loaded step runs it.
    for (TComponent* owner = Owner(); owner; owner = owner->Owner())
        if (owner->ComponentState().Contains(csLoading)) return;
    InitializeAtRunTime();
}

void TRQComponent::Loaded()
{
    inherited::Loaded();
    if (!ComponentState().Contains(csDesigning)) InitializeAtRunTime();
}

void TRQComponent::Assign(TPersistent* ASource)
{
    RQAssign<TRQComponent>(*FLock, this, ASource, true, [this](TPersistent* s) { inherited::Assign(s); });
}

void TRQComponent::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    DefineFloatsProperty(Filer, this);
}
