// Typed property setters and getters of the component locks, own, shared and
// paired locks, and the order in which a paired lock takes and releases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/components/rq_lock.h"

using platform::Ref;

namespace {

// Counts the two callbacks of a setter and checks that both run while the
// caller holds the lock.
struct Calls {
    Ref<TRQLock> lock;
    int updated = 0;
    int notified = 0;
    std::vector<char> order;
    // Starts true and is only ever cleared, so one callback outside the lock is enough to fail. It
    // also stays true when no callback ran, which is why tests check the order or the counts as
    // well.
    bool heldInCallbacks = true;

    Calls()
    {
        // The callback keeps a pointer to this object, so a Calls must not be copied or moved
        // while its lock is in use.
        lock = TRQLock::Create([this] {
            Note('n');
            ++notified;
        });
    }
    TRQPropUpdateFunc Update()
    {
        return [this] {
            Note('u');
            ++updated;
        };
    }
    void Note(char c)
    {
        order.push_back(c);
        // OwningThread is the id of the thread holding the write lock and 0 when there is none, so
        // this also catches a callback that runs after the release.
        if (lock->Instance()->GetCounts().OwningThread != platform::GetCurrentThreadId()) heldInCallbacks = false;
    }
};

constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(RQLockSetter, ChangedValueStoresThenCallsUpdateThenNotifyUnderTheLock)
{
    Calls c;
    std::int32_t field = 3;
    EXPECT_TRUE(c.lock->Setter(field, 7, c.Update()));
    EXPECT_EQ(field, 7);
    EXPECT_EQ(c.order, (std::vector<char>{'u', 'n'}));
    EXPECT_TRUE(c.heldInCallbacks);
    EXPECT_EQ(c.lock->Instance()->GetCounts().OwningThread, 0u) << "the write section ends with the setter";
}

TEST(RQLockSetter, EqualValueReturnsFalseWithoutCallbacks)
{
    Calls c;
    std::int32_t i = 5;
    std::int16_t s = -2;
    // 2^40 has 32 zero low bits, so it needs a full 64-bit comparison to be told from 0.
    std::int64_t l = 1ll << 40;
    // Above the signed 32-bit maximum of 2147483647, so the value survives only if it is handled
    // as unsigned.
    std::uint32_t u = 4000000000u;
    std::uint16_t w = 65535;
    std::uint8_t b = 200;
    float f = 1.5f;
    double d = -0.25;
    bool flag = true;
    std::string text = "Gain";
    char16_t ch = u'\x00e9';
    TNZClockSource clock = TNZClockSource::csExternal;
    TNZSynchronizeType sync = TNZSynchronizeType::stQueue;
    EXPECT_FALSE(c.lock->Setter(i, 5, c.Update()));
    EXPECT_FALSE(c.lock->Setter(s, -2, c.Update()));
    EXPECT_FALSE(c.lock->Setter(l, 1ll << 40, c.Update()));
    EXPECT_FALSE(c.lock->Setter(u, 4000000000u, c.Update()));
    EXPECT_FALSE(c.lock->Setter(u, 4000000000u, c.Update(), true));
    EXPECT_FALSE(c.lock->Setter(w, 65535, c.Update()));
    EXPECT_FALSE(c.lock->Setter(b, 200, c.Update()));
    EXPECT_FALSE(c.lock->Setter(f, 1.5f, c.Update()));
    EXPECT_FALSE(c.lock->Setter(d, -0.25, c.Update()));
    EXPECT_FALSE(c.lock->Setter(flag, true, c.Update()));
    EXPECT_FALSE(c.lock->Setter(text, std::string("Ga") + "in", c.Update())) << "same text in another string";
    EXPECT_FALSE(c.lock->Setter(ch, u'\x00e9', c.Update()));
    EXPECT_FALSE(c.lock->Setter(clock, TNZClockSource::csExternal, c.Update()));
    EXPECT_FALSE(c.lock->Setter(sync, TNZSynchronizeType::stQueue, c.Update()));
    // 9 is cut to the maximum 5, which the field already holds. The change test thus looks at the
    // clamped value, not at the one passed in.
    EXPECT_FALSE(c.lock->SetterMinMax(i, 9, 0, 5, c.Update())) << "clamped onto the current value";
    // One pair of counters covers all the calls above, so a single unwanted callback from any type
    // fails here.
    EXPECT_EQ(c.updated, 0);
    EXPECT_EQ(c.notified, 0);
}

TEST(RQLockSetter, StringComparesCaseSensitively)
{
    Calls c;
    std::string text = "Gain";
    EXPECT_TRUE(c.lock->Setter(text, "gain", c.Update()));
    EXPECT_EQ(text, "gain");
    EXPECT_EQ(c.notified, 1);
}

TEST(RQLockSetter, SynchronizeTypeSkipsTheNotifyMethod)
{
    Calls c;
    TNZSynchronizeType sync = TNZSynchronizeType::stNone;
    // For this type the update callback still runs and the change is still reported as true. Only
    // the lock's own notification is left out.
    EXPECT_TRUE(c.lock->Setter(sync, TNZSynchronizeType::stSingleBuffer, c.Update()));
    EXPECT_EQ(sync, TNZSynchronizeType::stSingleBuffer);
    EXPECT_EQ(c.updated, 1);
    EXPECT_EQ(c.notified, 0);
    TNZClockSource clock = TNZClockSource::csInternal;
    EXPECT_TRUE(c.lock->Setter(clock, TNZClockSource::csExternal));
    EXPECT_EQ(c.notified, 1) << "the clock source notifies; an unassigned update callback is skipped";
}

TEST(RQLockSetter, OtherEnumerationsTakeTheSameSteps)
{
    // One scoped enumeration with a byte as its base and one plain enumeration, so both kinds go
    // through the general setter.
    enum class TMode : std::uint8_t { mFirst, mSecond };
    enum TStyle { sSolid, sDash };
    Calls c;
    TMode mode = TMode::mFirst;
    TStyle style = sSolid;
    EXPECT_FALSE(c.lock->Setter(mode, TMode::mFirst, c.Update()));
    EXPECT_FALSE(c.lock->Setter(style, sSolid));
    EXPECT_TRUE(c.lock->Setter(mode, TMode::mSecond, c.Update()));
    EXPECT_TRUE(c.lock->Setter(style, sDash));
    EXPECT_EQ(mode, TMode::mSecond);
    EXPECT_EQ(style, sDash);
    // The change of mode gives 'u' and 'n'. The change of style was made without an update
    // callback and adds only the last 'n'.
    EXPECT_EQ(c.order, (std::vector<char>{'u', 'n', 'n'}));
    EXPECT_TRUE(c.heldInCallbacks);
}

TEST(RQLockSetter, IntegerClampingTakesTheMinimumFirst)
{
    struct Case {
        std::int32_t value, min, max, expected;
    };
    // The maximum is applied last and so wins when the bounds are crossed: -5 with minimum 20 and
    // maximum 10 is first raised to 20, then cut to 10. In the opposite order it would end at 20.
    for (const Case& k :
         {Case{50, 0, 10, 10}, Case{50, 20, 10, 10}, Case{-5, 20, 10, 10}, Case{-5, 0, 10, 0}, Case{7, 0, 10, 7}}) {
        Calls c;
        // 1000 lies outside the expected results, so every case is a real change and the setter
        // must return true.
        std::int32_t field = 1000;
        EXPECT_TRUE(c.lock->SetterMinMax(field, k.value, k.min, k.max, c.Update()));
        EXPECT_EQ(field, k.expected) << k.value << " in [" << k.min << ", " << k.max << "]";
    }
    std::int32_t field = 0;
    Calls c;
    EXPECT_TRUE(c.lock->SetterMin(field, -3, -1));
    EXPECT_EQ(field, -1) << "Integer compares signed";
    EXPECT_TRUE(c.lock->SetterMax(field, 99, 12));
    EXPECT_EQ(field, 12);
}

TEST(RQLockSetter, UnsignedAndWideTypesCompareInTheirOwnSignedness)
{
    Calls c;
    std::uint32_t card = 0;
    EXPECT_TRUE(c.lock->SetterMin(card, 4u, 5u));
    EXPECT_EQ(card, 5u);
    // Read as signed, 4294967295 would be -1 and would be raised to 5. As unsigned it is above the
    // minimum and is stored unchanged.
    EXPECT_TRUE(c.lock->SetterMin(card, 4294967295u, 5u));
    EXPECT_EQ(card, 4294967295u);

    std::uint16_t word = 0;
    // As a signed 16-bit number 65535 would be -1, which is below 1000 and would not be cut.
    EXPECT_TRUE(c.lock->SetterMax(word, 65535, 1000));
    EXPECT_EQ(word, 1000);
    std::uint8_t byte = 0;
    EXPECT_TRUE(c.lock->SetterMinMax(byte, 255, 1, 254));
    EXPECT_EQ(byte, 254);
    std::int64_t big = 0;
    // -2^40 is below -2^33 and is raised to it. Both have 32 zero low bits, so a comparison cut to
    // 32 bits would see them as equal.
    EXPECT_TRUE(c.lock->SetterMin(big, -(1ll << 40), -(1ll << 33)));
    EXPECT_EQ(big, -(1ll << 33));
}

TEST(RQLockSetter, FloatNaNRules)
{
    Calls c;
    float f = 2.0f;
    EXPECT_TRUE(c.lock->SetterMin(f, kNaNf, 0.5f));
    EXPECT_EQ(f, 0.5f) << "a NaN fails the minimum test";
    // The change test treats a NaN as equal to whatever the field holds, so nothing is stored and
    // no callback runs.
    EXPECT_FALSE(c.lock->Setter(f, kNaNf, c.Update()));
    EXPECT_FALSE(c.lock->SetterMax(f, kNaNf, 10.0f, c.Update())) << "passes the maximum test, then is never stored";
    EXPECT_EQ(f, 0.5f);
    // The minimum is applied first and turns the NaN into 3, which then passes the maximum of 4. A
    // lower bound is therefore what keeps a NaN from being ignored.
    EXPECT_TRUE(c.lock->SetterMinMax(f, kNaNf, 3.0f, 4.0f));
    EXPECT_EQ(f, 3.0f);

    double d = 1.0;
    EXPECT_TRUE(c.lock->SetterMinMax(d, kNaN, -1.0, 0.0));
    EXPECT_EQ(d, -1.0);
    EXPECT_FALSE(c.lock->Setter(d, kNaN, c.Update()));

    float nanField = kNaNf;
    EXPECT_FALSE(c.lock->Setter(nanField, 1.0f, c.Update())) << "a NaN field compares equal to anything";
    EXPECT_TRUE(std::isnan(nanField));
    // The calls in this test that did store a value were made without the update callback, so the
    // count has to stay at 0.
    EXPECT_EQ(c.updated, 0);
}

TEST(RQLockGetter, ReadsTheFieldUnderTheReadLock)
{
    Ref<TRQLock> lock = TRQLock::Create();
    const std::string text = "Spectrum";
    EXPECT_EQ(lock->Getter(text), "Spectrum");
    // One third has no exact binary form. Where long double is wider than double, a getter that
    // narrowed the value would fail the exact comparison.
    const long double ext = 1.0L / 3.0L;
    EXPECT_EQ(lock->Getter(ext), ext);
    const char16_t ch = u'A';
    EXPECT_EQ(lock->Getter(ch), u'A');
    const double when = 45000.5; // a TDateTime
    EXPECT_EQ(lock->Getter(when), when);
    const std::uint8_t b = 255;
    EXPECT_EQ(lock->Getter(b), 255);
}

TEST(RQLockCopy, SharesTheTGKLockAndKeepsItsOwnNotify)
{
    int ownerNotified = 0, copyNotified = 0;
    Ref<TRQLock> owner = TRQLock::Create([&] { ++ownerNotified; });
    // The copy is a separate object with its own callback on top of the same TGKLock. Which
    // callback runs depends on the object the setter is called through, not on the lock
    // underneath.
    Ref<TRQLock> copy = TRQLock::CreateCopy(owner, [&] { ++copyNotified; });
    EXPECT_EQ(owner->Instance(), copy->Instance());
    std::int32_t field = 0;
    EXPECT_TRUE(copy->Setter(field, 1));
    EXPECT_EQ(copyNotified, 1);
    EXPECT_EQ(ownerNotified, 0);

    // The section stays held until the end of the test, so the count read through the owner
    // includes it.
    Ref<IGKLockSection> held = copy->WriteLock();
    EXPECT_EQ(owner->Instance()->GetCounts().CountLocks, 1) << "locking the copy locks the owner";
}

TEST(RQLockCopy, CopyOfAPairedLockSharesItsFirstLock)
{
    Ref<TRQLock> input = TRQLock::Create();
    Ref<TRQLock> output = TRQLock::Create();
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(input, output);
    Ref<TRQLock> copy = TRQLock::CreateCopy(paired);
    // A pair reports its first half as its instance, and that is what a copy takes over. Locking
    // this copy therefore leaves the output lock untouched.
    EXPECT_EQ(copy->Instance(), input->Instance());
    EXPECT_EQ(paired->Instance(), input->Instance());
}

namespace {

// A lock whose sections record when they are taken and released, for the
// order of a paired lock's halves.
class RecordingLock final : public TRQBasicLock {
public:
    // The log is held by reference, so it must outlive the lock and the sections taken from it.
    // The tests declare it before them for that reason.
    RecordingLock(std::string name, std::vector<std::string>& log) : TRQBasicLock({}), FName(std::move(name)), FLog(log)
    {}

