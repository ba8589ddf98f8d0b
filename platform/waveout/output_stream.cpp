/*
 * Queues the caller's buffers and lets an engine pull their bytes, all measured on one running
 * byte count. Write appends a header as a range at queueEnd_, Read copies from written_ onward and
 * advances it, and CommitPlayed moves played_ up behind it; headers that end at or before played_
 * are flagged done and posted to the dispatcher. played_ <= written_ <= queueEnd_ holds
 * throughout. Caller and engine threads share this state under mutex_, which is released before
 * calling the engine, because an engine may hold its own lock while it calls back in here.
 */
#include "platform/waveout/output_stream.h"

#include <algorithm>
#include <cstring>

namespace platform::waveout {

OutputStream::OutputStream(Handle handle, std::unique_ptr<StreamEngine> engine, Callback callback, void* instance,
                           std::uint32_t flags)
    : handle_(handle), engine_(std::move(engine))
{
    // Without a function callback there is no dispatcher, and a header's return shows only in its
    // dwFlags.
    if ((flags & kCallbackTypeMask) == kCallbackFunction && callback)
        dispatcher_ = std::make_unique<CallbackDispatcher>(handle, callback, instance);
}

OutputStream::~OutputStream()
{
    // The engine stops first, so that it completes no header while the dispatcher winds down. No
    // close message is posted on this path.
    if (!closed_) {
        engine_->Stop();
        if (dispatcher_) dispatcher_->Finish();
    }
}

void OutputStream::Begin()
{
    engine_->Start(*this);
    if (dispatcher_) dispatcher_->Post(kMsgOpen, nullptr);
}

// A call refused by the engine's check skips the action but is still recorded, with the failure
// code.
template <class Action>
Result OutputStream::Perform(Call call, WaveHeader* header, Action action)
{
    Result result = engine_->Check(call, header);
    if (result == kNoError) result = action();
    engine_->Record(call, header, result);
    return result;
}

void OutputStream::Notify(std::unique_lock<std::mutex>& lock)
{
    ++changes_;
    lock.unlock();
    changed_.notify_all();
}

// The mutex must be free before Wake: the engine may read the feed at once on this same thread,
// and mutex_ is not recursive.
void OutputStream::Changed(std::unique_lock<std::mutex>& lock)
{
    Notify(lock);
    engine_->Wake();
}

Result OutputStream::Prepare(WaveHeader* header)
{
    return Perform(Call::Prepare, header, [&] {
        // A null data pointer is accepted only with length 0.
        if (!header || (!header->lpData && header->dwBufferLength != 0)) return kInvalidParam;
        std::lock_guard lock(mutex_);
        if (header->dwFlags & kHeaderInQueue) return kStillPlaying;
        header->dwFlags |= kHeaderPrepared;
        return kNoError;
    });
}

Result OutputStream::Unprepare(WaveHeader* header)
{
    return Perform(Call::Unprepare, header, [&] {
        if (!header) return kInvalidParam;
        std::lock_guard lock(mutex_);
        if (header->dwFlags & kHeaderInQueue) return kStillPlaying;
        header->dwFlags &= ~kHeaderPrepared;
        return kNoError;
    });
}

Result OutputStream::Write(WaveHeader* header)
{
    Result result = engine_->Check(Call::Write, header);
    if (result == kNoError) result = CheckWrite(header);
    if (result == kNoError) {
        // Once queued the header may be played and handed back, and its owner
        // may free it at once: the write is recorded while the header is still
        // the caller's, before it joins the queue.
        engine_->Record(Call::Write, header, kNoError);
        std::unique_lock lock(mutex_);
        if (header->dwFlags & kHeaderInQueue) return kStillPlaying; // written twice at once
        header->dwFlags = (header->dwFlags & ~kHeaderDone) | kHeaderInQueue;
        // Each range starts where the last one ended, so there are no gaps: with queueEnd_ at
        // 1000, a header of 400 bytes takes 1000 to 1400.
        queue_.push_back({header, queueEnd_, queueEnd_ + header->dwBufferLength});
        queueEnd_ += header->dwBufferLength;
        Changed(lock);
        return kNoError;
    }
    engine_->Record(Call::Write, header, result);
    return result;
}

Result OutputStream::CheckWrite(WaveHeader* header)
{
    if (!header) return kInvalidParam;
    std::lock_guard lock(mutex_);
    if (!(header->dwFlags & kHeaderPrepared)) return kUnprepared;
    if (header->dwFlags & kHeaderInQueue) return kStillPlaying;
    return kNoError;
}

Result OutputStream::Pause() { return SetPaused(Call::Pause, true); }
Result OutputStream::Restart() { return SetPaused(Call::Restart, false); }

Result OutputStream::SetPaused(Call call, bool paused)
{
    return Perform(call, nullptr, [&] {
        std::unique_lock lock(mutex_);
        paused_ = paused;
        Changed(lock);
        return kNoError;
    });
}

Result OutputStream::Reset()
{
    return Perform(Call::Reset, nullptr, [&] {
        std::unique_lock lock(mutex_);
        // Every pending header comes back done, in order; what the device still
        // holds of them is dropped by the engine before it reads again.
        for (const Entry& e : queue_) {
            e.header->dwFlags = (e.header->dwFlags & ~kHeaderInQueue) | kHeaderDone;
            if (dispatcher_) dispatcher_->Post(kMsgDone, e.header);
        }
        queue_.clear();
        // The cursors jump forward, not back to 0: with 400 played, 600 read and 1000 queued, both
        // become 1000, where the next header begins. Until AcknowledgeDrop, Read gives nothing and
        // commits are ignored, so old bytes cannot count towards new headers.
        written_ = played_ = queueEnd_;
        dropPending_ = true;
        Changed(lock);
        return kNoError;
    });
}

Result OutputStream::Close()
{
    return Perform(Call::Close, nullptr, [&] {
        // The delivery thread cannot join itself, so Finish could not wait for the callback that
        // is making this call.
        if (dispatcher_ && dispatcher_->OnDeliveryThread()) return kError;
        {
            std::unique_lock lock(mutex_);
            if (closed_) return kInvalidHandle;
            if (!queue_.empty()) return kStillPlaying;
            closed_ = true;
            Changed(lock);
        }
        // Stop runs without mutex_, since it may wait for an engine thread that needs the mutex in
        // a feed call. The close message must be posted before Finish, after which posts are
        // dropped.
        engine_->Stop();
        if (dispatcher_) {
            dispatcher_->Post(kMsgClose, nullptr);
            dispatcher_->Finish();
        }
        return kNoError;
    });
}

std::size_t OutputStream::Read(std::uint8_t* destination, std::size_t maximum)
{
    std::lock_guard lock(mutex_);
    if (paused_ || dropPending_ || closed_) return 0;
    std::size_t copied = 0;
    for (const Entry& e : queue_) {
        if (copied == maximum) break;
        if (e.end <= written_) continue;
        // With ranges 0-100 and 100-300, written_ at 60 and room for 100 bytes, this copies 40
        // bytes from offset 60 of the first header, then 60 from the start of the second, and
        // written_ ends at 160.
        const std::uint64_t offset = written_ - e.begin;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(e.end - written_, maximum - copied));
        std::memcpy(destination + copied, e.header->lpData + offset, n);
        copied += n;
        written_ += n;
    }
    return copied;
}

