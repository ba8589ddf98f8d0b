// test-labels: threads
// test-app: core
// The wave-file player driven by a stepped master clock into a recording
// sink: buffers per tick, the end of the range, segment and loop, progress on
// the main thread, decoded files, and the messages of files it cannot open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "audio/player/kr_wave_player.h"
#include "data/common/nz_exception.h"
#include "framework/types/typed_pins_source.h"
#include "platform/classes/filer.h"
#include "tests/data/streams_fixture.h"
#include "tests/data/threads/stepped_master_clock.h"
#include "tests/framework/event_loop.h"
#include "tests/support/eventually.h"
#include "tests/support/gate.h"
#include "tests/framework/actor.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/malformed_waves.h"
#include "tests/platform/avifile/wave_test_files.h"

using platform::Ref;

namespace {

// A 16-bit mono PCM file whose sample n holds n mod 30000, so a buffer's
// first sample tells where in the file it was read.
void WriteCountingWave(const std::string& path, int frames, int rate)
{
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(t[i]));
    };
    auto u16 = [&](unsigned v) {
        bytes.push_back(v & 0xFF);
        bytes.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto dataBytes = static_cast<std::uint32_t>(frames * 2);
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (int n = 0; n < frames; ++n)
        u16(static_cast<unsigned>(n % 30000));
    wavetest::WriteBytes(path, bytes);
}

class WavePlayerTest : public streams_test::StreamsTest {
protected:
    void SetUp() override
    {
        StreamsTest::SetUp();
        player_ = platform::Create<TKRWavePlayer>(nullptr);
        auto& recorder = NewRecorder();
        recorder_ = &recorder;
        sink_ = Make<TKRGKAudioSinkPin>(nullptr, recorder.Event());
        ASSERT_TRUE(player_->OutputPin()->Connect(sink_));
    }
    void TearDown() override
    {
        platform::Free(player_);
        StreamsTest::TearDown();
    }
    // A fresh player and sink, for a table of files in one test.
    void Renew()
    {
        platform::Free(player_);
        player_ = platform::Create<TKRWavePlayer>(nullptr);
        auto& recorder = NewRecorder();
        recorder_ = &recorder;
        sink_ = Make<TKRGKAudioSinkPin>(nullptr, recorder.Event());
        ASSERT_TRUE(player_->OutputPin()->Connect(sink_));
        ticks8k_ = 0;
    }
    // Plays a file to its end and gives every byte that reached the sink.
    std::vector<std::uint8_t> PlayToTheEnd(const std::string& path)
    {
        Play(path);
        std::vector<std::uint8_t> played;
        const bool ended = ProcessUntil([&] {
            clock_.Tick();
            return recorder_->Count<TGKEndStopOperation>() == 1;
        });
        EXPECT_TRUE(ended) << "no end stop";
        for (auto& b : Buffers()) {
            EXPECT_EQ(b->GetBitsPerSample(), 16u);
            const std::size_t at = played.size(), bytes = b->GetByteSize();
            played.resize(at + bytes);
            std::memcpy(played.data() + at, b->Read(), bytes);
        }
        return played;
    }

