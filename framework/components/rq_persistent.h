#pragma once
// TRQPersistent: the base of the system's property objects (axis settings,
// pens, threading settings ...). It never has a lock of its own: it shares the
// TGKLock of its owner through a TRQLock copy whose notify method is its own
// PropertyChanged, so locking the property object locks the component.
// TRQPersistentNotify fires OnChange from PropertyChanged.

#include "framework/components/rq_lock.h"
#include "platform/classes/method.h"
#include "platform/classes/persistent.h"

class TRQCollectionItem;
class TRQPersistent;

// The type of the placeholder properties the display publishes on its
// property objects ("_Channels", "_XAxis", ...): never assigned, so never
// stored.
using TRQPropertyExpandEvent = platform::TEvent<TRQPersistent*, TRQPersistent*>;

class TRQPersistent : public platform::TPersistent {
    PLATFORM_CLASS(TRQPersistent, platform::TPersistent)
public:
    // Raises "Calling TRQPersistent.Create without lock!".
    TRQPersistent();
    // Shares ALock (also given an owner component); a nil lock raises as above.
    TRQPersistent(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock);
    // Shares the owner's lock.
    explicit TRQPersistent(TRQPersistent* AOwner);
    explicit TRQPersistent(TRQCollectionItem* AOwner);

    // From another TRQPersistent: its published properties, Name included,
    // under this object's write lock. Any other source goes to the class
    // library's Assign.
    void Assign(platform::TPersistent* ASource) override;
    platform::TPersistent* GetOwner() override { return FOwnerProperty; }
    void DefineProperties(platform::TFiler& Filer) override;

    const platform::Ref<IRQLock>& Lock() const { return FLock; }

    TRQPropertyExpandEvent GetPlaceholder() const { return {}; }
    void SetPlaceholder(const TRQPropertyExpandEvent&) {}

protected:
    virtual void PropertyChanged() {}

    platform::Ref<IRQLock> FLock;
    platform::TPersistent* FOwnerProperty = nullptr; // not owned

private:
    void ShareLock(const platform::Ref<IRQLock>& ALock);
};

class TRQPersistentNotify : public TRQPersistent {
    PLATFORM_CLASS(TRQPersistentNotify, TRQPersistent)
public:
    TRQPersistentNotify() = default;
    TRQPersistentNotify(platform::TPersistent* AOwnerProperty, const platform::Ref<IRQLock>& ALock,
                        platform::TNotifyEvent AOnChange = {});
    explicit TRQPersistentNotify(TRQPersistent* AOwner, platform::TNotifyEvent AOnChange = {});
    explicit TRQPersistentNotify(TRQCollectionItem* AOwner, platform::TNotifyEvent AOnChange = {});

    const platform::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const platform::TNotifyEvent& Value) { FOnChange = Value; }

protected:
    // Calls OnChange (Sender = this object) when it is assigned.
    void PropertyChanged() override;

    platform::TNotifyEvent FOnChange;
};
