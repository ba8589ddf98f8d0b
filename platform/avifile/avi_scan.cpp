#include "platform/avifile/avi_scan.h"

#include <algorithm>
#include <cstring>

#include "platform/avifile/wave_scan.h"

namespace platform::avifile {

namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t Le64(const std::uint8_t* p) { return Le32(p) | static_cast<std::uint64_t>(Le32(p + 4)) << 32; }

constexpr std::uint32_t kRiff = FourCC('R', 'I', 'F', 'F');
constexpr std::uint32_t kList = FourCC('L', 'I', 'S', 'T');
constexpr std::uint32_t kStrhSize = 48; // up to dwSampleSize; the frame rectangle is not used
constexpr std::uint32_t kSuperIndexHead = 24;
constexpr std::uint32_t kStdIndexHead = 24;
constexpr std::uint8_t kIndexOfIndexes = 0;
constexpr std::uint8_t kIndexOfChunks = 1;

// The 32-bit fields of a stream header and where they lie in it.
struct StrhField {
    std::uint32_t StreamInfo::*field;
    std::size_t at;
};
constexpr StrhField kStrhFields[] = {
    {&StreamInfo::fccType, 0},          {&StreamInfo::fccHandler, 4},    {&StreamInfo::dwFlags, 8},
    {&StreamInfo::dwInitialFrames, 16}, {&StreamInfo::dwScale, 20},      {&StreamInfo::dwRate, 24},
    {&StreamInfo::dwStart, 28},         {&StreamInfo::dwLength, 32},     {&StreamInfo::dwSuggestedBufferSize, 36},
    {&StreamInfo::dwQuality, 40},       {&StreamInfo::dwSampleSize, 44},
};

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The stream a data chunk id ("01wb") belongs to, or -1.
int StreamOfChunk(std::uint32_t id)
{
    const auto a = static_cast<std::uint8_t>(id), b = static_cast<std::uint8_t>(id >> 8);
    return IsDigit(a) && IsDigit(b) ? (a - '0') * 10 + (b - '0') : -1;
}

struct Region {
    std::uint64_t begin = 0, end = 0;
};

// A chunk header read inside a region; false when none fits there.
struct ChunkHead {
    std::uint32_t id = 0;
    std::uint64_t size = 0;
    std::uint64_t payload = 0;
    std::uint64_t next = 0; // the following chunk (pad byte included)
};

class Scanner {
public:
    Scanner(const ByteFile& file, std::vector<AviStreamLayout>& streams) : file_(file), streams_(streams) {}

    Result Run()
    {
        const std::uint64_t fileSize = file_.Size();
        std::uint8_t head[12];
        if (fileSize < sizeof head || !file_.ReadExact(0, head, sizeof head) || Le32(head) != kRiff ||
            Le32(head + 8) != FourCC('A', 'V', 'I', ' '))
            return kErrBadFormat;
        // As for wave files: a RIFF size that does not fit gives way to the file's.
        const std::uint64_t riffSize = Le32(head + 4);
        const std::uint64_t end = (riffSize >= 4 && 8 + riffSize <= fileSize) ? 8 + riffSize : fileSize;
        bool headers = false;
        for (std::uint64_t pos = 12; pos + 8 <= end;) {
            ChunkHead c;
            if (const Result r = ReadHead(pos, end, c); r != kOk) return r;
            if (c.id == kList && c.size >= 4) {
                const std::uint32_t type = ListType(c);
                if (type == FourCC('h', 'd', 'r', 'l') && !headers) {
                    if (const Result r = ReadHeaderList({c.payload + 4, c.payload + c.size}); r != kOk) return r;
                    headers = true;
                } else if (type == FourCC('m', 'o', 'v', 'i')) {
                    movis_.push_back({c.payload, c.payload + c.size});
                }
            } else if (c.id == FourCC('i', 'd', 'x', '1') && idx1_.end == 0) {
                idx1_ = {c.payload, c.payload + c.size};
            }
            pos = c.next;
        }
        if (!headers || streams_.empty()) return kErrBadFormat;
        // Further parts of a large file ("RIFF" "AVIX") hold more "movi" lists.
        for (std::uint64_t pos = end + (end & 1); pos + 12 <= fileSize && movis_.size() < kMaxParts;) {
            ChunkHead c;
            if (ReadHead(pos, fileSize, c) != kOk || c.id != kRiff || c.size < 4) break;
            for (std::uint64_t at = c.payload + 4; at + 8 <= c.payload + c.size;) {
                ChunkHead m;
                if (ReadHead(at, c.payload + c.size, m) != kOk) break;
                if (m.id == kList && m.size >= 4 && ListType(m) == FourCC('m', 'o', 'v', 'i'))
                    movis_.push_back({m.payload, m.payload + m.size});
                at = m.next;
            }
            pos = c.next;
        }
        if (const Result r = FindChunks(); r != kOk) return r;
        for (AviStreamLayout& s : streams_)
            Finish(s);
        return kOk;
    }

private:
    static constexpr std::size_t kMaxParts = 4096;
    static constexpr std::size_t kLeftOut = static_cast<std::size_t>(-1);