    std::vector<Ref<IKRAudioBuffer>> Buffers()
    {
        std::lock_guard<std::mutex> hold(recorder_->Lock);
        std::vector<Ref<IKRAudioBuffer>> result;
        for (auto& op : recorder_->Ops)
            if (auto* supplied = OperationAs<TGKSuppliedBufferOperation>(op))
                result.push_back(platform::RefCast<IKRAudioBuffer>(supplied->Buffer));
        return result;
    }
    std::size_t BufferCount() { return Buffers().size(); }
    // Steps the clock until the sink holds ACount buffers (each step waits
    // for the clock thread to deliver what the tick released).
    void TickUntil(std::size_t ACount, int ALimit = 20000)
    {
        for (int i = 0; i < ALimit && BufferCount() < ACount; ++i) {
            clock_.Tick();
            // The tick's buffer is read on the clock thread.
            std::this_thread::yield();
        }
        ASSERT_TRUE(testsupport::Eventually([&] { return BufferCount() >= ACount; }))
            << "only " << BufferCount() << " of " << ACount << " buffers arrived";
    }
    // Steps the clock exactly to the tick that releases buffer ACount of a
    // 1024-frame play at 8 kHz (128 ticks a buffer, released on the tick
    // after the interval is full) and waits until the sink holds it; unlike
    // TickUntil, no tick of a later buffer slips in while it is on its way.
    void Tick8k(std::size_t ACount)
    {
        for (; ticks8k_ < 128 * ACount + 1; ++ticks8k_)
            clock_.Tick();
        ASSERT_TRUE(testsupport::Eventually([&] { return BufferCount() >= ACount; }))
            << "only " << BufferCount() << " of " << ACount << " buffers arrived";
        EXPECT_EQ(BufferCount(), ACount);
    }
    std::size_t ticks8k_ = 0;
    void Play(const std::string& path)
    {
        player_->SetFileName(path);
        ASSERT_TRUE(player_->IsPump());
    }
    // A counting file of 5000 frames at 8 kHz played in a loop over the
    // segment from frame 500 to 2000.
    void PlaySegmentInALoop(const std::string& name)
    {
        const std::string path = dir_.File(name);
        WriteCountingWave(path, 5000, 8000);
        player_->SetEnabled(false);
        player_->SetLoop(true);
        player_->PlaySegment()->SetEnabled(true);
        player_->PlaySegment()->SetStopSample(2000);
        player_->PlaySegment()->SetStartSample(500);
        player_->SetFileName(path);
        player_->SetEnabled(true);
    }

    SteppedMasterClock clock_;
    wavetest::ScratchDir dir_;
    TKRWavePlayer* player_ = nullptr;
    TKRGKAudioSinkPin* sink_ = nullptr;
    streams_test::Recorder* recorder_ = nullptr;
};

TEST_F(WavePlayerTest, ShortFileGivesOneBufferAndEndsOnThatTick)
{
    const std::string path = dir_.File("short.wav");
    WriteCountingWave(path, 1000, 44100);
    std::atomic<int> stops{0};
    player_->OnStop = [&](platform::TObject*) { ++stops; };
    Play(path);
    // A 1024-frame buffer at 44.1 kHz lasts 23.2 ms: announced as 23 ms, the
    // clock itself running at the exact duration in 100 ns units.
    EXPECT_EQ(player_->FrameDelay(), 23);
    EXPECT_EQ(player_->ClockInterval(), std::llround(1024 * 1e7 / 44100));
    ASSERT_EQ(recorder_->Count<TGKStartWaveOperation>(), 1);

    for (int tick = 1; tick <= 23; ++tick)
        clock_.Tick();
    EXPECT_EQ(BufferCount(), 0u) << "a buffer before tick 24";
    clock_.Tick();
    ASSERT_TRUE(testsupport::Eventually([&] { return BufferCount() == 1; })) << "no buffer on tick 24";
    // The end arrives on the main thread without another tick.
    ASSERT_TRUE(ProcessUntil([&] { return recorder_->Count<TGKEndStopOperation>() == 1; })) << "no end stop";
    const auto buffers = Buffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0]->GetSize(), 1000u);
    EXPECT_EQ(buffers[0]->GetSample(999, 0), 999);
    EXPECT_EQ(stops.load(), 1);
    EXPECT_FALSE(player_->Enabled());
    EXPECT_EQ(player_->PlayPosition(), 999);
}