    Ref<IGKLockSection> ReadLock() override { return Take("read"); }
    Ref<IGKLockSection> WriteLock() override { return Take("write"); }
    Ref<IGKLockSection> StopLock() override { return Take("stop"); }
    Ref<IGKLockSection> UnlockAll() override { return Take("unlock"); }
    Ref<IGKLockSection> UnlockAllLockInOrder(const Ref<IGKLock>&) override { return Take("unlock-in-order"); }
    // There is no TGKLock behind this class. That is enough here because the tests only take and
    // end sections and never ask for counts.
    TGKLock* Instance() override { return nullptr; }

private:
    // Construction writes the "take" entry and destruction the "end" entry, so the log shows the
    // real order in which sections begin and are released.
    class Section final : public IGKLockSection {
    public:
        Section(std::string what, std::vector<std::string>& log) : FWhat(std::move(what)), FLog(log)
        {
            // Uses the member, since the parameter was moved from in the initializer list.
            FLog.push_back("take " + FWhat);
        }
        ~Section() override { FLog.push_back("end " + FWhat); }

    private:
        std::string FWhat;
        std::vector<std::string>& FLog;
    };

    Ref<IGKLockSection> Take(const std::string& op) { return Ref<IGKLockSection>(new Section(op + " " + FName, FLog)); }