    // The header of the chunk at pos; its size is clamped to the region (a
    // writer that stopped early leaves the last chunk short).
    Result ReadHead(std::uint64_t pos, std::uint64_t end, ChunkHead& c) const
    {
        std::uint8_t b[8];
        if (pos + 8 > end || !file_.ReadExact(pos, b, sizeof b)) return kErrFileRead;
        c.id = Le32(b);
        c.payload = pos + 8;
        c.size = std::min<std::uint64_t>(Le32(b + 4), end - c.payload);
        c.next = c.payload + c.size + (c.size & 1);
        return kOk;
    }

    std::uint32_t ListType(const ChunkHead& c) const
    {
        std::uint8_t b[4];
        return file_.ReadExact(c.payload, b, sizeof b) ? Le32(b) : 0;
    }

    Result ReadHeaderList(Region r)
    {
        for (std::uint64_t pos = r.begin; pos + 8 <= r.end;) {
            ChunkHead c;
            if (const Result e = ReadHead(pos, r.end, c); e != kOk) return e;
            if (c.id == kList && c.size >= 4 && ListType(c) == FourCC('s', 't', 'r', 'l')) {
                if (slots_.size() >= kMaxAviStreams) return kErrBadFormat;
                if (const Result e = ReadStreamList({c.payload + 4, c.payload + c.size}); e != kOk) return e;
            }
            pos = c.next;
        }
        return kOk;
    }

    Result ReadStreamList(Region r)
    {
        AviStreamLayout s;
        bool haveHeader = false, haveFormat = false;
        Region superIndex;
        for (std::uint64_t pos = r.begin; pos + 8 <= r.end;) {
            ChunkHead c;
            if (const Result e = ReadHead(pos, r.end, c); e != kOk) return e;
            if (c.id == FourCC('s', 't', 'r', 'h') && !haveHeader) {
                std::uint8_t h[kStrhSize];
                if (c.size < kStrhSize) return kErrBadFormat;
                if (!file_.ReadExact(c.payload, h, sizeof h)) return kErrFileRead;
                for (const auto& [field, at] : kStrhFields)
                    s.info.*field = Le32(h + at);
                s.info.wPriority = Le16(h + 12);
                s.info.wLanguage = Le16(h + 14);
                haveHeader = true;
            } else if (c.id == FourCC('s', 't', 'r', 'f') && !haveFormat) {
                if (c.size > kMaxFormatChunk) return kErrBadFormat;
                s.format.resize(c.size);
                if (!file_.ReadExact(c.payload, s.format.data(), s.format.size())) return kErrFileRead;
                haveFormat = true;
            } else if (c.id == FourCC('i', 'n', 'd', 'x') && superIndex.end == 0) {
                superIndex = {c.payload, c.payload + c.size};
            } else if (c.id == FourCC('s', 't', 'r', 'n')) {
                const std::size_t n = std::min<std::size_t>(c.size, sizeof s.info.szName - 1);
                if (!file_.ReadExact(c.payload, s.info.szName, n)) return kErrFileRead;
                s.info.szName[n] = '\0';
            }
            pos = c.next;
        }
        // Without a header nothing is known. Without a rate no position means a
        // time: audio cannot be played so, but any other stream (captions) is
        // optional and is left out, keeping its number for the chunk ids.
        if (!haveHeader) return kErrBadFormat;
        if (s.info.dwScale == 0 || s.info.dwRate == 0 || s.info.dwStart > 0x7FFFFFFF) {
            if (s.info.fccType == kStreamTypeAudio) return kErrBadFormat;
            slots_.push_back(kLeftOut);
            return kOk;
        }
        slots_.push_back(streams_.size());
        streams_.push_back(std::move(s));
        superIndexes_.push_back(superIndex);
        return kOk;
    }