TEST_F(WavePlayerTest, FiveSecondsGiveWholeBuffersAndTheRest)
{
    const std::string path = dir_.File("five.wav");
    WriteCountingWave(path, 5 * 44100, 44100);
    const auto mainThread = std::this_thread::get_id();
    std::mutex progressLock;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> progress;
    std::atomic<int> offMain{0};
    player_->OnProgress = [&](platform::TObject*, std::int64_t s, std::int64_t e, std::int64_t c) {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        std::lock_guard<std::mutex> hold(progressLock);
        progress.emplace_back(s, e, c);
    };
    Play(path);
    TickUntil(216);
    ASSERT_TRUE(ProcessUntil([&] { return recorder_->Count<TGKEndStopOperation>() == 1; })) << "no end stop";
    const auto buffers = Buffers();
    ASSERT_EQ(buffers.size(), 216u);
    const int whole = 5 * 44100 / 1024;
    for (int i = 0; i < whole; ++i) {
        ASSERT_EQ(buffers[i]->GetSize(), 1024u) << i;
        ASSERT_EQ(buffers[i]->GetSample(0, 0), (i * 1024) % 30000) << i;
    }
    EXPECT_EQ(buffers[whole]->GetSize(), static_cast<std::uint32_t>(5 * 44100 - whole * 1024));
    EXPECT_EQ(offMain.load(), 0);
    std::lock_guard<std::mutex> hold(progressLock);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(),
              std::make_tuple(std::int64_t{0}, std::int64_t{5 * 44100 - 1}, std::int64_t{5 * 44100 - 1}));
}

TEST_F(WavePlayerTest, SegmentOvershootsByOneBufferAndEnds)
{
    const std::string path = dir_.File("seg.wav");
    WriteCountingWave(path, 5000, 8000);
    player_->SetEnabled(false);
    player_->PlaySegment()->SetEnabled(true);
    player_->PlaySegment()->SetStopSample(100);
    player_->SetFileName(path);
    player_->SetEnabled(true);
    Tick8k(1);
    ASSERT_TRUE(ProcessUntil([&] { return recorder_->Count<TGKEndStopOperation>() == 1; })) << "no end stop";
    const auto buffers = Buffers();
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0]->GetSize(), 1024u);
    EXPECT_EQ(buffers[0]->GetSample(0, 0), 0);
}

TEST_F(WavePlayerTest, LoopRestartsAtTheSegmentStartWithoutStopping)
{
    PlaySegmentInALoop("loop.wav");
    TickUntil(5);
    const auto buffers = Buffers();
    // 500 and 1524 are read; 2548 passed the stop, so the play went back to 500.
    const int expected[] = {500, 1524, 500, 1524, 500};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(buffers[i]->GetSample(0, 0), expected[i]) << i;
    EXPECT_EQ(recorder_->Count<TGKStopOperation>(), 0);
}

TEST_F(WavePlayerTest, AStopDuringADeliveryLeavesThePlayerToTheStopper)
{
    // The clock thread gives its holds of the player back while it delivers
    // the segment's last buffer; the main thread takes the stop lock then.
    // The clock thread's holds come back as give-up holds: it must not go on
    // to loop the position under the stopper's hands.
    // Shared with the sink, which lives until the fixture ends.
    struct Blocked {
        testsupport::Gate InDelivery;
        std::atomic<int> Seen{0};
    };
    auto blocked = std::make_shared<Blocked>();
    auto* blocking = Make<TKRGKAudioSinkPin>(
        nullptr, [blocked](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& Operation, TGKNotifyState) {
            auto* supplied = OperationAs<TGKSuppliedBufferOperation>(Operation);
            if (supplied && platform::RefCast<IKRAudioBuffer>(supplied->Buffer)->GetSample(0, 0) == 1524 &&
                ++blocked->Seen == 1)
                blocked->InDelivery.Pass();
            return TGKNotifyResult{};
        });
    ASSERT_TRUE(player_->OutputPin()->Connect(blocking));
    PlaySegmentInALoop("stopped.wav");

    Actor ticker;
    // Lets the clock thread out also when a step below fails.
    struct OpenAtEnd {
        testsupport::Gate& Door;
        ~OpenAtEnd() { Door.Open(); }
    } openAtEnd{blocked->InDelivery};
    auto ticking = ticker.Post([&] {
        for (; ticks8k_ < 128 * 2 + 1; ++ticks8k_)
            clock_.Tick();
    });
    ASSERT_TRUE(Eventually([&] { return blocked->InDelivery.Waiting() == 1; })) << "the second buffer never came";
    std::int64_t stoppedAt = 0;
    {
        const Ref<IGKLockSection> stop = player_->Lock()->StopLock();
        stoppedAt = player_->PlayPosition();
        EXPECT_EQ(stoppedAt, 2548) << "the second buffer was read";
        blocked->InDelivery.Open();
        ticking.get(); // the tick's work, delivery included, is done
        EXPECT_EQ(player_->PlayPosition(), stoppedAt) << "the clock thread moved the position without its hold";
    }
    // Once the stop has ended the loop goes on from the segment's start.
    TickUntil(3);
    EXPECT_EQ(Buffers()[2]->GetSample(0, 0), 500);
}

