/*
 * Ties property objects to the lock of whatever owns them. The constructors record the owner and
 * then go through ShareLock, which refuses a null lock and installs PropertyChanged as the
 * callback of this object's lock copy. In the notifying subclass that callback ends in OnChange.
 */
#include "framework/components/rq_persistent.h"

#include "framework/components/rq_assign.h"
#include "framework/components/rq_collection.h"
#include "framework/components/rq_floats.h"
#include "platform/classes/errors.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQPersistent::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQPersistent>("TRQPersistent").Build();
    return info;
}

const TClassInfo& TRQPersistentNotify::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQPersistentNotify>("TRQPersistentNotify").Build();
    return info;
}

TRQPersistent::TRQPersistent() { throw Exception("Calling TRQPersistent.Create without lock!"); }

TRQPersistent::TRQPersistent(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock) : FOwnerProperty(AOwnerProperty)
{
    ShareLock(ALock);
}

TRQPersistent::TRQPersistent(TRQPersistent* AOwner) : FOwnerProperty(AOwner)
{
    // A null owner is turned into a null lock, so it raises ShareLock's exception instead of being
    // dereferenced.
    ShareLock(AOwner ? AOwner->FLock : nullptr);
}

TRQPersistent::TRQPersistent(TRQCollectionItem* AOwner) : FOwnerProperty(AOwner)
{
    ShareLock(AOwner ? AOwner->Lock() : nullptr);
}

void TRQPersistent::ShareLock(const Ref<IRQLock>& ALock)
{
    // Without a lock to share the object would guard nothing.
    if (!ALock) throw Exception("Calling TRQPersistent.Create without lock!");
    // PropertyChanged is virtual and looked up when the callback runs, so a finished
    // TRQPersistentNotify gets its own override. The callback holds a plain pointer to this object
    // and does not keep it alive.
    FLock = TRQLock::CreateCopy(ALock, [this] { PropertyChanged(); });
}

void TRQPersistent::Assign(TPersistent* ASource)
{
    // The lambda is the route to the inherited Assign, which a lambda can reach but an outside
    // helper function cannot name for itself.
    RQAssign<TRQPersistent>(*FLock, this, ASource, false, [this](TPersistent* s) { inherited::Assign(s); });
}

void TRQPersistent::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    DefineFloatsProperty(Filer, this);
}

TRQPersistentNotify::TRQPersistentNotify(TPersistent* AOwnerProperty, const Ref<IRQLock>& ALock, TNotifyEvent AOnChange)
    : TRQPersistent(AOwnerProperty, ALock), FOnChange(std::move(AOnChange))
{}

TRQPersistentNotify::TRQPersistentNotify(TRQPersistent* AOwner, TNotifyEvent AOnChange)
    : TRQPersistent(AOwner), FOnChange(std::move(AOnChange))
{}

TRQPersistentNotify::TRQPersistentNotify(TRQCollectionItem* AOwner, TNotifyEvent AOnChange)
    : TRQPersistent(AOwner), FOnChange(std::move(AOnChange))
{}

void TRQPersistentNotify::PropertyChanged()
{
    if (FOnChange) FOnChange(this);
}
