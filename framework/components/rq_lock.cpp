/*
 * Carries out property reads and writes under a lock and supplies the two kinds of lock behind
 * them. The setters clamp where asked and hand the result to Store, which locks, compares, stores
 * and notifies; Getter copies a field under the read lock. TRQLock forwards to a single lock that
 * several copies can share, each with its own notification. TRQPairedLock joins two locks, and its
 * sections count as held only when both halves are.
 */
#include "framework/components/rq_lock.h"

#include <stdexcept>

using platform::Ref;

bool RQSectionHeld(const Ref<IGKLockSection>& Section) { return Section && Section->Held(); }

namespace {

// Written as "not at least the minimum" so that a NaN takes the minimum.
template <class T>
T ClampMin(T AValue, T AMinValue)
{
    // For a minimum of 1, both 0.5 and NaN fail the >= test and become 1.
    return !(AValue >= AMinValue) ? AMinValue : AValue;
}

// A NaN is not greater than anything and passes unchanged.
template <class T>
T ClampMax(T AValue, T AMaxValue)
{
    return AValue > AMaxValue ? AMaxValue : AValue;
}

} // namespace

template <RQSetterType T>
bool IRQLock::Setter(T& PropValue, std::type_identity_t<T> AValue, const TRQPropUpdateFunc& AUpdatedFunc)
{
    return Store(PropValue, AValue, AUpdatedFunc);
}

bool IRQLock::Setter(std::uint32_t& PropValue, std::uint32_t AValue, const TRQPropUpdateFunc& AUpdatedFunc, bool)
{
    return Store(PropValue, AValue, AUpdatedFunc);
}

template <RQClampType T>
bool IRQLock::SetterMin(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMinValue,
                        const TRQPropUpdateFunc& AUpdatedFunc)
{
    // The clamped value is what gets compared: with the field at 1 and a minimum of 1, setting 0
    // changes nothing, notifies nobody and returns false.
    return Store(PropValue, ClampMin(AValue, AMinValue), AUpdatedFunc);
}

template <RQClampType T>
bool IRQLock::SetterMax(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMaxValue,
                        const TRQPropUpdateFunc& AUpdatedFunc)
{
    return Store(PropValue, ClampMax(AValue, AMaxValue), AUpdatedFunc);
}

template <RQClampType T>
bool IRQLock::SetterMinMax(T& PropValue, std::type_identity_t<T> AValue, std::type_identity_t<T> AMinValue,
                           std::type_identity_t<T> AMaxValue, const TRQPropUpdateFunc& AUpdatedFunc)
{
    // With limits 0 and 10, 12 passes the minimum and becomes 10, while NaN becomes 0 in the first
    // step and stays there.
    return Store(PropValue, ClampMax(ClampMin(AValue, AMinValue), AMaxValue), AUpdatedFunc);
}

template <RQGetterType T>
T IRQLock::Getter(const T& APropValue)
{
    // The section lives until the return value has been copied, which matters for a string that
    // another thread could be replacing.
    const Ref<IGKLockSection> section = ReadLock();
    // The caller cannot tell this zero, false or empty string from a field that really holds it.
    if (!RQSectionHeld(section)) return T{};
    return APropValue;
}

// The accessor templates are defined in this file, so other source files depend on these explicit
// instantiations. A type added to a concept in the header but not to the matching list compiles
// there and then fails to link.
#define RQ_SETTER(T) template bool IRQLock::Setter<T>(T&, T, const TRQPropUpdateFunc&);
RQ_SETTER(std::int32_t)
RQ_SETTER(std::int16_t)
RQ_SETTER(std::int64_t)
RQ_SETTER(std::uint32_t)
RQ_SETTER(std::uint16_t)
RQ_SETTER(std::uint8_t)
RQ_SETTER(float)
RQ_SETTER(double)
RQ_SETTER(bool)
RQ_SETTER(std::string)
RQ_SETTER(char16_t)
RQ_SETTER(TNZClockSource)
RQ_SETTER(TNZSynchronizeType)
#undef RQ_SETTER

#define RQ_CLAMPED(T)                                                                                                  \
    template bool IRQLock::SetterMin<T>(T&, T, T, const TRQPropUpdateFunc&);                                           \
    template bool IRQLock::SetterMax<T>(T&, T, T, const TRQPropUpdateFunc&);                                           \
    template bool IRQLock::SetterMinMax<T>(T&, T, T, T, const TRQPropUpdateFunc&);
