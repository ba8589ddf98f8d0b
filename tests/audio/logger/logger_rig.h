/*
 * Drives a logger through one whole recording and gives tests the means to judge the file. A Rig
 * connects a source pin to a new logger, then Start, Send and Stop pass the stream through that
 * pin while errors are collected. Pattern makes repeatable input, and ReadChunks and SoxSamples
 * read the result back by two separate routes. A complete file can be expected once Stop has run.
 */
#pragma once
// The logger tests' rig: a logger fed by an audio source pin, a RIFF walk of
// the written file and sox's reading of its samples.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/logger/kr_wave_logger.h"
#include "data/streams/nz_operations.h"
#include "framework/types/std_operations.h"
#include "tests/data/streams_fixture.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace loggertest {

using platform::Ref;

// The pin type registries the links are checked against.
using WaveLogger = streams_test::StreamsTest;

// Chunk bodies without their 8-byte headers; both stay empty when the file is not a RIFF wave file
// or lacks the chunk.
struct Chunk {
    std::vector<std::uint8_t> fmt;
    std::vector<std::uint8_t> data;
};

inline std::uint32_t Le32(const std::uint8_t* p)
{
    // The top byte is cast before the shift, because a value of 128 or more would overflow a
    // signed int. The bytes 24 08 00 00 give 2084.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A plain walk over the RIFF chunks, written for the test.
inline Chunk ReadChunks(const std::string& path)
{
    const std::vector<std::uint8_t> b = wavetest::ReadBytes(path);
    Chunk c;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return c;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le32(&b[at + 4]);
        // Cut at the end of the file, since a header may claim more bytes than are there.
        const std::size_t end = std::min(b.size(), at + 8 + size);
        std::vector<std::uint8_t> body(b.begin() + at + 8, b.begin() + end);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) c.fmt = body;
        if (std::memcmp(&b[at], "data", 4) == 0) c.data = body;
        // Chunks start at even offsets, so an odd body has one pad byte that its size leaves out:
        // a size of 5 advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return c;
}

// sox's reading of the samples, as raw little-endian bytes.
inline std::vector<std::uint8_t> SoxSamples(const std::string& wav, const std::string& raw)
{
    if (!wavetest::Run("sox '" + wav + "' -t raw '" + raw + "'")) return {};
    return wavetest::ReadBytes(raw);
}

// The same size and seed give the same bytes, so a test can rebuild its input instead of storing
// it.
inline std::vector<std::uint8_t> Pattern(std::size_t bytes, unsigned seed)
{
    std::vector<std::uint8_t> v(bytes);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1664525u + 1013904223u;
        // Takes the top byte, since the low bits of such a generator repeat after short periods.
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return v;
}

// Runs the event loop of the calling thread, so work posted to the main thread gets done only when
// this is called there. Gives up after 20 seconds and returns false.
inline bool PumpUntil(const std::function<bool()>& ready)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Stream {
    int rate, bits, channels;
    TKRSpeakers mask;
    // Bytes of one sample for every channel: 16 / 8 * 2 = 4 for CD stereo.
    int frameBytes() const { return bits / 8 * channels; }
};

constexpr Stream kCd{44100, 16, 2, 3};

// A logger fed by a source pin, as a player's output feeds it.
class Rig {
public:
    explicit Rig(const std::string& file, Stream s = kCd) : stream(s)
    {
        logger = platform::Create<TKRWaveLogger>(nullptr);
        logger->SetFileName(file);
        logger->SetOnError([this](platform::TObject*, const std::string& text, std::int32_t code, bool& handled) {
            errors.push_back(text);
            codes.push_back(code);
            // Marks the failure as dealt with, so that it is collected here and not raised as an
            // exception.
            handled = true;
        });
        source = new TKRGKAudioSourcePin(nullptr, nullptr, nullptr);
        // EXPECT and not ASSERT, which cannot be used in a constructor because it returns.
        EXPECT_TRUE(source->Connect(logger->InputPin()));
    }
    ~Rig()
    {
        platform::Free(source);
        platform::Free(logger);
    }
    void Start()
    {
        TKRWaveFormatExtensible f{};
        FillWaveFormat(f, stream.rate, stream.bits, stream.channels, stream.mask);
        source->Notify(NewOperation<TGKStartWaveOperation>(&f, false));
    }
    void Send(const std::vector<std::uint8_t>& bytes)
    {
        source->SubmitBuffer(TKRAudioBuffer::CreateDataEx(bytes.data(), stream.rate, stream.bits, stream.channels,
                                                          static_cast<std::int32_t>(bytes.size() / stream.frameBytes()),
                                                          stream.mask));
    }
    void Stop() { source->Notify(NewOperation<TGKStopOperation>()); }
    void Log(const std::vector<std::vector<std::uint8_t>>& buffers)
    {
        Start();
        for (const auto& b : buffers)
            Send(b);
        Stop();
    }

    Stream stream;
    TKRWaveLogger* logger;
    TKRGKAudioSourcePin* source;
    std::vector<std::string> errors;
    std::vector<std::int32_t> codes;
};

// Takes the first part by value, so the caller's copy stays as it is.
inline std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace loggertest
