#include "platform/waveout/alsa_backend.h"

#include <alsa/asoundlib.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::waveout {

namespace {

snd_pcm_format_t AlsaFormat(SampleType type)
{
    switch (type) {
    case SampleType::U8: return SND_PCM_FORMAT_U8;
    case SampleType::S16: return SND_PCM_FORMAT_S16_LE;
    case SampleType::S24: return SND_PCM_FORMAT_S24_3LE;
    case SampleType::S32: return SND_PCM_FORMAT_S32_LE;
    case SampleType::F32: return SND_PCM_FORMAT_FLOAT_LE;
    case SampleType::F64: return SND_PCM_FORMAT_FLOAT64_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
    }
}

// The feeding of one open device, on a thread of its own. It is shared with
// that thread, so that a thread stuck inside ALSA (a device that stopped
// taking data behind a plugin that blocks) can be left behind with
// everything it uses, and the device closed by whichever lets go last.
class AlsaFeeder {
public:
    AlsaFeeder(snd_pcm_t* pcm, std::size_t frameBytes, unsigned periodMs)
        : pcm_(pcm), frameBytes_(frameBytes), periodMs_(periodMs), staging_(frameBytes * 4096)
    {}
    ~AlsaFeeder() { snd_pcm_close(pcm_); }
    AlsaFeeder(const AlsaFeeder&) = delete;
    AlsaFeeder& operator=(const AlsaFeeder&) = delete;

    // The feed the thread works on; before the thread starts.
    void Attach(StreamFeed& feed);
    void Run();
    // Asks the thread to end and waits for it at most `limit`. False when it
    // did not end: it is then cut off from the feed (waiting at most for a
    // feed call under way, never for ALSA) and never touches it again.
    bool Finish(std::chrono::milliseconds limit);
    std::uint64_t Underruns() const { return underruns_.load(); }

private:
    // Calls `use` with the feed unless the thread was cut off from it; the
    // feed is never used while ALSA is called. False when cut off.
    template <class Use>
    bool WithFeed(Use use);
    void Step();
    void Drop();
    bool Feed();
    void UpdatePlayed();
    void Recover(int error);

    snd_pcm_t* const pcm_;
    const std::size_t frameBytes_;
    const unsigned periodMs_;
    std::mutex gate_; // guards feed_
    StreamFeed* feed_ = nullptr;
    std::atomic<bool> stop_{false};
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool ended_ = false;
    std::atomic<std::uint64_t> underruns_{0};
    std::vector<std::uint8_t> staging_;
    std::size_t staged_ = 0;
    std::uint64_t deviceWritten_ = 0; // frames given to ALSA since the last drop
    std::uint64_t devicePlayed_ = 0;  // frames reported played to the feed
    bool hardwarePaused_ = false;
};

// How long closing a device waits for its feeding thread: a healthy one ends
// within a period; one stuck in a device that stopped taking data must not
// keep the program from ending.
constexpr std::chrono::milliseconds kFeederStopLimit{1000};

class AlsaEngine final : public StreamEngine {
public:
    AlsaEngine(snd_pcm_t* pcm, std::size_t frameBytes, unsigned periodMs)
        : feeder_(std::make_shared<AlsaFeeder>(pcm, frameBytes, periodMs))
    {}
    ~AlsaEngine() override { Stop(); }

