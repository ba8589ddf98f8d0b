/*
 * Reads wave and AVI files as streams of samples, and writes wave files with a single audio
 * stream. Opening scans the file: an AVI file fills aviStreams_, a wave file sets the format and
 * the place of its data, and the stream methods branch on which of the two they find. Writing goes
 * from CreateStream through SetFormat and Write, with the header refreshed as the data grows and
 * written a last time when the file object goes away. Streams share the file's state under its
 * mutex_, and the AviFile helpers they call expect that lock to be held already.
 */
#include "platform/avifile/avi_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/avifile/wave_header.h"
#include "platform/avifile/stream_rate.h"
#include "platform/avifile/wave_scan.h"
#include "platform/base/wave_format.h"

namespace platform::avifile {

namespace {

// RIFF sizes are 32-bit: the whole file stays below 4 GiB.
constexpr std::uint64_t kMaxFileSize = std::numeric_limits<std::uint32_t>::max();
// MoveBytes and FillZeros work in blocks of this size, so their memory use does not grow with the
// data.
constexpr std::size_t kCopyBlock = 64 * 1024;

bool MoveBytes(ByteFile& file, std::uint64_t from, std::uint64_t to, std::uint64_t size)
{
    std::vector<std::uint8_t> block(kCopyBlock);
    // Copy in the direction that never overwrites bytes not yet moved.
    for (std::uint64_t done = 0; done < size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, size - done));
        // Moving towards the end starts with the last block. For 150000 bytes the first block
        // copied is then at 84464, and the later ones work back to 0; moving towards the start
        // goes from 0 upwards.
        const std::uint64_t at = to > from ? size - done - n : done;
        if (!file.ReadExact(from + at, block.data(), n) || !file.WriteAt(to + at, block.data(), n)) return false;
        done += n;
    }
    return true;
}

// Of samples of sampleSize bytes asked for, those whole in the got bytes a
// read gave, or -1 for a failed read: a file cut short since it was opened
// ends where its data ends, so the whole samples that were there are read,
// and a read past them gives none.
std::int64_t WholeSamplesRead(std::int64_t samples, std::int64_t got, std::uint64_t sampleSize)
{
    if (got < 0) return -1;
    // Asked for 10 samples of 4 bytes and given 30 bytes, this returns 7; the 2 bytes left over
    // are not counted.
    return std::min<std::int64_t>(samples, got / static_cast<std::int64_t>(sampleSize));
}

// Why a file that opened cannot be read as a wave or AVI file: one that
// starts as either (as far as it goes) has a damaged header, a wave file with
// 64-bit sizes says so, any other is neither.
files::TOpenFailure UnreadableAs(const ByteFile& file)
{
    std::uint8_t head[12] = {};
    // The checks on got keep a short file from being judged by the zeros that head was filled
    // with. A file that ends before byte 12 but starts with RIFF counts as a damaged header,
    // because its form type cannot be known.
    const std::int64_t got = file.ReadAt(0, head, sizeof head);
    const bool wave = got >= 12 && std::memcmp(head + 8, "WAVE", 4) == 0;
    if (wave && (std::memcmp(head, "RF64", 4) == 0 || std::memcmp(head, "BW64", 4) == 0))
        return files::TOpenFailure::Rf64;
    const bool riff = got >= 4 && std::memcmp(head, "RIFF", 4) == 0;
    const bool form = got < 12 || wave || std::memcmp(head + 8, "AVI ", 4) == 0;
    return riff && form ? files::TOpenFailure::DamagedHeader : files::TOpenFailure::NotWave;
}

} // namespace

AviFile::AviFile(std::unique_ptr<ByteFile> file, bool writable) : file_(std::move(file)), writable_(writable) {}

AviFile::~AviFile()
{
    std::lock_guard lock(mutex_);
    // Changes still unsaved get their header here. A destructor cannot report a failure, so a
    // caller who needs to know must look at the results of earlier calls.
    if (writable_ && dirty_) Finish();
}

