// test-labels: codecs
// Files written through the wave-file service read back byte-exactly, and the
// independent readers (sox, libsndfile) accept them with the same samples,
// while they grow too; files that may not be written are refused with the reason.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"
#include "tests/platform/avifile/wave_test_files.h"

namespace wave_write_test {

using namespace platform;
using namespace platform::avifile;

namespace {

std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed)
{
    std::vector<std::uint8_t> v(n);
    unsigned x = seed;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return v;
}

std::vector<std::uint8_t> FormatBytes(const void* p, std::size_t n)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    return {b, b + n};
}

std::vector<std::uint8_t> Pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    WaveFormatEx f{kWaveFormatPcm, channels, rate, 0, static_cast<std::uint16_t>(channels * bits / 8), bits, 0};
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return FormatBytes(&f, sizeof f);
}

std::vector<std::uint8_t> Extensible24(std::uint16_t channels, std::uint32_t rate)
{
    WaveFormatExtensibleRecord x{};
    x.Format = {kWaveFormatExtensible, channels, rate, 0, static_cast<std::uint16_t>(channels * 3), 24, 22};
    x.Format.nAvgBytesPerSec = rate * x.Format.nBlockAlign;
    x.wValidBitsPerSample = 24;
    x.dwChannelMask = (1u << channels) - 1;
    WaveSubFormatFromTag(kWaveFormatPcm, x.SubFormat);
    return FormatBytes(&x, sizeof x);
}

StreamInfo AudioHeader(const std::vector<std::uint8_t>& format)
{
    WaveFormatFields f;
    EXPECT_TRUE(ReadWaveFormat(format.data(), format.size(), f));
    StreamInfo info;
    info.fccType = kStreamTypeAudio;
    info.dwScale = f.head.nBlockAlign;
    info.dwRate = f.head.nAvgBytesPerSec;
    info.dwSampleSize = f.head.nBlockAlign;
    return info;
}

// A new file at path for 16-bit stereo at 44.1 kHz, its format set.
Ref<AviStream> NewCdStream(const std::string& path)
{
    const auto format = Pcm(2, 44100, 16);
    Ref<AviFile> file;
    Ref<AviStream> stream;
    EXPECT_EQ(AviFile::Open(path, kOpenCreate | kOpenWrite, file), kOk);
    if (!file) return stream;
    EXPECT_EQ(file->CreateStream(AudioHeader(format), stream), kOk);
    if (stream && stream->SetFormat(0, format.data(), 18) != kOk) stream = nullptr;
    return stream;
}

// Creates path with the format and writes the pieces one after another.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& format,
               const std::vector<std::vector<std::uint8_t>>& pieces)
{
    Ref<AviFile> file;
    ASSERT_EQ(AviFile::Open(path, kOpenCreate | kOpenShareExclusive | kOpenWrite, file), kOk);
    Ref<AviStream> stream;
    ASSERT_EQ(file->CreateStream(AudioHeader(format), stream), kOk);
    ASSERT_EQ(stream->SetFormat(0, format.data(), static_cast<std::int32_t>(format.size())), kOk);
    const std::int32_t block = static_cast<std::int32_t>(AudioHeader(format).dwScale);
    for (const auto& piece : pieces) {
        std::int32_t samples = 0, bytes = 0;
        const std::int32_t n = static_cast<std::int32_t>(piece.size());
        ASSERT_EQ(stream->Write(stream->Length(), n / block, piece.data(), n, kKeyFrame, &samples, &bytes), kOk);
        EXPECT_EQ(samples, n / block);
        EXPECT_EQ(bytes, n);
    }
}

struct ReadBack {
    std::vector<std::uint8_t> format;
    std::vector<std::uint8_t> data;
    std::int32_t length = 0;
};

ReadBack ReadAll(const std::string& path)
{
    ReadBack r;
    Ref<AviFile> file;
    EXPECT_EQ(AviFile::Open(path, kOpenRead, file), kOk);
    if (!file) return r;
    Ref<AviStream> stream;
    EXPECT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk);
    std::int32_t size = 0;
    stream->ReadFormat(0, nullptr, &size);
    r.format.resize(static_cast<std::size_t>(size));
    stream->ReadFormat(0, r.format.data(), &size);
    r.length = stream->Length();
    std::int32_t bytes = 0, samples = 0;
    stream->Read(0, r.length, nullptr, 0, &bytes, &samples);
    r.data.resize(static_cast<std::size_t>(bytes));
    stream->Read(0, r.length, r.data.data(), bytes, &bytes, &samples);
    return r;
}