TEST_F(WavePlayerTest, ImaAdpcmDecodesToTheDecodersLength)
{
    const std::string path = dir_.File("ima.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(path, 5000, 22050, 2, "-c:a adpcm_ima_wav"));
    const std::string raw = dir_.File("ref.raw");
    ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + raw + "'"));
    const auto reference = wavetest::ReadBytes(raw);
    Play(path);
    EXPECT_EQ(player_->TotalSamples() * 4, static_cast<std::int64_t>(reference.size()));
    const std::size_t expectedBuffers = (reference.size() / 4 + 1023) / 1024;
    TickUntil(expectedBuffers);
    ASSERT_TRUE(ProcessUntil([&] { return recorder_->Count<TGKEndStopOperation>() == 1; })) << "no end stop";
    std::vector<std::uint8_t> played;
    for (auto& b : Buffers()) {
        EXPECT_EQ(b->GetBitsPerSample(), 16u);
        const std::size_t at = played.size(), bytes = b->GetSize() * 4u;
        played.resize(at + bytes);
        std::memcpy(played.data() + at, b->Read(), bytes);
    }
    EXPECT_EQ(played, reference);
}

// Files from an independent producer play every frame its own decoder gives:
// AVI files with PCM, IMA ADPCM and MPEG audio, and wave files whose MPEG
// data ends inside the block size they declare, or whose byte rate promises
// more than the data holds (the end of the data ends the play).
TEST_F(WavePlayerTest, FilesOfAnotherProducerPlayAsItDecodesThem)
{
    struct Case {
        const char* container;
        const char* codec;
        int rate, channels;
        bool lowByteRate; // the wave header's byte rate lowered to a quarter
    };
    const Case cases[] = {
        {"avi", "-c:a pcm_s16le", 22050, 2, false},           {"avi", "-c:a adpcm_ima_wav", 22050, 2, false},
        {"avi", "-c:a libmp3lame -b:a 64k", 44100, 2, false}, {"avi", "-c:a libmp3lame -b:a 32k", 22050, 1, false},
        {"wav", "-c:a libmp3lame -b:a 64k", 44100, 2, false}, {"wav", "-c:a libmp3lame -b:a 32k", 22050, 1, false},
        {"wav", "-c:a libmp3lame -b:a 64k", 44100, 2, true}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.container) + " " + c.codec + (c.lowByteRate ? " low rate" : "");
        SCOPED_TRACE(name);
        Renew();
        const std::string path = dir_.File(std::string("in.") + c.container);
        ASSERT_TRUE(wavetest::FfmpegTone(path, 20000, c.rate, c.channels, c.codec, c.container));
        const std::string raw = dir_.File("ref.raw");
        ASSERT_TRUE(wavetest::Run("ffmpeg -nostdin -y -i '" + path + "' -f s16le '" + raw + "'"));
        const auto reference = wavetest::ReadBytes(raw);
        if (c.lowByteRate) {
            auto bytes = wavetest::ReadBytes(path);
            ASSERT_EQ(std::memcmp(bytes.data() + 12, "fmt ", 4), 0);
            std::uint32_t rate = 0;
            std::memcpy(&rate, bytes.data() + 28, 4);
            rate /= 4;
            std::memcpy(bytes.data() + 28, &rate, 4);
            wavetest::WriteBytes(path, bytes);
        }
        ASSERT_GE(reference.size(), 20000u * 2 * c.channels);
        const auto played = PlayToTheEnd(path);
        ASSERT_EQ(played.size(), reference.size());
        EXPECT_TRUE(played == reference);
    }
}