Result AviFile::Open(const std::string& path, unsigned mode, Ref<AviFile>& file, files::TOpenFailure* failure)
{
    file = nullptr;
    const bool create = (mode & kOpenCreate) != 0;
    const bool writable = create || (mode & kOpenWrite) != 0;
    files::TOpenFailure why = files::TOpenFailure::None;
    // Stays the result if an allocation throws inside the try block; the other paths overwrite it.
    Result result = kErrMemory;
    try {
        auto bytes = OpenDiskFile(path, writable, create, &why);
        if (!bytes) {
            result = why == files::TOpenFailure::OutOfMemory ? kErrMemory : kErrFileOpen;
        } else if (create) {
            file = Ref<AviFile>(new AviFile(std::move(bytes), true));
            result = kOk;
        } else {
            result = OpenExisting(std::move(bytes), writable, file, &why);
        }
    } catch (const std::bad_alloc&) {
        // Whatever was opened is closed again as the open unwinds.
        file = nullptr;
        why = files::TOpenFailure::OutOfMemory;
    }
    if (failure) *failure = why;
    return result;
}

Result AviFile::OpenMemory(std::vector<std::uint8_t> bytes, Ref<AviFile>& file)
{
    file = nullptr;
    return OpenExisting(MakeMemoryFile(std::move(bytes)), false, file, nullptr);
}

Result AviFile::OpenExisting(std::unique_ptr<ByteFile> bytes, bool writable, Ref<AviFile>& file,
                             files::TOpenFailure* failure)
{
    // Takes the opened object because bytes has been moved into it by the time a scan fails. The
    // file is looked at again only to refine the failure, while the scan's own result is returned.
    const auto unreadable = [&](const AviFile& opened, Result r) {
        if (failure) *failure = UnreadableAs(*opened.file_);
        return r;
    };
    if (IsAvi(*bytes)) {
        // AVI files are read, never written.
        if (writable) return kErrReadOnly;
        // The object is built locally and handed to file only after the scan succeeds, so the
        // caller never gets a half-read file.
        Ref<AviFile> opened(new AviFile(std::move(bytes), false));
        if (const Result r = ScanAvi(*opened->file_, opened->aviStreams_); r != kOk) return unreadable(*opened, r);
        file = std::move(opened);
        return kOk;
    }
    Ref<AviFile> opened(new AviFile(std::move(bytes), writable));
    WaveLayout layout;
    if (const Result r = ScanWave(*opened->file_, layout); r != kOk) return unreadable(*opened, r);
    opened->format_ = std::move(layout.format);
    opened->dataOffset_ = layout.dataOffset;
    opened->dataSize_ = layout.dataSize;
    // The data keeps the place it was found at, so PlaceData leaves it alone and later writes go
    // after or into the existing samples.
    opened->dataPlaced_ = true;
    opened->hasStream_ = true;
    file = std::move(opened);
    return kOk;
}

Result AviFile::GetStream(std::uint32_t streamType, int index, Ref<AviStream>& stream)
{
    std::lock_guard lock(mutex_);
    stream = nullptr;
    if (!aviStreams_.empty()) {
        for (std::size_t i = 0; i < aviStreams_.size(); ++i) {
            // The index counts down only on streams of the wanted type, as the type test comes
            // first. With video, audio and audio streams, asking for audio index 1 skips the
            // video, passes the first audio stream and returns the third stream. A negative index
            // matches nothing.
            if ((streamType == 0 || aviStreams_[i].info.fccType == streamType) && index-- == 0) {
                stream = Ref<AviStream>(new AviStream(Ref<AviFile>(this), static_cast<int>(i)));
                return kOk;
            }
        }
        return kErrNoData;
    }
    if (!hasStream_ || index != 0 || (streamType != 0 && streamType != kStreamTypeAudio)) return kErrNoData;
    // A wave stream is made with -1 where an AVI stream gets its position in aviStreams_.
    stream = Ref<AviStream>(new AviStream(Ref<AviFile>(this), -1));
    return kOk;
}

