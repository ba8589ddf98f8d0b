// AVI files open with every stream they declare: an audio stream of fixed
// sample size reads its bytes across its data chunks, a text stream reads one
// chunk per sample, whichever index the file has; what a malformed file claims
// is not believed (run under ASan to see it); a file cut short since it was
// opened gives the whole samples still in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/avifile/avi_file.h"
#include "tests/platform/avifile/avi_test_files.h"
#include "tests/platform/avifile/wave_test_files.h"

using namespace platform;
using namespace platform::avifile;
using avitest::AviBuilder;
using avitest::Bytes;
using avitest::Index;

namespace {

Bytes Counting(std::size_t n, std::size_t from)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((from + i) * 7 + 3);
    return b;
}

const std::vector<std::string> kCaptions = {"first", "", "third line", "4"};

struct MixedLayout {
    std::uint32_t audioStart = 0;
    std::uint32_t textScale = 1, textRate = 2;
    bool textFirst = false; // the captions are stream 0, the audio stream 1
};

// Stereo 16-bit audio at 8 kHz in chunks of uneven size (one empty, one
// that ends inside a frame), captions interleaved, and 3 bytes of a last
// partial frame.
Bytes MixedFile(Index index, Bytes* audio, const MixedLayout& layout = {})
{
    AviBuilder b;
    const avitest::Stream audioStream = {"auds", 1, 8000, layout.audioStart, 4, avitest::PcmFormat(2, 8000, 16), 999};
    const avitest::Stream textStream = {"txts", layout.textScale, layout.textRate, 0, 0, {}, 4};
    const int textFirst = layout.textFirst ? b.Add(textStream) : -1;
    const int a = b.Add(audioStream);
    const int t = textFirst >= 0 ? textFirst : b.Add(textStream);
    std::size_t at = 0;
    std::size_t caption = 0;
    for (const std::size_t size : {400u, 1002u, 0u, 6u, 4000u, 3u}) {
        const Bytes piece = Counting(size, at);
        at += size;
        audio->insert(audio->end(), piece.begin(), piece.end());
        b.Data(a, piece);
        if (caption < kCaptions.size()) b.Data(t, avitest::Text(kCaptions[caption++]));
    }
    return b.Get(index);
}

TEST(AviRead, StreamsReadTheirChunksWithEveryKindOfIndex)
{
    for (const Index index : {Index::Idx1, Index::Idx1Absolute, Index::OpenDml, Index::None}) {
        SCOPED_TRACE(static_cast<int>(index));
        Bytes audio;
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::OpenMemory(MixedFile(index, &audio), file), kOk);
        const std::size_t frames = audio.size() / 4;
        ASSERT_EQ(audio.size() % 4, 3u);

        Ref<AviStream> s;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, s), kOk);
        StreamInfo info;
        s->Info(info);
        EXPECT_EQ(info.fccType, kStreamTypeAudio);
        EXPECT_EQ(info.dwScale, 1u);
        EXPECT_EQ(info.dwRate, 8000u);
        EXPECT_EQ(info.dwSampleSize, 4u);
        // The length is what the chunks hold, not what the header says.
        EXPECT_EQ(info.dwLength, frames);
        EXPECT_EQ(s->Length(), static_cast<std::int32_t>(frames));
        std::int32_t formatSize = 0;
        s->ReadFormat(0, nullptr, &formatSize);
        EXPECT_EQ(formatSize, 18);

        // Whole frames in pieces that cross every chunk boundary.
        for (const int piece : {1, 7, 251, 5000}) {
            Bytes got;
            Bytes buffer(static_cast<std::size_t>(piece) * 4);
            for (std::int32_t pos = 0;;) {
                std::int32_t bytes = 0, samples = 0;
                ASSERT_EQ(
                    s->Read(pos, piece, buffer.data(), static_cast<std::int32_t>(buffer.size()), &bytes, &samples),
                    kOk);
                if (samples == 0) break;
                EXPECT_EQ(bytes, samples * 4);
                got.insert(got.end(), buffer.begin(), buffer.begin() + bytes);
                pos += samples;
            }
            EXPECT_EQ(got, Bytes(audio.begin(), audio.begin() + static_cast<std::ptrdiff_t>(frames * 4))) << piece;
        }
        // At the end, the bytes of the partial frame and no sample.
        std::int32_t bytes = 0, samples = 0;
        Bytes tail(16);
        ASSERT_EQ(s->Read(static_cast<std::int32_t>(frames), 1, tail.data(), 16, &bytes, &samples), kOk);
        EXPECT_EQ(bytes, 3);
        EXPECT_EQ(samples, 0);
        EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 3), Bytes(audio.end() - 3, audio.end()));
        EXPECT_EQ(s->Read(static_cast<std::int32_t>(frames) + 1, 1, tail.data(), 16, &bytes, &samples), kOk);
        EXPECT_EQ(bytes, 0);

        // Captions: a sample is a chunk, two a second.
        Ref<AviStream> text;
        ASSERT_EQ(file->GetStream(kStreamTypeText, 0, text), kOk);
        EXPECT_EQ(text->Length(), 4);
        for (std::size_t i = 0; i < kCaptions.size(); ++i) {
            std::string one(32, '\0');
            ASSERT_EQ(text->Read(static_cast<std::int32_t>(i), 1, one.data(), 32, &bytes, &samples), kOk);
            EXPECT_EQ(samples, 1);
            EXPECT_EQ(one.substr(0, static_cast<std::size_t>(bytes)), kCaptions[i]);
        }
        ASSERT_EQ(text->Read(0, 10, nullptr, 0, &bytes, &samples), kOk);
        EXPECT_EQ(samples, 4);
        EXPECT_EQ(bytes, 16);
        // A buffer takes whole samples only.
        std::string some(8, '\0');
        ASSERT_EQ(text->Read(0, 10, some.data(), 8, &bytes, &samples), kOk);
        EXPECT_EQ(samples, 2);
        EXPECT_EQ(some.substr(0, static_cast<std::size_t>(bytes)), "first");
        EXPECT_EQ(text->Read(2, 1, some.data(), 8, &bytes, &samples), kErrBufferTooSmall);
        EXPECT_EQ(text->TimeToSample(1499), 2);
        EXPECT_EQ(text->SampleToTime(3), 1500);
        EXPECT_EQ(s->SampleToTime(8000), 1000);

        // Streams are counted by type, or over all types with type 0.
        Ref<AviStream> none;
        EXPECT_EQ(file->GetStream(kStreamTypeAudio, 1, none), kErrNoData);
        EXPECT_EQ(file->GetStream(0, 1, none), kOk);
        EXPECT_EQ(none->Length(), 4);
        EXPECT_EQ(file->GetStream(0, 2, none), kErrNoData);
        EXPECT_EQ(s->Write(0, 1, audio.data(), 4, kKeyFrame, nullptr, nullptr), kErrReadOnly);
    }
}