    // The place in streams_ of the file's stream with this number, or kLeftOut.
    std::size_t Slot(int stream) const
    {
        return stream >= 0 && static_cast<std::size_t>(stream) < slots_.size()
                   ? slots_[static_cast<std::size_t>(stream)]
                   : kLeftOut;
    }

    // False when the chunk cannot be one: it lies outside the file, or the
    // streams would hold more than the file does.
    bool Add(std::size_t slot, std::uint64_t payload, std::uint64_t size)
    {
        // Real chunks do not overlap, and each has a header of 8 bytes: indexes
        // that name the same chunks over and over cannot make the streams
        // outgrow the file.
        const std::uint64_t fileSize = file_.Size();
        if (size > 0xFFFFFFFFu || payload > fileSize || size > fileSize - payload || chunkCount_ > fileSize / 8 ||
            size > fileSize - chunkBytes_)
            return false;
        if (slot == kLeftOut) return true;
        ++chunkCount_;
        chunkBytes_ += size;
        streams_[slot].chunks.push_back({payload, static_cast<std::uint32_t>(size)});
        return true;
    }

    // An index entry agrees with the data when the chunk it names is there:
    // a chunk header of the stream and the size given just before the
    // payload, after the chunk the index named before it (after is where
    // that one ended, or 0).
    bool Indexed(std::uint64_t payload, std::uint64_t size, int stream, std::uint64_t after) const
    {
        std::uint8_t b[8];
        return payload >= after + 8 && file_.ReadExact(payload - 8, b, sizeof b) && StreamOfChunk(Le32(b)) == stream &&
               Le32(b + 4) == size;
    }

    void ForgetChunks()
    {
        for (AviStreamLayout& s : streams_)
            s.chunks.clear();
        chunkCount_ = 0;
        chunkBytes_ = 0;
    }

    enum class IndexFound { None, Agrees, Disagrees };

    // An index is believed whole or not at all: a writer's damaged index
    // that is trusted for the entries that look right loses the chunks of
    // the others, while the "movi" lists still hold them all.
    Result FindChunks()
    {
        IndexFound found = ReadOpenDml();
        // The OpenDML index covers every part of the file; "idx1" only the first.
        if (found == IndexFound::None) found = ReadIdx1();
        if (found == IndexFound::Agrees) return kOk;
        ForgetChunks();
        WalkMovi();
        return kOk;
    }

    IndexFound ReadOpenDml()
    {
        IndexFound found = IndexFound::None;
        for (std::size_t s = 0; s < streams_.size(); ++s) {
            const Region r = superIndexes_[s];
            if (r.end <= r.begin) continue;
            const IndexFound one = ReadSuperIndex(s, r);
            if (one == IndexFound::Disagrees) return one;
            if (one == IndexFound::Agrees) found = one;
        }
        return found;
    }

    IndexFound ReadSuperIndex(std::size_t slot, Region r)
    {
        std::uint8_t h[kSuperIndexHead];
        if (r.end - r.begin < kSuperIndexHead || !file_.ReadExact(r.begin, h, sizeof h) || Le16(h) != 4 ||
            h[3] != kIndexOfIndexes)
            return IndexFound::None;
        const std::uint64_t entries = std::min<std::uint64_t>(Le32(h + 4), (r.end - r.begin - kSuperIndexHead) / 16);
        std::uint64_t after = 0;
        for (std::uint64_t e = 0; e < entries; ++e) {
            std::uint8_t b[16];
            if (!file_.ReadExact(r.begin + kSuperIndexHead + e * 16, b, sizeof b)) return IndexFound::Disagrees;
            const std::uint64_t at = Le64(b);
            ChunkHead c;
            if (at > file_.Size() || ReadHead(at, file_.Size(), c) != kOk ||
                !ReadStdIndex(slot, {c.payload, c.payload + c.size}, after))
                return IndexFound::Disagrees;
        }
        return IndexFound::Agrees;
    }

    bool ReadStdIndex(std::size_t slot, Region r, std::uint64_t& after)
    {
        std::uint8_t h[kStdIndexHead];
        if (r.end - r.begin < kStdIndexHead || !file_.ReadExact(r.begin, h, sizeof h) || Le16(h) != 2 ||
            h[3] != kIndexOfChunks)
            return false;
        const int stream = StreamOfChunk(Le32(h + 8));
        const std::uint64_t base = Le64(h + 12);
        const std::uint64_t entries = std::min<std::uint64_t>(Le32(h + 4), (r.end - r.begin - kStdIndexHead) / 8);
        std::vector<std::uint8_t> b(static_cast<std::size_t>(entries) * 8);
        if (base > file_.Size() || !file_.ReadExact(r.begin + kStdIndexHead, b.data(), b.size())) return false;
        for (std::size_t e = 0; e < entries; ++e) {
            // Offsets name the payload; the top bit of the size marks a frame
            // that is not a key frame.
            const std::uint64_t payload = base + Le32(&b[e * 8]);
            const std::uint32_t size = Le32(&b[e * 8 + 4]) & 0x7FFFFFFFu;
            if (!Indexed(payload, size, stream, after) || !Add(slot, payload, size)) return false;
            after = payload + size;
        }
        return true;
    }