Result AviFile::CreateStream(const StreamInfo& info, Ref<AviStream>& stream)
{
    std::lock_guard lock(mutex_);
    stream = nullptr;
    if (!writable_) return kErrReadOnly;
    // One audio stream is the limit, so a wave file opened for writing, which already has its
    // stream, is refused here too.
    if (info.fccType != kStreamTypeAudio || hasStream_) return kErrUnsupported;
    hasStream_ = true;
    created_ = info;
    dirty_ = true;
    stream = Ref<AviStream>(new AviStream(Ref<AviFile>(this), -1));
    return kOk;
}

// Size in bytes of one sample as the stream calls count it. Until a format is set, the dwScale
// given to CreateStream stands in, and 0 becomes 1 because callers divide by this value.
std::uint32_t AviFile::BlockAlign() const
{
    WaveFormatFields f;
    if (ReadWaveFormat(format_.data(), format_.size(), f)) return f.head.nBlockAlign;
    return created_.dwScale != 0 ? created_.dwScale : 1;
}

std::uint32_t AviFile::BytesPerSecond() const
{
    WaveFormatFields f;
    if (ReadWaveFormat(format_.data(), format_.size(), f)) return StreamBytesPerSecond(f);
    return created_.dwRate;
}

std::int32_t AviFile::LengthLocked() const
{
    // Only whole blocks count: 1003 bytes in blocks of 4 give a length of 250, and the 3 bytes
    // left are reached through ReadTail. Lengths beyond 32 bits saturate.
    const std::uint64_t blocks = dataSize_ / BlockAlign();
    return static_cast<std::int32_t>(std::min<std::uint64_t>(blocks, std::numeric_limits<std::int32_t>::max()));
}

// Zeroes the bytes from from up to but not including to; an empty range writes nothing.
Result AviFile::FillZeros(std::uint64_t from, std::uint64_t to)
{
    const std::vector<std::uint8_t> zeros(kCopyBlock, 0);
    for (std::uint64_t at = from; at < to;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, to - at));
        if (!file_->WriteAt(at, zeros.data(), n)) return kErrFileWrite;
        at += n;
    }
    return kOk;
}

Result AviFile::PlaceData()
{
    if (!dataPlaced_) {
        // Leaves room for the header as the current format would make it, plus the 8 bytes of the
        // data chunk's header. A format set later can need a different size, which Finish then
        // settles.
        dataOffset_ = HeaderPrefix().size() + 8;
        dataPlaced_ = true;
    }
    return kOk;
}

bool AviFile::PassesSizeLimit(std::uint64_t dataEnd) const
{
    // Room for the header and the pad byte, within the RIFF limit.
    const std::uint64_t offset = dataPlaced_ ? dataOffset_ : HeaderPrefix().size() + 8;
    // With the data at offset 44 the last end allowed is 4294967250, as 44 + 4294967250 + 1 is
    // exactly the limit.
    return offset + dataEnd + 1 > kMaxFileSize;
}

// Takes the lock itself, so Write, which already holds it, calls the file's own version instead. A
// negative start counts as 0.
bool AviStream::PassesSizeLimit(std::int32_t start, std::uint64_t bytes) const
{
    std::lock_guard lock(file_->mutex_);
    return file_->PassesSizeLimit(static_cast<std::uint64_t>(std::max(start, 0)) * file_->BlockAlign() + bytes);
}

int AviStream::WriteError() const
{
    std::lock_guard lock(file_->mutex_);
    return file_->file_->LastWriteError();
}

std::vector<std::uint8_t> AviFile::HeaderPrefix() const { return BuildHeaderPrefix(format_, dataSize_); }