TEST(AviRead, PositionsCountFromTheStreamsStart)
{
    Bytes audio;
    Ref<AviFile> file;
    ASSERT_EQ(AviFile::OpenMemory(MixedFile(Index::Idx1, &audio, {.audioStart = 100}), file), kOk);
    Ref<AviStream> s;
    ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, s), kOk);
    EXPECT_EQ(s->Start(), 100);
    Bytes frame(4);
    std::int32_t bytes = 0, samples = 0;
    EXPECT_EQ(s->Read(99, 1, frame.data(), 4, &bytes, &samples), kErrBadParam);
    ASSERT_EQ(s->Read(101, 1, frame.data(), 4, &bytes, &samples), kOk);
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(frame, Bytes(audio.begin() + 4, audio.begin() + 8));
}

// A large file goes on in further RIFF parts ("AVIX"); without an index
// their "movi" lists are walked as well.
TEST(AviRead, FurtherPartsAddTheirChunks)
{
    Bytes audio;
    Bytes file = MixedFile(Index::None, &audio);
    Bytes more = Counting(800, 0);
    Bytes part;
    avitest::PutText(part, "AVIX");
    const Bytes movi = avitest::List("movi", avitest::Chunk("00wb", more));
    part.insert(part.end(), movi.begin(), movi.end());
    const Bytes riff = avitest::Chunk("RIFF", part);
    file.insert(file.end(), riff.begin(), riff.end());

    Ref<AviFile> opened;
    ASSERT_EQ(AviFile::OpenMemory(file, opened), kOk);
    Ref<AviStream> s;
    ASSERT_EQ(opened->GetStream(kStreamTypeAudio, 0, s), kOk);
    // The 3 bytes of a partial frame at the end of the first part now lead
    // into the second part's bytes.
    audio.insert(audio.end(), more.begin(), more.end());
    ASSERT_EQ(s->Length(), static_cast<std::int32_t>(audio.size() / 4));
    Bytes all(audio.size());
    std::int32_t bytes = 0, samples = 0;
    ASSERT_EQ(s->Read(0, s->Length(), all.data(), static_cast<std::int32_t>(all.size()), &bytes, &samples), kOk);
    all.resize(static_cast<std::size_t>(bytes));
    EXPECT_EQ(all, Bytes(audio.begin(), audio.begin() + bytes));
}

