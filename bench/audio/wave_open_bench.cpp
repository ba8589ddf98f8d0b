// Opening a wave file of MPEG layer 3 whose format states no byte rate (as
// ffmpeg writes it), 200 MB of data, in the page cache: the player's file
// side counts the data's frames at open. Two files: 200 MB without a frame
// (zeros), 200 MB of sync bytes (0xFF, each a false start of a header) and
// 200 MB of a variable-rate stream (an ffmpeg-made one repeated).
//
// Per file, alternated A-B-B-A in one process: the frame count as the file
// service ran it before (a byte at a time between frames, 64 KiB reads) and
// the codec service's count (frames by their lengths, a search for the next
// sync byte between them, 1 MiB reads), both over the same file through
// pread; and the whole open of the player's file side (TKRWaveFileSource::
// Open: the file service, the count, the check that the data decodes). Wall
// milliseconds, min and median over the rounds; the goal is an open under
// 50 ms. Pin it (taskset -c N). Needs sox and ffmpeg.
//
//   bench_audio_wave_open_bench [--rounds=N]
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/player/wave_file_source.h"
#include "bench/bench_timing.h"
#include "platform/acm/mpeg_frames.h"

namespace {

using benchtiming::Median;

constexpr std::uint64_t kDataBytes = 200ull * 1000 * 1000;

double WallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The fmt and data payloads of a wave file.
bool Split(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& fmt, std::vector<std::uint8_t>& data)
{
    for (std::size_t at = 12; at + 8 <= file.size();) {
        std::uint32_t size;
        std::memcpy(&size, &file[at + 4], 4);
        const std::size_t n = std::min<std::size_t>(size, file.size() - at - 8);
        const auto from = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
        if (std::memcmp(&file[at], "fmt ", 4) == 0) fmt.assign(from, from + static_cast<std::ptrdiff_t>(n));
        if (std::memcmp(&file[at], "data", 4) == 0) data.assign(from, from + static_cast<std::ptrdiff_t>(n));
        at += 8 + n + (n & 1);
    }
    return !fmt.empty() && !data.empty();
}

void Put32(std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

// A wave file of the format and kDataBytes of data, the piece repeated.
void WriteWave(const std::string& path, const std::vector<std::uint8_t>& fmt, const std::vector<std::uint8_t>& piece)
{
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + (fmt.size() & 1) + 8 + kDataBytes));
    out.write("WAVEfmt ", 8);
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.write(reinterpret_cast<const char*>(fmt.data()), static_cast<std::streamsize>(fmt.size()));
    if (fmt.size() & 1) out.put(0);
    out.write("data", 4);
    Put32(out, static_cast<std::uint32_t>(kDataBytes));
    for (std::uint64_t left = kDataBytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(n));
        left -= n;
    }
}

// The data's offset in a file WriteWave made.
std::uint64_t DataOffset(const std::vector<std::uint8_t>& fmt) { return 12 + 8 + fmt.size() + (fmt.size() & 1) + 8; }

// The count as the file service ran it at open before: a header read at every
// byte that is not in a frame, frames passed by their lengths, unconfirmed.
std::uint64_t PreviousCount(int fd, std::uint64_t offset, std::uint64_t size)
{
    constexpr std::size_t kWindow = 64 * 1024;
    std::vector<std::uint8_t> window(kWindow);
    std::uint64_t windowAt = 0, windowBytes = 0, samples = 0;
    for (std::uint64_t at = 0; at + 4 <= size;) {
        if (at < windowAt || at + 4 > windowAt + windowBytes) {
            const ssize_t got =
                pread(fd, window.data(), std::min<std::uint64_t>(kWindow, size - at), static_cast<off_t>(offset + at));
            if (got < 4) break;
            windowAt = at;
            windowBytes = static_cast<std::uint64_t>(got);
        }
        platform::acm::MpegFrameHeader h;
        if (!platform::acm::ReadMpegFrameHeader(window.data() + (at - windowAt), h)) {
            ++at;
            continue;
        }
        samples += h.samples;
        at += h.bytes;
    }
    return samples;
}