// Writes the header in front of the data. The data stays where it is when the
// header fits exactly or leaves room for a "JUNK" chunk (an existing file's
// other chunks before the data become that filler); otherwise it is moved.
Result AviFile::Finish()
{
    PlaceData();
    std::vector<std::uint8_t> header = HeaderPrefix();
    const std::uint64_t prefix = header.size();
    const std::uint64_t exact = prefix + 8;
    // A gap can become filler only if it holds the 8-byte JUNK header and is even. With exact at
    // 46, data at 60 stays and gets 6 filler bytes, while data at 50 or at 59 is moved to 46.
    if (dataOffset_ != exact && (dataOffset_ < exact + 8 || ((dataOffset_ - exact) & 1))) {
        if (!MoveBytes(*file_, dataOffset_, exact, dataSize_)) return kErrFileWrite;
        dataOffset_ = exact;
    }
    if (dataOffset_ != exact) {
        const std::uint64_t filler = dataOffset_ - exact - 8;
        PutChunkHeader(header, FourCC('J', 'U', 'N', 'K'), static_cast<std::uint32_t>(filler));
        // The zeros run up to the 8 bytes just before the data, which are kept for the data
        // chunk's header.
        if (FillZeros(prefix + 8, prefix + 8 + filler) != kOk) return kErrFileWrite;
    }
    std::vector<std::uint8_t> dataHeader;
    PutChunkHeader(dataHeader, FourCC('d', 'a', 't', 'a'), static_cast<std::uint32_t>(dataSize_));
    std::uint64_t end = dataOffset_ + dataSize_;
    // RIFF chunks are padded to an even length. The pad byte counts in the RIFF size but not in
    // the data chunk's own size, and data written later past the end replaces it.
    if (dataSize_ & 1) {
        const std::uint8_t pad = 0;
        if (!file_->WriteAt(end, &pad, 1)) return kErrFileWrite;
        ++end;
    }
    const std::uint32_t riffSize = static_cast<std::uint32_t>(end - 8);
    std::memcpy(header.data() + 4, &riffSize, 4);
    // One write when the data chunk's header follows the rest, as it does in
    // every file this service makes: the header is rewritten while the file grows.
    header_.clear();
    // header_ stays empty unless the writes below succeed with this contiguous layout.
    // KeepHeaderCurrent sees the size mismatch and comes back here instead of patching a header
    // that may not match the file.
    if (dataOffset_ == exact) {
        header.insert(header.end(), dataHeader.begin(), dataHeader.end());
        dataHeader.clear();
    }
    // Truncating drops whatever lay beyond the data and its pad byte, including chunks that
    // followed the data in an existing file. dirty_ is cleared only after these steps succeed, so
    // a failure leaves the destructor to try again.
    if (!file_->WriteAt(0, header.data(), header.size()) ||
        (!dataHeader.empty() && !file_->WriteAt(dataOffset_ - 8, dataHeader.data(), dataHeader.size())) ||
        !file_->Truncate(end))
        return kErrFileWrite;
    dirty_ = false;
    headerDataSize_ = dataSize_;
    if (dataHeader.empty()) header_.assign(header.begin(), header.end());
    return kOk;
}

// Rewrites the header about once for each second of new data, so that a file whose writer stops
// early still describes nearly all its samples. At 176400 bytes a second, nothing happens until
// that many bytes have come since the last header. A rate of 0 counts as 1, so that some growth is
// still required.
void AviFile::KeepHeaderCurrent()
{
    // Without a format there is no valid header to write yet. A failure is
    // left to the last release, which writes the header again.
    if (format_.empty() || dataSize_ < headerDataSize_ + std::max<std::uint32_t>(BytesPerSecond(), 1)) return;
    // An odd data size needs its pad byte, and another layout its filler:
    // the whole header then.
    if (header_.size() != dataOffset_ || (dataSize_ & 1)) {
        Finish();
        return;
    }
    const auto put = [&](std::uint64_t at, std::uint64_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        std::memcpy(header_.data() + at, &v, 4);
    };
    // The stored header is patched where its sizes lie: the RIFF size at 4, the fact chunk's count
    // after the format chunk, and the data size just before the data. With an 18-byte format the
    // count is at 12 + 8 + 18 + 8 = 46. An odd format size adds its pad byte.
    put(4, dataOffset_ + dataSize_ - 8);
    if (FormatNeedsFact(format_))
        put(12 + 8 + format_.size() + (format_.size() & 1) + 8, FramesInData(format_, dataSize_));
    put(dataOffset_ - 4, dataSize_);
    if (file_->WriteAt(0, header_.data(), header_.size())) headerDataSize_ = dataSize_;
}

