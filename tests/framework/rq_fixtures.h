/*
 * Provides small concrete classes that let tests drive the component, property-object, collection
 * and control bases and watch their callbacks. Each class has a StaticClassInfo that builds its
 * property table on the first call and returns the same object afterwards. Most setters hand the
 * field and the new value to FLock->Setter, while overridden hooks count or log their calls, so a
 * test can compare a change with the notifications it caused. TGauge ties several pieces together:
 * it owns a TRange made with its own lock and a TPinStandIn, and publishes both as properties.
 */
#pragma once
// Test classes on the component and property bases: a component with float,
// date, event, string, sub-object and pin-like properties; a property object
// on TRQPersistent; a collection and its item; a control whose cursor
// position the test sets.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/locks/locked_object.h"
#include "framework/components/rq_collection.h"
#include "framework/components/rq_component.h"
#include "framework/components/rq_custom_control.h"
#include "framework/components/rq_persistent.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/typinfo.h"

namespace rqfix {

using platform::Ref;
using platform::TClassBuilder;
using platform::TClassInfo;

// A property object sharing its owner's lock; its setter goes through the
// lock.
class TRange : public TRQPersistentNotify {
    PLATFORM_CLASS(TRange, TRQPersistentNotify)
public:
    using TRQPersistentNotify::TRQPersistentNotify;

    double Low() const { return FLow; }
    void SetLow(double Value) { FLock->Setter(FLow, Value); }
    std::string Name() const { return FName; }
    void SetName(const std::string& Value) { FLock->Setter(FName, Value); }
    int changes = 0;

    double FLow = 0.25;
    double FHigh = 4; // published without a writer
    std::string FName;

protected:
    // Counts first and then runs the base handling, so code reached from the base already sees the
    // new count. Dropping the base call would cut off whatever it does with the change.
    void PropertyChanged() override
    {
        ++changes;
        TRQPersistentNotify::PropertyChanged();
    }
};

inline const TClassInfo& TRange::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TRange>("TRange")
                                        .Property("High", &TRange::FHigh)
                                        .Property("Low", &TRange::Low, &TRange::SetLow)
                                        .Property("Name", &TRange::Name, &TRange::SetName)
                                        .Build();
    return info;
}

// Stands for a pin: a locked object published as a property, never copied.
class TPinStandIn : public platform::TPersistent, public TGKObject {
    PLATFORM_CLASS(TPinStandIn, platform::TPersistent)
public:
    int assigned = 0;
    // Only counts the attempt: the source is not read and the base is not called. A count above 0
    // therefore shows that something tried to copy the object.
    void Assign(platform::TPersistent*) override { ++assigned; }
};

inline const TClassInfo& TPinStandIn::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TPinStandIn>("TPinStandIn").Build();
    return info;
}

class TGauge : public TRQComponent {
    PLATFORM_CLASS(TGauge, TRQComponent)
public:
    // The base is constructed before the members, so FLock can already be passed to TRange here.
    // The TRange receives a gauge still under construction, whose FPin is not yet set.
    explicit TGauge(platform::TComponent* AOwner)
        : TRQComponent(AOwner), FRange(new TRange(this, FLock)), FPin(new TPinStandIn)
    {}
    // Both objects are owned here and are deleted before the TRQComponent part is destroyed, so
    // the owner's base still exists while they go.
    ~TGauge() override
    {
        delete FRange;
        delete FPin;
    }

    double Gain() const { return FGain; }
    void SetGain(double Value) { FLock->Setter(FGain, Value); }
    float Level() const { return FLevel; }
    void SetLevel(float Value) { FLock->Setter(FLevel, Value); }
    double Started() const { return FStarted; }
    void SetStarted(double Value) { FLock->Setter(FStarted, Value); }
    double Day() const { return FDay; }
    // Writes the field directly, as SetOffset does, so the lock's Setter takes no part in these
    // two changes.
    void SetDay(double Value) { FDay = Value; }
    long double Offset() const { return FOffset; }
    void SetOffset(long double Value) { FOffset = Value; }
    std::int32_t Count() const { return FCount; }
    void SetCount(std::int32_t Value) { FLock->Setter(FCount, Value); }
    TRange* Range() const { return FRange; }
    // Copies into the owned TRange and leaves the FRange pointer as it was; the caller keeps its
    // own object. Storing the pointer instead would lose the owned range and make the destructor
    // delete the caller's.
    void SetRange(TRange* Value) { FRange->Assign(Value); }

    platform::TNotifyEvent OnChange;
    int initialized = 0;
    int changed = 0;

    double FGain = 1.5;
    float FLevel = 2.0f;
    double FStarted = 1.0; // a TDateTime
    double FDay = 2.0;     // a TDate
    long double FOffset = 0.5L;
    // Starts at 3 while the property table declares 0 as the default, so a new gauge does not sit
    // at its declared default for Count.
    std::int32_t FCount = 3;
    TRange* FRange;
    TPinStandIn* FPin;

protected:
    void InitializeAtRunTime() override { ++initialized; }
    // Replaces the base handling, unlike TRange::PropertyChanged, so the count is the only effect.
    void PropertyChanged() override { ++changed; }
};

