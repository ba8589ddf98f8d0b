// Writes a deterministic demo wave file: 44.1 kHz stereo 16-bit PCM, tones at
// the five band centres of the graphic equaliser plus a little noise, with the
// two channels differently mixed so that their spectra can be told apart.
//
//   make_demo_wav [path [seconds]]     (defaults: Demo.wav, 5)
//   make_demo_wav --help               (prints this and writes nothing)

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "tools/command_line.h"

namespace {

using namespace platform::avifile;

constexpr std::uint32_t kRate = 44100;
constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBits = 16;
constexpr double kBands[5] = {31.25, 62.5, 125, 250, 500};
// Per-channel amplitudes of the five tones (full scale 1.0).
constexpr double kLevels[2][5] = {{0.20, 0.05, 0.15, 0.05, 0.10}, {0.05, 0.20, 0.05, 0.15, 0.10}};
constexpr double kNoise = 0.02;

// A small linear congruential generator: the same file on every machine.
struct Noise {
    std::uint32_t state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

std::vector<std::int16_t> Samples(std::uint32_t frames)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kChannels);
    Noise noise[kChannels] = {{1u}, {2u}};
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        for (int c = 0; c < kChannels; ++c) {
            double v = kNoise * noise[c].Next();
            for (int b = 0; b < 5; ++b)
                v += kLevels[c][b] * std::sin(2.0 * std::numbers::pi * kBands[b] * t);
            out[static_cast<std::size_t>(i) * kChannels + c] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    tools::CommandLine line;
    const int done =
        tools::ReadCommandLine(argc, argv, {}, 2,
                               "[path [seconds]]\n"
                               "  writes a 44.1 kHz stereo 16-bit demo wave file (defaults: Demo.wav, 5 s)",
                               line);
    if (done != tools::kKeepGoing) return done;
    const std::string path = !line.operands.empty() ? line.operands[0] : "Demo.wav";
    // Read with '.' whatever the locale; text that is not all a number reads as 0 and is refused below.
    double seconds = 5.0;
    if (line.operands.size() > 1) {
        const std::string& text = line.operands[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc{} || end != text.data() + text.size()) seconds = 0.0;
    }
    if (!(seconds > 0.0) || seconds > 3600.0) {
        std::fprintf(stderr, "make_demo_wav: seconds must be in (0, 3600]\n");
        return 2;
    }
    const auto frames = static_cast<std::uint32_t>(seconds * kRate);
    const std::uint16_t blockAlign = kChannels * kBits / 8;

    platform::Ref<AviFile> file;
    if (AviFile::Open(path, kOpenCreate | kOpenWrite, file) != kOk) {
        std::fprintf(stderr, "make_demo_wav: cannot create %s\n", path.c_str());
        return 1;
    }
    StreamInfo info;
    info.fccType = kStreamTypeAudio;
    info.dwScale = blockAlign;
    info.dwRate = kRate * blockAlign;
    info.dwSampleSize = blockAlign;
    platform::Ref<AviStream> stream;
    if (file->CreateStream(info, stream) != kOk) {
        std::fprintf(stderr, "make_demo_wav: cannot create the audio stream\n");
        return 1;
    }
    // The 18-byte PCM format: tag, channels, rate, bytes per second, block
    // align, bits, extra size 0 (little-endian, as the file stores it).
    std::uint8_t format[18] = {};
    auto put16 = [&](int at, std::uint16_t v) {
        format[at] = v & 0xFF;
        format[at + 1] = v >> 8;
    };
    auto put32 = [&](int at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    put16(0, 1);
    put16(2, kChannels);
    put32(4, kRate);
    put32(8, kRate * blockAlign);
    put16(12, blockAlign);
    put16(14, kBits);
    const std::vector<std::int16_t> samples = Samples(frames);
    std::int32_t written = 0, bytes = 0;
    if (stream->SetFormat(0, format, sizeof format) != kOk ||
        stream->Write(0, static_cast<std::int32_t>(frames), samples.data(),
                      static_cast<std::int32_t>(samples.size() * sizeof(std::int16_t)), kKeyFrame, &written,
                      &bytes) != kOk ||
        written != static_cast<std::int32_t>(frames)) {
        std::fprintf(stderr, "make_demo_wav: writing %s failed\n", path.c_str());
        return 1;
    }
    stream = {};
    file = {};
    std::printf("make_demo_wav: wrote %s (%u frames, %.2f s)\n", path.c_str(), frames, seconds);
    return 0;
}
