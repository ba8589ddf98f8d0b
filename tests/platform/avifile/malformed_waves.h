/*
 * Builds the bytes of broken wave files in memory. Small helpers assemble a sound file or a long
 * run of empty chunks through Riff, and the table's entries cut, patch or misstate those bytes.
 * Each entry holds a function, so a file's bytes are made only when a test calls it. Tests pick
 * entries by index.
 */
#pragma once
// Wave files no producer should write: every size and field that the reader
// must refuse, one case each. The wave-file service and the player are tested
// on the same table.

#include <functional>
#include <vector>

#include "platform/base/wave_format.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace wavetest {

struct Malformed {
    // Becomes the suffix of a parameterized test's name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<std::vector<std::uint8_t>()> bytes;
};

inline std::vector<std::uint8_t> Samples(std::size_t n)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * 7);
    return v;
}

// Offsets the cuts rely on: RIFF header 0 to 11, fmt chunk 12 to 37 (8 + 18 bytes), data header 38
// to 45, then 400 bytes, 446 in all.
inline std::vector<std::uint8_t> GoodFile()
{
    using platform::kWaveFormatPcm;
    return Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 16).Chunk("data", Samples(400)).Get();
}

inline std::vector<std::uint8_t> Cut(std::size_t size)
{
    auto v = GoodFile();
    // Get() has already stored the RIFF size, so a cut file still claims 438 bytes after the first
    // 8. Cut(30) leaves 10 of the 18 fmt bytes.
    v.resize(size);
    return v;
}

inline std::vector<std::uint8_t> TinyChunks(std::size_t count, bool thenData)
{
    Riff r;
    r.Fmt(platform::kWaveFormatPcm, 1, 8000, 2, 16);
    // Each chunk is a bare 8-byte header, so 50000 of them take 400000 bytes and a walk advances
    // only 8 bytes a step.
    for (std::size_t i = 0; i < count; ++i)
        r.Text("junk").U32(0);
    if (thenData) r.Chunk("data", Samples(10));
    return r.Get();
}

inline const std::vector<Malformed>& MalformedWaves()
{
    using namespace platform;
    // Built on the first call, which may come during static initialization when the tests are
    // registered.
    static const std::vector<Malformed> cases = {
        {"Empty", [] { return std::vector<std::uint8_t>{}; }},
        {"CutInRiffHeader", [] { return Cut(11); }},
        {"CutAfterRiffHeader", [] { return Cut(12); }},
        {"CutInChunkHeader", [] { return Cut(16); }},
        {"CutInFmt", [] { return Cut(30); }},
        {"CutBeforeData", [] { return Cut(38); }},
        {"NotRiff",
         [] {
             auto v = GoodFile();
             v[0] = 'X';
             return v;
         }},
        {"NotWave",
         [] {
             auto v = GoodFile();
             v[8] = 'X';
             return v;
         }},
        {"HugeFmtSize", [] { return Riff().Text("fmt ").U32(0xFFFFFFF0u).Bytes(40).Get(); }},
        {"HugeUnknownChunkHidesData",
         [] {
             // The size is odd: adding its pad byte in 32 bits would wrap to 0, and the walk would
             // then find the data chunk after all.
             return Riff()
                 .Fmt(kWaveFormatPcm, 1, 8000, 2, 16)
                 .Text("LIST")
                 .U32(0xFFFFFFFFu)
                 .Bytes(8)
                 .Chunk("data", Samples(8))
                 .Get();
         }},
        {"ZeroChannels", [] { return Riff().Fmt(kWaveFormatPcm, 0, 8000, 4, 16).Chunk("data", Samples(8)).Get(); }},
        {"ZeroRate", [] { return Riff().Fmt(kWaveFormatPcm, 2, 0, 4, 16).Chunk("data", Samples(8)).Get(); }},
        {"ZeroBlockAlign", [] { return Riff().Fmt(kWaveFormatPcm, 2, 8000, 0, 16).Chunk("data", Samples(8)).Get(); }},
        {"ZeroBitsPcm", [] { return Riff().Fmt(kWaveFormatPcm, 2, 8000, 4, 0).Chunk("data", Samples(8)).Get(); }},
        {"ZeroBitsExtensible",
         [] { return Riff().Fmt(kWaveFormatExtensible, 2, 8000, 4, 0, true, 22, 22).Chunk("data", Samples(8)).Get(); }},
        {"BitsAbove64", [] { return Riff().Fmt(kWaveFormatPcm, 1, 8000, 9, 72).Chunk("data", Samples(9)).Get(); }},
        {"ShortFmt", [] { return Riff().Chunk("fmt ", Samples(14)).Chunk("data", Samples(8)).Get(); }},
        {"CbSizePastChunk",
         [] {
             // The chunk holds 20 bytes, but a cbSize of 200 claims 18 + 200 = 218.
             return Riff().Fmt(kWaveFormatImaAdpcm, 1, 8000, 256, 4, true, 200, 2).Chunk("data", Samples(256)).Get();
         }},
        {"MissingFmt", [] { return Riff().Chunk("data", Samples(8)).Get(); }},
        {"MissingData", [] { return Riff().Fmt(kWaveFormatPcm, 1, 8000, 2, 16).Get(); }},
        // Data of size 0 runs to the file's end, where no format follows it.
        {"FmtAfterUnsizedData",
         [] { return Riff(0, false).Text("data").U32(0).Bytes(8).Fmt(kWaveFormatPcm, 1, 8000, 2, 16).Get(); }},
        {"FiftyThousandTinyChunks", [] { return TinyChunks(50000, false); }},
    };
    return cases;
}

} // namespace wavetest