    IndexFound ReadIdx1()
    {
        if (idx1_.end <= idx1_.begin || movis_.empty()) return IndexFound::None;
        const std::size_t entries = static_cast<std::size_t>((idx1_.end - idx1_.begin) / 16);
        std::vector<std::uint8_t> b(entries * 16);
        if (!file_.ReadExact(idx1_.begin, b.data(), b.size())) return IndexFound::None;
        // Offsets count from the "movi" list type as most writers have it, or
        // from the start of the file; the first data entry tells which.
        std::uint64_t base = movis_.front().begin;
        bool decided = false;
        std::uint64_t after = 0;
        for (std::size_t e = 0; e < entries; ++e) {
            const std::uint8_t* p = &b[e * 16];
            const int stream = StreamOfChunk(Le32(p));
            if (stream < 0) continue; // "rec " groups and the like
            const std::uint64_t offset = Le32(p + 8);
            const std::uint32_t size = Le32(p + 12);
            if (!decided) {
                if (!Indexed(base + offset + 8, size, stream, 0)) {
                    if (!Indexed(offset + 8, size, stream, 0)) return IndexFound::Disagrees;
                    base = 0;
                }
                decided = true;
            }
            const std::uint64_t payload = base + offset + 8;
            if (!Indexed(payload, size, stream, after) || !Add(Slot(stream), payload, size))
                return IndexFound::Disagrees;
            after = payload + size;
        }
        return decided ? IndexFound::Agrees : IndexFound::None;
    }

    void WalkMovi()
    {
        for (const Region& m : movis_)
            WalkList({m.begin + 4, m.end}, 0);
    }

    void WalkList(Region r, int depth)
    {
        for (std::uint64_t pos = r.begin; pos + 8 <= r.end;) {
            ChunkHead c;
            if (ReadHead(pos, r.end, c) != kOk) return;
            if (c.id == kList && c.size >= 4 && depth == 0)
                WalkList({c.payload + 4, c.payload + c.size}, depth + 1); // "rec " groups
            else if (const int stream = StreamOfChunk(c.id); stream >= 0)
                Add(Slot(stream), c.payload, c.size);
            pos = c.next;
        }
    }

    static void Finish(AviStreamLayout& s)
    {
        std::uint64_t total = 0;
        if (s.info.dwSampleSize != 0) {
            s.starts.reserve(s.chunks.size() + 1);
            for (const AviChunk& c : s.chunks) {
                s.starts.push_back(total);
                total += c.size;
            }
            s.starts.push_back(total);
        }
        // The length is what the data holds, in whole samples, within the
        // positions a 32-bit stream can address from its start.
        const std::uint64_t samples = s.info.dwSampleSize != 0 ? total / s.info.dwSampleSize : s.chunks.size();
        s.info.dwLength = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples, 0x7FFFFFFFu - s.info.dwStart));
    }

    const ByteFile& file_;
    std::vector<AviStreamLayout>& streams_;
    // Each stream the file declares, in its order (the number in its chunk
    // ids): its place in streams_, or kLeftOut.
    std::vector<std::size_t> slots_;
    std::vector<Region> superIndexes_; // one per entry of streams_
    std::vector<Region> movis_;
    Region idx1_;
    std::uint64_t chunkCount_ = 0;
    std::uint64_t chunkBytes_ = 0; // of all streams together
};

} // namespace

bool IsAvi(const ByteFile& file)
{
    std::uint8_t head[12];
    return file.Size() >= sizeof head && file.ReadExact(0, head, sizeof head) && Le32(head) == kRiff &&
           Le32(head + 8) == FourCC('A', 'V', 'I', ' ');
}

Result ScanAvi(const ByteFile& file, std::vector<AviStreamLayout>& streams)
{
    streams.clear();
    const Result r = Scanner(file, streams).Run();
    if (r != kOk) streams.clear();
    return r;
}

} // namespace platform::avifile
