#pragma once
// The lock object of every component, property object and collection: the
// lock operations of IGKLock plus typed accessors that a property writer calls
// instead of storing into its field. A setter clamps the new value when asked,
// then, under the write lock, compares it with the field, stores it when it
// differs, calls the update callback and the lock's notify method, and tells
// the caller whether anything changed. A getter reads the field under the
// read lock.
//
// TRQLock wraps a TGKLock of its own or shares the TGKLock of another IRQLock
// (CreateCopy): that is how property objects and collection items share their
// owner's lock, so one write lock serialises a component and all its settings.
// TRQPairedLock is the component lock of a filter: input lock first, output
// lock second, released in the reverse order.
//
// While another thread's stop lock is in force the write lock gives up. A
// setter that then has no real hold stores nothing and returns false: storing
// unprotected would race with the thread that is stopping the component. A
// getter in that state returns the type's zero value without reading the
// field, for the same reason; the caller's work is being abandoned anyway.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "framework/locks/lock.h"
#include "platform/classes/typinfo.h"

// The lock's notify method and a setter's update callback: parameterless;
// assigned when it holds a target.
using TRQPropUpdateFunc = std::function<void()>;

// The player's clock choice and the spectrum analyser's synchronisation mode;
// declared here because the lock has setters of their own for them.
enum class TNZClockSource : std::uint8_t { csInternal, csExternal };
enum class TNZSynchronizeType : std::uint8_t { stNone, stSingleBuffer, stQueue };
PLATFORM_ENUM(TNZClockSource, "csInternal", "csExternal")
PLATFORM_ENUM(TNZSynchronizeType, "stNone", "stSingleBuffer", "stQueue")

// Value types of the accessors. Colours (TColor) and cursors (TCursor) are
// stored in Integer and SmallInt fields and share those setters (the same
// comparison); a TDateTime field is a double and shares the Real setter; an
// AnsiString is a std::string like string.
template <class T>
concept RQSetterType =
    std::same_as<T, std::int32_t> || std::same_as<T, std::int16_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint16_t> || std::same_as<T, std::uint8_t> ||
    std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string> ||
    std::same_as<T, char16_t> || std::same_as<T, TNZClockSource> || std::same_as<T, TNZSynchronizeType>;

template <class T>
concept RQClampType = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint16_t> || std::same_as<T, std::uint8_t> ||
    std::same_as<T, float> || std::same_as<T, double>;

// Getter types: Integer, Int64, Cardinal, Byte, Word, Extended, Single,
// Boolean, string, Char and TDateTime (double).
template <class T>
concept RQGetterType = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::uint8_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, long double> || std::same_as<T, float> || std::same_as<T, bool> || std::same_as<T, std::string> ||
    std::same_as<T, char16_t> || std::same_as<T, double>;

// True when Section is a real hold: not nil, not a give-up hold, and for a
// paired section both halves real.
bool RQSectionHeld(const platform::Ref<IGKLockSection>& Section);

class IRQLock : public IGKLock {
public:
    static constexpr platform::Guid IID{0x41898A42, 0x8C0F, 0x4C05, {0xAE, 0xE4, 0xC2, 0xDE, 0x0B, 0xAB, 0x18, 0x69}};

    // AValue is converted to the field's type, as the overload for the
    // field's type would take it. Each returns whether the field changed.
    template <RQSetterType T>
    bool Setter(T& PropValue, std::type_identity_t<T> AValue, const TRQPropUpdateFunc& AUpdatedFunc = {});
    // The 32-bit GDI+ ARGB colour; AIgnored has no effect.
    bool Setter(std::uint32_t& PropValue, std::uint32_t AValue, const TRQPropUpdateFunc& AUpdatedFunc, bool AIgnored);
    // Any other enumeration (a mode, a pen style): the same steps.
    template <class E>
    requires(std::is_enum_v<E> && !RQSetterType<E>) bool Setter(E& PropValue, std::type_identity_t<E> AValue,
                                                                const TRQPropUpdateFunc& AUpdatedFunc = {})
    {
        return Store(PropValue, AValue, AUpdatedFunc);
    }

    // Clamped before the lock is taken. For Single and Real the minimum test
    // replaces a NaN by the minimum and the maximum test lets it pass; the
    // minimum goes first, so with AMinValue > AMaxValue the result is AMaxValue.
    template <RQClampType T>
    bool SetterMin(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMinValue,
                   const TRQPropUpdateFunc& AUpdatedFunc = {});
    template <RQClampType T>
    bool SetterMax(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMaxValue,
                   const TRQPropUpdateFunc& AUpdatedFunc = {});
    template <RQClampType T>
    bool SetterMinMax(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMinValue,
                      std::type_identity_t<T> AMaxValue, const TRQPropUpdateFunc& AUpdatedFunc = {});

    // APropValue designates the field; it is read under the read lock.
    template <RQGetterType T>
    T Getter(const T& APropValue);

protected:
    // Calls the lock's notify method when it is assigned.
    virtual void CallNotify() = 0;

private:
    template <class T>
    bool Store(T& PropValue, const T& AValue, const TRQPropUpdateFunc& AUpdatedFunc);
};

