// fuzz-sources: audio/player/wave_file_source.cpp audio/player/buffer_reader.cpp audio/equalizer/equalizer_filter_bank.cpp audio/equalizer/fir_sample_filter.cpp audio/equalizer/equalizer_taps.cpp audio/equalizer/nz_window_filter.cpp data/audio data/buffers platform/avifile platform/base platform/acm platform/files
// fuzz-libs: libavcodec libavutil libswresample Qt6Core Qt6Gui Qt6Widgets alsa
// fuzz-built: framework platform primitives platform_loader
//
// A wave or AVI file played as the player plays it: opened by its file side
// (or refused, with a message), read buffer by buffer into pooled audio
// buffers made from the produced format, with seeks as a loop or a new play
// position makes them, and every buffer through the equaliser's filters and
// out as the splitter's channels. Whatever the file's header says, a read
// never writes past the room it is given, a buffer's frames are the format's,
// and the filters never write past a buffer's samples.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/equalizer/equalizer_filter_bank.h"
#include "audio/player/buffer_reader.h"
#include "audio/player/wave_file_source.h"
#include "primitives/binding/startup.h"

namespace {

constexpr std::uint8_t kCanary = 0xA5;

[[noreturn]] void Fail(const char* AWhat)
{
    std::fprintf(stderr, "%s\n", AWhat);
    std::abort();
}

// The input as a file the source opens by name.
class MemoryFile {
public:
    MemoryFile(const std::uint8_t* AData, std::size_t ASize) : fd_(::memfd_create("Demo.wav", 0))
    {
        if (fd_ < 0) Fail("no memory file");
        for (std::size_t done = 0; done < ASize;) {
            const ssize_t n = ::write(fd_, AData + done, ASize - done);
            if (n <= 0) Fail("memory file not written");
            done += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    const std::string& Path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

EqualizerSettings FiveBands(std::uint8_t AGains)
{
    EqualizerSettings s;
    double frequency = 31.25;
    for (int i = 0; i < 5; ++i, frequency *= 2)
        s.Bands.push_back({frequency, ((AGains >> i) & 1) ? 2.0 : 0.5});
    return s;
}

// The bytes of a buffer's block past its samples take the canary, so a write
// past the samples that stays inside the block shows.
std::uint8_t* Slack(const platform::Ref<IKRAudioBuffer>& ABuffer, std::size_t& ASize)
{
    TNZSmartBuffer* block = GenericBufferOf(ABuffer).DataContainer();
    const std::size_t used = ABuffer->GetWaveFormatSize() + ABuffer->GetByteSize();
    ASize = block && block->AllocatedSize() > used ? block->AllocatedSize() - used : 0;
    return ABuffer->Modify() + ABuffer->GetByteSize();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (StartUpPrimitives(), true);
    (void)started;
    if (size < 2) return 0;
    const MemoryFile file(data, size);
    TKRWaveFileSource source;
    const TKRWaveFileSource::TOpenResult opened = source.Open(file.Path());
    if (opened.Status != TKRWaveFileSource::TOpenStatus::Opened) {
        if (TKRWaveFileSource::OpenErrorText(opened, "Demo.wav").empty()) Fail("a refusal without a message");
        return 0;
    }
    TKRWaveFormatExtensible format;
    static_assert(sizeof format == sizeof source.ProducedFormat());
    std::memcpy(&format, &source.ProducedFormat(), sizeof format);
    const std::uint32_t frame = format.Format.nBlockAlign;
    if (frame == 0 || frame != format.Format.nChannels * (format.Format.wBitsPerSample / 8u))
        Fail("a produced format whose frames are not its channels' containers");

    // Every read goes into storage of exactly the room it is given, so a
    // write past it is the sanitizer's to see; the samples then go on into
    // the pooled buffer as the player's read leaves them there.
    std::vector<std::uint8_t> exact;
    TKRBufferReader reader([&](void* ABuffer, std::uint32_t ARoom, std::int32_t ACount) {
        exact.assign(ARoom, kCanary);
        const int got = source.ReadData(exact.data(), exact.size(), ACount);
        if (got > ACount || static_cast<std::uint64_t>(std::max(got, 0)) * frame > ARoom)
            Fail("a read gave more frames than asked for or than fit");
        std::memcpy(ABuffer, exact.data(), ARoom);
        return got;
    });
    const std::int32_t bufferSize = 1 + data[size - 1] * 8;
    reader.Prepare(format, bufferSize);
    EqualizerFilterBank bank;
    const EqualizerSettings settings = FiveBands(data[size - 2]);
    bank.Open(EqualizerFormat::Of(format), settings);

    const std::int64_t start = source.AudioStart(), length = start + source.Length();
    std::int64_t position = start;
    for (int buffers = 0; buffers < 64 && position < length; ++buffers) {
        bool none = false;
        platform::Ref<IKRAudioBuffer> buffer = reader.Next(
            format, bufferSize, static_cast<std::int32_t>(std::min<std::int64_t>(bufferSize, length - position)), none);
        if (!buffer) break;
        if (buffer->GetDataStep() != frame || buffer->GetSampleBitWidth() != format.Format.wBitsPerSample ||
            buffer->GetBitsPerSample() != format.Samples.wValidBitsPerSample ||
            buffer->GetChannels() != format.Format.nChannels || buffer->GetSize() == 0 ||
            buffer->GetSize() > static_cast<std::uint32_t>(bufferSize) ||
            buffer->GetByteSize() != buffer->GetSize() * frame)
            Fail("a buffer unlike the produced format");
        position += buffer->GetSize();

        // The equaliser filters the buffer in place, as its only owner.
        std::size_t slackSize = 0;
        std::uint8_t* slack = Slack(buffer, slackSize);
        std::memset(slack, kCanary, slackSize);
        std::uint8_t* samples = buffer->Modify();
        bank.Process(samples, bank.FramesIn(buffer->GetByteSize()), [&] { return settings; });
        if (std::any_of(slack, slack + slackSize, [](std::uint8_t b) { return b != kCanary; }))
            Fail("the filters wrote past the buffer's samples");
        // The splitter's side: the first two channels as real values.
        for (std::uint32_t c = 0; c < 2 && c < buffer->GetChannels(); ++c) {
            platform::Ref<INZRealBuffer> channel;
            buffer->ChannelToReal(c, channel);
            if (!channel || channel->GetSize() != buffer->GetSize()) Fail("a channel of another length");
        }
        // Now and then the play position moves, as a loop or a seek moves it.
        const std::uint8_t pick = data[static_cast<std::size_t>(buffers) % size];
        if (pick % 16 == 0) {
            position = start + pick * 37 % std::max<std::int64_t>(length - start, 1);
            reader.Reset();
            source.ResetPosition(position);
        }
    }
    return 0;
}