Result AviStream::Info(StreamInfo& info) const
{
    std::lock_guard lock(file_->mutex_);
    if (const AviStreamLayout* s = Layout()) {
        info = s->info;
        return kOk;
    }
    // Fields not replaced below keep what CreateStream was given. Scale and rate are bytes per
    // block and bytes per second, so their quotient is the sample rate: 176400 / 4 = 44100. The
    // suggested buffer holds one second.
    info = file_->created_;
    info.fccType = kStreamTypeAudio;
    info.dwScale = file_->BlockAlign();
    info.dwRate = file_->BytesPerSecond();
    info.dwStart = 0;
    info.dwLength = static_cast<std::uint32_t>(file_->LengthLocked());
    info.dwSampleSize = info.dwScale;
    info.dwSuggestedBufferSize = info.dwRate;
    return kOk;
}

std::int32_t AviStream::Start() const
{
    const AviStreamLayout* s = Layout();
    return s ? static_cast<std::int32_t>(s->info.dwStart) : 0;
}

std::int32_t AviStream::Length() const
{
    std::lock_guard lock(file_->mutex_);
    if (const AviStreamLayout* s = Layout()) return static_cast<std::int32_t>(s->info.dwLength);
    return file_->LengthLocked();
}

// With a null format only the needed size is reported. Otherwise at most *size bytes are copied
// and *size becomes the number copied; a format cut short this way still gives kOk, so callers ask
// for the size first. A stream without a format gives kErrNoData.
Result AviStream::ReadFormat(std::int32_t, void* format, std::int32_t* size) const
{
    std::lock_guard lock(file_->mutex_);
    if (size == nullptr) return kErrBadParam;
    const AviStreamLayout* s = Layout();
    const auto& stored = s ? s->format : file_->format_;
    if (format == nullptr) {
        *size = static_cast<std::int32_t>(stored.size());
        return kOk;
    }
    const std::size_t n = std::min<std::size_t>(std::max(*size, 0), stored.size());
    if (n > 0) std::memcpy(format, stored.data(), n);
    *size = static_cast<std::int32_t>(n);
    return stored.empty() ? kErrNoData : kOk;
}