    void Start(StreamFeed& feed) override
    {
        feeder_->Attach(feed);
        thread_ = std::thread([feeder = feeder_] { feeder->Run(); });
    }
    void Stop() override
    {
        if (!thread_.joinable()) return;
        if (feeder_->Finish(kFeederStopLimit))
            thread_.join();
        else
            thread_.detach();
    }
    std::uint64_t Underruns() const override { return feeder_->Underruns(); }

private:
    std::shared_ptr<AlsaFeeder> feeder_;
    std::thread thread_;
};

template <class Use>
bool AlsaFeeder::WithFeed(Use use)
{
    std::lock_guard lock(gate_);
    if (!feed_) return false;
    use(*feed_);
    return true;
}

void AlsaFeeder::Attach(StreamFeed& feed)
{
    std::lock_guard lock(gate_);
    feed_ = &feed;
}

void AlsaFeeder::Run()
{
    pthread_setname_np(pthread_self(), "waveout.alsa");
    while (!stop_.load())
        Step();
    {
        std::lock_guard lock(endMutex_);
        ended_ = true;
    }
    endChanged_.notify_all();
}

bool AlsaFeeder::Finish(std::chrono::milliseconds limit)
{
    stop_.store(true);
    {
        std::unique_lock lock(endMutex_);
        if (endChanged_.wait_for(lock, limit, [this] { return ended_; })) return true;
    }
    std::lock_guard lock(gate_);
    feed_ = nullptr;
    return false;
}

void AlsaFeeder::Step()
{
    bool dropRequested = false, paused = false;
    if (!WithFeed([&](StreamFeed& f) {
            dropRequested = f.DropRequested();
            paused = f.Paused();
        }))
        return;
    if (dropRequested) {
        Drop();
        WithFeed([](StreamFeed& f) { f.AcknowledgeDrop(); });
        return;
    }
    if (paused) {
        if (!hardwarePaused_ && snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING) {
            if (snd_pcm_pause(pcm_, 1) == 0) {
                hardwarePaused_ = true;
            } else {
                // The device cannot hold its buffer: drop it and play it again after the restart.
                UpdatePlayed();
                Drop();
                WithFeed([](StreamFeed& f) { f.RewindToPlayed(); });
            }
        }
        WithFeed([](StreamFeed& f) { f.WaitForChange(std::chrono::milliseconds(20)); });
        return;
    }
    if (hardwarePaused_) {
        if (snd_pcm_pause(pcm_, 0) < 0) snd_pcm_prepare(pcm_);
        hardwarePaused_ = false;
    }
    const bool wrote = Feed();
    UpdatePlayed();
    if (!wrote) {
        const bool pending = deviceWritten_ > devicePlayed_;
        WithFeed([&](StreamFeed& f) {
            f.WaitForChange(std::chrono::milliseconds(pending ? std::max(1u, periodMs_ / 2) : 20));
        });
    }
}

void AlsaFeeder::Drop()
{
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
    staged_ = 0;
    deviceWritten_ = devicePlayed_ = 0;
    hardwarePaused_ = false;
}

void AlsaFeeder::Recover(int error)
{
    if (error == -EPIPE) ++underruns_;
    // What ALSA held before an under-run has all been played.
    if (deviceWritten_ > devicePlayed_) {
        const std::uint64_t bytes = (deviceWritten_ - devicePlayed_) * frameBytes_;
        WithFeed([&](StreamFeed& f) { f.CommitPlayed(bytes); });
    }
    deviceWritten_ = devicePlayed_ = 0;
    if (snd_pcm_recover(pcm_, error, 1) < 0) snd_pcm_prepare(pcm_);
}

// Returns whether anything was given to ALSA.
bool AlsaFeeder::Feed()
{
    if (staged_ < staging_.size())
        WithFeed([&](StreamFeed& f) { staged_ += f.Read(staging_.data() + staged_, staging_.size() - staged_); });
    const snd_pcm_uframes_t frames = staged_ / frameBytes_;
    if (frames == 0) {
        // A stream shorter than the start threshold must still start playing.
        if (deviceWritten_ > 0 && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
        return false;
    }
    snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) {
        Recover(static_cast<int>(avail));
        return false;
    }
    if (avail == 0) {
        snd_pcm_wait(pcm_, static_cast<int>(periodMs_));
        return false;
    }
    const snd_pcm_sframes_t n = snd_pcm_writei(
        pcm_, staging_.data(), std::min<snd_pcm_uframes_t>(frames, static_cast<snd_pcm_uframes_t>(avail)));
    if (n == -EAGAIN) return false;
    if (n < 0) {
        Recover(static_cast<int>(n));
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(n) * frameBytes_;
    std::copy(staging_.begin() + static_cast<std::ptrdiff_t>(bytes),
              staging_.begin() + static_cast<std::ptrdiff_t>(staged_), staging_.begin());
    staged_ -= bytes;
    deviceWritten_ += static_cast<std::uint64_t>(n);
    return true;
}

void AlsaFeeder::UpdatePlayed()
{
    snd_pcm_sframes_t delay = 0;
    const int r = snd_pcm_delay(pcm_, &delay);
    if (r < 0) {
        if (r == -EPIPE) Recover(r);
        return;
    }
    if (delay < 0) delay = 0;
    const std::uint64_t held = std::min<std::uint64_t>(static_cast<std::uint64_t>(delay), deviceWritten_);
    const std::uint64_t played = deviceWritten_ - held;
    const std::uint64_t newly = played > devicePlayed_ ? played - devicePlayed_ : 0;
    devicePlayed_ = std::max(devicePlayed_, played);
    WithFeed([&](StreamFeed& f) { f.CommitPlayed(newly * frameBytes_); });
}

} // namespace

std::vector<AlsaBackend::Device> AlsaBackend::Enumerate()
{
    std::vector<Device> devices;
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) {
        snd_ctl_t* ctl = nullptr;
        const std::string hw = "hw:" + std::to_string(card);
        if (snd_ctl_open(&ctl, hw.c_str(), 0) < 0) continue;
        snd_ctl_card_info_t* cardInfo;
        snd_ctl_card_info_alloca(&cardInfo);
        std::string cardName;
        if (snd_ctl_card_info(ctl, cardInfo) == 0 && snd_ctl_card_info_get_name(cardInfo))
            cardName = snd_ctl_card_info_get_name(cardInfo);
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
            snd_pcm_info_t* pcmInfo;
            snd_pcm_info_alloca(&pcmInfo);
            snd_pcm_info_set_device(pcmInfo, static_cast<unsigned>(device));
            snd_pcm_info_set_subdevice(pcmInfo, 0);
            snd_pcm_info_set_stream(pcmInfo, SND_PCM_STREAM_PLAYBACK);
            if (snd_ctl_pcm_info(ctl, pcmInfo) < 0) continue;
            const char* pcmName = snd_pcm_info_get_name(pcmInfo);
            std::string name = cardName;
            if (pcmName && *pcmName) name += name.empty() ? pcmName : std::string(": ") + pcmName;
            devices.push_back({name, "plughw:" + std::to_string(card) + "," + std::to_string(device)});
        }
        snd_ctl_close(ctl);
    }
    return devices;
}