TEST(AviRead, AviFilesAreNotOpenedForWriting)
{
    Bytes audio;
    const Bytes bytes = MixedFile(Index::Idx1, &audio);
    wavetest::ScratchDir dir;
    const std::string path = dir.File("in.avi");
    wavetest::WriteBytes(path, bytes);
    Ref<AviFile> file;
    EXPECT_EQ(AviFile::Open(path, kOpenWrite, file), kErrReadOnly);
    EXPECT_FALSE(file);
    EXPECT_EQ(AviFile::Open(path, kOpenRead, file), kOk);
}

// Every whole frame of the file's first audio stream, read in one go.
Bytes AudioOf(AviFile& file)
{
    Ref<AviStream> s;
    if (file.GetStream(kStreamTypeAudio, 0, s) != kOk) return {};
    Bytes all(static_cast<std::size_t>(s->Length()) * 4);
    std::int32_t bytes = 0, samples = 0;
    if (s->Read(0, s->Length(), all.data(), static_cast<std::int32_t>(all.size()), &bytes, &samples) != kOk) return {};
    all.resize(static_cast<std::size_t>(bytes));
    return all;
}

std::vector<std::string> CaptionsOf(AviFile& file)
{
    std::vector<std::string> captions;
    Ref<AviStream> text;
    if (file.GetStream(kStreamTypeText, 0, text) != kOk) return captions;
    for (std::int32_t i = 0; i < text->Length(); ++i) {
        std::string one(32, '\0');
        std::int32_t bytes = 0, samples = 0;
        if (text->Read(i, 1, one.data(), 32, &bytes, &samples) != kOk) break;
        captions.push_back(one.substr(0, static_cast<std::size_t>(bytes)));
    }
    return captions;
}

Bytes WholeFrames(const Bytes& audio)
{
    return Bytes(audio.begin(), audio.end() - static_cast<std::ptrdiff_t>(audio.size() % 4));
}

// An index whose entries do not name the chunks that are there is not
// believed in part: the "movi" lists give every frame and caption back.
TEST(AviRead, AnIndexThatDisagreesWithTheDataGivesWayToTheMoviLists)
{
    Bytes audio, same;
    const Bytes idx1File = MixedFile(Index::Idx1, &audio);
    const Bytes openDmlFile = MixedFile(Index::OpenDml, &same);
    auto at = [](const Bytes& file, const char* id) {
        return static_cast<std::size_t>(std::search(file.begin(), file.end(), id, id + 4) - file.begin());
    };
    auto patched = [](Bytes file, std::size_t where, std::uint32_t value) {
        std::memcpy(file.data() + where, &value, 4);
        return file;
    };
    auto copied = [](Bytes file, std::size_t to, std::size_t from, std::size_t n) {
        std::memcpy(file.data() + to, file.data() + from, n);
        return file;
    };
    // idx1 entries are 16 bytes (id, flags, offset, size) in chunk order:
    // audio 400, text, audio 1002, text, audio 0, text, audio 6, text,
    // audio 4000, audio 3. Entry 8 is the chunk of 1000 frames mid-file.
    const std::size_t entries = at(idx1File, "idx1") + 8;
    auto entry = [&](int k, int field) {
        return entries + static_cast<std::size_t>(k) * 16 + static_cast<std::size_t>(field);
    };
    Bytes everySizeBad = idx1File;
    for (int k = 0; k < 10; ++k)
        everySizeBad = patched(everySizeBad, entry(k, 12), 0x7FFFFFF0u + static_cast<std::uint32_t>(k));
    // The audio stream's OpenDML entries are 8 bytes (payload offset, size)
    // after a 24-byte header; entry 4 is the chunk of 1000 frames.
    const std::size_t ix00 = at(openDmlFile, "ix00") + 8 + 24;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"One impossible size mid-file", patched(idx1File, entry(8, 12), 0x7FFFFFFF)},
        {"Every size impossible", everySizeBad},
        {"A size shorter than the chunk", patched(idx1File, entry(8, 12), 2000)},
        {"An offset into another chunk's data", patched(idx1File, entry(8, 8), 4 + 8 + 100)},
        {"An entry naming the chunk before it", copied(idx1File, entry(9, 8), entry(8, 8), 8)},
        {"OpenDML: one impossible size", patched(openDmlFile, ix00 + 4 * 8 + 4, 0x7FFFFFFF)},
        {"OpenDML: an offset past the end", patched(openDmlFile, ix00 + 2 * 8, 0xFFFFFF00)},
    };
    for (const Case& c : cases) {
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::OpenMemory(c.bytes, file), kOk) << c.name;
        EXPECT_EQ(AudioOf(*file), WholeFrames(audio)) << c.name;
        EXPECT_EQ(CaptionsOf(*file), kCaptions) << c.name;
    }
}

