#pragma once
// One open device as the service keeps it: the queue of written headers with
// two cursors (bytes handed to the device, bytes the device has played), the
// paused state, and the callback dispatcher. A header comes back done only when
// the device has played it to its end, so its data must stay valid until then.
//
// Lock order: the stream's mutex is never held while the engine or the
// callback runs; engines take it only through the StreamFeed calls.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/base/ring_queue.h"
#include "platform/waveout/backend.h"
#include "platform/waveout/callback_dispatcher.h"

namespace platform::waveout {

class OutputStream final : public StreamFeed {
public:
    OutputStream(Handle handle, std::unique_ptr<StreamEngine> engine, Callback callback, void* instance,
                 std::uint32_t flags);
    ~OutputStream() override;

    // Starts the engine and posts the open message.
    void Begin();

    Result Prepare(WaveHeader* header);
    Result Unprepare(WaveHeader* header);
    Result Write(WaveHeader* header);
    Result Pause();
    Result Restart();
    Result Reset();
    // Fails with kStillPlaying while headers are queued. After success no
    // callback runs any more.
    Result Close();
    std::uint64_t Underruns() const { return engine_->Underruns(); }

    // StreamFeed
    std::size_t Read(std::uint8_t* destination, std::size_t maximum) override;
    void CommitPlayed(std::uint64_t bytes) override;
    bool Paused() const override;
    bool DropRequested() const override;
    void AcknowledgeDrop() override;
    void RewindToPlayed() override;
    void WaitForChange(std::chrono::milliseconds timeout) override;

private:
    struct Entry {
        WaveHeader* header;
        std::uint64_t begin;
        std::uint64_t end;
    };
    // Runs the engine's check, the action and the record for one call.
    template <class Action>
    Result Perform(Call call, WaveHeader* header, Action action);
    // Whether a header may be written: given, prepared and not queued.
    Result CheckWrite(WaveHeader* header);
    // Both leave the lock; Changed also wakes the engine (calls from the caller's side).
    void Notify(std::unique_lock<std::mutex>& lock);
    void Changed(std::unique_lock<std::mutex>& lock);
    Result SetPaused(Call call, bool paused);
    void CompletePlayed(); // under mutex_

    const Handle handle_;
    std::unique_ptr<StreamEngine> engine_;
    std::unique_ptr<CallbackDispatcher> dispatcher_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t changes_ = 0;
    RingQueue<Entry> queue_;
    std::uint64_t queueEnd_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t played_ = 0;
    bool paused_ = false;
    bool dropPending_ = false;
    bool closed_ = false;
};

} // namespace platform::waveout