// Captions of a text stream reach OnCaptionText with the first buffer that
// starts inside their time; empty ones are not delivered. The time of a
// buffer is that of its frames, also when the stored samples are blocks of a
// compressed format.
TEST_F(WavePlayerTest, CaptionsArriveWithTheBufferThatStartsInTheirTime)
{
    struct Case {
        const char* name;
        avitest::Stream audio;
        std::vector<std::vector<std::uint8_t>> chunks;
        std::uint32_t textRate; // captions a second
        std::size_t frameRate;  // frames a second
        std::size_t frames;     // played in all
    };
    std::vector<Case> cases;
    {
        // 8 kHz mono counting samples, as they are.
        Case c{"pcm", {"auds", 1, 8000, 0, 2, avitest::PcmFormat(1, 8000, 16), 0}, {}, 4, 8000, 20000};
        std::vector<std::uint8_t> samples;
        for (int n = 0; n < 20000; ++n)
            avitest::Put16(samples, static_cast<std::uint32_t>(n));
        for (std::size_t at = 0; at < samples.size(); at += 4000)
            c.chunks.emplace_back(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                  samples.begin() + static_cast<std::ptrdiff_t>(at + 4000));
        cases.push_back(c);
    }
    {
        // IMA ADPCM blocks of ffmpeg, one a chunk: a stored sample is 1017 frames.
        const std::string wav = dir_.File("ima.wav");
        ASSERT_TRUE(wavetest::FfmpegTone(wav, 40000, 22050, 2, "-c:a adpcm_ima_wav"));
        const auto bytes = wavetest::ReadBytes(wav);
        auto chunk = [&](const char* id) {
            const auto at = std::search(bytes.begin(), bytes.end(), id, id + 4);
            std::uint32_t size = 0;
            std::memcpy(&size, &*(at + 4), 4);
            return std::vector<std::uint8_t>(at + 8, at + 8 + size);
        };
        const auto format = chunk("fmt "), data = chunk("data");
        ASSERT_EQ(format[12], 0u); // block align 1024
        ASSERT_EQ(format[13], 4u);
        Case c{"ima", {"auds", 1017, 22050, 0, 1024, format, 0}, {}, 8, 22050, 0};
        for (std::size_t at = 0; at + 1024 <= data.size(); at += 1024) {
            c.chunks.emplace_back(data.begin() + static_cast<std::ptrdiff_t>(at),
                                  data.begin() + static_cast<std::ptrdiff_t>(at + 1024));
            c.frames += 1017;
        }
        cases.push_back(c);
    }
    const std::vector<std::string> captions = {"zero", "one", "", "three", "four", "five", "", "seven", "eight"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        avitest::AviBuilder b;
        const int audio = b.Add(c.audio);
        const int text = b.Add({"txts", 1, c.textRate, 0, 0, {}, 0});
        for (std::size_t i = 0; i < std::max(captions.size(), c.chunks.size()); ++i) {
            if (i < captions.size()) b.Data(text, avitest::Text(captions[i]));
            if (i < c.chunks.size()) b.Data(audio, c.chunks[i]);
        }
        const std::string path = dir_.File(std::string(c.name) + ".avi");
        wavetest::WriteBytes(path, b.Get(avitest::Index::Idx1));

        std::mutex lock;
        std::vector<std::pair<std::string, std::size_t>> seen; // text, buffers already played
        player_->OnCaptionText = [&](platform::TObject*, const std::string& caption) {
            std::lock_guard<std::mutex> hold(lock);
            seen.emplace_back(caption, BufferCount());
        };
        Play(path);
        const std::size_t buffers = (c.frames + 1023) / 1024;
        if (c.frameRate == 8000)
            Tick8k(buffers);
        else
            TickUntil(buffers);
        std::vector<std::pair<std::string, std::size_t>> expected;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            // Caption i starts at frame rate i / textRate: the buffer of 1024
            // frames that starts there, or the next one.
            const std::size_t buffer = (c.frameRate * i + c.textRate * 1024 - 1) / (c.textRate * 1024);
            if (!captions[i].empty() && buffer < buffers) expected.emplace_back(captions[i], buffer);
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            EXPECT_EQ(seen, expected);
            EXPECT_EQ(expected.size(), 7u);
        }
        // The audio stream beside the captions plays unchanged.
        const auto played = Buffers();
        ASSERT_EQ(played.size(), buffers);
        if (c.frameRate == 8000) {
            EXPECT_EQ(played[3]->GetSample(0, 0), 3 * 1024);
        }
        // The handler above holds this case's record: a fresh player for the next.
        Renew();
    }
}

