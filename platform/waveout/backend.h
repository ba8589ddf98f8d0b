#pragma once
// What a device backend gives the wave-output service. The service keeps the
// header queue, the paused state and the callback order (output_stream.h); a
// backend only moves bytes from the queue to its device and says how far the
// device has played.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/waveout/wave_types.h"

namespace platform::waveout {

enum class Call { Open, Prepare, Unprepare, Write, Pause, Restart, Reset, Close };

// The queue side an engine reads from. Every member is thread-safe.
class StreamFeed {
public:
    virtual ~StreamFeed() = default;
    // Copies queued bytes not yet handed to the device; 0 while paused or while
    // a reset waits for AcknowledgeDrop.
    virtual std::size_t Read(std::uint8_t* destination, std::size_t maximum) = 0;
    // The device has played `bytes` more; headers played to their end come back done.
    virtual void CommitPlayed(std::uint64_t bytes) = 0;
    virtual bool Paused() const = 0;
    // A reset asked the engine to drop what its device still holds.
    virtual bool DropRequested() const = 0;
    // The engine has dropped it: reading goes on with what was queued after the reset.
    virtual void AcknowledgeDrop() = 0;
    // The engine lost bytes it had read but not played (a pause the device
    // could not hold): they are read again after the restart.
    virtual void RewindToPlayed() = 0;
    // Waits until anything changes (a write, pause, restart, reset, close) or the time passes.
    virtual void WaitForChange(std::chrono::milliseconds timeout) = 0;
};

// One open device. The service never holds its own lock while calling these.
class StreamEngine {
public:
    virtual ~StreamEngine() = default;
    virtual void Start(StreamFeed& feed) = 0;
    // Ends any thread of the engine; afterwards it no longer touches the feed.
    virtual void Stop() = 0;
    // A failure code other than kNoError makes the call fail with it before it acts.
    virtual Result Check(Call, WaveHeader*) { return kNoError; }
    // Every call with its outcome, after it acted.
    virtual void Record(Call, WaveHeader*, Result) {}
    // The feed changed (written, paused, restarted, reset).
    virtual void Wake() {}
    virtual std::uint64_t Underruns() const { return 0; }
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::uint32_t DeviceCount() = 0;
    virtual Result GetCaps(std::uint32_t index, DeviceCaps& caps) = 0;
    // `record` is the caller's format record, `format` its parsed form. On a
    // failure, `failure` may receive why in words (see waveout::Open).
    virtual Result Open(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                        std::unique_ptr<StreamEngine>& engine, std::string& failure) = 0;
};

} // namespace platform::waveout