long SoxSampleCount(const std::string& path)
{
    FILE* p = ::popen(("sox --i -s '" + path + "' 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    long n = -1;
    if (std::fscanf(p, "%ld", &n) != 1) n = -1;
    ::pclose(p);
    return n;
}

// sox --i -s counts frames.
// The file's frames through libsndfile, as raw integers of 32 bits.
std::vector<int> LibsndfileFrames(const std::string& path, SF_INFO& info)
{
    info = SF_INFO{};
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
    if (!sf) return {};
    std::vector<int> v(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_int(sf, v.data(), info.frames);
    sf_close(sf);
    return v;
}

TEST(WaveWrite, PcmReadsBackExactlyAndIsAcceptedBySoxAndLibsndfile)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("out.wav");
    const auto format = Pcm(2, 44100, 16);
    const auto a = Pattern(4 * 600, 1), b = Pattern(4 * 401, 2);
    WriteFile(path, format, {a, b});

    const ReadBack r = ReadAll(path);
    EXPECT_EQ(r.format, format);
    EXPECT_EQ(r.length, 1001);
    std::vector<std::uint8_t> all = a;
    all.insert(all.end(), b.begin(), b.end());
    EXPECT_EQ(r.data, all);

    EXPECT_EQ(SoxSampleCount(path), 1001);
    SF_INFO info;
    const auto frames = LibsndfileFrames(path, info);
    EXPECT_EQ(info.frames, 1001);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 44100);
    ASSERT_EQ(frames.size(), all.size() / 2);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto s = static_cast<std::int16_t>(all[2 * i] | (all[2 * i + 1] << 8));
        ASSERT_EQ(frames[i], s * 65536) << i;
    }
}

TEST(WaveWrite, ExtensibleFormatIsStoredWhole)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("out.wav");
    const auto format = Extensible24(2, 48000);
    const auto a = Pattern(6 * 333, 3);
    WriteFile(path, format, {a});
    const ReadBack r = ReadAll(path);
    EXPECT_EQ(r.format, format);
    EXPECT_EQ(r.data, a);
    SF_INFO info;
    const auto frames = LibsndfileFrames(path, info);
    EXPECT_EQ(info.frames, 333);
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_24);
    ASSERT_EQ(frames.size(), 666u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::uint32_t u =
            (a[3 * i] << 8) | (a[3 * i + 1] << 16) | (static_cast<std::uint32_t>(a[3 * i + 2]) << 24);
        ASSERT_EQ(frames[i], static_cast<std::int32_t>(u)) << i;
    }
    EXPECT_EQ(SoxSampleCount(path), 333);
}

TEST(WaveWrite, OddDataSizeIsPadded)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("out.wav");
    const auto a = Pattern(1001, 4);
    WriteFile(path, Pcm(1, 8000, 8), {a});
    const auto raw = wavetest::ReadBytes(path);
    EXPECT_EQ(raw.size() % 2, 0u);
    std::uint32_t riff = 0;
    std::memcpy(&riff, raw.data() + 4, 4);
    EXPECT_EQ(riff, raw.size() - 8);
    EXPECT_EQ(ReadAll(path).data, a);
    EXPECT_EQ(SoxSampleCount(path), 1001);
}

