/*
 * Keeps a collection and its items under one shared lock. A collection makes a lock, takes one
 * over or wraps its owner's; an item built into it wraps the same underlying lock with a
 * notification of its own. The item looks at the collection's lock once, in its constructor, so
 * putting another lock into the collection later does not reach items that already exist. Both
 * Assign methods copy published properties under the receiver's lock.
 */
#include "framework/components/rq_collection.h"

#include "framework/components/rq_assign.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQCollectionItem::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQCollectionItem>("TRQCollectionItem").Build();
    return info;
}

const TClassInfo& TRQCollection::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRQCollection>("TRQCollection").Build();
    return info;
}

// --- item -------------------------------------------------------------------

TRQCollectionItem::TRQCollectionItem(TCollection* Collection, Ref<IRQLock> ALock)
    : TGKExtCollectionItem(Collection), FLock(std::move(ALock))
{
    // A lock handed in by a subclass is kept as it is, with whatever notification it already
    // carries.
    if (FLock) return;
    // The cast gives nil for a nil collection or one of another class, and the item then makes its
    // own lock.
    auto* owner = dynamic_cast<TRQCollection*>(Collection);
    TRQPropUpdateFunc notify = [this] { PropertyChanged(); };
    if (owner && owner->Lock())
        FLock = TRQLock::CreateCopy(owner->Lock(), std::move(notify));
    else
        FLock = TRQLock::Create(std::move(notify));
}

void TRQCollectionItem::Assign(TPersistent* ASource)
{
    // FLock is dereferenced without a test because the constructor gives the item a lock on each
    // path.
    RQAssign<TRQCollectionItem>(*FLock, this, ASource, true, [this](TPersistent* s) { inherited::Assign(s); });
}

// --- collection -------------------------------------------------------------

TRQCollection::TRQCollection(TPersistent* AOwner, TClass ItemClass)
    : TGKExtCollection(AOwner, ItemClass), FLock(TRQLock::Create())
{}

// A nil ALock stays nil here: Assign then runs without a section and new items make their own
// locks.
TRQCollection::TRQCollection(TPersistent* AOwner, const Ref<IRQLock>& ALock, TClass ItemClass)
    : TGKExtCollection(AOwner, ItemClass), FLock(ALock)
{}

TRQCollection::TRQCollection(TComponent* AOwner, const Ref<IRQLock>& ALock, TClass ItemClass)
    : TGKExtCollection(AOwner, ItemClass), FLock(CopyOf(ALock))
{}

TRQCollection::TRQCollection(TRQPersistent* AOwner, TClass ItemClass)
    : TGKExtCollection(AOwner, ItemClass), FLock(CopyOf(AOwner ? AOwner->Lock() : nullptr))
{}

TRQCollection::TRQCollection(TRQCollectionItem* AOwner, TClass ItemClass)
    : TGKExtCollection(AOwner, ItemClass), FLock(CopyOf(AOwner ? AOwner->Lock() : nullptr))
{}

// Called from member initialisers, which works because this is only stored in the callback and not
// used yet.
Ref<IRQLock> TRQCollection::CopyOf(const Ref<IRQLock>& ALock)
{
    // Without an owner's lock the collection keeps one of its own.
    if (!ALock) return TRQLock::Create([this] { PropertyChanged(); });
    return TRQLock::CreateCopy(ALock, [this] { PropertyChanged(); });
}

void TRQCollection::Assign(TPersistent* ASource)
{
    // Declared outside the if so that the hold lasts until the inherited Assign has replaced the
    // items.
    Ref<IGKLockSection> section;
    if (FLock) section = FLock->WriteLock();
    if (auto* source = dynamic_cast<TRQCollection*>(ASource)) AssignPublishedProperties(this, source, true);
    inherited::Assign(ASource);
}