// Captions are optional: a caption stream that gives no rate is left out
// and the audio plays, whichever stream comes first and whatever the index.
TEST(AviRead, ACaptionStreamWithoutARateIsLeftOut)
{
    struct Case {
        const char* name;
        MixedLayout layout;
    };
    const std::vector<Case> cases = {
        {"Scale 0", {.textScale = 0}},
        {"Rate 0", {.textRate = 0}},
        {"Rate 0, captions first", {.textRate = 0, .textFirst = true}},
    };
    for (const Case& c : cases) {
        for (const Index index : {Index::Idx1, Index::Idx1Absolute, Index::OpenDml, Index::None}) {
            SCOPED_TRACE(std::string(c.name) + ", index kind " + std::to_string(static_cast<int>(index)));
            Bytes audio;
            Ref<AviFile> file;
            ASSERT_EQ(AviFile::OpenMemory(MixedFile(index, &audio, c.layout), file), kOk);
            EXPECT_EQ(AudioOf(*file), WholeFrames(audio));
            Ref<AviStream> none;
            EXPECT_EQ(file->GetStream(kStreamTypeText, 0, none), kErrNoData);
            EXPECT_EQ(file->GetStream(0, 1, none), kErrNoData);
        }
    }
    // Captions first with their rate: the numbers in the chunk ids still
    // find each stream's chunks.
    Bytes audio;
    Ref<AviFile> file;
    ASSERT_EQ(AviFile::OpenMemory(MixedFile(Index::Idx1, &audio, {.textFirst = true}), file), kOk);
    EXPECT_EQ(AudioOf(*file), WholeFrames(audio));
    EXPECT_EQ(CaptionsOf(*file), kCaptions);
}

// Files whose headers or indexes claim what is not there: refused, or opened
// with streams that stay inside the bytes.
TEST(AviRead, MalformedFilesAreRefusedOrKeptInsideThemselves)
{
    Bytes audio;
    const Bytes good = MixedFile(Index::Idx1, &audio);
    auto patched = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    auto find = [&](const char* id) {
        return static_cast<std::size_t>(std::search(good.begin(), good.end(), id, id + 4) - good.begin());
    };
    const std::size_t strh = find("strh"), strf = find("strf"), idx1 = find("idx1"), movi = find("movi");
    AviBuilder many;
    for (int i = 0; i < 101; ++i)
        many.Add({"txts", 1, 1, 0, 0, {}, 0});
    struct Case {
        const char* name;
        Bytes bytes;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"NotAvi", patched(8, 0x45564157), false}, // "WAVE" without its chunks
        {"Truncated header list", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(strh) + 20), false},
        {"Short stream header", patched(strh + 4, 20), false},
        {"Scale 0", patched(strh + 8 + 20, 0), false},
        {"Rate 0", patched(strh + 8 + 24, 0), false},
        {"Format larger than the file", patched(strf + 4, 0x7FFFFFFF), true},
        {"Index larger than the file", patched(idx1 + 4, 0xFFFFFFF0), true},
        {"Index entry past the end", patched(idx1 + 8 + 8, 0xFFFFFF00), true},
        {"Index entry size past the end", patched(idx1 + 8 + 12, 0x7FFFFFFF), true},
        {"Movi larger than the file", patched(movi - 4, 0xFFFFFFF0), true},
        {"Cut in the data", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(movi) + 1000), true},
        {"Hundred and one streams", many.Get(Index::None), false},
    };
    for (const Case& c : cases) {
        Ref<AviFile> file;
        const Result r = AviFile::OpenMemory(c.bytes, file);
        ASSERT_EQ(r == kOk, c.opens) << c.name;
        if (!file) continue;
        for (int i = 0; i < 2; ++i) {
            Ref<AviStream> s;
            ASSERT_EQ(file->GetStream(0, i, s), kOk) << c.name;
            StreamInfo info;
            s->Info(info);
            std::int32_t bytes = 0, samples = 0;
            ASSERT_EQ(s->Read(0, 1 << 20, nullptr, 0, &bytes, &samples), kOk) << c.name;
            EXPECT_LE(static_cast<std::size_t>(bytes), c.bytes.size()) << c.name;
            Bytes all(static_cast<std::size_t>(bytes) + 4);
            EXPECT_EQ(s->Read(0, 1 << 20, all.data(), static_cast<std::int32_t>(all.size()), &bytes, &samples), kOk)
                << c.name;
        }
    }
}