// A compressed stream copied block by block from a file ffmpeg made keeps the
// format bytes, the data and the frame count of the "fact" chunk.
TEST(WaveWrite, CompressedFormatGetsAFactChunk)
{
    wavetest::ScratchDir dir;
    const std::string in = dir.File("gsm.wav"), out = dir.File("copy.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(in, 8000, 8000, 1, "-c:a libgsm_ms"));
    const ReadBack source = ReadAll(in);
    ASSERT_GT(source.length, 0);
    WriteFile(out, source.format, {source.data});
    const ReadBack copy = ReadAll(out);
    EXPECT_EQ(copy.format, source.format);
    EXPECT_EQ(copy.data, source.data);
    // The fact chunk right after the fmt chunk: 320 frames in every 65-byte block.
    const auto raw = wavetest::ReadBytes(out);
    const std::size_t fact = 20 + source.format.size() + (source.format.size() & 1);
    ASSERT_EQ(std::memcmp(raw.data() + fact, "fact", 4), 0);
    std::uint32_t frames = 0;
    std::memcpy(&frames, raw.data() + fact + 8, 4);
    EXPECT_EQ(frames, static_cast<std::uint32_t>(source.length) * 320);
    // ffmpeg decodes the copy to as many frames.
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -v error -i '" + out + "' -f null -"));
}

TEST(WaveWrite, AppendAndOverrideAnExistingFile)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("out.wav");
    const auto format = Pcm(2, 22050, 16);
    const auto a = Pattern(4 * 500, 5);
    WriteFile(path, format, {a});

    const auto b = Pattern(4 * 250, 6), c = Pattern(4 * 100, 7);
    {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::Open(path, kOpenWrite | kOpenShareExclusive, file), kOk);
        Ref<AviStream> stream;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk);
        // A second writer is locked out while this one holds the file.
        Ref<AviFile> other;
        EXPECT_EQ(AviFile::Open(path, kOpenWrite | kOpenShareExclusive, other), kErrFileOpen);
        EXPECT_EQ(stream->Length(), 500);
        ASSERT_EQ(stream->SetFormat(0, format.data(), static_cast<std::int32_t>(format.size())), kOk);
        ASSERT_EQ(stream->Write(500, 250, b.data(), static_cast<std::int32_t>(b.size()), kKeyFrame, nullptr, nullptr),
                  kOk);
        ASSERT_EQ(stream->Write(100, 100, c.data(), static_cast<std::int32_t>(c.size()), kKeyFrame, nullptr, nullptr),
                  kOk);
        EXPECT_EQ(stream->Length(), 750);
    }
    std::vector<std::uint8_t> expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    std::copy(c.begin(), c.end(), expected.begin() + 4 * 100);
    const ReadBack r = ReadAll(path);
    EXPECT_EQ(r.length, 750);
    EXPECT_EQ(r.data, expected);
    EXPECT_EQ(SoxSampleCount(path), 750);
}

// ffmpeg puts a LIST chunk before the data; appending keeps the data in place
// behind a filler, and a format that changes size moves it.
TEST(WaveWrite, AppendToAProducersFileAndChangeTheFormatSize)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("ff.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(path, 1000, 48000, 2, "-c:a pcm_s24le"));
    const ReadBack before = ReadAll(path);
    ASSERT_EQ(before.length, 1000);
    const auto more = Pattern(6 * 10, 8);
    {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::Open(path, kOpenWrite, file), kOk);
        Ref<AviStream> stream;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk);
        ASSERT_EQ(stream->Write(1000, 10, more.data(), 60, kKeyFrame, nullptr, nullptr), kOk);
    }
    std::vector<std::uint8_t> expected = before.data;
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(ReadAll(path).data, expected);
    SF_INFO info;
    EXPECT_EQ(LibsndfileFrames(path, info).size(), 2020u);

    // The same block size in an 18-byte format: the header shrinks.
    const auto plain = [&] {
        WaveFormatEx f{kWaveFormatPcm, 2, 48000, 48000 * 6, 6, 24, 0};
        return FormatBytes(&f, sizeof f);
    }();
    {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::Open(path, kOpenWrite, file), kOk);
        Ref<AviStream> stream;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, stream), kOk);
        ASSERT_EQ(stream->SetFormat(0, plain.data(), 18), kOk);
        // Another block size would make the written samples unreadable.
        const auto mono = Pcm(1, 48000, 16);
        EXPECT_EQ(stream->SetFormat(0, mono.data(), 18), kErrUnsupported);
    }
    const ReadBack after = ReadAll(path);
    EXPECT_EQ(after.format, plain);
    EXPECT_EQ(after.data, expected);
    EXPECT_EQ(SoxSampleCount(path), 1010);
}

TEST(WaveWrite, WritingPastTheEndFillsTheGapWithSilence)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("gap.wav");
    const auto format = Pcm(1, 8000, 16);
    const auto a = Pattern(20, 9);
    {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::Open(path, kOpenCreate | kOpenWrite, file), kOk);
        Ref<AviStream> stream;
        ASSERT_EQ(file->CreateStream(AudioHeader(format), stream), kOk);
        Ref<AviStream> second;
        EXPECT_EQ(file->CreateStream(AudioHeader(format), second), kErrUnsupported);
        ASSERT_EQ(stream->SetFormat(0, format.data(), 18), kOk);
        ASSERT_EQ(stream->Write(5, 10, a.data(), 20, kKeyFrame, nullptr, nullptr), kOk);
    }
    std::vector<std::uint8_t> expected(10, 0);
    expected.insert(expected.end(), a.begin(), a.end());
    EXPECT_EQ(ReadAll(path).data, expected);
}

} // namespace