TEST_F(WavePlayerTest, MissingDemoFileIsReportedThroughOnError)
{
    char* old = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.File("").c_str()), 0);
    std::vector<std::string> errors;
    player_->SetOnError([&](platform::TObject*, const std::string& text, std::int32_t, bool& handled) {
        errors.push_back(text);
        handled = true;
    });
    player_->SetFileName("Demo.wav");
    ASSERT_EQ(chdir(old), 0);
    free(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't open file : Demo.wav . (no such file)");
    EXPECT_EQ(BufferCount(), 0u);
}

// A sink that cannot start (an output without its device) keeps neither the
// other sinks from the stream nor the player from playing; its error reaches
// the caller once the start is complete.
TEST_F(WavePlayerTest, ASinkThatCannotStartLeavesTheOthersPlayingAndItsErrorReachesTheCaller)
{
    const std::string path = dir_.File("counting.wav");
    WriteCountingWave(path, 5000, 8000);
    auto* failing = Make<TKRGKAudioSinkPin>(
        nullptr, [](TGKBasicPin*, PDataTypeID, const Ref<IGKNotifyOperation>& AOperation, TGKNotifyState AState) {
            if (!AState.Contains(nsNewLink) && OperationAs<TGKStartWaveOperation>(AOperation))
                throw ENZException("Can't open audio device. - 2 - 2");
            return TGKNotifyResult{};
        });
    ASSERT_TRUE(player_->OutputPin()->Connect(failing));
    std::string message;
    try {
        player_->SetFileName(path);
    } catch (const ENZException& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Can't open audio device. - 2 - 2");
    EXPECT_TRUE(player_->IsPump());
    EXPECT_EQ(recorder_->Count<TGKStartWaveOperation>(), 1);
    TickUntil(3);
    const auto buffers = Buffers();
    ASSERT_GE(buffers.size(), 3u);
    std::int16_t first = 0;
    std::memcpy(&first, buffers[2]->Read(), sizeof first);
    EXPECT_EQ(first, 2048) << "the third buffer does not start at frame 2048";
}

TEST_F(WavePlayerTest, UnhandledErrorRaises)
{
    const std::string path = dir_.File("none.wav");
    try {
        player_->SetFileName(path);
        ADD_FAILURE() << "nothing was raised";
    } catch (const ENZException& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Can't open file : " + path + " . (no such file) - ", 0), 0u) << e.what();
    }
}

TEST_F(WavePlayerTest, MalformedFilesGiveTheirMessage)
{
    std::vector<std::string> errors;
    player_->SetOnError([&](platform::TObject*, const std::string& text, std::int32_t, bool& handled) {
        errors.push_back(text);
        handled = true;
    });
    for (const auto& m : wavetest::MalformedWaves()) {
        const std::string path = dir_.File(std::string(m.name) + ".wav");
        wavetest::WriteBytes(path, m.bytes());
        errors.clear();
        player_->SetFileName(path);
        ASSERT_EQ(errors.size(), 1u) << m.name;
        // Which of the two reasons each file gets: tests/audio/player/wave_file_source_test.cpp.
        EXPECT_TRUE(errors[0] == "Can't open file : " + path + " . (not a wave file)" ||
                    errors[0] == "Can't open file : " + path + " . (the file's header is damaged)" ||
                    errors[0] == "Can't open stream : " + path + " . (the file holds no audio stream)")
            << m.name << ": " << errors[0];
        EXPECT_EQ(BufferCount(), 0u) << m.name;
    }
}

TEST_F(WavePlayerTest, PauseHoldsTheClockAndResumeGoesOnWhereItStopped)
{
    const std::string path = dir_.File("pause.wav");
    WriteCountingWave(path, 5000, 8000);
    Play(path);
    Tick8k(1);
    player_->SetPaused(true);
    EXPECT_EQ(player_->ClockInterval(), 0) << "the clock runs on while paused";
    EXPECT_EQ(recorder_->Count<TGKNZPauseOperation>(), 1);
    player_->Pump();
    EXPECT_EQ(BufferCount(), 1u) << "a paused player read a buffer";
    player_->SetPaused(false);
    // Resuming reads one buffer at once, on this thread.
    const auto buffers = Buffers();
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(recorder_->Count<TGKNZResumeOperation>(), 1);
    EXPECT_EQ(buffers[1]->GetSample(0, 0), 1024);
    EXPECT_GT(player_->ClockInterval(), 0);
}

TEST_F(WavePlayerTest, AClaimedPumpRequestLeavesTheDrivingToTheMasterPump)
{
    const std::string path = dir_.File("pumped.wav");
    WriteCountingWave(path, 5000, 8000);
    player_->OutputPin()->Disconnect();
    streams_test::Recorder& seen = NewRecorder();
    TKRGKAudioSinkPin* master = nullptr;
    master = Make<TKRGKAudioSinkPin>(
        nullptr, [&](TGKBasicPin* pin, PDataTypeID id, const Ref<IGKNotifyOperation>& op, TGKNotifyState state) {
            if (auto* request = OperationAs<TGKPumpRequestOperation>(op)) request->Claim(master, 0);
            return seen.Event()(pin, id, op, state);
        });
    ASSERT_TRUE(player_->OutputPin()->Connect(master));
    player_->SetFileName(path);
    ASSERT_FALSE(player_->IsPump());
    EXPECT_EQ(player_->ClockInterval(), 0) << "a claimed player made its own clock";
    EXPECT_EQ(seen.Count<TGKStartPumpOperation>(), 1);
    for (int i = 0; i < 3; ++i)
        master->MasterPump(master);
    // A pass from anyone but the claimer is ignored.
    master->MasterPump(sink_);
    EXPECT_EQ(seen.Count<TGKSuppliedBufferOperation>(), 3);
}

TEST_F(WavePlayerTest, ANewFileWithoutRestartContinuesTheStreamWithoutAStop)
{
    const std::string first = dir_.File("first.wav"), second = dir_.File("second.wav");
    WriteCountingWave(first, 5000, 8000);
    WriteCountingWave(second, 3000, 8000);
    int stops = 0;
    player_->OnStop = [&](platform::TObject*) { ++stops; };
    player_->SetRestartOnNewFile(false);
    Play(first);
    Tick8k(2);
    const std::int64_t interval = player_->ClockInterval();
    player_->SetFileName(second);
    EXPECT_EQ(stops, 1) << "the old file was not closed";
    EXPECT_EQ(player_->ClockInterval(), interval) << "the clock was not kept";
    EXPECT_EQ(player_->TotalSamples(), 3000);
    Tick8k(3);
    const auto buffers = Buffers();
    EXPECT_EQ(buffers[1]->GetSample(0, 0), 1024);
    EXPECT_EQ(buffers[2]->GetSample(0, 0), 0) << "the new file does not start at its beginning";
    EXPECT_EQ(recorder_->Count<TGKStartWaveOperation>(), 1) << "a second start went downstream";
    EXPECT_EQ(recorder_->Count<TGKStopOperation>(), 0) << "a stop went downstream";
}

TEST_F(WavePlayerTest, AnExternalClockPacesThePlayerThroughItsClockPin)
{
    const std::string path = dir_.File("external.wav");
    WriteCountingWave(path, 5000, 8000);
    auto* clock = Make<TGKClockSourcePin>();
    ASSERT_TRUE(clock->Connect(player_->ClockPin()));
    EXPECT_TRUE(player_->OutputPin()->FunctionSources().Contains(player_->ClockPin()));
    player_->SetEnabled(false);
    player_->SetClockSource(TNZClockSource::csExternal);
    player_->SetFileName(path);
    player_->SetEnabled(true);
    EXPECT_TRUE(player_->IsPump());
    EXPECT_EQ(player_->ClockInterval(), 0) << "an externally clocked player made its own clock";
    for (int i = 0; i < 3; ++i)
        clock->Clock();
    const auto buffers = Buffers();
    ASSERT_EQ(buffers.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(buffers[i]->GetSample(0, 0), i * 1024) << i;
    player_->Pump();
    EXPECT_EQ(BufferCount(), 4u) << "Pump does not read with an external clock";
}

TEST_F(WavePlayerTest, PlayPositionFlushesThePipelineAndPlayTimeOnlyMoves)
{
    const std::string path = dir_.File("position.wav");
    WriteCountingWave(path, 5000, 8000);
    Play(path);
    EXPECT_EQ(player_->TotalSamples(), 5000);
    EXPECT_EQ(player_->TotalTime(), 5000 * 10000000LL / 8000);
    Tick8k(1);
    player_->SetPlayPosition(3000);
    EXPECT_EQ(recorder_->Count<TGKFlushStreamOperation>(), 1);
    Tick8k(2);
    EXPECT_EQ(Buffers()[1]->GetSample(0, 0), 3000);
    EXPECT_EQ(player_->PlayPosition(), 4024);
    EXPECT_EQ(player_->PlayTime(), 4024 * 10000000LL / 8000);
    player_->SetPlayTime(2500000); // 0.25 s at 8 kHz: sample 2000
    EXPECT_EQ(player_->PlayPosition(), 2000);
    Tick8k(3);
    EXPECT_EQ(Buffers()[2]->GetSample(0, 0), 2000);
    EXPECT_EQ(recorder_->Count<TGKFlushStreamOperation>(), 1) << "setting the time flushed";
}

TEST_F(WavePlayerTest, StoredPropertiesReadBack)
{
    player_->SetEnabled(false);
    player_->SetLoop(true);
    player_->SetClockSource(TNZClockSource::csExternal);
    player_->PlaySegment()->SetStopSample(4321);
    player_->PlaySegment()->SetEnabled(true);
    player_->SetBufferSize(512);
    // Links are stored by the names of a form; this player sits in none.
    player_->OutputPin()->Disconnect();
    const std::string text = platform::WriteComponentToText(player_);
    EXPECT_NE(text.find("ClockSource = csExternal"), std::string::npos) << text;
    EXPECT_NE(text.find("PlaySegment.StopSample = 4321"), std::string::npos) << text;
    auto* again = platform::Create<TKRWavePlayer>(nullptr);
    platform::ReadComponentFromText(text, again);
    EXPECT_FALSE(again->Enabled());
    EXPECT_TRUE(again->Loop());
    EXPECT_EQ(again->ClockSource(), TNZClockSource::csExternal);
    EXPECT_EQ(again->PlaySegment()->StopSample(), 4321);
    EXPECT_TRUE(again->PlaySegment()->Enabled());
    EXPECT_EQ(again->BufferSize(), 512);
    platform::Free(again);
}

} // namespace
