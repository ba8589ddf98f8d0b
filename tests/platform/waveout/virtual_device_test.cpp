// test-labels: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <thread>

#include "platform/waveout/virtual_device.h"
#include "platform/waveout/wave_out.h"
#include "wave_callbacks.h"

using namespace platform::waveout;
using wavetest::Callbacks;
using wavetest::FormatRecord;

namespace {

// Installs a virtual backend for one test and puts the previous one back.
class VirtualWaveOut : public ::testing::Test {
protected:
    // SetBackend hands back the backend it replaces. Keeping that one is what lets TearDown
    // reinstall it, so no test leaves its virtual devices to the next.
    void SetUp() override { previous_ = SetBackend(backend_); }
    void TearDown() override { SetBackend(previous_); }

    // ASSERT cannot be used in a function that returns a value, so a refused open is recorded as a
    // failure and the caller carries on with the handle as it stands.
    Handle OpenStereo16(Callbacks& callbacks, std::uint32_t device = kWaveMapper)
    {
        const auto format = FormatRecord(kFormatPcm, 2, 44100, 16);
        Handle h = 0;
        EXPECT_EQ(kNoError, Open(&h, device, format.data(), &Callbacks::Entry, &callbacks, kCallbackFunction));
        return h;
    }

    // Two devices make ids 0 and 1 valid and 2 the first bad one. The second name has 48
    // characters, so it must be cut to fit the caps.
    std::shared_ptr<VirtualBackend> backend_ = std::make_shared<VirtualBackend>(
        std::vector<std::string>{"First", "A product name well beyond thirty-one characters"});
    std::shared_ptr<Backend> previous_;
};

// Blocks of 16-bit stereo frames whose bytes count up from `seed`.
struct Block {
    // A frame is two channels of two bytes, hence the factor 4: Block(100, 0) holds 400 bytes. The
    // header points into this object's own vector and is later recognised by its address, so a
    // block must stay where it is while a device has it; tests with many blocks keep them behind
    // unique_ptr for that reason.
    Block(std::size_t frames, std::uint8_t seed) : data(frames * 4)
    {
        // The running value has the type of `seed`, eight bits, so it wraps from 255 to 0 in
        // blocks longer than 256 bytes.
        std::iota(data.begin(), data.end(), seed);
        header.lpData = data.data();
        header.dwBufferLength = static_cast<std::uint32_t>(data.size());
    }
    std::vector<char> data;
    WaveHeader header;
};

} // namespace

TEST(WaveFormatRecord, SampleTypesFromTheRecord)
{
    struct Case {
        std::vector<std::uint8_t> record;
        SampleType expected;
    };
    auto bad = FormatRecord(kFormatPcm, 2, 44100, 16);
    // The tag, channels, rate and byte rate take 2 + 2 + 4 + 4 bytes, so byte 12 is the low byte
    // of the block size. It was 4 for 16-bit stereo.
    bad[12] = 3; // block size not channels * bytes
    const Case cases[] = {
        {FormatRecord(kFormatPcm, 2, 44100, 16), SampleType::S16},
        {FormatRecord(kFormatPcm, 1, 8000, 8), SampleType::U8},
        {FormatRecord(kFormatPcm, 2, 48000, 24, true), SampleType::S24},
        {FormatRecord(kFormatPcm, 2, 48000, 32, true, kFormatFloat), SampleType::F32},
        {FormatRecord(kFormatFloat, 1, 48000, 64), SampleType::F64},
        {FormatRecord(kFormatPcm, 2, 48000, 16, true, 0x55), SampleType::Unsupported},
        {FormatRecord(0x11, 1, 8000, 16), SampleType::Unsupported},
        {FormatRecord(kFormatPcm, 0, 8000, 16), SampleType::Unsupported},
        {bad, SampleType::Unsupported},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, SampleTypeOf(ReadWaveFormat(c.record.data())));

    // formatTag keeps the outer tag while codingTag comes from the sub-format, which is why the
    // 0x55 case above is refused although its outer tag is the same as that of the supported
    // extensible records.
    const WaveFormat ext = ReadWaveFormat(FormatRecord(kFormatPcm, 1, 11025, 16, true).data());
    EXPECT_EQ(22, ext.cbSize);
    EXPECT_EQ(kFormatExtensible, ext.formatTag);
    EXPECT_EQ(kFormatPcm, ext.codingTag);
}

TEST_F(VirtualWaveOut, DevicesAndProductNames)
{
    EXPECT_EQ(2u, DeviceCount());
    DeviceCaps caps;
    ASSERT_EQ(kNoError, GetDeviceCaps(1, caps));
    EXPECT_EQ(std::string("A product name well beyond thirty-one characters").substr(0, 31), caps.productName);
    EXPECT_EQ(kBadDeviceId, GetDeviceCaps(2, caps));
    // The armed failure is used up by one query: the next call fails, and the same query repeated
    // after it succeeds.
    backend_->FailNextCaps(kNoDriver);
    EXPECT_EQ(kNoDriver, GetDeviceCaps(0, caps));
    EXPECT_EQ(kNoError, GetDeviceCaps(0, caps));
    EXPECT_EQ("First", caps.productName);
}

