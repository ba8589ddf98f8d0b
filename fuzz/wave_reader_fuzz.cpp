// fuzz-sources: platform/avifile platform/base
//
// The wave-file reader on arbitrary bytes. Every input must either open or be
// refused with an error code; whatever opens must describe a stream that lies
// inside the input and read without touching anything outside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"

using namespace platform;
using namespace platform::avifile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ref<AviFile> file;
    const Result opened = AviFile::OpenMemory(std::vector<std::uint8_t>(data, data + size), file);
    if (opened != kOk) {
        if (file)
            std::abort();
        return 0;
    }
    Ref<AviStream> stream;
    if (file->GetStream(kStreamTypeAudio, 0, stream) != kOk)
        std::abort();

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

    // Reads at a few positions picked by the input's own last bytes.
    std::vector<std::uint8_t> buffer(4096);
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        const std::int32_t start = static_cast<std::int32_t>(data[size - 1 - i] * 3u) % (stream->Length() + 2);
        std::int32_t bytes = 0, samples = 0;
        const Result r = stream->Read(start, 1 + data[i] % 64, buffer.data(), static_cast<std::int32_t>(buffer.size()),
                                      &bytes, &samples);
        if (r == kOk && (bytes > static_cast<std::int32_t>(buffer.size()) || samples < 0 ||
                         (samples > 0 && start + samples > stream->Length())))
            std::abort();
    }
    stream->SampleToTime(stream->Length());
    stream->TimeToSample(1000);
    return 0;
}
