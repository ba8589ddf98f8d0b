#include "framework/pins/stream.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

struct InterfaceTests {
    std::shared_mutex mutex;
    std::map<platform::Guid, bool (*)(IGKStream*)> tests;
    // Moves on with every registration; answers kept by a thread are good
    // only for the generation they were looked up in.
    std::atomic<std::uint64_t> generation{1};
};

InterfaceTests& Tests()
{
    static InterfaceTests* tests = new InterfaceTests; // pins may be asked during static destruction
    return *tests;
}

// The tests a thread looked up last: every delivery asks its handler for the
// link's interface, and the shared lock and map walk cost more than the test.
// Trivial, so it needs no destruction and may be used during static
// destruction.
struct KeptTest {
    platform::Guid iid;
    bool (*implements)(IGKStream*) = nullptr;
    std::uint64_t generation = 0; // 0: never filled
};
constexpr std::size_t kKeptTests = 8;
thread_local std::array<KeptTest, kKeptTests> tKeptTests{};
thread_local std::size_t tNextKept = 0;

bool (*InterfaceTest(const platform::Guid& IID))(IGKStream*)
{
    InterfaceTests& t = Tests();
    // Read before the lookup: a registration meanwhile moves it on, and the
    // answer kept under the older generation is looked up again next time.
    const std::uint64_t generation = t.generation.load(std::memory_order_acquire);
    for (const KeptTest& kept : tKeptTests)
        if (kept.generation == generation && kept.iid == IID) return kept.implements;
    bool (*implements)(IGKStream*) = nullptr;
    {
        std::shared_lock guard(t.mutex);
        auto it = t.tests.find(IID);
        if (it != t.tests.end()) implements = it->second;
    }
    tKeptTests[tNextKept] = KeptTest{IID, implements, generation};
    tNextKept = (tNextKept + 1) % kKeptTests;
    return implements;
}

} // namespace

void RegisterStreamInterfaceTest(const platform::Guid& IID, bool (*Implements)(IGKStream*))
{
    InterfaceTests& t = Tests();
    std::unique_lock guard(t.mutex);
    t.tests[IID] = Implements;
    t.generation.fetch_add(1, std::memory_order_acq_rel);
}

HResult IGKStream::QueryInterface(const platform::Guid& IID)
{
    if (IID == IGKStream::IID) return S_OK;
    if (IID == IGKBasicStream::IID) return platform::CachedCast<IGKBasicStream>(this) ? S_OK : E_NOINTERFACE;
    bool (*implements)(IGKStream*) = InterfaceTest(IID);
    return implements && implements(this) ? S_OK : E_NOINTERFACE;
}

TGKNotifyResult SubmitToStream(IGKStream* Handler, const platform::Guid& IID, PDataTypeID DataTypeID,
                               const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    if (!Handler || Handler->QueryInterface(IID) != S_OK) return {};
    auto* stream = platform::CachedCast<IGKBasicStream>(Handler);
    if (!stream) return {};
    return stream->DispatchData(DataTypeID, Operation, State);
}