std::uint64_t CountNow(int fd, std::uint64_t offset, std::uint64_t size)
{
    const platform::acm::StreamBytesReader read = [&](std::uint64_t at, std::uint8_t* into, std::size_t n) {
        return static_cast<std::int64_t>(pread(fd, into, n, static_cast<off_t>(offset + at)));
    };
    return platform::acm::CountMpegFrames(read, size, 1152).samples;
}

struct Row {
    const char* name;
    std::vector<double> ms;
    void Print() const
    {
        std::printf("  %-34s min %8.2f ms  median %8.2f ms\n", name, *std::min_element(ms.begin(), ms.end()),
                    Median(ms));
    }
};

bool RunFile(const char* name, const std::string& path, std::uint64_t offset, int rounds)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    Row previous{"count, as the file service did", {}}, now{"count, the codec service's", {}},
        whole{"whole open of the player's file side", {}};
    std::uint64_t previousSamples = 0, nowSamples = 0;
    std::int64_t length = 0;
    const auto timePrevious = [&] {
        const double t = WallMs();
        previousSamples = PreviousCount(fd, offset, kDataBytes);
        previous.ms.push_back(WallMs() - t);
    };
    const auto timeNow = [&] {
        double t = WallMs();
        nowSamples = CountNow(fd, offset, kDataBytes);
        now.ms.push_back(WallMs() - t);
        TKRWaveFileSource source;
        t = WallMs();
        const auto r = source.Open(path);
        whole.ms.push_back(WallMs() - t);
        length = r.Status == TKRWaveFileSource::TOpenStatus::Opened ? source.Length() : -1;
    };
    // Warm the page cache and both sides once.
    timePrevious();
    timeNow();
    previous.ms.clear();
    now.ms.clear();
    whole.ms.clear();
    for (int i = 0; i < rounds; ++i) {
        if (i % 2 == 0) {
            timePrevious();
            timeNow();
        } else {
            timeNow();
            timePrevious();
        }
    }
    close(fd);
    std::printf("%s: frames' samples, previous count %llu, now %llu; the open's length %lld (-1: refused)\n", name,
                static_cast<unsigned long long>(previousSamples), static_cast<unsigned long long>(nowSamples),
                static_cast<long long>(length));
    previous.Print();
    now.Print();
    whole.Print();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 11;
    if (!benchtiming::ReadRounds(argc, argv, rounds)) return 2;
    char folder[] = "/tmp/wave_open_bench.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    const std::string tone = dir + "/tone.wav", coded = dir + "/coded.wav";
    bool ok =
        std::system(("sox -n -r 44100 -c 2 -b 16 '" + tone + "' synth 60 sine 440 sine 660 vol 0.5").c_str()) == 0 &&
        std::system(("ffmpeg -nostdin -v error -y -i '" + tone + "' -c:a libmp3lame -q:a 2 '" + coded + "'").c_str()) ==
            0;
    std::vector<std::uint8_t> fmt, data;
    ok = ok && Split(ReadFile(coded), fmt, data);
    if (!ok) {
        std::fprintf(stderr, "sox and ffmpeg must make the stream\n");
    } else {
        const std::string noFrames = dir + "/no frames.wav", vbr = dir + "/vbr.wav";
        WriteWave(noFrames, fmt, std::vector<std::uint8_t>(1 << 20, 0));
        WriteWave(vbr, fmt, data);
        ok = RunFile("200 MB without a frame", noFrames, DataOffset(fmt), rounds);
        std::filesystem::remove(noFrames);
        const std::string syncBytes = dir + "/sync bytes.wav";
        WriteWave(syncBytes, fmt, std::vector<std::uint8_t>(1 << 20, 0xFF));
        ok = RunFile("200 MB of sync bytes", syncBytes, DataOffset(fmt), rounds) && ok;
        std::filesystem::remove(syncBytes);
        ok = RunFile("200 MB of a variable rate", vbr, DataOffset(fmt), rounds) && ok;
    }
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