namespace {

// A file being written is a wave file all along: valid and empty once its
// format is set, and readable by libsndfile up to at most a second of audio
// short of what was written, before any close.
TEST(WaveWrite, AFileBeingWrittenReadsAsAWaveFileAllAlong)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("growing.wav");
    const Ref<AviStream> stream = NewCdStream(path);
    ASSERT_TRUE(stream);
    SF_INFO info{};
    EXPECT_TRUE(LibsndfileFrames(path, info).empty());
    EXPECT_EQ(info.channels, 2);
    std::vector<std::uint8_t> written;
    for (int i = 0; i < 100; ++i) {
        const auto piece = Pattern(4 * 1024, 20 + i);
        ASSERT_EQ(stream->Write(stream->Length(), 1024, piece.data(), 4096, kKeyFrame, nullptr, nullptr), kOk);
        written.insert(written.end(), piece.begin(), piece.end());
    }
    const std::vector<int> frames = LibsndfileFrames(path, info);
    EXPECT_GE(info.frames, 100 * 1024 - 44100) << "more than a second of audio short";
    ASSERT_LE(frames.size(), written.size() / 2);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const auto sample = static_cast<std::int16_t>(written[2 * k] | written[2 * k + 1] << 8);
        ASSERT_EQ(frames[k], sample * 65536) << "sample " << k;
    }
}

// A coded format's "fact" chunk follows the data as the file grows, with
// the sizes: 320 frames in every 65-byte GSM block the header counts.
TEST(WaveWrite, AGrowingFilesFactChunkFollowsTheData)
{
    wavetest::ScratchDir dir;
    const std::string in = dir.File("gsm.wav"), out = dir.File("growing.wav");
    ASSERT_TRUE(wavetest::FfmpegTone(in, 3 * 8000, 8000, 1, "-c:a libgsm_ms"));
    const ReadBack source = ReadAll(in);
    ASSERT_GE(source.length, 70);
    Ref<AviFile> file;
    ASSERT_EQ(AviFile::Open(out, kOpenCreate | kOpenWrite, file), kOk);
    Ref<AviStream> stream;
    ASSERT_EQ(file->CreateStream(AudioHeader(source.format), stream), kOk);
    ASSERT_EQ(stream->SetFormat(0, source.format.data(), static_cast<std::int32_t>(source.format.size())), kOk);
    // Two blocks at a time: the data size stays even.
    for (std::int32_t block = 0; block + 2 <= source.length; block += 2)
        ASSERT_EQ(stream->Write(block, 2, source.data.data() + 65 * block, 130, kKeyFrame, nullptr, nullptr), kOk);
    const auto raw = wavetest::ReadBytes(out);
    const std::size_t fact = 20 + source.format.size() + (source.format.size() & 1);
    ASSERT_GE(raw.size(), fact + 20);
    ASSERT_EQ(std::memcmp(raw.data() + fact, "fact", 4), 0);
    std::uint32_t riff = 0, frames = 0, data = 0;
    std::memcpy(&riff, raw.data() + 4, 4);
    std::memcpy(&frames, raw.data() + fact + 8, 4);
    std::memcpy(&data, raw.data() + fact + 16, 4);
    EXPECT_GE(data + 1625, raw.size() - fact - 20) << "more than a second of audio short";
    EXPECT_EQ(data % 65, 0u);
    EXPECT_EQ(frames, data / 65 * 320);
    EXPECT_EQ(riff, fact + 20 + data - 8);
    EXPECT_TRUE(wavetest::Run("ffmpeg -nostdin -v error -i '" + out + "' -f null -"));
}