template <class T>
bool IRQLock::Store(T& PropValue, const T& AValue, const TRQPropUpdateFunc& AUpdatedFunc)
{
    // The section is held until both callbacks have run.
    const platform::Ref<IGKLockSection> section = WriteLock();
    if (!RQSectionHeld(section)) return false;
    // Floating-point values also count as equal when either is NaN, so a
    // NaN is never stored.
    if constexpr (std::is_floating_point_v<T>) {
        if (PropValue == AValue || std::isnan(PropValue) || std::isnan(AValue)) return false;
    } else {
        if (PropValue == AValue) return false;
    }
    PropValue = AValue;
    if (AUpdatedFunc) AUpdatedFunc();
    // The spectrum analyser's synchronisation mode is the one setting that
    // does not tell the owner.
    if constexpr (!std::is_same_v<T, TNZSynchronizeType>) CallNotify();
    return true;
}

// The accessors; the lock operations are left to the two lock classes.
class TRQBasicLock : public IRQLock {
public:
    explicit TRQBasicLock(TRQPropUpdateFunc ANotify) : FNotify(std::move(ANotify)) {}

protected:
    void CallNotify() override;

    const TRQPropUpdateFunc FNotify; // the owner's PropertyChanged; never changed
};

class TRQLock final : public TRQBasicLock {
public:
    // Over a new TGKLock of its own.
    static platform::Ref<TRQLock> Create(TRQPropUpdateFunc ANotify = {});
    // Over the TGKLock of ALock (of a paired lock, its first lock), so locking
    // either locks both; the copy keeps its own notify method. ALock must not
    // be nil.
    static platform::Ref<TRQLock> CreateCopy(const platform::Ref<IRQLock>& ALock, TRQPropUpdateFunc ANotify = {});

    // Forwarded unchanged: ReadLock and WriteLock are nil while another
    // thread's stop lock is in force.
    platform::Ref<IGKLockSection> ReadLock() override { return FLock->ReadLock(); }
    platform::Ref<IGKLockSection> WriteLock() override { return FLock->WriteLock(); }
    platform::Ref<IGKLockSection> StopLock() override { return FLock->StopLock(); }
    platform::Ref<IGKLockSection> UnlockAll() override { return FLock->UnlockAll(); }
    platform::Ref<IGKLockSection> UnlockAllLockInOrder(const platform::Ref<IGKLock>& AFirstLock) override
    {
        return FLock->UnlockAllLockInOrder(AFirstLock);
    }
    TGKLock* Instance() override { return FLock->Instance(); }
    TGKLock* SingleLock() override { return FLock->SingleLock(); }

private:
    TRQLock(platform::Ref<IGKLock> ALock, TRQPropUpdateFunc ANotify)
        : TRQBasicLock(std::move(ANotify)), FLock(std::move(ALock))
    {}

    const platform::Ref<IGKLock> FLock;
};

// Two sections released second first.
// Pooled like the sections it pairs: a filter takes one per delivered buffer.
class TRQPairedLockSection final : public IGKLockSection, public TGKPooledObject {
public:
    TRQPairedLockSection(platform::Ref<IGKLockSection> AFirstSection, platform::Ref<IGKLockSection> ASecondSection)
        : FFirstSection(std::move(AFirstSection)), FSecondSection(std::move(ASecondSection))
    {}
    ~TRQPairedLockSection() override;

    bool Held() const override { return RQSectionHeld(FFirstSection) && RQSectionHeld(FSecondSection); }

private:
    platform::Ref<IGKLockSection> FFirstSection;
    platform::Ref<IGKLockSection> FSecondSection;
};

// Every operation takes the first lock, then the second; the section is
// never nil, even when a half gave up.
class TRQPairedLock final : public TRQBasicLock {
public:
    static platform::Ref<TRQPairedLock> Create(const platform::Ref<IRQLock>& AFirstLock,
                                               const platform::Ref<IRQLock>& ASecondLock,
                                               TRQPropUpdateFunc ANotify = {});

    platform::Ref<IGKLockSection> ReadLock() override;
    platform::Ref<IGKLockSection> WriteLock() override;
    platform::Ref<IGKLockSection> StopLock() override;
    platform::Ref<IGKLockSection> UnlockAll() override;
    // The second lock's holds are given back first and the first lock's holds
    // are re-taken first, so the order first-then-second holds on the way
    // back too.
    platform::Ref<IGKLockSection> UnlockAllLockInOrder(const platform::Ref<IGKLock>& AFirstLock) override;
    TGKLock* Instance() override { return FFirstLock->Instance(); }

private:
    TRQPairedLock(platform::Ref<IGKLock> AFirstLock, platform::Ref<IGKLock> ASecondLock, TRQPropUpdateFunc ANotify)
        : TRQBasicLock(std::move(ANotify)), FFirstLock(std::move(AFirstLock)), FSecondLock(std::move(ASecondLock))
    {}

    template <class Op>
    platform::Ref<IGKLockSection> Both(Op AOp);

    const platform::Ref<IGKLock> FFirstLock;
    const platform::Ref<IGKLock> FSecondLock;
};