TEST(ProductName, CutOnACharacterBoundary)
{
    const std::string name = std::string(30, 'a') + "\xC3\xA9" + "b"; // the accent spans bytes 30 and 31
    // The limit is 31 bytes, and a plain cut there would keep only the first half of the two-byte
    // character. The whole character is dropped instead, which leaves 30 bytes.
    EXPECT_EQ(std::string(30, 'a'), CutProductName(name));
    EXPECT_EQ("short", CutProductName("short"));
}

// Each refusal has its own code, and after all of them the handle is still 0 and the backend has
// made no stream.
TEST_F(VirtualWaveOut, OpenRefusals)
{
    Callbacks cb;
    Handle h = 0;
    const auto good = FormatRecord(kFormatPcm, 2, 44100, 16);
    const auto bad = FormatRecord(0x11, 1, 8000, 4);
    EXPECT_EQ(kBadFormat, Open(&h, kWaveMapper, bad.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    EXPECT_EQ(kBadDeviceId, Open(&h, 7, good.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    EXPECT_EQ(kInvalidFlag, Open(&h, kWaveMapper, good.data(), &Callbacks::Entry, &cb, 0x50000));
    // The arguments of the next open are good, so kAllocated can only come from the armed failure.
    backend_->FailNext(Call::Open, kAllocated);
    EXPECT_EQ(kAllocated, Open(&h, kWaveMapper, good.data(), &Callbacks::Entry, &cb, kCallbackFunction));
    EXPECT_EQ(0u, h);
    EXPECT_EQ(nullptr, backend_->LastStream());
    EXPECT_EQ(kInvalidHandle, Pause(12345));
}

TEST_F(VirtualWaveOut, HeadersPlayInOrderOnlyWhileRunning)
{
    Callbacks cb;
    const Handle h = OpenStereo16(cb, 0);
    auto dev = backend_->LastStream();
    ASSERT_TRUE(dev);
    EXPECT_EQ(0u, dev->DeviceId());
    // Pausing before the first write shows that headers are accepted and queued while nothing
    // plays.
    ASSERT_EQ(kNoError, Pause(h));

    Block a(100, 0), b(50, 7), c(10, 99);
    for (Block* blk : {&a, &b, &c}) {
        ASSERT_EQ(kNoError, PrepareHeader(h, &blk->header));
        ASSERT_EQ(kNoError, Write(h, &blk->header));
        EXPECT_TRUE(blk->header.dwFlags & kHeaderInQueue);
    }
    EXPECT_EQ(0u, dev->Advance(1000)) << "a paused device plays nothing";
    ASSERT_EQ(kNoError, Restart(h));
    // Advance returns the frames it played. Block a has 100 frames, so 99 leave it one frame short
    // of done.
    EXPECT_EQ(99u, dev->Advance(99));
    // This count is met by the open message alone; the check below then shows that no header has
    // been returned yet.
    ASSERT_TRUE(cb.WaitForCount(1));
    EXPECT_EQ(1u, cb.Messages().size()) << "a header is done only when played to its end";
    // The three blocks hold 100 + 50 + 10 = 160 frames, of which 99 are already played.
    EXPECT_EQ(61u, dev->PlayAll());
    ASSERT_TRUE(cb.WaitForCount(4));

    const auto messages = cb.Messages();
    EXPECT_EQ(kMsgOpen, messages[0].message);
    const WaveHeader* order[] = {&a.header, &b.header, &c.header};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kMsgDone, messages[1 + i].message);
        EXPECT_EQ(order[i], messages[1 + i].header);
        // The exact comparison also shows that the in-queue flag has been cleared again.
        EXPECT_EQ(kHeaderDone | kHeaderPrepared, order[i]->dwFlags);
    }
    std::vector<std::uint8_t> sent;
    for (Block* blk : {&a, &b, &c})
        sent.insert(sent.end(), blk->data.begin(), blk->data.end());
    EXPECT_EQ(sent, dev->Received());
    EXPECT_EQ(sent, dev->Played());
    EXPECT_EQ(sent.size(), dev->PlayedBytes());

    for (Block* blk : {&a, &b, &c})
        EXPECT_EQ(kNoError, UnprepareHeader(h, &blk->header));
    ASSERT_EQ(kNoError, Close(h));
    // Read without waiting, because the close message must have been delivered by the time Close
    // returns.
    const auto all = cb.Messages();
    ASSERT_EQ(5u, all.size());
    EXPECT_EQ(kMsgClose, all.back().message);
    EXPECT_TRUE(dev->Closed());
    EXPECT_EQ(kInvalidHandle, Close(h));
}

TEST_F(VirtualWaveOut, PlayOnlyDeviceKeepsItsStateButNoCopies)
{
    // Set before the open, since a device takes the setting when it is opened; the end of the test
    // shows this for the opposite change.
    backend_->SetRecording(false);
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    auto dev = backend_->LastStream();
    ASSERT_TRUE(dev);
    EXPECT_FALSE(dev->Recording());
    ASSERT_EQ(kNoError, Pause(h));
    EXPECT_TRUE(dev->Paused());

    Block a(100, 0), b(30, 5);
    for (Block* blk : {&a, &b}) {
        ASSERT_EQ(kNoError, PrepareHeader(h, &blk->header));
        ASSERT_EQ(kNoError, Write(h, &blk->header));
    }
    EXPECT_EQ(0u, dev->PlayAll());
    ASSERT_EQ(kNoError, Restart(h));
    EXPECT_FALSE(dev->Paused());
    EXPECT_EQ(130u, dev->PlayAll());
    ASSERT_TRUE(cb.WaitForCount(3));
    const auto messages = cb.Messages();
    EXPECT_EQ(&a.header, messages[1].header);
    EXPECT_EQ(&b.header, messages[2].header);
    // Bytes are counted even though none are copied: 130 frames of 4 bytes make 520.
    EXPECT_EQ(130u * 4, dev->PlayedBytes());
    EXPECT_TRUE(dev->Calls().empty());
    EXPECT_TRUE(dev->Received().empty());
    EXPECT_TRUE(dev->Played().empty());

    for (Block* blk : {&a, &b})
        EXPECT_EQ(kNoError, UnprepareHeader(h, &blk->header));
    ASSERT_EQ(kNoError, Close(h));
    EXPECT_TRUE(dev->Closed());

    backend_->SetRecording(true);
    Callbacks again;
    const Handle second = OpenStereo16(again);
    EXPECT_TRUE(backend_->LastStream()->Recording()) << "devices opened later record again";
    EXPECT_EQ(kNoError, Close(second));
}

TEST_F(VirtualWaveOut, HeaderRulesAndReset)
{
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    auto dev = backend_->LastStream();
    Block a(20, 1), b(20, 2);
    EXPECT_EQ(kUnprepared, Write(h, &a.header));
    // With the device paused both headers stay queued, so the kStillPlaying results below do not
    // depend on timing.
    ASSERT_EQ(kNoError, Pause(h));
    for (Block* blk : {&a, &b}) {
        ASSERT_EQ(kNoError, PrepareHeader(h, &blk->header));
        ASSERT_EQ(kNoError, Write(h, &blk->header));
    }
    EXPECT_EQ(kStillPlaying, Write(h, &a.header));
    EXPECT_EQ(kStillPlaying, UnprepareHeader(h, &a.header));
    EXPECT_EQ(kStillPlaying, Close(h));

    // Reset returns the queued headers unplayed and in the order written. With the open message
    // that makes three.
    ASSERT_EQ(kNoError, Reset(h));
    ASSERT_TRUE(cb.WaitForCount(3));
    const auto m = cb.Messages();
    EXPECT_EQ(&a.header, m[1].header);
    EXPECT_EQ(&b.header, m[2].header);
    EXPECT_EQ(kNoError, UnprepareHeader(h, &a.header));

    // What is written after a reset plays; what was reset never does.
    Block c(5, 50);
    ASSERT_EQ(kNoError, PrepareHeader(h, &c.header));
    ASSERT_EQ(kNoError, Write(h, &c.header));
    // The device was paused before the reset, so it is started again explicitly before c is
    // expected to play.
    ASSERT_EQ(kNoError, Restart(h));
    // Only c's 5 frames are left; the 40 frames of a and b went with the reset.
    EXPECT_EQ(5u, dev->PlayAll());
    EXPECT_EQ(std::vector<std::uint8_t>(c.data.begin(), c.data.end()), dev->Played());
    ASSERT_TRUE(cb.WaitForCount(4));
    ASSERT_EQ(kNoError, Close(h));

    // Refused calls are logged too, with their result: entry 1 is the write of the unprepared
    // header.
    const auto calls = dev->Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(Call::Open, calls[0].call);
    EXPECT_EQ(Call::Write, calls[1].call);
    EXPECT_EQ(kUnprepared, calls[1].result);
    EXPECT_EQ(Call::Close, calls.back().call);
}

TEST_F(VirtualWaveOut, ArmedFailureHitsOneCall)
{
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    backend_->FailNext(Call::Reset, kError);
    EXPECT_EQ(kError, Reset(h));
    EXPECT_EQ(kNoError, Reset(h));
    // The failed call counts as well as the one that succeeded.
    EXPECT_EQ(2u, backend_->LastStream()->CountCalls(Call::Reset));
    EXPECT_EQ(kNoError, Close(h));
}

TEST_F(VirtualWaveOut, ClockedDevicePlaysByItself)
{
    // Nothing below calls Advance, so the done messages can only come from the device's own clock.
    // At 44100 Hz each block of 441 frames lasts 10 ms.
    backend_->SetClocked(true);
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    Block a(441, 3), b(441, 4); // 20 ms
    for (Block* blk : {&a, &b}) {
        ASSERT_EQ(kNoError, PrepareHeader(h, &blk->header));
        ASSERT_EQ(kNoError, Write(h, &blk->header));
    }
    ASSERT_TRUE(cb.WaitForCount(3)) << "the clocked device never finished its headers";
    EXPECT_EQ(backend_->LastStream()->Received(), backend_->LastStream()->Played());
    EXPECT_EQ(kNoError, Close(h));
}

TEST_F(VirtualWaveOut, WritesAndStepsOnTwoThreadsKeepEveryByteInOrder)
{
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    auto dev = backend_->LastStream();
    constexpr int kBlocks = 200;
    std::vector<std::unique_ptr<Block>> blocks;
    // Blocks run from 16 to 22 frames while the player steps by 13, so steps end inside blocks and
    // cross from one into the next.
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(std::make_unique<Block>(16 + i % 7, static_cast<std::uint8_t>(i)));
    std::atomic<bool> written{false};
    std::thread player([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The player must go on after the last write until every header is back, but gives up
        // after five seconds so that a lost header fails the test instead of hanging join.
        while (std::chrono::steady_clock::now() < end && (!written.load() || cb.Count(kMsgDone) < kBlocks)) {
            dev->Advance(13);
            std::this_thread::yield();
        }
    });
    for (auto& b : blocks) {
        EXPECT_EQ(kNoError, PrepareHeader(h, &b->header));
        EXPECT_EQ(kNoError, Write(h, &b->header));
    }
    written.store(true);
    player.join();
    ASSERT_TRUE(cb.WaitForCount(1 + kBlocks)) << "headers never came back";
    std::vector<std::uint8_t> sent;
    for (auto& b : blocks)
        sent.insert(sent.end(), b->data.begin(), b->data.end());
    EXPECT_EQ(sent, dev->Played());
    const auto messages = cb.Messages();
    // Message 0 is the open message, so block i answers to message 1 + i.
    for (int i = 0; i < kBlocks; ++i)
        EXPECT_EQ(&blocks[i]->header, messages[1 + i].header) << i;
    ASSERT_EQ(kNoError, Close(h));
}

TEST_F(VirtualWaveOut, ResetsRacingPlaybackReturnEveryHeaderOnce)
{
    Callbacks cb;
    const Handle h = OpenStereo16(cb);
    auto dev = backend_->LastStream();
    constexpr int kBlocks = 100;
    std::vector<std::unique_ptr<Block>> blocks;
    for (int i = 0; i < kBlocks; ++i)
        blocks.push_back(std::make_unique<Block>(10, static_cast<std::uint8_t>(i)));
    std::atomic<bool> stop{false};
    std::thread player([&] {
        // This loop has no time limit and ends only through `stop`, which must therefore be set
        // before the join. Steps of 3 frames do not divide a block of 10, so a reset can meet a
        // partly played one.
        while (!stop.load())
            dev->Advance(3);
    });
    // EXPECT, not ASSERT, while the player thread runs: it must be joined.
    for (int i = 0; i < kBlocks; ++i) {
        EXPECT_EQ(kNoError, PrepareHeader(h, &blocks[i]->header));
        EXPECT_EQ(kNoError, Write(h, &blocks[i]->header));
        if (i % 10 == 9) {
            EXPECT_EQ(kNoError, Reset(h));
        }
    }
    // The loop already reset after block 99, so the queue is empty here; this reset must not
    // return a header a second time.
    EXPECT_EQ(kNoError, Reset(h));
    stop.store(true);
    player.join();
    ASSERT_TRUE(cb.WaitForCount(1 + kBlocks));
    ASSERT_EQ(kNoError, Close(h));
    // The wait above only counts messages, so a duplicate could hide a missing header. Counting by
    // header address tells the two apart, and reading after Close includes whatever arrived up to
    // then.
    std::map<const WaveHeader*, int> seen;
    for (const auto& m : cb.Messages()) {
        if (m.message == kMsgDone) ++seen[m.header];
    }
    ASSERT_EQ(static_cast<std::size_t>(kBlocks), seen.size());
    for (const auto& [header, count] : seen)
        EXPECT_EQ(1, count);
    // Resets drop what was not played: never more than was written.
    EXPECT_LE(dev->Played().size(), static_cast<std::size_t>(kBlocks) * 40);
}
