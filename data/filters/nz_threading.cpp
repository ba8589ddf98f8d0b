/*
 * Applies writes to a filter's worker settings and describes them as published properties.
 * SetSize, SetFullMode and SetPriority first take a write section and leave the old value in place
 * when it is not held, so a refused write is dropped without an error. TNZFilterThread reads the
 * priority once, in its constructor, and later changes are announced through the notify callback.
 */
#include "data/filters/nz_threading.h"

#include "platform/classes/filer.h"

using platform::TClassBuilder;
using platform::TClassInfo;

const TClassInfo& TNZThreadingQueue::StaticClassInfo()
{
    // The defaults 15 and 0 repeat the initial values of FSize and FFullMode (fmBlock is 0), so
    // change each pair together.
    static const TClassInfo& info =
        TClassBuilder<TNZThreadingQueue>("TNZThreadingQueue")
            .Property("Size", &TNZThreadingQueue::Size, &TNZThreadingQueue::SetSize)
            .Default(15)
            .Property("FullMode", &TNZThreadingQueue::FullMode, &TNZThreadingQueue::SetFullMode)
            .Default(0)
            .Build();
    return info;
}

void TNZThreadingQueue::SetSize(std::uint32_t Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section) || FSize.load() == Value) return;
    FSize.store(Value);
    // Runs after the store and inside the section, so code called from here already reads the new
    // size.
    PropertyChanged();
}

void TNZThreadingQueue::SetFullMode(TNZQueueFullMode Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FFullMode.store(Value);
}

const TClassInfo& TNZThreading::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TNZThreading>("TNZThreading")
                                        .Property("Enabled", &TNZThreading::Enabled, &TNZThreading::SetEnabled)
                                        .Default(false)
                                        .Property("Priority", &TNZThreading::Priority, &TNZThreading::SetPriority)
                                        .Default(static_cast<int>(platform::ThreadPriority::Normal))
                                        .Property("Queue", &TNZThreading::Queue, &TNZThreading::SetQueue)
                                        .Build();
    return info;
}

TNZThreading::TNZThreading(TRQComponent* AOwner, const platform::Ref<IRQLock>& ALock, TRQPropUpdateFunc APriorityNotify)
    : TRQPersistent(AOwner, ALock),
      FOwner(AOwner),
      FPriorityNotify(std::move(APriorityNotify)),
      FQueue(new TNZThreadingQueue(this))
{}

TNZThreading::~TNZThreading() { platform::Free(FQueue); }

void TNZThreading::SetEnabled(bool Value) { FLock->Setter(FEnabled, Value); }

void TNZThreading::SetPriority(platform::ThreadPriority Value)
{
    auto section = FLock->WriteLock();
    if (!RQSectionHeld(section)) return;
    FPriority = Value;
    // FPriority is stored first, so the handler can read the new value; it runs with the write
    // section held.
    if (FPriorityNotify) FPriorityNotify();
}

// The owned object stays the same, so the pointer the worker follows through Queue() remains
// valid.
void TNZThreading::SetQueue(TNZThreadingQueue* Value) { FQueue->Assign(Value); }

void TNZThreading::DefineProperties(platform::TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // Older descriptions stored the queue size flat; it is read, never written.
    Filer.DefineProperty(
        "QueueSize",
        [this](platform::TReader& Reader) { FQueue->SetSize(static_cast<std::uint32_t>(Reader.ReadInteger())); },
        nullptr, false);
}
