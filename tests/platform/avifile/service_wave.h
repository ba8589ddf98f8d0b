#pragma once
// Wave files written by the project's own wave-file service, with any format
// record over any data bytes: the header fields other programs write (a byte
// rate of 0, an extensible record over a codec, data ending inside a block)
// under the service's own chunks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/avifile/avi_file.h"

namespace wavetest {

inline void WriteThroughService(const std::string& path, const std::vector<std::uint8_t>& format,
                                const std::vector<std::uint8_t>& data)
{
    namespace avi = platform::avifile;
    platform::Ref<avi::AviFile> file;
    ASSERT_EQ(avi::AviFile::Open(path, avi::kOpenCreate | avi::kOpenWrite, file), avi::kOk);
    avi::StreamInfo info;
    info.fccType = avi::kStreamTypeAudio;
    platform::Ref<avi::AviStream> stream;
    ASSERT_EQ(file->CreateStream(info, stream), avi::kOk);
    ASSERT_EQ(stream->SetFormat(0, format.data(), static_cast<std::int32_t>(format.size())), avi::kOk);
    ASSERT_EQ(
        stream->Write(0, 0, data.data(), static_cast<std::int32_t>(data.size()), avi::kKeyFrame, nullptr, nullptr),
        avi::kOk);
}

// The record writers give MPEG layer 3 in wave files (nBlockAlign 1152, as
// ffmpeg writes it), with the byte rate given: 0 for a variable rate.
inline std::vector<std::uint8_t> MpegLayer3Format(std::uint16_t channels, std::uint32_t bytesPerSecond)
{
    std::vector<std::uint8_t> f;
    const auto put = [&f](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            f.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(platform::kWaveFormatMpegLayer3, 2);
    put(channels, 2);
    put(44100, 4);
    put(bytesPerSecond, 4);
    put(1152, 2); // nBlockAlign
    put(0, 2);    // wBitsPerSample
    put(12, 2);   // cbSize
    put(1, 2);    // wID: MPEG
    put(2, 4);    // fdwFlags: no padding
    put(1152, 2); // nBlockSize
    put(1, 2);    // nFramesPerBlock
    put(1393, 2); // nCodecDelay
    return f;
}

} // namespace wavetest
