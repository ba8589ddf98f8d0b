// fuzz-sources: platform/avifile platform/base platform/files
//
// The wave-file reader on arbitrary bytes, as wave files and as AVI files.
// Every input must either open or be refused with an error code; whatever
// opens must describe streams that lie inside the input and read without
// touching anything outside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"

using namespace platform;
using namespace platform::avifile;

namespace {

// Reads at a few positions picked by the input's own last bytes, and asks for
// the size of the whole stream: nothing reaches beyond what the input holds.
void ReadAround(AviStream& stream, const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> buffer(4096);
    const std::int64_t start = stream.Start(), length = stream.Length();
    if (length < 0 || start < 0) std::abort();
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        const auto at =
            static_cast<std::int32_t>(start + static_cast<std::int64_t>(data[size - 1 - i] * 3u) % (length + 2));
        std::int32_t bytes = 0, samples = 0;
        const Result r = stream.Read(at, 1 + data[i] % 64, buffer.data(), static_cast<std::int32_t>(buffer.size()),
                                     &bytes, &samples);
        if (r == kOk && (bytes < 0 || bytes > static_cast<std::int32_t>(buffer.size()) || samples < 0 ||
                         (samples > 0 && at - start + samples > length)))
            std::abort();
    }
    std::int32_t bytes = 0, samples = 0;
    if (stream.Read(static_cast<std::int32_t>(start), 0x7FFFFFFF - static_cast<std::int32_t>(start), nullptr, 0, &bytes,
                    &samples) == kOk &&
        (bytes < 0 || static_cast<std::size_t>(bytes) > size))
        std::abort();
    stream.SampleToTime(static_cast<std::int32_t>(start + length));
    stream.TimeToSample(1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ref<AviFile> file;
    const Result opened = AviFile::OpenMemory(std::vector<std::uint8_t>(data, data + size), file);
    if (opened != kOk) {
        if (file) std::abort();
        return 0;
    }
    if (size >= 12 && std::memcmp(data + 8, "AVI ", 4) == 0) {
        // Every stream the file declares, of any type.
        Ref<AviStream> stream;
        for (int i = 0; file->GetStream(0, i, stream) == kOk; ++i) {
            StreamInfo info;
            stream->Info(info);
            std::int32_t formatSize = 0;
            stream->ReadFormat(0, nullptr, &formatSize);
            if (formatSize < 0 || static_cast<std::size_t>(formatSize) > size || info.dwScale == 0 || info.dwRate == 0)
                std::abort();
            std::vector<std::uint8_t> format(static_cast<std::size_t>(formatSize));
            stream->ReadFormat(0, format.data(), &formatSize);
            ReadAround(*stream, data, size);
        }
        return 0;
    }
    Ref<AviStream> stream;
    if (file->GetStream(kStreamTypeAudio, 0, stream) != kOk) std::abort();

    StreamInfo info;
    stream->Info(info);
    std::int32_t formatSize = 0;
    stream->ReadFormat(0, nullptr, &formatSize);
    std::vector<std::uint8_t> format(static_cast<std::size_t>(formatSize));
    stream->ReadFormat(0, format.data(), &formatSize);
    WaveFormatFields fields;
    // What opened has a usable format, and its samples lie inside the input.
    if (!ReadWaveFormat(format.data(), format.size(), fields) || info.dwScale != fields.head.nBlockAlign ||
        static_cast<std::uint64_t>(info.dwLength) * info.dwScale > size)
        std::abort();
    ReadAround(*stream, data, size);
    return 0;
}