inline const TClassInfo& TGauge::StaticClassInfo()
{
    // Type and Default apply to the property named just before them. Started and Day both read as
    // double, so only their Type calls mark them as date-time and date. Pin is given without a
    // writer, and OnChange names the same field for reading and writing.
    static const TClassInfo& info = TClassBuilder<TGauge>("TGauge")
                                        .Property("Gain", &TGauge::Gain, &TGauge::SetGain)
                                        .Property("Level", &TGauge::Level, &TGauge::SetLevel)
                                        .Property("Started", &TGauge::Started, &TGauge::SetStarted)
                                        .Type(platform::TDateTimeTypeInfo())
                                        .Property("Day", &TGauge::Day, &TGauge::SetDay)
                                        .Type(platform::TDateTypeInfo())
                                        .Property("Offset", &TGauge::Offset, &TGauge::SetOffset)
                                        .Property("Count", &TGauge::Count, &TGauge::SetCount)
                                        .Default(0)
                                        .Property("Range", &TGauge::Range, &TGauge::SetRange)
                                        .Property("Pin", &TGauge::FPin)
                                        .Property("OnChange", &TGauge::OnChange, &TGauge::OnChange)
                                        .Build();
    return info;
}

// Another member of the family, without most of TGauge's properties.
class TDial : public TRQComponent {
    PLATFORM_CLASS(TDial, TRQComponent)
public:
    using TRQComponent::TRQComponent;
};

inline const TClassInfo& TDial::StaticClassInfo()
{
    // Adds no property of its own, so names such as Gain or Range are found in TGauge's table and
    // not in this one.
    static const TClassInfo& info = TClassBuilder<TDial>("TDial").Build();
    return info;
}

class TBand : public TRQCollectionItem {
    PLATFORM_CLASS(TBand, TRQCollectionItem)
public:
    explicit TBand(platform::TCollection* Collection) : TRQCollectionItem(Collection) {}
    // Hands a caller's lock on to the base, which the other constructor leaves out. The Ref is
    // taken by value and moved, so passing it on needs no further reference.
    TBand(platform::TCollection* Collection, Ref<IRQLock> ALock) : TRQCollectionItem(Collection, std::move(ALock)) {}

    double Frequency() const { return FFrequency; }
    void SetFrequency(double Value) { FLock->Setter(FFrequency, Value); }
    int changes = 0;
    double FFrequency = 1000;

protected:
    void PropertyChanged() override { ++changes; }
};

inline const TClassInfo& TBand::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TBand>("TBand").Property("Frequency", &TBand::Frequency, &TBand::SetFrequency).Build();
    return info;
}

class TBands : public TRQCollection {
    PLATFORM_CLASS(TBands, TRQCollection)
public:
    using TRQCollection::TRQCollection;

    std::int32_t Order() const { return FOrder; }
    void SetOrder(std::int32_t Value) { FLock->Setter(FOrder, Value); }
    std::int32_t FOrder = 0;
    // Holds one entry per hook call in call order, so a test can check the sequence as well as the
    // number of notifications.
    std::vector<std::string> log;

protected:
    void NewItemCreated(platform::TCollectionItem*) override { log.push_back("created"); }
    void NotifyItemAdded(platform::TCollectionItem* Item) override
    {
        // Logged before the base runs, so entries caused by the base handling come after this one.
        // The removal hook keeps the same order.
        log.push_back("added");
        TRQCollection::NotifyItemAdded(Item);
    }
    void NotifyItemRemoving(platform::TCollectionItem* Item) override
    {
        log.push_back("removing");
        TRQCollection::NotifyItemRemoving(Item);
    }
};

inline const TClassInfo& TBands::StaticClassInfo()
{
    // The declared default agrees with FOrder's initial 0, so a new collection starts at its
    // default, unlike TGauge's Count.
    static const TClassInfo& info =
        TClassBuilder<TBands>("TBands").Property("Order", &TBands::Order, &TBands::SetOrder).Default(0).Build();
    return info;
}

// A control whose screen cursor position the test sets; counts the cursor
// reads (one per mouse-leave check) and the enter and leave hooks.
class TProbeControl : public TRQCustomControl {
    PLATFORM_CLASS(TProbeControl, TRQCustomControl)
public:
    using TRQCustomControl::TRQCustomControl;

    platform::TPoint cursor{-1, -1};
    bool cursorReadable = true;
    bool storedPos = false;
    int cursorReads = 0;
    int entered = 0;
    int left = 0;

protected:
    // Counts attempts, not successes: a failed read leaves P untouched but is still counted. With
    // cursorReadable off for one of three calls, cursorReads ends at 3 and P was written twice.
    bool GetCursorPos(platform::TPoint& P) override
    {
        ++cursorReads;
        if (!cursorReadable) return false;
        P = cursor;
        return true;
    }
    // Off unless the test sets storedPos, so the answer can be switched between two checks on the
    // same control.
    bool UseStoredMousePos() override { return storedPos; }
    void MouseEntered() override { ++entered; }
    // Like MouseEntered, counts without calling the base, so entered and left can be compared to
    // see whether the calls came in pairs.
    void MouseLeft() override { ++left; }
};

inline const TClassInfo& TProbeControl::StaticClassInfo()
{
    static const TClassInfo& info = TClassBuilder<TProbeControl>("TProbeControl").Build();
    return info;
}

} // namespace rqfix
