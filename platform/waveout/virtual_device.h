#pragma once
// A wave-output backend inside the process, for tests and for running without a
// sound card. Each open device records every call made on it with its result,
// the bytes of every header at the moment it was written, and the bytes it has
// played; a device that only plays (for measuring what drives it: the copies
// cost more than a whole audio road) keeps just its state and the count of
// bytes played. It plays only when stepped (Advance, PlayAll) or, when
// clocked, in real time at its format's rate on a thread of its own. Any call
// can be made to fail once with a chosen code.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/waveout/backend.h"

namespace platform::waveout {

struct CallRecord {
    Call call;
    WaveHeader* header;
    Result result;
};

// Failures armed for the next calls of a kind, shared by a backend and its devices.
class VirtualFailures {
public:
    void Arm(Call call, Result code);
    void ArmCaps(Result code);
    Result Take(Call call);
    Result TakeCaps();

private:
    std::mutex mutex_;
    std::map<Call, Result> armed_;
    Result caps_ = kNoError;
};

class VirtualStream {
public:
    VirtualStream(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                  std::shared_ptr<VirtualFailures> failures, bool recording = true);
    ~VirtualStream();
    VirtualStream(const VirtualStream&) = delete;
    VirtualStream& operator=(const VirtualStream&) = delete;

    std::uint32_t DeviceId() const { return deviceId_; }
    std::uint32_t Flags() const { return flags_; }
    const WaveFormat& Format() const { return format_; }
    // The format record as given to the open call (18 bytes plus cbSize).
    const std::vector<std::uint8_t>& FormatRecord() const { return record_; }

    std::vector<CallRecord> Calls() const;
    std::size_t CountCalls(Call call) const;
    std::vector<std::uint8_t> Received() const;
    std::vector<std::uint8_t> Played() const;
    // Bytes played so far, kept whether or not the device records.
    std::uint64_t PlayedBytes() const;
    bool Recording() const { return recording_; }
    bool Paused() const;
    bool Closed() const;

    // Plays up to `frames` frames while the device runs; returns the frames played.
    std::size_t Advance(std::size_t frames);
    // Plays everything queued while the device runs.
    std::size_t PlayAll();
    // Plays in real time at the format's rate until the device closes.
    void StartClock();

    // Engine side.
    void Attach(StreamFeed* feed);
    void Detach();
    Result Check(Call call);
    void Record(Call call, WaveHeader* header, Result result);

private:
    std::size_t AdvanceBytes(std::size_t bytes);
    void Clock();

    const std::uint32_t deviceId_;
    const WaveFormat format_;
    const std::vector<std::uint8_t> record_;
    const std::uint32_t flags_;
    const std::shared_ptr<VirtualFailures> failures_;
    const bool recording_;
    // Held while playing, so a device being closed waits for a step in progress.
    mutable std::mutex mutex_;
    StreamFeed* feed_ = nullptr;
    bool paused_ = false;
    bool closed_ = false;
    std::vector<CallRecord> calls_;
    std::vector<std::uint8_t> received_;
    std::vector<std::uint8_t> played_;
    std::uint64_t playedBytes_ = 0;
    std::atomic<bool> clockStop_{false};
    std::thread clock_;
};

class VirtualBackend : public Backend {
public:
    explicit VirtualBackend(std::vector<std::string> deviceNames = {"Virtual Output"});

    std::uint32_t DeviceCount() override;
    Result GetCaps(std::uint32_t index, DeviceCaps& caps) override;
    Result Open(std::uint32_t deviceId, const WaveFormat& format, const void* record, std::uint32_t flags,
                std::unique_ptr<StreamEngine>& engine, std::string& failure) override;

    // The next call of that kind (on any device of this backend) fails with `code`.
    void FailNext(Call call, Result code) { failures_->Arm(call, code); }
    void FailNextCaps(Result code) { failures_->ArmCaps(code); }
    // Devices opened from now on play in real time.
    void SetClocked(bool clocked) { clocked_ = clocked; }
    // Devices opened from now on record calls and bytes (the default) or only play.
    void SetRecording(bool recording) { recording_ = recording; }

    // Every device opened, in opening order, kept after it closes.
    std::vector<std::shared_ptr<VirtualStream>> Streams() const;
    std::shared_ptr<VirtualStream> LastStream() const;
    std::size_t OpenAttempts() const;

private:
    const std::vector<std::string> names_;
    const std::shared_ptr<VirtualFailures> failures_ = std::make_shared<VirtualFailures>();
    std::atomic<bool> clocked_{false};
    std::atomic<bool> recording_{true};
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<VirtualStream>> streams_;
    std::size_t attempts_ = 0;
};

} // namespace platform::waveout
