// fuzz-sources: platform/avifile platform/base platform/acm platform/files
// fuzz-libs: libavcodec libavutil libswresample
//
// A wave or AVI file's stored audio format and data through the codec
// service, as the player decodes them: whatever format record the file holds either opens a
// conversion to 16-bit PCM or is refused, and the conversion of any data
// stays inside the destination it is given and gives whole frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/acm/acm_stream.h"
#include "platform/acm/codec_formats.h"
#include "platform/avifile/avi_file.h"
#include "platform/base/wave_format.h"

using namespace platform;
namespace acm = platform::acm;
namespace avi = platform::avifile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ref<avi::AviFile> file;
    if (avi::AviFile::OpenMemory(std::vector<std::uint8_t>(data, data + size), file) != avi::kOk) return 0;
    Ref<avi::AviStream> stream;
    // An AVI file need not have an audio stream.
    if (file->GetStream(avi::kStreamTypeAudio, 0, stream) != avi::kOk) return 0;
    std::int32_t formatSize = 0;
    stream->ReadFormat(0, nullptr, &formatSize);
    std::vector<std::uint8_t> format(static_cast<std::size_t>(formatSize));
    stream->ReadFormat(0, format.data(), &formatSize);
    WaveFormatFields fields;
    if (!ReadWaveFormat(format.data(), format.size(), fields)) return 0;
    // The player's own limits.
    if (fields.head.nChannels > 64 || fields.head.nSamplesPerSec > 1000000) return 0;
    const auto target = acm::MakeFormat(kWaveFormatPcm, fields.head.nSamplesPerSec, fields.head.nChannels, 16);
    std::unique_ptr<acm::AcmStream> codec;
    if (target.empty() ||
        acm::AcmStream::Open(format.data(), format.size(), target.data(), target.size(), codec) != acm::kOk)
        return 0;

    const std::int64_t start = stream->Start();
    const std::int64_t length = start + stream->Length();
    // Pieces of one block up to a few kilobytes, picked by the input.
    const std::int32_t piece = std::max<std::int32_t>(1, (1 + data[size - 1] % 7) * 300 / fields.head.nBlockAlign);
    const std::uint32_t frame = 2u * fields.head.nChannels;
    std::vector<std::uint8_t> stored, decoded;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int64_t at = start; at <= length; at += piece) {
            std::int32_t bytes = 0, samples = 0;
            stream->Read(static_cast<std::int32_t>(at), piece, nullptr, 0, &bytes, &samples);
            stored.resize(static_cast<std::size_t>(bytes));
            if (bytes > 0) stream->Read(static_cast<std::int32_t>(at), piece, stored.data(), bytes, &bytes, &samples);
            std::uint32_t room = 0;
            // The estimate follows the stated byte rate, which a damaged
            // header makes absurd (past 32 bits: refused): a call gets at
            // most 4 MiB, as the player gives it.
            constexpr std::uint32_t kMaxRoom = 1u << 22;
            if (codec->Size(static_cast<std::uint32_t>(bytes), room, acm::kSizeSource) != acm::kOk) room = kMaxRoom;
            room = std::min(room, kMaxRoom);
            // A small destination now and then, so output waits inside.
            if (data[at % size] & 1) room = std::min<std::uint32_t>(room, 3 * frame);
            decoded.assign(room + 64, 0xA5);
            acm::StreamHeader h;
            h.source = stored.data();
            h.sourceLength = static_cast<std::uint32_t>(bytes);
            h.destination = decoded.data();
            h.destinationLength = room;
            unsigned flags = acm::kConvertBlockAlign | (at == start ? acm::kConvertStart : 0) |
                             (at + piece > length ? acm::kConvertEnd : 0);
            codec->Convert(h, flags);
            if (h.destinationLengthUsed > room || h.destinationLengthUsed % frame != 0 ||
                std::any_of(decoded.begin() + room, decoded.end(), [](std::uint8_t b) { return b != 0xA5; }))
                std::abort();
        }
    }
    return 0;
}
