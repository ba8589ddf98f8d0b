/*
 * Plays wave output inside the process by pulling bytes from the feed and committing them as
 * played at once. The backend creates a VirtualStream for each successful open and keeps a shared
 * pointer to it, while a thin engine forwards the service's calls to the same object. Bytes move
 * only in AdvanceBytes, reached from a manual step, from the clock thread or from the engine's
 * Wake. The device mutex is held across the feed calls, so the feed's own lock is taken inside it;
 * code holding the feed's lock must therefore not call Record or Advance. Armed failures are
 * shared by the backend and its streams, and each is used up by the first matching call.
 */
#include "platform/waveout/virtual_device.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace platform::waveout {

void VirtualFailures::Arm(Call call, Result code)
{
    std::lock_guard lock(mutex_);
    // Arming the same call twice keeps only the later code; failures do not queue up.
    armed_[call] = code;
}

void VirtualFailures::ArmCaps(Result code)
{
    std::lock_guard lock(mutex_);
    caps_ = code;
}

Result VirtualFailures::Take(Call call)
{
    std::lock_guard lock(mutex_);
    auto it = armed_.find(call);
    if (it == armed_.end()) return kNoError;
    const Result r = it->second;
    armed_.erase(it);
    return r;
}

Result VirtualFailures::TakeCaps()
{
    std::lock_guard lock(mutex_);
    return std::exchange(caps_, kNoError);
}

namespace {

std::vector<std::uint8_t> CopyRecord(const WaveFormat& format, const void* record)
{
    const auto* p = static_cast<const std::uint8_t*>(record);
    // cbSize counts only for the extensible tag, and the copy stops at 40 bytes: a cbSize of 22 or
    // 100 gives 40, another tag gives just the base size. The record must be readable for that
    // length.
    const std::size_t size = kWaveFormatExSize + (format.formatTag == kFormatExtensible ? format.cbSize : 0);
    return {p, p + std::min<std::size_t>(size, 40)};
}

// Shares ownership of the stream, so the recorded calls and bytes can still be inspected after the
// service has destroyed its engine.
class VirtualEngine final : public StreamEngine {
public:
    explicit VirtualEngine(std::shared_ptr<VirtualStream> stream) : stream_(std::move(stream)) {}
    void Start(StreamFeed& feed) override { stream_->Attach(&feed); }
    void Stop() override { stream_->Detach(); }
    Result Check(Call call, WaveHeader*) override { return stream_->Check(call); }
    void Record(Call call, WaveHeader* header, Result result) override { stream_->Record(call, header, result); }
    // Nothing is held inside the device, so a reset's drop is done at once.
    void Wake() override { stream_->Advance(0); }

private:
    std::shared_ptr<VirtualStream> stream_;
};

} // namespace

VirtualStream::VirtualStream(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                             std::shared_ptr<VirtualFailures> failures, bool recording)
    : deviceId_(deviceId),
      format_(format),
      record_(CopyRecord(format, record)),
      flags_(flags),
      failures_(std::move(failures)),
      recording_(recording)
{}

// Detach joins the clock thread, which uses this object through a raw pointer; destroying a
// std::thread that is still joinable would end the process.
VirtualStream::~VirtualStream() { Detach(); }

std::vector<CallRecord> VirtualStream::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

// Counts failed calls as well as successful ones.
std::size_t VirtualStream::CountCalls(Call call) const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const CallRecord& r) { return r.call == call; }));
}

std::vector<std::uint8_t> VirtualStream::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::uint8_t> VirtualStream::Played() const
{
    std::lock_guard lock(mutex_);
    return played_;
}

std::uint64_t VirtualStream::PlayedBytes() const
{
    std::lock_guard lock(mutex_);
    return playedBytes_;
}

bool VirtualStream::Paused() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

bool VirtualStream::Closed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

// The byte limit saturates instead of wrapping, which lets PlayAll pass the largest frame count.
// Only whole frames are reported: with a block of 4, asking for 10 frames when 30 bytes are queued
// plays all 30 but returns 7. blockAlign must not be 0.
std::size_t VirtualStream::Advance(std::size_t frames)
{
    const std::size_t block = format_.blockAlign;
    const std::size_t limit = frames > std::numeric_limits<std::size_t>::max() / block
                                  ? std::numeric_limits<std::size_t>::max()
                                  : frames * block;
    return AdvanceBytes(limit) / block;
}

std::size_t VirtualStream::PlayAll() { return Advance(std::numeric_limits<std::size_t>::max()); }

std::size_t VirtualStream::AdvanceBytes(std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    if (!feed_) return 0;
    // Read returns nothing while a drop is pending, so it is acknowledged before the loop.
    if (feed_->DropRequested()) feed_->AcknowledgeDrop();
    std::size_t total = 0;
    std::uint8_t chunk[4096];
    while (total < bytes) {
        // Bytes go in chunks, so 10000 bytes take reads of 4096, 4096 and 1808. A result of 0
        // means the queue is exhausted, paused, closed or was reset meanwhile, and ends the step
        // early.
        const std::size_t n = feed_->Read(chunk, std::min(sizeof chunk, bytes - total));
        if (n == 0) break;
        if (recording_) played_.insert(played_.end(), chunk, chunk + n);
        playedBytes_ += n;
        feed_->CommitPlayed(n);
        total += n;
    }
    // Completes empty headers that sit at the play position.
    feed_->CommitPlayed(0);
    return total;
}