    std::string FName;
    std::vector<std::string>& FLog;
};

} // namespace

TEST(RQPairedLock, TakesFirstThenSecondAndReleasesSecondFirst)
{
    for (const std::string op : {"read", "write", "stop", "unlock"}) {
        std::vector<std::string> log;
        Ref<IRQLock> first(new RecordingLock("in", log));
        Ref<IRQLock> second(new RecordingLock("out", log));
        Ref<TRQPairedLock> paired = TRQPairedLock::Create(first, second);
        Ref<IGKLockSection> s = op == "read"    ? paired->ReadLock()
                                : op == "write" ? paired->WriteLock()
                                : op == "stop"  ? paired->StopLock()
                                                : paired->UnlockAll();
        ASSERT_TRUE(s);
        // Dropping the last reference ends the paired section, which has to happen before the log
        // is compared.
        s.reset();
        EXPECT_EQ(log, (std::vector<std::string>{"take " + op + " in", "take " + op + " out", "end " + op + " out",
                                                 "end " + op + " in"}));
    }
}

TEST(RQPairedLock, UnlockInOrderGivesBackSecondFirstAndRetakesFirstFirst)
{
    std::vector<std::string> log;
    Ref<IRQLock> first(new RecordingLock("in", log));
    Ref<IRQLock> second(new RecordingLock("out", log));
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(first, second);
    // The recording halves ignore the lock passed in. Taking this kind of section gives holds back
    // and ending it retakes them, so "take" here means released and "end" means locked again.
    Ref<IGKLockSection> s = paired->UnlockAllLockInOrder(TGKLock::Create());
    s.reset();
    // The retake goes first half, then second, the same order in which the pair locks. The plain
    // UnlockAll tested above gives back the first half first instead.
    EXPECT_EQ(log, (std::vector<std::string>{"take unlock-in-order out", "take unlock-in-order in",
                                             "end unlock-in-order in", "end unlock-in-order out"}));
}

TEST(RQPairedLock, SetterHoldsBothHalvesAndNotifiesThePairOnly)
{
    int inputNotified = 0, pairNotified = 0;
    Ref<TRQLock> input = TRQLock::Create([&] { ++inputNotified; });
    Ref<TRQLock> output = TRQLock::Create();
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(input, output, [&] { ++pairNotified; });
    double gain = 0;
    bool bothHeld = false;
    // The owners are read inside the update callback, the moment when both halves have to be held.
    // bothHeld starts false, so the check also fails if the callback never runs.
    EXPECT_TRUE(paired->Setter(gain, 1.5, [&] {
        const auto me = platform::GetCurrentThreadId();
        bothHeld =
            input->Instance()->GetCounts().OwningThread == me && output->Instance()->GetCounts().OwningThread == me;
    }));
    EXPECT_TRUE(bothHeld);
    EXPECT_EQ(pairNotified, 1);
    // The setter notifies through the pair it was called on. The callbacks of the halves belong to
    // setters called on those locks directly.
    EXPECT_EQ(inputNotified, 0);
    EXPECT_EQ(paired->Getter(gain), 1.5);
}

// A broadcast gives back a lock that names a single plain lock through that
// lock alone; a pair must not name one, or its second half would stay held.
TEST(RQLockSingle, OnlyLocksThatAreOnePlainLockNameIt)
{
    Ref<TGKLock> plain = TGKLock::Create();
    Ref<TRQLock> own = TRQLock::Create();
    Ref<TRQLock> copy = TRQLock::CreateCopy(own);
    Ref<TRQPairedLock> paired = TRQPairedLock::Create(TRQLock::Create(), TRQLock::Create());
    Ref<TRQLock> copyOfPair = TRQLock::CreateCopy(paired);
    // The table holds plain pointers, so the references declared above must stay alive until the
    // loop has finished.
    const struct {
        const char* name;
        IGKLock* lock;
        TGKLock* single;
    } cases[] = {
        {"plain lock", plain.get(), plain.get()},
        {"component lock", own.get(), own->Instance()},
        {"copy of a component lock", copy.get(), own->Instance()},
        {"pair", paired.get(), nullptr},
        {"copy of a pair", copyOfPair.get(), paired->Instance()},
    };
    // The copy of a pair does name a lock, because it shares only the first half and has no second
    // one that could stay held.
    for (const auto& c : cases)
        EXPECT_EQ(c.lock->SingleLock(), c.single) << c.name;
}