void OutputStream::CommitPlayed(std::uint64_t bytes)
{
    std::lock_guard lock(mutex_);
    if (dropPending_) return;
    // Capped at what was read, so a header cannot complete before all its data was handed out.
    played_ = std::min(played_ + bytes, written_);
    CompletePlayed();
}

void OutputStream::CompletePlayed()
{
    while (!queue_.empty() && queue_.front().end <= played_) {
        WaveHeader* h = queue_.front().header;
        queue_.pop_front();
        // Flags change before the post, because the owner may reuse or free the header as soon as
        // it hears of it.
        h->dwFlags = (h->dwFlags & ~kHeaderInQueue) | kHeaderDone;
        if (dispatcher_) dispatcher_->Post(kMsgDone, h);
    }
}

bool OutputStream::Paused() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

bool OutputStream::DropRequested() const
{
    std::lock_guard lock(mutex_);
    return dropPending_;
}

// Using Changed here could deadlock an engine that holds its own lock during this call and takes
// it again in Wake.
void OutputStream::AcknowledgeDrop()
{
    std::unique_lock lock(mutex_);
    dropPending_ = false;
    // The engine itself calls this: wake waiters, not the engine.
    Notify(lock);
}

void OutputStream::RewindToPlayed()
{
    std::lock_guard lock(mutex_);
    // Headers stay queued until played, so the bytes are still there: with 900 read and 500
    // played, the next Read starts at 500.
    written_ = played_;
}

void OutputStream::WaitForChange(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // Only changes after this point end the wait; the counter filters out spurious wake-ups.
    const std::uint64_t seen = changes_;
    changed_.wait_for(lock, timeout, [&] { return changes_ != seen; });
}

} // namespace platform::waveout