std::uint32_t AlsaBackend::DeviceCount() { return static_cast<std::uint32_t>(Enumerate().size()); }

Result AlsaBackend::GetCaps(std::uint32_t index, DeviceCaps& caps)
{
    const std::vector<Device> devices = Enumerate();
    if (index >= devices.size()) return kBadDeviceId;
    caps.productName = devices[index].name;
    return kNoError;
}

Result AlsaBackend::Open(std::uint32_t deviceId, const WaveFormat& format, const void*, std::uint32_t,
                         std::unique_ptr<StreamEngine>& engine, std::string& failure)
{
    std::string name = "default";
    if (deviceId != kWaveMapper) {
        const std::vector<Device> devices = Enumerate();
        if (deviceId >= devices.size()) return kBadDeviceId;
        name = devices[deviceId].alsaName;
    }
    const snd_pcm_format_t alsaFormat = AlsaFormat(SampleTypeOf(format));
    if (alsaFormat == SND_PCM_FORMAT_UNKNOWN) return kBadFormat;

    snd_pcm_t* pcm = nullptr;
    // The device as ALSA's configuration names it, with ALSA's own reason.
    const auto refused = [&](int error, Result code) {
        failure = "ALSA device \"" + name + "\": " + snd_strerror(error);
        return code;
    };
    int r = snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (r < 0) return refused(r, r == -EBUSY ? kAllocated : kNoDriver);
    // 100 ms of buffer keeps the output responsive to pause and reset.
    r = snd_pcm_set_params(pcm, alsaFormat, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels, format.samplesPerSec, 1,
                           100000);
    snd_pcm_uframes_t bufferSize = 0, periodSize = 0;
    if (r == 0) r = snd_pcm_get_params(pcm, &bufferSize, &periodSize);
    if (r == 0) {
        // Start as soon as one period is there, so that a short stream plays.
        snd_pcm_sw_params_t* sw;
        snd_pcm_sw_params_alloca(&sw);
        r = snd_pcm_sw_params_current(pcm, sw);
        if (r == 0) r = snd_pcm_sw_params_set_start_threshold(pcm, sw, periodSize ? periodSize : 1);
        if (r == 0) r = snd_pcm_sw_params(pcm, sw);
    }
    if (r < 0) {
        snd_pcm_close(pcm);
        return refused(r, kBadFormat);
    }
    const unsigned periodMs =
        static_cast<unsigned>(std::max<std::uint64_t>(1, periodSize * 1000 / std::max(1u, format.samplesPerSec)));
    engine = std::make_unique<AlsaEngine>(pcm, format.blockAlign, periodMs);
    return kNoError;
}

} // namespace platform::waveout
