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
                if (streams_.size() >= kMaxAviStreams) return kErrBadFormat;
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
        // Without a rate no position means a time; without a header nothing is known.
        if (!haveHeader || s.info.dwScale == 0 || s.info.dwRate == 0 || s.info.dwStart > 0x7FFFFFFF)
            return kErrBadFormat;
        streams_.push_back(std::move(s));
        superIndexes_.push_back(superIndex);
        return kOk;
    }

    void Add(std::size_t stream, std::uint64_t payload, std::uint64_t size)
    {
        // Real chunks do not overlap, and each has a header of 8 bytes: indexes
        // that name the same chunks over and over cannot make the streams
        // outgrow the file.
        const std::uint64_t fileSize = file_.Size();
        if (stream >= streams_.size() || size > 0xFFFFFFFFu || payload > fileSize || size > fileSize - payload ||
            chunkCount_ > fileSize / 8 || size > fileSize - chunkBytes_)
            return;
        ++chunkCount_;
        chunkBytes_ += size;
        streams_[stream].chunks.push_back({payload, static_cast<std::uint32_t>(size)});
    }

    // True when a chunk with this id starts at pos.
    bool ChunkAt(std::uint64_t pos, std::uint32_t id) const
    {
        std::uint8_t b[4];
        return pos + 8 <= file_.Size() && file_.ReadExact(pos, b, sizeof b) && Le32(b) == id;
    }

    Result FindChunks()
    {
        bool anyOpenDml = false;
        for (std::size_t s = 0; s < streams_.size(); ++s)
            if (superIndexes_[s].end > superIndexes_[s].begin && ReadSuperIndex(s, superIndexes_[s])) anyOpenDml = true;
        // The OpenDML index covers every part of the file; "idx1" only the first.
        if (!anyOpenDml && !ReadIdx1()) WalkMovi();
        return kOk;
    }

    bool ReadSuperIndex(std::size_t stream, Region r)
    {
        std::uint8_t h[kSuperIndexHead];
        if (r.end - r.begin < kSuperIndexHead || !file_.ReadExact(r.begin, h, sizeof h) || Le16(h) != 4 ||
            h[3] != kIndexOfIndexes)
            return false;
        const std::uint64_t entries = std::min<std::uint64_t>(Le32(h + 4), (r.end - r.begin - kSuperIndexHead) / 16);
        for (std::uint64_t e = 0; e < entries; ++e) {
            std::uint8_t b[16];
            if (!file_.ReadExact(r.begin + kSuperIndexHead + e * 16, b, sizeof b)) return false;
            const std::uint64_t at = Le64(b);
            ChunkHead c;
            if (at > file_.Size() || ReadHead(at, file_.Size(), c) != kOk) continue;
            ReadStdIndex(stream, {c.payload, c.payload + c.size});
        }
        return true;
    }

    void ReadStdIndex(std::size_t stream, Region r)
    {
        std::uint8_t h[kStdIndexHead];
        if (r.end - r.begin < kStdIndexHead || !file_.ReadExact(r.begin, h, sizeof h) || Le16(h) != 2 ||
            h[3] != kIndexOfChunks)
            return;
        const std::uint64_t base = Le64(h + 12);
        const std::uint64_t entries = std::min<std::uint64_t>(Le32(h + 4), (r.end - r.begin - kStdIndexHead) / 8);
        std::vector<std::uint8_t> b(static_cast<std::size_t>(entries) * 8);
        if (!file_.ReadExact(r.begin + kStdIndexHead, b.data(), b.size())) return;
        for (std::size_t e = 0; e < entries; ++e) {
            // The top bit of the size marks a frame that is not a key frame.
            const std::uint64_t offset = Le32(&b[e * 8]);
            if (base <= file_.Size()) Add(stream, base + offset, Le32(&b[e * 8 + 4]) & 0x7FFFFFFFu);
        }
    }

    bool ReadIdx1()
    {
        if (idx1_.end <= idx1_.begin || movis_.empty()) return false;
        const std::size_t entries = static_cast<std::size_t>((idx1_.end - idx1_.begin) / 16);
        std::vector<std::uint8_t> b(entries * 16);
        if (!file_.ReadExact(idx1_.begin, b.data(), b.size())) return false;
        // Offsets count from the "movi" list type as most writers have it, or
        // from the start of the file; the first data entry tells which.
        std::uint64_t base = movis_.front().begin;
        bool decided = false;
        for (std::size_t e = 0; e < entries; ++e) {
            const std::uint8_t* p = &b[e * 16];
            const std::uint32_t id = Le32(p);
            const int stream = StreamOfChunk(id);
            if (stream < 0) continue;
            const std::uint64_t offset = Le32(p + 8);
            if (!decided) {
                if (!ChunkAt(base + offset, id)) {
                    if (!ChunkAt(offset, id)) return false;
                    base = 0;
                }
                decided = true;
            }
            Add(static_cast<std::size_t>(stream), base + offset + 8, Le32(p + 12));
        }
        return decided;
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
                Add(static_cast<std::size_t>(stream), c.payload, c.size);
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
    std::vector<Region> superIndexes_;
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