void VirtualStream::StartClock()
{
    std::lock_guard lock(mutex_);
    // At most one clock runs. It may start before a feed is attached, in which case its steps play
    // nothing.
    if (clock_.joinable() || closed_) return;
    clock_ = std::thread([this] { Clock(); });
}

void VirtualStream::Clock()
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    std::uint64_t accounted = 0;
    while (!clockStop_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start).count();
        // Frames due are computed from the start time, not per tick, so rounding does not add up:
        // at 44100 Hz, ticks at exactly 2, 4, 6, 8 and 10 ms give steps of 88, 88, 88, 88 and 89
        // frames, 441 in total. A late wake-up just makes a larger step.
        const std::uint64_t due = static_cast<std::uint64_t>(elapsed) * format_.samplesPerSec / 1000000;
        // Time passing while nothing plays is not owed later.
        Advance(static_cast<std::size_t>(due - accounted));
        accounted = due;
    }
}

void VirtualStream::Attach(StreamFeed* feed)
{
    std::lock_guard lock(mutex_);
    feed_ = feed;
}

void VirtualStream::Detach()
{
    clockStop_.store(true);
    // The join comes before the lock, because the clock thread needs mutex_ to finish its step.
    // Taking the mutex afterwards waits for a step on some other thread, so once feed_ is null
    // nothing here touches the feed.
    if (clock_.joinable() && clock_.get_id() != std::this_thread::get_id()) clock_.join();
    std::lock_guard lock(mutex_);
    feed_ = nullptr;
}

Result VirtualStream::Check(Call call) { return failures_->Take(call); }

void VirtualStream::Record(Call call, WaveHeader* header, Result result)
{
    std::lock_guard lock(mutex_);
    if (recording_) calls_.push_back({call, header, result});
    // A failed call is logged but leaves the device's state alone.
    if (result != kNoError) return;
    switch (call) {
    case Call::Write:
        // The bytes are copied now because the owner may free the buffer once the header comes
        // back; calls_ keeps only the header's address.
        if (recording_) received_.insert(received_.end(), header->lpData, header->lpData + header->dwBufferLength);
        break;
    case Call::Pause: paused_ = true; break;
    case Call::Restart: paused_ = false; break;
    case Call::Close: closed_ = true; break;
    default: break;
    }
}

VirtualBackend::VirtualBackend(std::vector<std::string> deviceNames) : names_(std::move(deviceNames)) {}

std::uint32_t VirtualBackend::DeviceCount() { return static_cast<std::uint32_t>(names_.size()); }

Result VirtualBackend::GetCaps(std::uint32_t index, DeviceCaps& caps)
{
    // A bad index returns before the armed failure is taken, so that failure stays for the next
    // valid query.
    if (index >= names_.size()) return kBadDeviceId;
    if (const Result r = failures_->TakeCaps(); r != kNoError) return r;
    caps.productName = names_[index];
    return kNoError;
}

Result VirtualBackend::Open(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                            std::unique_ptr<StreamEngine>& engine, std::string&)
{
    {
        std::lock_guard lock(mutex_);
        // Counted before the checks, so refused opens count too.
        ++attempts_;
    }
    if (deviceId != kWaveMapper && deviceId >= names_.size()) return kBadDeviceId;
    // The mapper needs a device to map to.
    if (names_.empty()) return kBadDeviceId;
    // Taken after the device id checks: with one device, opening id 1 fails as a bad id and leaves
    // an armed open failure for the next open of id 0 or the mapper.
    if (const Result r = failures_->Take(Call::Open); r != kNoError) return r;
    auto stream = std::make_shared<VirtualStream>(deviceId, format, record, flags, failures_, recording_);
    // Logged before the engine exists, so the open is the first entry in the stream's calls.
    stream->Record(Call::Open, nullptr, kNoError);
    if (clocked_) stream->StartClock();
    engine = std::make_unique<VirtualEngine>(stream);
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
    return kNoError;
}

std::vector<std::shared_ptr<VirtualStream>> VirtualBackend::Streams() const
{
    std::lock_guard lock(mutex_);
    return streams_;
}

std::shared_ptr<VirtualStream> VirtualBackend::LastStream() const
{
    std::lock_guard lock(mutex_);
    // Null until an open has succeeded; a closed stream can still be the last one.
    return streams_.empty() ? nullptr : streams_.back();
}

std::size_t VirtualBackend::OpenAttempts() const
{
    std::lock_guard lock(mutex_);
    return attempts_;
}

} // namespace platform::waveout
