#include "framework/pins/stream.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

struct InterfaceTests {
    std::shared_mutex mutex;
    std::map<platform::Guid, bool (*)(IGKStream*)> tests;
};

InterfaceTests& Tests()
{
    static InterfaceTests* tests = new InterfaceTests; // pins may be asked during static destruction
    return *tests;
}

} // namespace

void RegisterStreamInterfaceTest(const platform::Guid& IID, bool (*Implements)(IGKStream*))
{
    InterfaceTests& t = Tests();
    std::unique_lock guard(t.mutex);
    t.tests[IID] = Implements;
}

HResult IGKStream::QueryInterface(const platform::Guid& IID)
{
    if (IID == IGKStream::IID) return S_OK;
    if (IID == IGKBasicStream::IID) return dynamic_cast<IGKBasicStream*>(this) ? S_OK : E_NOINTERFACE;
    bool (*implements)(IGKStream*) = nullptr;
    {
        InterfaceTests& t = Tests();
        std::shared_lock guard(t.mutex);
        auto it = t.tests.find(IID);
        if (it != t.tests.end()) implements = it->second;
    }
    return implements && implements(this) ? S_OK : E_NOINTERFACE;
}

TGKNotifyResult SubmitToStream(IGKStream* Handler, const platform::Guid& IID, PDataTypeID DataTypeID,
                               const platform::Ref<IGKNotifyOperation>& Operation, TGKNotifyState State)
{
    if (!Handler || Handler->QueryInterface(IID) != S_OK) return {};
    auto* stream = dynamic_cast<IGKBasicStream*>(Handler);
    if (!stream) return {};
    return stream->DispatchData(DataTypeID, Operation, State);
}
