// The player's buffer filling: reads that give fewer frames than asked are
// topped up through the internal buffer, frames read ahead are handed out
// once and in order, and a file that ends early shrinks the last buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/player/buffer_reader.h"

using platform::Ref;

namespace {

// A file of given bytes in frames of frameBytes, read at most `pieces[k]`
// frames at a time, the sizes taken in turn.
class ShortReadFile {
public:
    ShortReadFile(std::vector<std::uint8_t> bytes, int frameBytes, std::vector<int> pieces)
        : bytes_(std::move(bytes)), frameBytes_(frameBytes), pieces_(std::move(pieces))
    {}

    std::int32_t Read(void* buffer, std::uint32_t room, std::int32_t count)
    {
        const int piece = pieces_[calls_++ % pieces_.size()];
        const int left = static_cast<int>(bytes_.size() - next_) / frameBytes_;
        const int n = std::min({count, piece, left, static_cast<int>(room) / frameBytes_});
        std::memcpy(buffer, bytes_.data() + next_, static_cast<std::size_t>(n) * frameBytes_);
        next_ += static_cast<std::size_t>(n) * frameBytes_;
        return n;
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int frameBytes_;
    std::vector<int> pieces_;
    std::size_t calls_ = 0;
    std::size_t next_ = 0;
};

// A mono 16-bit file whose frame i holds the value i.
std::vector<std::uint8_t> CountingMono16(int frames)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(i);
        std::memcpy(&bytes[static_cast<std::size_t>(i) * 2], &v, 2);
    }
    return bytes;
}

// Bytes of any layout, every sample a value of its frame and channel.
std::vector<std::uint8_t> Patterned(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

TKRWaveFormatExtensible Mono16()
{
    TKRWaveFormatExtensible format{};
    TKRAudioBuffer::CreateSize(8000, 16, 1, 1)->GetWaveFormat(format);
    return format;
}

TEST(BufferReader, ShortReadsAreToppedUpSoEveryFrameComesOnceInOrder)
{
    struct Case {
        const char* what;
        int fileFrames; // what the file holds
        int announced;  // what the player believes it holds
        int bufferSize;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {"whole reads", 1000, 1000, 64, {1000}},
        {"every read short", 1000, 1000, 64, {7}},
        {"short and long reads in turn", 1000, 1000, 64, {5, 200, 1, 64, 63}},
        {"reads of a frame", 130, 130, 16, {1}},
        {"the file ends before the length announced", 999, 1200, 64, {50, 13}},
        {"a length that is not a whole number of buffers", 1001, 1001, 100, {33, 500}},
        {"a range that ends inside frames read ahead", 1000, 69, 64, {40, 64}},
    };
    const TKRWaveFormatExtensible format = Mono16();
    for (const Case& c : cases) {
        ShortReadFile file(CountingMono16(c.fileFrames), 2, c.pieces);
        TKRBufferReader reader(
            [&](void* buffer, std::uint32_t room, std::int32_t count) { return file.Read(buffer, room, count); });
        reader.Prepare(format, c.bufferSize);
        // As the player asks: at most a buffer, no more than is left to play.
        std::vector<std::int16_t> played;
        for (int position = 0, guard = 0; position < c.announced && guard < 10000; ++guard) {
            bool none = false;
            const int count = std::min(c.bufferSize, c.announced - position);
            Ref<IKRAudioBuffer> buffer = reader.Next(format, c.bufferSize, count, none);
            if (!buffer) break;
            const auto frames = static_cast<int>(buffer->GetSize());
            ASSERT_GT(frames, 0) << c.what;
            ASSERT_LE(frames, count) << c.what;
            const auto* samples = reinterpret_cast<const std::int16_t*>(buffer->Read());
            played.insert(played.end(), samples, samples + frames);
            position += frames;
        }
        std::vector<std::int16_t> expected(static_cast<std::size_t>(std::min(c.fileFrames, c.announced)));
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<std::int16_t>(i);
        EXPECT_EQ(played, expected) << c.what;
    }
}

// Every channel of every frame comes through a top-up, whatever the channel
// count, mask and depth: the frames copied from the internal buffer lose no
// channel a speaker position does not name.
TEST(BufferReader, ShortReadsKeepEveryChannelOfEveryFrame)
{
    constexpr int kBufferSize = 1024, kPiece = 300, kFrames = 2 * kBufferSize + 517;
    for (const int channels : {1, 2, 6, 18, 19, 20, 32, 64})
        for (const bool masked : {true, false})
            for (const int bits : {8, 16, 24, 32}) {
                const TKRSpeakers mask = !masked ? 0 : channels >= 18 ? 0x3FFFF : (TKRSpeakers{1} << channels) - 1;
                TKRWaveFormatExtensible format{};
                FillWaveFormat(format, 48000, bits, channels, mask);
                const int frameBytes = format.Format.nBlockAlign;
                ShortReadFile file(Patterned(static_cast<std::size_t>(kFrames) * frameBytes), frameBytes, {kPiece});
                TKRBufferReader reader([&](void* buffer, std::uint32_t room, std::int32_t count) {
                    return file.Read(buffer, room, count);
                });
                reader.Prepare(format, kBufferSize);
                std::vector<std::uint8_t> played;
                for (int position = 0, guard = 0; position < kFrames && guard < 100; ++guard) {
                    bool none = false;
                    Ref<IKRAudioBuffer> buffer =
                        reader.Next(format, kBufferSize, std::min(kBufferSize, kFrames - position), none);
                    if (!buffer) break;
                    const auto* at = buffer->Read();
                    played.insert(played.end(), at, at + buffer->GetByteSize());
                    position += static_cast<int>(buffer->GetSize());
                }
                const std::string layout = std::to_string(channels) + " channels, " + std::to_string(bits) + " bits, " +
                                           (masked ? "mask given" : "no mask");
                ASSERT_EQ(played.size(), file.Bytes().size()) << layout;
                const auto wrong = std::mismatch(played.begin(), played.end(), file.Bytes().begin());
                if (wrong.first != played.end()) {
                    const auto byte = static_cast<int>(wrong.first - played.begin());
                    ADD_FAILURE() << layout << ": frame " << byte / frameBytes << ", channel "
                                  << byte % frameBytes / (bits / 8) << " differs";
                }
            }
}

} // namespace
