#pragma once
// TRQComponent: the base of the system's non-visual components. It gives a
// component its own lock (an IRQLock whose notify method is PropertyChanged),
// which its property objects and collection items share; Assign by type
// information from another TRQComponent; the stored property "_Floats"; and
// the run-time initialisation hook InitializeAtRunTime, called once the
// component is ready at run time: when its construction ends for a component
// made in code, after the whole form has been read and linked for one read
// with a form, never while it is being designed.

#include "framework/components/rq_lock.h"
#include "platform/classes/component.h"

class TRQComponent : public platform::TComponent {
    PLATFORM_CLASS(TRQComponent, platform::TComponent)
public:
    explicit TRQComponent(platform::TComponent* AOwner);

    void AfterConstruction() override;
    void Loaded() override;
    // From another TRQComponent: its published properties, events included,
    // but not Name, under this component's write lock. Any other source goes
    // to the class library's Assign.
    void Assign(platform::TPersistent* ASource) override;
    void DefineProperties(platform::TFiler& Filer) override;

    const platform::Ref<IRQLock>& Lock() const { return FLock; }

protected:
    virtual void InitializeAtRunTime() {}
    // The lock's notify method: runs after every typed setter that changed a
    // value, under the write lock.
    virtual void PropertyChanged() {}

    // A subclass may put another lock here after the inherited construction
    // (a filter puts its paired input and output lock).
    platform::Ref<IRQLock> FLock;
};
