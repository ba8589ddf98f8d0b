/*
 * Keeps a process-wide table of open streams and routes calls to the stream a handle names. Open
 * checks the arguments and the format, has the current backend make an engine, wraps it in an
 * OutputStream and enters that in the table; a successful Close takes it out. One mutex guards the
 * backend, the table and the next handle, and calls routed to a stream run without it.
 */
#include "platform/waveout/wave_out.h"

#include <map>
#include <mutex>

#include "platform/waveout/alsa_backend.h"
#include "platform/waveout/output_stream.h"

namespace platform::waveout {

namespace {

struct Service {
    std::mutex mutex;
    std::shared_ptr<Backend> backend;
    std::map<Handle, std::shared_ptr<OutputStream>> streams;
    Handle next = 1;
};

Service& TheService()
{
    static Service service;
    return service;
}

// Returns a shared reference, so a stream stays alive for the caller even if another thread's
// Close erases it from the table meanwhile.
std::shared_ptr<OutputStream> Find(Handle handle)
{
    Service& s = TheService();
    std::lock_guard lock(s.mutex);
    auto it = s.streams.find(handle);
    return it == s.streams.end() ? nullptr : it->second;
}

template <class Action>
Result WithStream(Handle handle, Action action)
{
    const std::shared_ptr<OutputStream> stream = Find(handle);
    return stream ? action(*stream) : kInvalidHandle;
}

} // namespace

std::shared_ptr<Backend> SetBackend(std::shared_ptr<Backend> backend)
{
    Service& s = TheService();
    std::lock_guard lock(s.mutex);
    // Moved out to the caller, so that a last reference is not dropped, and the old backend not
    // destroyed, while the mutex is held.
    std::shared_ptr<Backend> previous = std::move(s.backend);
    s.backend = std::move(backend);
    return previous;
}

std::shared_ptr<Backend> CurrentBackend()
{
    Service& s = TheService();
    std::lock_guard lock(s.mutex);
    // Created on first need, and again after SetBackend(nullptr), so callers can use the result
    // without a null check.
    if (!s.backend) s.backend = std::make_shared<AlsaBackend>();
    return s.backend;
}

std::uint32_t DeviceCount() { return CurrentBackend()->DeviceCount(); }

Result GetDeviceCaps(std::uint32_t index, DeviceCaps& caps)
{
    const Result r = CurrentBackend()->GetCaps(index, caps);
    if (r == kNoError) caps.productName = CutProductName(caps.productName);
    return r;
}

Result Open(Handle* handle, std::uint32_t deviceId, const void* format, Callback callback, void* instance,
            std::uint32_t flags, std::string* failure)
{
    if (failure) failure->clear();
    if (!handle || !format) return kInvalidParam;
    *handle = 0;
    const std::uint32_t callbackType = flags & kCallbackTypeMask;
    // Other flag bits do not matter here: 0x30002 masks to 0x30000 and passes, while 0x10000 is
    // refused.
    if (callbackType != kCallbackNull && callbackType != kCallbackFunction) return kInvalidFlag;
    const WaveFormat parsed = ReadWaveFormat(format);
    if (SampleTypeOf(parsed) == SampleType::Unsupported) return kBadFormat;

    std::unique_ptr<StreamEngine> engine;
    std::string why;
    // CurrentBackend has released the mutex by the time the device opens, so a slow device does
    // not hold up calls on other streams.
    if (const Result r = CurrentBackend()->Open(deviceId, parsed, format, flags, engine, why); r != kNoError) {
        if (failure) *failure = std::move(why);
        return r;
    }

    Service& s = TheService();
    std::shared_ptr<OutputStream> stream;
    {
        std::lock_guard lock(s.mutex);
        Handle h = s.next;
        // Skips 0 after wrap-around and handles still open. After 0xFFFFFFFF, next becomes 0, so
        // the following Open tries 1, then 2 if 1 is in use.
        while (h == 0 || s.streams.count(h))
            ++h;
        s.next = h + 1;
        stream = std::make_shared<OutputStream>(h, std::move(engine), callback, instance, flags);
        s.streams.emplace(h, stream);
        *handle = h;
    }
    // Begun last, when the handle is stored, the stream is in the table and the mutex is free, so
    // a service call made in response can find the stream.
    stream->Begin();
    return kNoError;
}

Result PrepareHeader(Handle h, WaveHeader* header)
{
    return WithStream(h, [&](OutputStream& s) { return s.Prepare(header); });
}

Result UnprepareHeader(Handle h, WaveHeader* header)
{
    return WithStream(h, [&](OutputStream& s) { return s.Unprepare(header); });
}

Result Write(Handle h, WaveHeader* header)
{
    return WithStream(h, [&](OutputStream& s) { return s.Write(header); });
}

Result Pause(Handle h)
{
    return WithStream(h, [](OutputStream& s) { return s.Pause(); });
}
Result Restart(Handle h)
{
    return WithStream(h, [](OutputStream& s) { return s.Restart(); });
}
Result Reset(Handle h)
{
    return WithStream(h, [](OutputStream& s) { return s.Reset(); });
}

Result Close(Handle h)
{
    const Result r = WithStream(h, [](OutputStream& s) { return s.Close(); });
    // A refused close leaves the entry in place, so the handle stays usable for another try.
    if (r == kNoError) {
        Service& s = TheService();
        std::lock_guard lock(s.mutex);
        s.streams.erase(h);
    }
    return r;
}

std::uint64_t UnderrunCount(Handle h)
{
    const std::shared_ptr<OutputStream> stream = Find(h);
    // An unknown handle also gives 0, since a count has no room for an error code.
    return stream ? stream->Underruns() : 0;
}

} // namespace platform::waveout