Result AviStream::Read(std::int32_t start, std::int32_t samples, void* buffer, std::int32_t bufferBytes,
                       std::int32_t* bytesRead, std::int32_t* samplesRead) const
{
    std::lock_guard lock(file_->mutex_);
    if (bytesRead) *bytesRead = 0;
    if (samplesRead) *samplesRead = 0;
    if (start < 0 || samples < 0) return kErrBadParam;
    if (const AviStreamLayout* s = Layout())
        return file_->ReadAvi(*s, start, samples, buffer, bufferBytes, bytesRead, samplesRead);
    const std::int32_t length = file_->LengthLocked();
    const std::uint32_t block = file_->BlockAlign();
    // A read exactly at the end returns the bytes of a partial last block, with samplesRead left
    // at 0. A read further on gives kOk with nothing read.
    if (start == length && samples > 0) return file_->ReadTail(buffer, bufferBytes, bytesRead);
    std::int64_t count = start >= length ? 0 : std::min<std::int64_t>(samples, length - start);
    // A null buffer skips the file and reports what a read could give. With a real one, a 10-byte
    // buffer and blocks of 4 yield 2 samples.
    if (buffer != nullptr && count > 0) {
        if (bufferBytes < 0 || static_cast<std::uint32_t>(bufferBytes) < block) return kErrBufferTooSmall;
        count = std::min<std::int64_t>(count, bufferBytes / block);
        const std::uint64_t bytes = static_cast<std::uint64_t>(count) * block;
        count = WholeSamplesRead(count,
                                 file_->file_->ReadAt(file_->dataOffset_ + static_cast<std::uint64_t>(start) * block,
                                                      buffer, static_cast<std::size_t>(bytes)),
                                 block);
        if (count < 0) return kErrFileRead;
    }
    const std::int64_t bytes = count * block;
    // Without a buffer the byte count is not bounded by bufferBytes, so it is clamped to fit 32
    // bits.
    if (bytesRead)
        *bytesRead = static_cast<std::int32_t>(std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
    if (samplesRead) *samplesRead = static_cast<std::int32_t>(count);
    return kOk;
}

// Data that ends inside a block: a codec whose frames do not follow the
// declared block size (MPEG audio stored in blocks of 1152 bytes) still has
// whole frames there.
Result AviFile::ReadTail(void* buffer, std::int32_t bufferBytes, std::int32_t* bytesRead) const
{
    const std::uint32_t block = BlockAlign();
    // With blocks of 1152, 3000 bytes hold 2 whole blocks and a tail of 696. The tail is given in
    // one piece or not at all, so the buffer must hold all of it.
    const std::uint64_t tail = dataSize_ % block;
    if (tail == 0 || buffer == nullptr) {
        if (bytesRead) *bytesRead = static_cast<std::int32_t>(tail);
        return kOk;
    }
    if (bufferBytes < 0 || static_cast<std::uint64_t>(bufferBytes) < tail) return kErrBufferTooSmall;
    if (!file_->ReadExact(dataOffset_ + dataSize_ - tail, buffer, static_cast<std::size_t>(tail))) return kErrFileRead;
    if (bytesRead) *bytesRead = static_cast<std::int32_t>(tail);
    return kOk;
}

Result AviStream::SetFormat(std::int32_t, const void* format, std::int32_t size)
{
    std::lock_guard lock(file_->mutex_);
    if (!file_->writable_) return kErrReadOnly;
    WaveFormatFields fields;
    if (size < 0 || static_cast<std::uint32_t>(size) > kMaxFormatChunk ||
        !ReadWaveFormat(format, static_cast<std::size_t>(size), fields))
        return kErrBadFormat;
    // Samples already written stay readable only in the same block size.
    if (file_->dataSize_ > 0 && fields.head.nBlockAlign != file_->BlockAlign()) return kErrUnsupported;
    const auto* bytes = static_cast<const std::uint8_t*>(format);
    file_->format_.assign(bytes, bytes + size);
    // If writing the header fails, the new format is kept and dirty_ stays set, so the destructor
    // writes the header again. Finish may also move samples already written when the new format
    // makes the header longer.
    file_->dirty_ = true;
    // From here on the file reads as a wave file, however its writer ends.
    return file_->Finish();
}

Result AviStream::Write(std::int32_t start, std::int32_t, const void* buffer, std::int32_t bytes, std::uint32_t,
                        std::int32_t* samplesWritten, std::int32_t* bytesWritten)
{
    std::lock_guard lock(file_->mutex_);
    if (samplesWritten) *samplesWritten = 0;
    if (bytesWritten) *bytesWritten = 0;
    if (!file_->writable_) return kErrReadOnly;
    if (start < 0 || bytes < 0 || (buffer == nullptr && bytes > 0)) return kErrBadParam;
    // The place of the data must be fixed before the size check and the writes, as both count from
    // dataOffset_.
    file_->PlaceData();
    const std::uint32_t block = file_->BlockAlign();
    const std::uint64_t offset = static_cast<std::uint64_t>(start) * block;
    const std::uint64_t end = offset + static_cast<std::uint64_t>(bytes);
    if (file_->PassesSizeLimit(end)) return kErrFileWrite;
    file_->dirty_ = true;
    // A write starting past the end fills the gap first. With blocks of 4 and 200 bytes of data, a
    // start of 100 means offset 400, so bytes 200 to 399 become zeros instead of undefined
    // contents.
    if (offset > file_->dataSize_) {
        if (const Result r = file_->FillZeros(file_->dataOffset_ + file_->dataSize_, file_->dataOffset_ + offset);
            r != kOk)
            return r;
    }
    if (bytes > 0 && !file_->file_->WriteAt(file_->dataOffset_ + offset, buffer, static_cast<std::size_t>(bytes)))
        return kErrFileWrite;
    // The size grows after the bytes are in the file, and the header after that, so the header
    // never claims samples whose write failed. Writing over earlier samples leaves the size alone.
    file_->dataSize_ = std::max(file_->dataSize_, end);
    file_->KeepHeaderCurrent();
    if (samplesWritten) *samplesWritten = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes) / block);
    if (bytesWritten) *bytesWritten = bytes;
    return kOk;
}