// Nothing is written into a file that is not a regular file one may write,
// or that another writer holds; the open says why and waits for nothing.
TEST(WaveWrite, AFileThatMayNotBeWrittenIsRefusedWithTheReasonAndKept)
{
    using files::TOpenFailure;
    wavetest::ScratchDir dir;
    const std::string kept = dir.File("kept.wav");
    WriteFile(kept, Pcm(2, 44100, 16), {Pattern(400, 3)});
    const std::vector<std::uint8_t> keptBytes = wavetest::ReadBytes(kept);
    Ref<AviFile> holder, reader;
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        TOpenFailure write, create; // kOpenWrite, kOpenCreate | kOpenWrite
    };
    const std::vector<Case> cases = {
        {"held by another writer",
         [&](const std::string& p) {
             std::filesystem::copy_file(kept, p);
             return AviFile::Open(p, kOpenWrite, holder) == kOk;
         },
         TOpenFailure::InUse, TOpenFailure::InUse},
        // As another name of a file this process reads: emptying it would
        // take the reader's data.
        {"being read under another name",
         [&](const std::string& p) {
             const std::string other = p + ".read";
             return std::filesystem::copy_file(kept, other) && ::link(other.c_str(), p.c_str()) == 0 &&
                    AviFile::Open(other, kOpenRead, reader) == kOk;
         },
         TOpenFailure::BeingRead, TOpenFailure::BeingRead},
        {"read-only",
         [&](const std::string& p) { return std::filesystem::copy_file(kept, p) && ::chmod(p.c_str(), 0444) == 0; },
         TOpenFailure::ReadOnly, TOpenFailure::ReadOnly},
        {"a folder", [](const std::string& p) { return std::filesystem::create_directory(p); }, TOpenFailure::Directory,
         TOpenFailure::Directory},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, TOpenFailure::NotRegular,
         TOpenFailure::NotRegular},
        // A new file is never made through a link.
        {"a link to a device", [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; },
         TOpenFailure::NotRegular, TOpenFailure::Other},
        {"in a missing folder", nullptr, TOpenFailure::NotFound, TOpenFailure::NotFound},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string path = dir.File(std::to_string(i) + (c.make ? ".wav" : "/none/x.wav"));
        ASSERT_TRUE(!c.make || c.make(path)) << c.name;
        const std::vector<std::uint8_t> before =
            std::filesystem::is_regular_file(path) ? wavetest::ReadBytes(path) : std::vector<std::uint8_t>{};
        for (const unsigned mode : {kOpenWrite, kOpenCreate | kOpenWrite}) {
            Ref<AviFile> file;
            TOpenFailure failure = TOpenFailure::None;
            EXPECT_EQ(AviFile::Open(path, mode | kOpenShareExclusive, file, &failure), kErrFileOpen) << c.name;
            EXPECT_EQ(failure, mode == kOpenWrite ? c.write : c.create) << c.name << ", mode " << mode;
        }
        if (!before.empty()) {
            EXPECT_EQ(wavetest::ReadBytes(path), before) << c.name;
        }
    }
}

// A name that is one of several of a file (a hard link) is given a new file
// of its own when a file is created under it; the other names keep their
// content. Once the new file is held, the name is refused to a second writer.
TEST(WaveWrite, CreatingUnderOneOfAFilesNamesGivesTheNameAFileOfItsOwn)
{
    wavetest::ScratchDir dir;
    const std::string notes = dir.File("notes.txt"), path = dir.File("out.wav");
    std::ofstream(notes) << "not a wave file";
    const std::vector<std::uint8_t> before = wavetest::ReadBytes(notes);
    ASSERT_EQ(::link(notes.c_str(), path.c_str()), 0);
    Ref<AviStream> stream = NewCdStream(path);
    ASSERT_TRUE(stream);
    Ref<AviFile> second;
    files::TOpenFailure failure = files::TOpenFailure::None;
    EXPECT_EQ(AviFile::Open(path, kOpenCreate | kOpenWrite | kOpenShareExclusive, second, &failure), kErrFileOpen);
    EXPECT_EQ(failure, files::TOpenFailure::InUse);
    const auto frames = Pattern(4000, 1);
    ASSERT_EQ(stream->Write(0, 1000, frames.data(), 4000, kKeyFrame, nullptr, nullptr), kOk);
    stream = nullptr;
    EXPECT_EQ(wavetest::ReadBytes(notes), before) << "the other name's content was changed";
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(notes.c_str(), &a), 0);
    ASSERT_EQ(::stat(path.c_str(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 1u);
    EXPECT_EQ(wavetest::ReadBytes(path).size(), 46u + 4000u);
}

// A file that cannot grow (the process's file-size limit stands in for a full
// file system): the write is reported as failed, not as written.
TEST(WaveWrite, AFailedWriteIsReported)
{
    wavetest::ScratchDir dir;
    const std::string path = dir.File("full.wav");
    const Ref<AviStream> stream = NewCdStream(path);
    ASSERT_TRUE(stream);
    const auto a = Pattern(4096, 10);
    ASSERT_EQ(stream->Write(0, 1024, a.data(), 4096, kKeyFrame, nullptr, nullptr), kOk);

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::int32_t samples = -1, bytes = -1;
    const Result r = stream->Write(1024, 1024, a.data(), 4096, kKeyFrame, &samples, &bytes);
    const Result past = stream->Write(4000, 1, a.data(), 4, kKeyFrame, nullptr, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(r, kErrFileWrite);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(past, kErrFileWrite);
}

} // namespace

} // namespace wave_write_test