RQ_CLAMPED(std::int32_t)
RQ_CLAMPED(std::int64_t)
RQ_CLAMPED(std::uint32_t)
RQ_CLAMPED(std::uint16_t)
RQ_CLAMPED(std::uint8_t)
RQ_CLAMPED(float)
RQ_CLAMPED(double)
#undef RQ_CLAMPED

#define RQ_GETTER(T) template T IRQLock::Getter<T>(const T&);
RQ_GETTER(std::int32_t)
RQ_GETTER(std::int64_t)
RQ_GETTER(std::uint32_t)
RQ_GETTER(std::uint8_t)
RQ_GETTER(std::uint16_t)
RQ_GETTER(long double)
RQ_GETTER(float)
RQ_GETTER(bool)
RQ_GETTER(std::string)
RQ_GETTER(char16_t)
RQ_GETTER(double)
#undef RQ_GETTER

void TRQBasicLock::CallNotify()
{
    // Calling an empty std::function throws, so a lock without a notification has to be tested
    // for.
    if (FNotify) FNotify();
}

Ref<TRQLock> TRQLock::Create(TRQPropUpdateFunc ANotify)
{
    return Ref<TRQLock>(new TRQLock(TGKLock::Create(), std::move(ANotify)));
}

Ref<TRQLock> TRQLock::CreateCopy(const Ref<IRQLock>& ALock, TRQPropUpdateFunc ANotify)
{
    if (!ALock) throw std::invalid_argument("TRQLock.CreateCopy needs a lock to share");
    // Instance leads to the underlying TGKLock, so a copy of a copy sits directly on that lock and
    // does not add another layer.
    return Ref<TRQLock>(new TRQLock(Ref<IGKLock>(ALock->Instance()), std::move(ANotify)));
}

TRQPairedLockSection::~TRQPairedLockSection()
{
    // Spelling out the release keeps its order independent of the order in which the members are
    // declared.
    FSecondSection = nullptr;
    FFirstSection = nullptr;
}

Ref<TRQPairedLock> TRQPairedLock::Create(const Ref<IRQLock>& AFirstLock, const Ref<IRQLock>& ASecondLock,
                                         TRQPropUpdateFunc ANotify)
{
    // Both dereferences the two locks without a test, so nil is refused here.
    if (!AFirstLock || !ASecondLock) throw std::invalid_argument("TRQPairedLock needs two locks");
    return Ref<TRQPairedLock>(new TRQPairedLock(AFirstLock, ASecondLock, std::move(ANotify)));
}

template <class Op>
Ref<IGKLockSection> TRQPairedLock::Both(Op AOp)
{
    // Two separate statements fix the order; as arguments of one call they could be evaluated
    // either way round. The second lock is asked even when the first gave up, and the resulting
    // section then reports that it is not held.
    Ref<IGKLockSection> first = AOp(*FFirstLock);
    Ref<IGKLockSection> second = AOp(*FSecondLock);
    return Ref<IGKLockSection>(new TRQPairedLockSection(std::move(first), std::move(second)));
}

Ref<IGKLockSection> TRQPairedLock::ReadLock()
{
    return Both([](IGKLock& l) { return l.ReadLock(); });
}

Ref<IGKLockSection> TRQPairedLock::WriteLock()
{
    return Both([](IGKLock& l) { return l.WriteLock(); });
}

Ref<IGKLockSection> TRQPairedLock::StopLock()
{
    return Both([](IGKLock& l) { return l.StopLock(); });
}

Ref<IGKLockSection> TRQPairedLock::UnlockAll()
{
    return Both([](IGKLock& l) { return l.UnlockAll(); });
}

Ref<IGKLockSection> TRQPairedLock::UnlockAllLockInOrder(const Ref<IGKLock>& AFirstLock)
{
    // Both cannot serve here, since it visits the first lock first.
    Ref<IGKLockSection> second = FSecondLock->UnlockAllLockInOrder(AFirstLock);
    Ref<IGKLockSection> first = FFirstLock->UnlockAllLockInOrder(AFirstLock);
    // Stored as (second, first): the section releases its second slot first,
    // which re-takes the first lock before the second.
    return Ref<IGKLockSection>(new TRQPairedLockSection(std::move(second), std::move(first)));
}