// Gives the two numbers by which sample * scale / rate is a time in seconds. The caller holds the
// lock.
void AviStream::TimeBase(std::uint64_t& scale, std::uint64_t& rate) const
{
    if (const AviStreamLayout* s = Layout()) {
        scale = s->info.dwScale;
        rate = s->info.dwRate;
    } else {
        scale = file_->BlockAlign();
        rate = file_->BytesPerSecond();
    }
}

// Times and samples of any stream fit 32 bits only in part; what does not
// fit saturates rather than wraps.
std::int32_t AviStream::SampleToTime(std::int32_t sample) const
{
    std::lock_guard lock(file_->mutex_);
    std::uint64_t scale = 0, rate = 0;
    TimeBase(scale, rate);
    if (rate == 0) return -1;
    // The product of two 32-bit values and 1000 can pass 64 bits, hence the 128-bit arithmetic.
    // For 4-byte blocks at 176400 bytes a second, sample 44100 gives 1000 ms.
    const __int128 t =
        static_cast<__int128>(sample) * static_cast<__int128>(scale) * 1000 / static_cast<__int128>(rate);
    return static_cast<std::int32_t>(
        std::clamp<__int128>(t, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t AviStream::TimeToSample(std::int32_t milliseconds) const
{
    std::lock_guard lock(file_->mutex_);
    std::uint64_t scale = 0, rate = 0;
    TimeBase(scale, rate);
    if (rate == 0 || scale == 0) return -1;
    // Both conversions round towards zero, so a round trip can fall short: at 44100 Hz sample 100
    // becomes 2 ms, and 2 ms becomes sample 88.
    const __int128 s =
        static_cast<__int128>(milliseconds) * static_cast<__int128>(rate) / (static_cast<__int128>(scale) * 1000);
    return static_cast<std::int32_t>(
        std::clamp<__int128>(s, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Collects a run of bytes that may span several chunks and returns how many were copied, or -1
// when a read fails. The starts list has one entry more than the chunks, the last being the total
// size, and so is never empty.
std::int64_t AviFile::CopyStreamBytes(const AviStreamLayout& s, std::uint64_t from, std::uint64_t size,
                                      void* buffer) const
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int64_t copied = 0;
    // The chunk holding byte from: the last whose start is not after it.
    auto k = static_cast<std::size_t>(std::upper_bound(s.starts.begin(), s.starts.end() - 1, from) - s.starts.begin());
    for (k = k == 0 ? 0 : k - 1; size > 0 && k < s.chunks.size(); ++k) {
        const std::uint64_t inChunk = from - s.starts[k];
        // Passes over empty chunks. With chunks of 100, 0 and 50 bytes, 30 bytes from 90 take 10
        // from the first and 20 from the third.
        if (inChunk >= s.chunks[k].size) continue;
        const std::uint64_t n = std::min<std::uint64_t>(size, s.chunks[k].size - inChunk);
        const std::int64_t got = file_->ReadAt(s.chunks[k].offset + inChunk, out, static_cast<std::size_t>(n));
        if (got < 0) return -1;
        copied += got;
        // The stream's bytes end where a chunk was cut short.
        if (static_cast<std::uint64_t>(got) < n) break;
        out += n;
        from += n;
        size -= n;
    }
    return copied;
}

Result AviFile::ReadAvi(const AviStreamLayout& s, std::int32_t start, std::int32_t samples, void* buffer,
                        std::int32_t bufferBytes, std::int32_t* bytesRead, std::int32_t* samplesRead) const
{
    // Sample numbers begin at the stream's dwStart, while chunks and byte offsets count from 0.
    const std::int64_t first = static_cast<std::int64_t>(start) - s.info.dwStart;
    const std::int64_t length = s.info.dwLength;
    if (first < 0) return kErrBadParam;
    // Without a buffer the room is the largest 32-bit value, so the reported byte count still fits
    // its type.
    const std::int64_t room = buffer != nullptr ? std::max(bufferBytes, 0) : std::numeric_limits<std::int32_t>::max();
    std::int64_t count = 0, bytes = 0;
    if (const std::uint64_t size = s.info.dwSampleSize; size != 0) {
        const std::uint64_t total = s.starts.back();
        const std::uint64_t whole = static_cast<std::uint64_t>(length) * size;
        // The subtraction is unsigned: when the chunks hold less than the declared length it wraps
        // to a huge value, and no tail is reported. With 250 samples of 4 bytes and 1003 bytes in
        // all, the tail is 3 bytes.
        if (first == length && samples > 0 && total - whole < size) {
            // The bytes of a last partial sample, as for wave files.
            bytes = static_cast<std::int64_t>(total - whole);
            if (buffer != nullptr && bytes > room) return kErrBufferTooSmall;
            if (buffer != nullptr && bytes > 0)
                bytes = CopyStreamBytes(s, whole, static_cast<std::uint64_t>(bytes), buffer);
            if (bytes < 0) return kErrFileRead;
        } else if (first < length) {
            // The count is bounded by the request, by the samples left and by the whole samples
            // that fit. Since the first is tested apart, a 0 here with samples asked for means the
            // buffer cannot hold even one.
            count = std::min<std::int64_t>({samples, length - first, room / static_cast<std::int64_t>(size)});
            if (count == 0 && samples > 0) return kErrBufferTooSmall;
            if (buffer != nullptr && count > 0)
                count = WholeSamplesRead(count,
                                         CopyStreamBytes(s, static_cast<std::uint64_t>(first) * size,
                                                         static_cast<std::uint64_t>(count) * size, buffer),
                                         size);
            if (count < 0) return kErrFileRead;
            bytes = count * static_cast<std::int64_t>(size);
        }
    } else {
        // A sample is a chunk: as many whole chunks as the buffer holds (and
        // as a file cut short since it was opened still holds).
        bool cut = false;
        for (std::int64_t k = first; k < length && count < samples; ++k, ++count) {
            const AviChunk& c = s.chunks[static_cast<std::size_t>(k)];
            // Chunks are not split: with sizes 400, 500 and 300 and room for 1000, two are read,
            // giving 900 bytes.
            if (bytes + c.size > room) break;
            if (buffer != nullptr && c.size > 0) {
                const std::int64_t got = file_->ReadAt(c.offset, static_cast<std::uint8_t*>(buffer) + bytes, c.size);
                if (got < 0) return kErrFileRead;
                cut = got < c.size;
                if (cut) break;
            }
            bytes += c.size;
        }
        // A first chunk cut short by the end of the file gives 0 samples with kOk; only one that
        // does not fit reports a small buffer.
        if (count == 0 && samples > 0 && first < length && !cut) return kErrBufferTooSmall;
    }
    if (bytesRead) *bytesRead = static_cast<std::int32_t>(bytes);
    if (samplesRead) *samplesRead = static_cast<std::int32_t>(count);
    return kOk;
}

} // namespace platform::avifile