// Where each data chunk's payload lies in a file, walked from the "movi" list
// the builder writes: stream number and type ("00wb"), offset and size.
struct DataChunk {
    std::string id;
    std::size_t offset, size;
};

std::vector<DataChunk> DataChunksOf(const Bytes& file)
{
    const auto le32 = [&](std::size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::size_t{file[at + 3]} << 24;
    };
    const Bytes movi = avitest::Text("movi");
    std::size_t at =
        static_cast<std::size_t>(std::search(file.begin(), file.end(), movi.begin(), movi.end()) - file.begin());
    const std::size_t end = at - 4 + le32(at - 4) + 4;
    std::vector<DataChunk> chunks;
    for (at += 4; at + 8 <= end;) {
        const std::size_t size = le32(at + 4);
        chunks.push_back({std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                                      file.begin() + static_cast<std::ptrdiff_t>(at) + 4),
                          at + 8, size});
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// A file cut short since it was opened ends where its data now ends, as a
// wave file does: a read across the cut gives the whole frames still there
// (of a stream of fixed sample size) or the whole chunks still there (of a
// stream of a chunk per sample), and the reads after it none, never a
// failure that would lose the frames before the cut.
TEST(AviRead, AFileCutShortSinceItWasOpenedGivesEveryWholeSampleStillInIt)
{
    Bytes audio;
    const Bytes whole = MixedFile(Index::Idx1, &audio);
    const std::vector<DataChunk> chunks = DataChunksOf(whole);
    std::vector<DataChunk> audioChunks, textChunks;
    for (const DataChunk& c : chunks)
        (c.id.substr(2) == "wb" ? audioChunks : textChunks).push_back(c);
    ASSERT_EQ(audioChunks.size(), 6u);
    ASSERT_EQ(textChunks.size(), kCaptions.size());
    struct Cut {
        const char* name;
        std::size_t at; // the file's size after the cut
    };
    const Cut cuts[] = {
        {"before any data", audioChunks[0].offset},
        {"inside the second audio chunk", audioChunks[1].offset + 501},
        {"inside the fifth audio chunk", audioChunks[4].offset + 2222},
        {"inside the third caption", textChunks[2].offset + 3},
        {"after the data, before the index", chunks.back().offset + chunks.back().size},
    };
    wavetest::ScratchDir dir;
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        // What is still there: the stream's bytes up to the first chunk the
        // cut goes through (and what of it is left), and the chunks before
        // it (an empty one has nothing to lose).
        std::size_t audioKept = 0, captionsKept = 0;
        for (const DataChunk& a : audioChunks) {
            audioKept += a.offset >= c.at ? 0 : std::min(a.size, c.at - a.offset);
            if (a.offset + a.size > c.at) break;
        }
        for (const DataChunk& t : textChunks) {
            if (t.size > 0 && t.offset + t.size > c.at) break;
            ++captionsKept;
        }
        const std::string path = dir.File("cut.avi");
        wavetest::WriteBytes(path, whole);
        Ref<AviFile> file;
        ASSERT_EQ(AviFile::Open(path, kOpenRead, file), kOk);
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.at)), 0);

        Ref<AviStream> s;
        ASSERT_EQ(file->GetStream(kStreamTypeAudio, 0, s), kOk);
        Bytes got;
        Bytes buffer(251 * 4);
        for (std::int32_t pos = 0;;) {
            std::int32_t bytes = 0, samples = 0;
            const Result r =
                s->Read(pos, 251, buffer.data(), static_cast<std::int32_t>(buffer.size()), &bytes, &samples);
            EXPECT_EQ(r, kOk) << "at frame " << pos;
            if (r != kOk || samples == 0) break;
            got.insert(got.end(), buffer.begin(), buffer.begin() + bytes);
            pos += samples;
        }
        EXPECT_EQ(got, Bytes(audio.begin(), audio.begin() + static_cast<std::ptrdiff_t>(audioKept / 4 * 4)));

        Ref<AviStream> text;
        ASSERT_EQ(file->GetStream(kStreamTypeText, 0, text), kOk);
        std::string captions(256, '\0');
        std::int32_t bytes = 0, samples = 0;
        EXPECT_EQ(text->Read(0, 10, captions.data(), 256, &bytes, &samples), kOk);
        EXPECT_EQ(static_cast<std::size_t>(samples), captionsKept);
        std::string expected;
        for (std::size_t i = 0; i < captionsKept; ++i)
            expected += kCaptions[i];
        EXPECT_EQ(captions.substr(0, static_cast<std::size_t>(bytes)), expected);
    }
}

} // namespace
